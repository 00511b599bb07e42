// Shows a TTRS as a bag of the representations of its RGEs, one inner bag for each support of a node.
#pragma once

#include "KOVITTRS3DGeoVisu.h"

class KOVETTRS3DGeoVisuTTRSW3 : public KOVITTRS3DGeoVisu {
public:
    // Never null: the older tolerancing types, which have no components, give an empty bag.
    KOV3DBagRep_var GetRep(KOVRGERepOption options) override;
    HRESULT GetRepCenter(double& x, double& y, double& z) override;
};
