// Shows a feature of a part as the cells that it made.

#include "KOVDictionary.h"
#include "KOVGeometryRep.h"
#include "KOVPrtFeature.h"

namespace {

class KOVEPrtFeatureVisu : public KOVI3DGeoVisu {
public:
    bool Answers(const IID& /*iid*/) const override { return KOVAnswers<KOVPrtFeature>(this); }

    KOVRep_var BuildRep() override
    {
        const KOVPrtFeature_var feature{this};
        KOVRep_var rep = KOVBuildRep(feature->GetCells());
        if (rep)
            rep->SetHidden(!feature->IsDisplayed());
        return rep;
    }
};

KOV_EXTENSION(KOVEPrtFeatureVisu, kMechanicalFeatureType, KOVI3DGeoVisu);

} // namespace
