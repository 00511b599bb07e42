/*
 * Builds the solid of a body by replaying the steps of its features in order. ListSteps flattens
 * the features into steps, Replay starts from the first and groups neighbours of like effect, and
 * Combine does each group in one boolean. Compute replays everything and notes the last step for
 * GetDelegate, while ReplayUpTo stops after a given feature. WarnUsersOf marks stale whatever
 * points to the features.
 */
#include "KOVMechanicalTool.h"

#include "KOVMechanicalPart.h"
#include "KOVModeling.h"
#include "KOVStartUp.h"

#include <span>

namespace {

using Effect = KOVPrtSolidFeature::Effect;
using Steps = std::span<const KOVPrtSolidFeature_var>;

const KOVStartUp kStartUp{{.type = kBodyType,
                           .superType = kMechanicalFeatureType,
                           .attributes = {kChildrenAttribute},
                           .make = KOVMakeFeature<KOVMechanicalTool>}};

// Steps that all add, or all remove, material: one boolean gives what one each would, at a fraction of the
// cost.
KOVNamedBody Combine(const KOVNamedBody& solid, Steps run)
{
    // Each tool is made from the solid as it was before the run, so a step does not see what an
    // earlier step of the same run did. The tools are kept because their names are needed after
    // the boolean.
    std::vector<KOVNamedBody> tools;
    std::vector<KOVBody_var> bodies;
    for (const KOVPrtSolidFeature_var& step : run)
        bodies.push_back(tools.emplace_back(step->Make(&solid)).GetBody());

    // The first step decides for the whole run, so the run must not be empty or mix effects.
    const auto boolean = run.front()->GetEffect() == Effect::Adds ? KOVUnite : KOVSubtract;
    const KOVModelingResult combined = boolean(solid.GetBody(), bodies);
    KOVNamedBody result{combined.body, solid.GetPlacement()};
    result.Inherit(solid, combined.history);
    for (const KOVNamedBody& tool : tools)
        result.Inherit(tool, combined.history);
    // Comes last, so that faces first get the names passed on by the solid and the tools. Those
    // left over are named after the last step.
    result.NameRemainingFaces(run.back()->GetId(), "patch");
    return result;
}

std::optional<KOVNamedBody> Replay(Steps steps)
{
    if (steps.empty())
        return std::nullopt;
    if (steps.front()->GetEffect() != Effect::Adds)
        KOVThrow(steps.front()->GetDisplayName() + " has no solid to work on.");

    // The first step gets no solid, as there is none yet, and its result is the starting solid.
    KOVNamedBody solid = steps.front()->Make(nullptr);
    for (auto step = steps.begin() + 1; step != steps.end();) {
        const Effect effect = (*step)->GetEffect();
        if (effect == Effect::Reshapes) {
            // Such a step returns the whole new solid, so there is no tool to combine.
            solid = (*step++)->Make(&solid);
            continue;
        }
        // With the effects Adds, Adds, Adds, Removes, Reshapes, the first step is the start, the
        // next two make one union, and the fourth a subtraction of its own. The step itself has
        // the effect sought, so a run is never empty and the loop moves on.
        const auto end =
            std::find_if(step, steps.end(), [&](const auto& next) { return next->GetEffect() != effect; });
        solid = Combine(solid, {step, end});
        step = end;
    }
    return solid;
}

// Whatever rests on a feature of a solid rests on the whole solid, which any other feature can change.
void WarnUsersOf(const KOVISpecAttrAccess_var& holder)
{
    for (const KOVPrtSolidFeature_var& feature : holder->ListMembers<KOVPrtSolidFeature>(kFeatureListKey)) {
        for (const KOVISpecObject_var& user : feature->GetPointingObjects()) {
            // The holder is skipped because it points to its own features without resting on them
            // as a user does.
            if (user != holder)
                user->SetUpToDate(false);
        }
        // A feature can hold solid features in turn, whose users are affected as well.
        WarnUsersOf(feature);
    }
}

} // namespace

bool IsAViewOfAPart(const std::string& view)
{
    return view.empty() || view == kMfDefault3DView;
}

std::vector<KOVPrtSolidFeature_var> KOVMechanicalTool::ListSteps()
{
    std::vector<KOVPrtSolidFeature_var> steps;
    // A feature adds its steps itself, so it can contribute several or none.
    for (const KOVPrtSolidFeature_var& feature : ListMembers<KOVPrtSolidFeature>(kFeatureListKey))
        feature->ListSteps(steps);
    return steps;
}

std::optional<KOVNamedBody> KOVMechanicalTool::Compute()
{
    // A body in error stays stale, so it has not heard of the edits since.
    if (HasUpdateError())
        WarnUsersOf(this);

    const std::vector<KOVPrtSolidFeature_var> steps = ListSteps();
    // Noted before the replay, so that GetDelegate knows the last step even if Replay throws.
    _last = steps.empty() ? KOVPrtSolidFeature_var{} : steps.back();
    return Replay(steps);
}

std::optional<KOVNamedBody> KOVMechanicalTool::ReplayUpTo(const KOVPrtSolidFeature_var& last)
{
    std::vector<KOVPrtSolidFeature_var> own;
    last->ListSteps(own);
    const std::vector<KOVPrtSolidFeature_var> steps = ListSteps();
    // Looks for the last of the feature's own steps: with steps A, B, C, D and a feature made of B
    // and C, it replays A, B and C. A feature without steps, or from another body, gives nothing.
    const auto found = own.empty() ? steps.end() : std::ranges::find(steps, own.back());
    return found == steps.end() ? std::nullopt : Replay({steps.begin(), found + 1});
}

void KOVMechanicalTool::AfterImpact()
{
    WarnUsersOf(this);
}

KOVPrtFeature_var KOVMechanicalTool::GetDelegate()
{
    // Without steps, or once the last one has died, the body is its own delegate.
    const KOVPrtFeature_var last = _last.Lock();
    return last ? last : this;
}

std::vector<KOVCell_var> KOVMechanicalTool::GetOwnCells(const KOVNamedBody& result)
{
    const KOVPrtFeature_var owner{result.GetBody()->GetOwner()};
    // The result may be a body that belongs to another scope, and its faces are then not claimed
    // here.
    if (!owner || owner->GetFinalScope() != KOVPrtFeature_var{this})
        return {};
    return result.GetBody()->GetCells(kFaceDimension);
}

std::vector<KOVISpecObject_var> KOVMechanicalTool::GetResults(const std::string& view)
{
    const int count = IsAViewOfAPart(view) ? GetListSize(kFeatureListKey) : 0;
    if (count == 0)
        return {};
    // A lone feature is shown as the result itself, and several are shown as the body. The list
    // counts from 1.
    return {count == 1 ? GetSpecObject(kFeatureListKey, 1) : this};
}

KOVISpecObject_var KOVMechanicalTool::GetLastSingleChild(const std::string& context)
{
    // Other contexts get null, also when the body has a delegate.
    return context == kNavigationContext ? GetDelegate() : nullptr;
}
