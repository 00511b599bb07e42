// Answered by the feature containers that know where their geometry is made.
#pragma once

#include "KOVGeoFactory.h"

KOV_DECLARE_HANDLE(KOVIGeometryContainerAccess);

class KOVIGeometryContainerAccess : public virtual KOVBaseUnknown {
public:
    // Null when the container has no geometry.
    virtual KOVGeoFactory_var GetGeometryContainer() = 0;
};
