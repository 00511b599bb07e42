// Removes, with a TTRS, the components that nothing else uses.
#include "KOVDictionary.h"
#include "KOVISpecAttrAccess.h"
#include "KOVSpecExtensions.h"
#include "KOVSpecServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

namespace {

// The TTRS being removed still counts among the users of its RGE.
void RemoveUnlessShared(const KOVIRGE_var& rge)
{
    const KOVISpecAttrAccess_var access{rge};
    if (!access || access->ListPointingObjects<KOVITTRS>().size() > 1)
        return;

    const KOVISpecObject_var feature{rge};
    const KOVISpecObject_var father = feature->GetFather();
    if (!father)
        KOVRemoveFeature(feature);
    else if (const KOVIDescendants_var children{father})
        children->RemoveChild(feature);
}

// Anything that points to a component keeps it, its set included. KOVTTRSServices::RemoveTTRSIfPossible is
// what takes a node away together with its unused components.
void RemoveUnlessPointedTo(const KOVISpecAttrAccess_var& component)
{
    if (component->GetPointingObjects().empty())
        KOVRemoveFeature(component);
}

} // namespace

class KOVELifeCycleObjectMmrTTRS : public KOVSpecLifeCycleObjectExt {
public:
    void remove(int flag) override
    {
        if (flag == kOrdinaryRemoval && IsNode(this))
            std::ranges::for_each(ComponentsOf<KOVISpecAttrAccess>(this), RemoveUnlessPointedTo);
        else if (flag == kOrdinaryRemoval)
            std::ranges::for_each(ComponentsOf<KOVIRGE>(this), RemoveUnlessShared);
        KOVSpecLifeCycleObjectExt::remove(flag);
    }
};

KOV_EXTENSION(KOVELifeCycleObjectMmrTTRS, KOVLateType::kTTRS, LifeCycleObject);
