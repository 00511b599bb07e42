/*
 * Works out which admissible types a TTRS has, as a mask of bits. A TTRS that is no node gets its
 * answer at once; for a node the components are read, and each test on their natures and
 * canonicities adds its bit. The tests are independent, so several bits may be set together. The
 * helpers expect at least one component, which ComputeAdmissibleType ensures before it calls them.
 */
#include "KOVTTRSAdmissibleTypeComputer.h"

#include "KOVITTRSPriv.h"
#include "KOVTTRSCreationServices.h"
#include "KOVTTRSQueries.h"

namespace {

using namespace KOVAdmissible;
using Components = std::vector<KOVITTRS_var>;

// What a node is when all its components have one nature and one canonicity.
struct Pattern {
    KOVMmrTTRSNature nature;
    KOVMmrTTRSSurfaceCanonicity canonicity;
    KOVTTRSAdmissibleTypeMask type;
};

// A row applies only when every component has both its nature and its canonicity: a sphere beside
// a small sphere matches neither sphere row, though both give the same type.
constexpr Pattern kPatterns[] = {
    {KOVMmrSupportTTRS, KOVCanonicitySphere, kSpheres},
    {KOVMmrSupportTTRS, KOVCanonicitySmallSphere, kSpheres},
    {KOVMmrSupportTTRS, KOVCanonicityCircle, kCircles},
    {KOVMmrSupportTTRS, KOVCanonicityTorus, kTori},
    {KOVMmrSupportTTRS, KOVCanonicityCone, kCones},
    {KOVMmrSupportTTRS, KOVCanonicityPlane, kPlanes},
    {KOVMmrSupportTTRS, KOVCanonicityCylinder, kCylinders},
    {KOVMmrSupportTTRS, KOVCanonicityThread, kThreads},
    {KOVMmrNodeTTRS, KOVCanonicityTabSlot, kTabSlots},
    {KOVMmrNodeTTRS, KOVCanonicityAngularTabSlot, kAngularTabSlots},
    {KOVMmrNodeTTRS, KOVCanonicityCylindricalTabSlot, kCylindricalTabSlots},
    {KOVMmrNodeTTRS, KOVCanonicityElongatedPinHole, kShapedPinHoles},
    {KOVMmrNodeTTRS, KOVCanonicityRectangularPinHole, kShapedPinHoles},
    {KOVMmrNodeTTRS, KOVCanonicityRoundedRectangularPinHole, kShapedPinHoles},
};

template <class Range>
bool AllAre(Range&& components, KOVMmrTTRSSurfaceCanonicity canonicity)
{
    return std::ranges::all_of(components,
                               [&](const KOVITTRS_var& ttrs) { return CanonicityOf(ttrs) == canonicity; });
}

bool AllAre(const Components& components, KOVMmrTTRSNature nature)
{
    return std::ranges::all_of(components,
                               [&](const KOVITTRS_var& ttrs) { return NatureOf(ttrs) == nature; });
}

// Asks for the stored class, which a respecification does not alter. Without access to it the
// answer is false.
bool IsStoredAsCylindrical(const KOVITTRS_var& ttrs)
{
    KOVMmrTTRSClass stored = KOVMmrNoTTRSClass;
    if (const KOVITTRSPriv_var priv{ttrs})
        priv->GetTTRSClass(stored);
    return stored == KOVMmrCylindricalTTRSClass;
}

// Cylindrical supports without a size; or one cylinder followed by threads alone, or the other way round.
bool AreMixedCylinders(const Components& supports)
{
    const KOVMmrTTRSSurfaceCanonicity first = CanonicityOf(supports.front());
    const auto others = supports | std::views::drop(1);
    switch (first) {
    case KOVCanonicityNone:
    case KOVCanonicitySmallCylinder:
        // A single support can pass here, since there are no others to compare; the two cases
        // below ask for at least two.
        return AllAre(others, first) && std::ranges::all_of(supports, IsStoredAsCylindrical);
    case KOVCanonicityCylinder:
        return !others.empty() && AllAre(others, KOVCanonicityThread);
    case KOVCanonicityThread:
        return !others.empty() && AllAre(others, KOVCanonicityCylinder);
    default:
        return false;
    }
}

bool AreNonCylindricalHoles(const KOVITTRS_var& node, const Components& components)
{
    const auto holes = std::ranges::count(components, KOVCanonicityNonCylindricalPinHole, CanonicityOf);
    // With no components this would hold as 0 == 0, hence the need for a non-empty list.
    if (holes == std::ssize(components))
        return true;
    // Some components are holes by themselves: the others may make more between them.
    int count = 0;
    // The wider check is made only when at least one component is a hole by itself, and it must
    // then count two or more.
    if (holes > 0)
        KOVTTRSCreationServices{node}.CheckNonCylindericalHoleTTRS(count, /*oneRGEPerSupport*/ true);
    return count > 1;
}

} // namespace

KOVTTRSAdmissibleTypeComputer::KOVTTRSAdmissibleTypeComputer(const KOVBaseUnknown_var& object) : _ttrs{object}
{}

KOVTTRSAdmissibleTypeMask KOVTTRSAdmissibleTypeComputer::ComputeAdmissibleType() const
{
    if (!_ttrs)
        return kNone;
    if (!IsNode(_ttrs))
        return kSupport;
    KOVListValKOVBaseUnknown_var listed;
    if (FAILED(_ttrs->GetComponents(listed)))
        return kNone;

    // Counts the list as the node gives it, before Answering picks the components that are used
    // below.
    KOVTTRSAdmissibleTypeMask mask = listed.Size() == 2 ? kTwoComponents : 0;
    const Components components = Answering<KOVITTRS>(listed);
    if (components.empty())
        return mask | kSupportComponents;

    if (AllAre(components, KOVMmrSupportTTRS)) {
        // Small spheres alone do not count as support components: two of them give kTwoComponents
        // and kSpheres only.
        if (!AllAre(components, KOVCanonicitySmallSphere))
            mask |= kSupportComponents;
        if (AreMixedCylinders(components))
            mask |= kMixedCylinders;
    }
    for (const auto& [nature, canonicity, type] : kPatterns) {
        if (AllAre(components, canonicity) && AllAre(components, nature))
            mask |= type;
    }
    // The table also matches a single component, but a shaped pin hole type needs at least two, so
    // its bits are taken out again.
    if (components.size() < 2)
        mask &= ~kShapedPinHoles;
    if (AreNonCylindricalHoles(_ttrs, components))
        mask |= kNonCylindricalPinHoles;
    // When no test has set a bit the answer is kNone, as it is for an object that is no TTRS.
    return mask == 0 ? kNone : mask;
}
