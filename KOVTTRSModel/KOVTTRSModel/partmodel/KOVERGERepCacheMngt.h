// Wraps the representation of an RGE's geometry in a bag with a bounding sphere. While the set cache has
// caching on it keeps the first one built, and gives that for every element until it is cleaned.
#pragma once

#include "KOVIRGERepCacheMngt.h"

class KOVERGERepCacheMngt : public KOVIRGERepCacheMngt {
public:
    HRESULT GetRep(const KOVI3DGeoVisu_var& element, KOV3DBagRep_var* rep) override;
    HRESULT CleanRep() override;

private:
    KOV3DBagRep_var _cached;
};
