// What the commands that colour or hide geometry need to know of an RGE.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIModelEvents);
KOV_DECLARE_HANDLE(KOVIVisProperties);
KOV_DECLARE_HANDLE(KOVIRGEGeomServicesForVisProperties);

class KOVIRGEGeomServicesForVisProperties : public virtual KOVBaseUnknown {
public:
    // Whether the geometry may carry properties of its own: seen from a view, only a supplemental geometry
    // may. S_FALSE when a connector's object belongs to no product.
    virtual HRESULT IsSupplementalGeometry(bool& supplemental) = 0;

    // The element that carries the properties, and where a change of them is announced. Both or neither.
    virtual HRESULT GetVisPropertiesElement(KOVIVisProperties_var& properties,
                                            KOVIModelEvents_var& events) = 0;
};
