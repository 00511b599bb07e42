/*
 * Classifies feature-type codes as collections or single features and puts them into display
 * order. Both the rank query and the sort go through RankOf, so a code becomes sortable by gaining
 * a place in kDisplayOrder. The two classifications rest on ranges of code values instead, and are
 * unaffected by the display order.
 */
#include "KOVVAQFeatureTypeRules.h"

#include <algorithm>
#include <array>

using namespace KOVFeatureType;

namespace {

// clang-format off
constexpr std::array kDisplayOrder{
    kUserFeature, kUserFeaturesZone,
    kSphere, kPoint, kPlane, kThread, kCylinder, kLine, kCircle, kCone, kTorus, kRevolution, kCircularSweep,
    kTabSlot, kAngularTabSlot, kCylindricalTabSlot, kWallThickness,
    kElongatedPinHole, kRoundedRectangularPinHole, kRectangularPinHole, kNonCylindricalPinHole,
    kRectangularPinHoles, kTabSlots, kAngularTabSlots, kPlanes, kSpheres, kPoints, kThreads, kCylinders,
    kLines, kCircles, kCones, kTori, kCylindricalTabSlots, kElongatedPinHoles, kRoundedRectangularPinHoles,
    kPrismaticSurface, kComplexSurface, kSurfaces, kNonCylindricalPinHoles,
    kSphericalSurface, kCylindricalSurface, kRevoluteSurface, kPlanarSurface,
    kHighLevelFeature, kHighLevelFeatures, kHighLevelFeaturesZone,
    kSurfacesZone, kSpheresZone, kPointsZone, kThreadsZone, kCylindersZone, kLinesZone, kCirclesZone,
    kConesZone, kToriZone, kRectangularPinHolesZone, kTabSlotsZone, kAngularTabSlotsZone, kPlanesZone,
    kCylindricalTabSlotsZone, kElongatedPinHolesZone, kRoundedRectangularPinHolesZone,
    kNonCylindricalPinHolesZone, kRelatedPair, kNone};
// clang-format on

// These two come last, after a gap in the ranks.
constexpr int kThreadLengthsZoneRank = 76;
// The listed codes take ranks 1 to 66, so 67 to 75 are unused.
constexpr int kThreadLengthsRank = 77;

// Free to mean "none" because ranks start at 1.
constexpr int kNoRank = 0;

int RankOf(KOVTTRSFeatureType code)
{
    if (code == kThreadLengthsZone)
        return kThreadLengthsZoneRank;
    if (code == kThreadLengths)
        return kThreadLengthsRank;
    const auto found = std::find(kDisplayOrder.begin(), kDisplayOrder.end(), code);
    // The position counts from zero: kUserFeature, at 0, gets rank 1, and kSphere, at 2, gets rank
    // 3.
    return found == kDisplayOrder.end() ? kNoRank : static_cast<int>(found - kDisplayOrder.begin()) + 1;
}

// Both ends are included. The callers depend on the numeric order of the codes, so renumbering or
// inserting one can change its classification.
bool Between(KOVTTRSFeatureType code, KOVTTRSFeatureType first, KOVTTRSFeatureType last)
{
    return code >= first && code <= last;
}

} // namespace

bool KOVVAQIsFeatureTypeACollection(KOVTTRSFeatureType code)
{
    return code == kOlderSurfaces || Between(code, kOlderPattern, kOlderAngularTabSlotPattern) ||
           Between(code, kOlderElongatedPinHolePattern, kOlderRoundedRectangularPinHolePattern) ||
           Between(code, kSurfaces, kHighLevelFeatures) || code == kThreadLengths;
}

bool KOVVAQIsFeatureTypeAUniqueFeature(KOVTTRSFeatureType code)
{
    constexpr std::array kOthers{kOlderSingleSurface,    kOlderTabSlot,     kOlderUserFeature,
                                 kOlderHighLevelFeature, kHighLevelFeature, kUserFeature,
                                 kCircularSweep,         kRevolution};
    return Between(code, kOlderCylindricalTabSlot, kOlderRelatedPair) ||
           Between(code, kSphere, kNonCylindricalPinHole) || Contains(kOthers, code);
}

HRESULT KOVVAQGetFeatureTypeDisplayRank(KOVTTRSFeatureType code, int& rank)
{
    const int found = RankOf(code);
    if (found == kNoRank)
        return E_FAIL;
    rank = found;
    return S_OK;
}

HRESULT KOVVAQSortFeatureType(KOVRawCollint& codes)
{
    if (codes.IsEmpty())
        return E_INVALIDARG;
    if (codes.Size() == 1)
        return S_FALSE;
    // Checked before sorting, so that a failure leaves the list as it was. kNone has a rank and
    // does not cause one.
    if (std::ranges::count(codes, kNoRank, RankOf) != 0)
        return E_FAIL;
    // The sort is not stable, which does no harm: different codes never share a rank, so only
    // equal codes can tie.
    std::ranges::sort(codes, {}, RankOf);
    return S_OK;
}

KOVMmrTTRSAssociationCase KOVVAQConvertAssocCase(int value)
{
    return KOVAssociation::OfCode(value);
}
