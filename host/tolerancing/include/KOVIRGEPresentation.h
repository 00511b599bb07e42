// Where the geometry of an RGE comes from, as the display of annotations needs to know it.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIRGEPresentation);
KOV_DECLARE_HANDLE(KOVIRGEPresentationInternal);
KOV_DECLARE_HANDLE(KOVPathElement);
KOV_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptor);

class KOVIRGEPresentation : public virtual KOVBaseUnknown {
public:
    // True for geometry of another product: an import, a proxy of a connection, or a product itself.
    virtual HRESULT IsExternalGeometry(bool& external) = 0;
    // The object behind imported geometry.
    virtual HRESULT GetSupport(KOVBaseUnknown_var* support) = 0;
    virtual HRESULT GetBuildPath(KOVPathElement_var* path) = 0;
};

class KOVIRGEPresentationInternal : public virtual KOVIRGEPresentation {
public:
    virtual HRESULT GetImportedGeometryDescriptor(PLMIOmbVirtualObjectDescriptor_var* descriptor) = 0;
};
