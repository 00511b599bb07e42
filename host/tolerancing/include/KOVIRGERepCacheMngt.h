// The representation of an RGE's geometry, kept while the set cache has caching switched on.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOV3DBagRep);
KOV_DECLARE_HANDLE(KOVI3DGeoVisu);
KOV_DECLARE_HANDLE(KOVIRGERepCacheMngt);

class KOVIRGERepCacheMngt : public virtual KOVBaseUnknown {
public:
    // The element's representation in a bag that has a bounding sphere.
    virtual HRESULT GetRep(const KOVI3DGeoVisu_var& element, KOV3DBagRep_var* rep) = 0;
    virtual HRESULT CleanRep() = 0;
};
