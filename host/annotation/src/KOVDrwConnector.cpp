// The drafting connector: what an annotation holds in place of a technological result.
#include "KOVDraftingInterfaces.h"

#include "KOVDictionary.h"
#include "KOVFeature.h"
#include "KOVIGeometricalElement.h"
#include "KOVITerTechResBase.h"
#include "KOVPathElement.h"
#include "KOVSpecServices.h"
#include "KOVStartUp.h"
#include "KOVThreadInterfaces.h"

namespace {

// The single link to the technological result. Type, body and path are all derived from it at each
// call, so nothing has to be refreshed when the result changes.
constexpr char kTarget[] = "Target";

class KOVDrwConnector final : public KOVFeature,
                              public KOVIDrwConnector,
                              public KOVIDrwConnectorFeatureAccess,
                              public KOVIGeometricalElement,
                              public KOVIBuildPath,
                              public KOVIPathAccess {
public:
    KOVDrwConnectorType GetConnectorType() override
    {
        // Thread is the only case tested for; a target that does not answer the thread interface
        // is reported as a hole.
        return KOVAnswers<KOVIPrtTechResThread>(GetFeature()) ? KOVDrwThreadConnector : KOVDrwHoleConnector;
    }

    KOVBaseUnknown_var GetFeature() override { return GetSpecObject(kTarget); }

    KOVBody_var GetBodyResult() override
    {
        // The connector has no body of its own. Null means that the target is out of reach or has
        // no geometrical result to give.
        const KOVIGeometricalElement_var target{GetFeature()};
        return target ? target->GetBodyResult() : nullptr;
    }

    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override
    {
        // The path ends at the target, not at the connector, and keeps the caller's context above
        // it. GetPaths, by contrast, gives the path of the connector itself.
        path = BuildPathOf(GetFeature(), context);
        return path ? S_OK : E_FAIL;
    }

    KOVPathElement_var GetPaths() override { return BuildPathOf(this); }
};

const KOVStartUp kStartUp{{.type = "DrwConnector",
                           .attributes = {{kTarget, KOVAttrType::SpecObject}},
                           .make = KOVMakeFeature<KOVDrwConnector>}};

class KOVEDrwConnectorTechResFactory final : public KOVIDrwConnectorTechResFactory {
public:
    KOVBaseUnknown_var CreateConnector(const KOVBaseUnknown_var& technologicalResult) override
    {
        // The extended object must itself be able to aggregate connectors; if it cannot, the new
        // connector is dropped below.
        const KOVIDrwConnectorAggregation_var owner{this};
        KOVBaseUnknown_var connector = KOVCreateDrwConnector(technologicalResult);
        // The connector exists as a feature before it has an owner, so a refused aggregation has
        // to remove it again, or it would stay behind in the target's container.
        if (connector && owner && SUCCEEDED(owner->AggregateConnector(connector)))
            return connector;
        KOVRemoveFeature(connector);
        return nullptr;
    }
};

} // namespace

KOV_EXTENSION(KOVEDrwConnectorTechResFactory, "KOVMmrRGE", KOVIDrwConnectorTechResFactory);

KOVBaseUnknown_var KOVCreateDrwConnector(const KOVBaseUnknown_var& technologicalResult)
{
    // Two conditions in one: the argument must be a technological result and also a feature, since
    // only a feature can be linked and has a container to create in.
    const KOVISpecObject_var target{KOVITerTechResBase_var{technologicalResult}};
    if (!target)
        return nullptr;
    const KOVFeature_var connector =
        KOVFeature::Create(kStartUp.GetDefinition().type, {}, target->GetFeatContainer());
    // Set before the update, so that the connector already has its target when it is first built.
    connector->SetSpecObject(kTarget, target);
    KOVGuarded([&] { connector->Update(); });
    return connector;
}
