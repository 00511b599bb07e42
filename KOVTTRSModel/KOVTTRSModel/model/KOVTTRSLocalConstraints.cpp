/*
 * Finds the constraint codes of a TTRS in one of two tables, keyed by feature type or by
 * canonicity, and then adjusts them to whether the feature is a hole. The feature-type path starts
 * with the hole codes listed and removes them unless the redefined gender allows them. The
 * canonicity path first settles which shape's row to use, then asks the TTRS for its material
 * side, which both removes and adds codes. A key in no row gives an empty list.
 */
#include "KOVTTRSLocalConstraints.h"

#include "KOVITTRSAdvanced.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"

#include <set>

namespace {

using Codes = std::vector<KOVTTRSLocalIftCst>;
using namespace KOVFeatureType;

// The constraints that only a hole can carry.
constexpr KOVTTRSLocalIftCst kCountersink = 7, kCounterbore = 8, kThreadInsert = 13, kCountersinkDepth = 14,
                             kCounterboreDepth = 18;
// ConstraintsByFeatureType removes these together. The thread code 12 is not among them, since a
// pin can be threaded too.
constexpr std::array kInternalOnly{kCountersink, kCounterbore, kThreadInsert, kCountersinkDepth,
                                   kCounterboreDepth};
constexpr KOVTTRSLocalIftCst kThreaded = 12;

template <class Key>
struct Row {
    std::vector<Key> keys;
    Codes codes;
};

template <class Key>
Codes Lookup(const std::vector<Row<Key>>& table, Key key)
{
    // The first row that lists the key wins, so a key belongs in one row only; a second row with
    // it would never be reached.
    const auto row =
        std::ranges::find_if(table, [&](const Row<Key>& candidate) { return Contains(candidate.keys, key); });
    return row == table.end() ? Codes{} : row->codes;
}

// The codes are returned in the order written here, not sorted. The table is filled during static
// initialization, so other static initializers must not rely on it.
const std::vector<Row<KOVTTRSFeatureType>> kByFeatureType{
    {{kSphere, kSpheres, kTorus, kTori, kAngularTabSlot, kAngularTabSlots, kCylindricalTabSlot,
      kCylindricalTabSlots, kElongatedPinHole, kElongatedPinHoles, kRoundedRectangularPinHole,
      kRoundedRectangularPinHoles, kRectangularPinHole, kRectangularPinHoles, kNonCylindricalPinHole,
      kNonCylindricalPinHoles, kCircularSweep, kRevolution, kWallThickness},
     {1, 2, 3, 4, 6, 11, 19}},
    {{kPoint, kPoints}, {19}},
    {{kPlane, kPlanes}, {0, 15, 16, 17, 11, 19}},
    {{kThread, kThreads}, {12, 13}},
    {{kCylinder, kCylinders}, {1, 2, 3, 4, 5, 6, 7, 14, 8, 18, 9, 10, 11, 19}},
    {{kLine, kLines}, {11, 19}},
    {{kCircle, kCircles}, {1, 2, 3, 4, 6, 19}},
    {{kCone, kCones}, {1, 2, 3, 4, 6, 7, 8, 11, 19}},
    {{kSphericalSurface, kPlanarSurface, kCylindricalSurface, kRevoluteSurface, kPrismaticSurface,
      kComplexSurface, kSurfaces},
     {0, 15, 11, 19}},
    {{kTabSlot, kTabSlots}, {1, 2, 3, 6, 11, 19}},
};

// Codes 13, 14 and 18 are missing on purpose: RefineByMaterialSide adds them once the TTRS is
// known to be a hole.
const std::vector<Row<KOVMmrTTRSSurfaceCanonicity>> kByCanonicity{
    {{KOVCanonicityNone, KOVCanonicityMixedRevolution, KOVCanonicityNonCylindricalPinHole,
      KOVCanonicityAngularTabSlot, KOVCanonicityRespecified, KOVCanonicityElongatedPinHole,
      KOVCanonicityRectangularPinHole, KOVCanonicityRoundedRectangularPinHole, KOVCanonicityConstantFillet},
     {0, 1, 3, 4, 6, 15}},
    {{KOVCanonicitySphere, KOVCanonicityTorus}, {0, 1, 2, 3, 4, 6, 15}},
    {{KOVCanonicityCircle}, {0, 1, 3, 4, 15}},
    {{KOVCanonicityCone}, {0, 1, 2, 3, 4, 8, 11, 15}},
    {{KOVCanonicityPlane, KOVCanonicitySmallCylinder}, {0, 15, 16, 17}},
    {{KOVCanonicityCylinder}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {{KOVCanonicityCylindricalTabSlot}, {1, 2, 3, 4, 6, 11}},
    {{KOVCanonicityTabSlot}, {1, 3, 4, 6}},
    {{KOVCanonicityThread}, {12}},
    {{KOVCanonicitySmallSphere}, {0, 15}},
};

bool HasSmallSphere(const KOVITTRS_var& ttrs)
{
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(ttrs);
    // Components count from 1. The scan runs from the last one back and ends at the first that
    // does not answer KOVITTRSAdvanced, so what stands before that one is not looked at.
    for (int i = components.Size(); i >= 1 && KOVAnswers<KOVITTRSAdvanced>(components[i]); --i) {
        if (CanonicityOf(components[i]) == KOVCanonicitySmallSphere)
            return true;
    }
    return false;
}

// A group without canonicity takes the constraints of what its components have in common.
KOVMmrTTRSSurfaceCanonicity CanonicityOfMembers(const KOVITTRS_var& ttrs,
                                                KOVTTRSAdmissibleTypeMask admissible)
{
    namespace Group = KOVAdmissible;
    // Several bits of the mask can be set at once, and the first test that matches decides.
    // Reordering the tests changes the row chosen for such groups.
    if (admissible & Group::kSpheres)
        return HasSmallSphere(ttrs) ? KOVCanonicitySmallSphere : KOVCanonicitySphere;
    if (admissible & (Group::kTabSlots | Group::kCylindricalTabSlots))
        return KOVCanonicityTabSlot;
    if (admissible & (Group::kCylinders | Group::kMixedCylinders))
        return KOVCanonicityCylinder;
    // Planes that may also form an angular tab or slot are not treated as plain planes; they go on
    // to the tests below and may end without canonicity.
    if ((admissible & Group::kPlanes) && !(admissible & Group::kAngularTabSlots))
        return KOVCanonicityPlane;
    if (admissible & Group::kThreads)
        return KOVCanonicityThread;
    // A group of cones takes the row of the torus, which has code 6 but not the codes 8 and 11 of
    // a single cone.
    if (admissible & (Group::kCones | Group::kTori))
        return KOVCanonicityTorus;
    return admissible & Group::kCircles ? KOVCanonicityCircle : KOVCanonicityNone;
}

void RefineByMaterialSide(const KOVITTRS_var& ttrs, std::set<KOVTTRSLocalIftCst>& codes)
{
    bool external = true;
    // The side is asked for only when a code depends on it. If the TTRS cannot tell its side, the
    // codes stay as the table gave them.
    if (!(codes.contains(kThreaded) || codes.contains(kCountersink) || codes.contains(kCounterbore)) ||
        FAILED(KOVIWEPTTRS_var(ttrs)->GetSizeAnalysisFlag(external)))
        return;
    // With material inside there is nothing to sink or bore. A cylinder keeps 1 to 6 and 9 to 11;
    // a thread keeps its 12.
    if (external) {
        codes.erase(kCountersink);
        codes.erase(kCounterbore);
        return;
    }
    if (codes.contains(kCounterbore))
        codes.insert(kCounterboreDepth);
    // For a cylindrical hole, 1 to 11 gain 18 because of 8 and 14 because of 7. A threaded hole
    // has no 7, so {12} becomes {12, 13}.
    codes.insert(codes.contains(kCountersink) ? kCountersinkDepth : kThreadInsert);
}

} // namespace

std::vector<KOVTTRSLocalIftCst> ConstraintsByFeatureType(const KOVITTRS_var& ttrs, KOVTTRSFeatureType type)
{
    Codes codes = Lookup(kByFeatureType, type);
    const auto isInternalOnly = [](KOVTTRSLocalIftCst code) { return Contains(kInternalOnly, code); };
    KOVTTRSGenderRedefinedType gender = KOVGender::kNone;
    // The gender is evaluated only when a hole code is listed. A failure or a negative gender
    // drops those codes: a thread goes from {12, 13} to {12}.
    if (std::ranges::any_of(codes, isInternalOnly) &&
        (FAILED(KOVTTRSRedefinedFeatureOfSize{ttrs}.EvaluateGenderRedefinedAttr(gender)) || gender < 0))
        std::erase_if(codes, isInternalOnly);
    return codes;
}

std::vector<KOVTTRSLocalIftCst> ConstraintsByCanonicity(const KOVITTRS_var& ttrs)
{
    const KOVTTRSAdmissibleTypeMask admissible = AdmissibleTypeOf(ttrs);
    KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(ttrs);
    // The members are consulted only when the TTRS has no canonicity of its own. This must precede
    // the substitutions below, which work on the result.
    if (canonicity == KOVCanonicityNone)
        canonicity = CanonicityOfMembers(ttrs, admissible);

    // Two shapes take the constraints of another.
    if (canonicity == KOVCanonicityNone && (admissible & KOVAdmissible::kSupport))
        canonicity = KOVCanonicitySmallSphere;
    else if (canonicity == KOVCanonicityCylindricalTabSlot && (admissible & KOVAdmissible::kCylinders))
        canonicity = KOVCanonicityCylinder;

    // The substitutions have been made by now: a cylindrical tab or slot that admits cylinders
    // also gets 5 and 7 to 10 from the cylinder's row.
    const Codes listed = Lookup(kByCanonicity, canonicity);
    std::set<KOVTTRSLocalIftCst> codes{listed.begin(), listed.end()};
    RefineByMaterialSide(ttrs, codes);
    return {codes.begin(), codes.end()};
}
