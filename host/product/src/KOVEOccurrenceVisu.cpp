// Shows an occurrence as the bodies of its parts, standing where its father puts it.

#include "KOVDictionary.h"
#include "KOVPartDesign.h"
#include "KOVProduct.h"
#include "KOVRep.h"

namespace {

// Each level gets a bag with its position relative to its father, so a body is placed by all the
// matrices above it together. The same reference used twice is built twice, once for each use. A
// bag that stays empty gives null.
KOV3DBagRep_var BuildProductRep(const KOVProductReference_var& product, const KOVMathTransformation& position)
{
    KOV3DBagRep_var bag = KOV3DBagRep::CreateRep();
    bag->SetMatrix(KOV4x4Matrix{position});
    for (const KOVBaseUnknown_var& document : product->GetRepresentations()) {
        // Representations that yield no part are passed over.
        if (const KOVIPartRequest_var part{KOVGetPartOf(document)}) {
            for (const KOVI3DGeoVisu_var& body :
                 Answering<KOVI3DGeoVisu>(part->GetAllBodies(kMfDefault3DView)))
                bag->AddChild(body->BuildRep());
        }
    }
    for (const KOVProductInstance_var& child : product->GetChildren())
        bag->AddChild(BuildProductRep(child->GetReference(), child->GetPosition()));
    return bag->GetChildren().empty() ? nullptr : bag;
}

class KOVEOccurrenceVisu : public KOVI3DGeoVisu {
public:
    bool Answers(const IID& /*iid*/) const override { return KOVAnswers<KOVOccurrence>(this); }

    KOVRep_var BuildRep() override
    {
        const KOVOccurrence_var occurrence{this};
        // An occurrence without a related instance, such as the root, stands at the default
        // position. The position is that in the father, not in the whole assembly.
        const KOVIMovable_var instance{occurrence->GetRelatedInstance()};
        return BuildProductRep(occurrence->GetReference(),
                               instance ? instance->GetPosition() : KOVMathTransformation{});
    }
};

KOV_EXTENSION(KOVEOccurrenceVisu, "KOVOccurrence", KOVI3DGeoVisu);

} // namespace
