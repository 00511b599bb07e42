// The technological result of a feature: a child of it that follows the finished solid.
#include "KOVITerTechResBase.h"

#include "KOVMechanicalPart.h"
#include "KOVModeling.h"
#include "KOVPrtFeature.h"
#include "KOVPrtThreading.h"
#include "KOVStartUp.h"

namespace {

constexpr char kBody[] = "Body";

// Thread questions are passed on to the father, the feature that this result describes, and
// nothing about the thread is stored here. The geometry is a sheet of the father's own faces,
// taken from the finished solid.
class KOVPrtTechResult final : public KOVPrtFeature, public KOVITerTechResBase, public KOVIPrtTechResThread {
public:
    bool Answers(const IID& iid) const override
    {
        // Whether the thread interface is answered depends on the father and not on this class,
        // which has the methods in every case. Other interfaces go the usual way.
        return iid == IIDOf<KOVIPrtTechResThread>() ? KOVAnswers<KOVIPrtThreadStandard>(GetFather())
                                                    : KOVPrtFeature::Answers(iid);
    }

    HRESULT IsASolid() override { return E_FAIL; }

    HRESULT GetThread(KOVThreadSize& size, bool& leftHanded, KOVThreadNature& nature) override
    {
        const KOVPrtThreading_var threading{GetFather()};
        const std::optional<KOVPrtThread> thread = threading ? threading->GetThread() : std::nullopt;
        const std::optional<KOVThreadNature> side = thread ? threading->FindNature() : std::nullopt;
        // A side is found only when the father carries a thread and its face still exists. The
        // outputs are written after this test, so a failing call leaves them as they were.
        if (!side)
            return E_FAIL;
        size = thread->size;
        leftHanded = thread->leftHanded;
        nature = *side;
        return S_OK;
    }

    std::optional<KOVMathLine> GetAxis() override
    {
        const KOVPrtThreading_var threading{GetFather()};
        return threading ? threading->FindAxis() : std::nullopt;
    }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        const KOVPrtFeature_var feature{GetFather()};
        const std::vector<KOVCell_var> faces = feature->GetCells();
        if (faces.empty())
            return std::nullopt;

        const KOVNamedBody& solid = GetResultOf(feature->GetFinalScope());
        const KOVModelingResult sheet = KOVExtract(solid.GetBody(), faces);
        // Then joins the history of the extraction to that of the reversal. NameAfter gets the
        // joined history, to follow the faces of the solid through both operations.
        const KOVModelingResult tool = sheet.Then(KOVReverse(sheet.body));
        KOVNamedBody result{tool.body, solid.GetPlacement()};
        result.NameAfter(solid, tool.history, KOVDescent::Kept, GetId(), "tool", kFaceDimension);
        return result;
    }
};

const KOVStartUp kBase{{.type = kTechResultType,
                        .superType = kMechanicalFeatureType,
                        .attributes = {{kBody, KOVAttrType::SpecObject}},
                        .make = KOVMakeFeature<KOVPrtTechResult>}};
const KOVStartUp kOfHole{{.type = "KOVTRHole", .superType = kTechResultType}};
const KOVStartUp kOfThread{{.type = "KOVTRThread", .superType = kTechResultType}};
const KOVStartUp kOfUserFeature{{.type = "KOVTRUserFeature", .superType = kTechResultType}};

const KOVStartUp* StartUpFor(const KOVISpecObject_var& feature)
{
    // The order matters: a thread feature answers both KOVIPrtThread and KOVPrtThreading, so the
    // other test, if it came first, would give it the type meant for a hole.
    if (KOVAnswers<KOVIPrtThread>(feature))
        return &kOfThread;
    if (KOVAnswers<KOVPrtThreading>(feature))
        return &kOfHole;
    return KOVAnswers<KOVIPrtFunctionalShape>(feature) ? &kOfUserFeature : nullptr;
}

} // namespace

KOVISpecObject_var KOVGetTechnologicalResult(const KOVISpecObject_var& feature)
{
    const KOVStartUp* startUp = StartUpFor(feature);
    const KOVPrtSolidFeature_var owner{feature};
    if (!startUp || !owner)
        return nullptr;

    // The result is made once and kept in an attribute of its owner. A later call finds it there
    // and only updates it, so a feature does not collect several results.
    KOVFeature_var result{owner->GetSpecObject(kTechResultAttribute.name)};
    if (!result) {
        result =
            KOVFeature_var{KOVCreatePrtFeature(owner->GetFeatContainer(), startUp->GetDefinition().type)};
        result->SetSpecObject(kBody, owner->GetFinalScope());
        owner->SetSpecObject(kTechResultAttribute.name, result);
    }
    KOVGuarded([&] { result->Update(); });
    return result;
}
