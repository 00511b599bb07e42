// Finds, along the path of an RGE, the element whose visualisation properties its geometry shows.
#pragma once

#include "KOVIRGEGeomServicesForVisProperties.h"

class KOVERGEGeomServicesForVisProperties : public KOVIRGEGeomServicesForVisProperties {
public:
    HRESULT IsSupplementalGeometry(bool& supplemental) override;
    HRESULT GetVisPropertiesElement(KOVIVisProperties_var& properties, KOVIModelEvents_var& events) override;
};
