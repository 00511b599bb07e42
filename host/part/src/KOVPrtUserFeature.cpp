// Features of a solid that a user has gathered into one.
#include "KOVHashTable.h"
#include "KOVMechanicalPart.h"
#include "KOVPartDesign.h"
#include "KOVPrtFeature.h"
#include "KOVStartUp.h"

namespace {

class KOVPrtUserFeature final : public KOVPrtSolidFeature, public KOVIPrtFunctionalShape {
public:
    // Puts the steps of the members in place of the group. A member that is itself a group does
    // the same in turn, so nested groups unfold to single steps.
    void ListSteps(std::vector<KOVPrtSolidFeature_var>& steps) override
    {
        for (const KOVPrtSolidFeature_var& member : ListMembers<KOVPrtSolidFeature>(kFeatureListKey))
            member->ListSteps(steps);
    }

    std::vector<KOVCell_var> GetOwnCells(const KOVNamedBody& result) override
    {
        std::vector<KOVCell_var> cells;
        for (const KOVPrtSolidFeature_var& member : ListMembers<KOVPrtSolidFeature>(kFeatureListKey))
            std::ranges::copy(member->GetOwnCells(result), std::back_inserter(cells));
        // Two members may claim the same cell of the result, which must be listed once.
        return Distinct(cells);
    }

    // Its members are the steps of the history; as a step itself it would change nothing.
    Effect GetEffect() const override { return Effect::Reshapes; }
    KOVNamedBody Make(const KOVNamedBody*) override
    {
        KOVThrow("A user feature is replayed through its members.");
    }
};

const KOVStartUp kStartUp{{.type = kUserFeatureType,
                           .superType = kSolidFeatureType,
                           .attributes = {kChildrenAttribute},
                           .make = KOVMakeFeature<KOVPrtUserFeature>}};

} // namespace

KOVISpecObject_var KOVGroupAsUserFeature(const std::vector<KOVISpecObject_var>& features)
{
    // An empty list or a null first feature gives a null body, which leaves first at 0 and ends in
    // the error below.
    const KOVFeature_var body{features.empty() || !features.front() ? nullptr
                                                                    : features.front()->GetFather()};
    const int first = body ? body->GetPosition(kFeatureListKey, features.front()) : 0;
    // The lambda keeps its own counter and moves it on at each feature, so the order of the list
    // counts. With the first feature at position 3, the next two must be at 4 and 5; a gap, a
    // duplicate or a null fails.
    const auto follows = [&, next = first](const KOVISpecObject_var& feature) mutable {
        return feature && body->GetSpecObject(kFeatureListKey, next++) == feature;
    };
    if (first == 0 || !std::ranges::all_of(features, follows))
        KOVThrow("A user feature is made of features that follow each other in a body.");

    // The group is requested at the position of the first feature. The members are then moved by
    // handle and not by position, so a shift in the list of the body does no harm.
    const KOVISpecObject_var group = KOVAddSolidFeature(body, kUserFeatureType, first);
    for (const KOVISpecObject_var& feature : features)
        feature->ChangeFather(kFeatureListKey, group, kFeatureListKey);
    return group;
}
