// The proposal in the coarse feature types of the standards before ISO 1101:2012.

#include "KOVTTRSExpertAdvisor.h"

#include "KOVProposalRules.h"
#include "KOVTTRSQueries.h"

using namespace KOVFeatureType;
using namespace KOVProposalRules;

namespace {

namespace Type = KOVAdmissible;

// The short names keep the rows below readable. A single angular tab slot has no name here: its
// rows offer kTab, and only a pattern of them has a code of its own, kWedges.
constexpr KOVTTRSFeatureType kSeveral = kOlderSurfaces, kTab = kOlderTabSlot, kPattern = kOlderPattern,
                             kTabs = kOlderTabSlotPattern, kWedges = kOlderAngularTabSlotPattern,
                             kElongated = kOlderElongatedPinHole, kRectangle = kOlderRectangularPinHole,
                             kRounded = kOlderRoundedRectangularPinHole,
                             kIrregular = kOlderNonCylindricalPinHole;
constexpr Offer kRelatedIfPair = If(kPair, kItsRelation);
// Leaves out the code for several surfaces when the subject consists of spheres without size.
constexpr Offer kSeveralIfSized = Unless(kSpheresWithoutSize, kSeveral);

// As an empty set, kOther names no shape, so its rows have to stay below those for particular
// shapes.
const Canonicities kElementary = ElementaryShapes(), kOther;
const Canonicities kRevolved{KOVCanonicityMixedRevolution}, kPinHole{KOVCanonicityNonCylindricalPinHole},
    kElongatedShape{KOVCanonicityElongatedPinHole}, kRectangularShape{KOVCanonicityRectangularPinHole},
    kRoundedShape{KOVCanonicityRoundedRectangularPinHole};

// Serves every support, whatever its number of RGEs, unlike the 2012 rules, which have separate
// rows for one and for several.
const Row kSupportRows[] = {
    {kPinHole, kAnyType, kAlways, {kItsSurface, kIrregular}, {kIrregular}},
    {kOther, kAnyType, kAlways, {kItsSurface}, {kItsSurface}},
};

// clang-format off
const Row kNodeRows[] = {
    {kElementary, kAnyType, kFrame, {kSingle, Unless(kIsPoint, kSeveral), kPattern}, {kPattern}},
    {kElementary, Type::kCylinders | Type::kPlanes, kAlways, {kSingle, kSeveral, kPattern}, {kSeveral}},
    {kElementary, kAnyType, kAlways, {kSingle, kSeveral, kTab, kPattern}, {kSeveral}},

    {{KOVCanonicityCircle}, kAnyType, kAlways, {kSingle, kSeveral}, {kItsSurface}},
    {{KOVCanonicityTabSlot}, kAnyType, kAlways, {kSingle, kSeveral, kTab, kPattern, kItsRelation}, {kTab}},
    {{KOVCanonicityAngularTabSlot}, kAnyType, kFrame, {kSingle, kTab, kPattern, kItsRelation}, {kPattern}},
    {{KOVCanonicityAngularTabSlot}, kAnyType, kAlways,
     {kSingle, kSeveral, kTab, kPattern, kItsRelation}, {kTab}},
    {{KOVCanonicityCylindricalTabSlot}, kAnyType, kAlways,
     {kSingle, kSeveral, kOlderCylindricalTabSlot, kPattern, kItsRelation}, {kPattern}},

    {kPinHole, Type::kPlanes, kAlways,
     {kSingle, kSeveral, kPattern, kTabs, kWedges, kIrregular}, {kIrregular}},
    {kPinHole, Type::kAngularTabSlots, kAlways,
     {kSingle, kPattern, kTabs, kWedges, kIrregular}, {kIrregular}},
    {kPinHole, kAnyType, kAlways, {kSingle, kSeveral, kPattern, kIrregular}, {kIrregular}},

    {kRevolved, Type::kCylinders, kAlways, {kSingle, kSeveral, kPattern}, {kPattern}},
    {kRevolved, Type::kPlanes, kAlways, {kSingle, kSeveral, kPattern}, {If(kISOWording, kPattern), kSeveral}},
    {kRevolved, Type::kAngularTabSlots, kAlways, {kSingle, kSeveral, kPattern, kTabs, kWedges}, {kWedges}},
    {kRevolved, Type::kSpheres, kAlways, {kSingle, kSeveralIfSized, kPattern, kRelatedIfPair}, {kPattern}},
    {kRevolved, Type::kSupportComponents, kAlways, {kSingle, kSeveral, kItsRelation}, {kSeveral}},
    {kRevolved, Type::kTwoComponents, kAlways, {kSingle, kSeveral, kTab, kPattern, kTabs}, {kPattern}},
    {kRevolved, kAnyType, kAlways, {}, {}},

    {kElongatedShape, Type::kTwoComponents, kVAQ, {kElongated}, {kElongated}},
    {kElongatedShape, kAnyType, kAlways, {kSingle, kSeveral, kElongated}, {kElongated}},
    {kRectangularShape, Type::kTabSlots, kVAQ, {kPattern, kTabs, kRectangle}, {kRectangle}},
    {kRectangularShape, kAnyType, kAlways,
     {kSingle, kSeveral, kPattern, kTabs, kWedges, kRectangle}, {kRectangle}},
    {kRoundedShape, Type::kNone, kVAQ, {kSeveral, kTab, kPattern, kRounded}, {kRounded}},
    {kRoundedShape, kAnyType, kAlways, {kSingle, kSeveral, kPattern, kTabs, kRounded}, {kRounded}},

    {kOther, Type::kSpheres | Type::kNonCylindricalPinHoles | Type::kThreads | Type::kCircles |
             Type::kCylinders | Type::kMixedCylinders, kAlways,
     {kSingle, kSeveralIfSized, kPattern, kRelatedIfPair}, {kPattern}},
    {kOther, Type::kTabSlots, kAlways, {kSingle, kSeveral, kPattern, kTabs}, {kTabs}},
    {kOther, Type::kPlanes, kAlways,
     {kSingle, kSeveral, kPattern}, {If(kISOWording, kPattern), kSeveral}, kPattern},
    {kOther, Type::kSupportComponents, kAlways, {kSingle, kSeveral, kRelatedIfPair}, {kSeveral}, kPattern},
    {kOther, Type::kShapedPinHoles, kAlways, {kSingle, If(kShaped, kItsShapes)}, {If(kShaped, kItsShapes)}},
    {kOther, kAnyType, kAlways, {kSingle}, {kSeveral}, kPattern},
};
// clang-format on

KOVTTRSFeatureType PatternOf(KOVMmrTTRSSurfaceCanonicity shape)
{
    // Only these three shapes have a pattern code of their own. A non-cylindrical pin hole gives
    // kNone here, although the 2012 table has a collection for it. The result becomes
    // Subject::shapes, which the row for shaped pin holes offers only under the kShaped condition.
    switch (shape) {
    case KOVCanonicityElongatedPinHole:
        return kOlderElongatedPinHolePattern;
    case KOVCanonicityRectangularPinHole:
        return kOlderRectangularPinHolePattern;
    case KOVCanonicityRoundedRectangularPinHole:
        return kOlderRoundedRectangularPinHolePattern;
    default:
        return kNone;
    }
}

// The types that the tolerances in use call for, whatever the geometry.
void AddTypesOfTolerances(const KOVVAQExpertTolerances& flags, KOVTTRSFeatureType& proposal,
                          KOVRawCollint& codes)
{
    // Not the position used for ISO 1101:2012, which is 188.
    constexpr int kUserFeaturesFlag = 112;
    // When both flags are set, the single user feature wins and the other is not proposed.
    if (IsAnySet(flags, {kUserFeatureFlag}))
        ProposeFirst(kOlderUserFeature, proposal, codes);
    else if (IsAnySet(flags, {kUserFeaturesFlag}))
        ProposeFirst(kOlderUserFeatures, proposal, codes);

    // The rules may have offered this code already. Nothing filters the list afterwards, so it
    // must be added with AppendOnce here.
    if (IsAnySet(flags, {1, 7, 11, 13, 17, 19, 21, 26, 34, 38, 42, 46, 53, 58, 63, 69, 71, 100, 102, 107}))
        AppendOnce(codes, kSeveral);
    // One code covers what the 2012 proposal splits up. Flags 35 and 86 call for an angular tab
    // slot there but for the plain one here, and flag 78 counts without asking
    // ProposedTabSlotCase.
    if (IsAnySet(flags, {2, 8, 14, 35, 39, 43, 47, 56, 78, 86, 103, 108}))
        AppendOnce(codes, kTab);
}

} // namespace

// Takes the same path as the 2012 proposal, but with one table for supports, a single closing code
// and no final pass over the list. Whatever a step appends therefore stays, and a step that could
// repeat a code has to check for it itself.
HRESULT KOVTTRSExpertAdvisor::GetProposedFeatureTypeForOlderStandards(const KOVVAQExpertTolerances& flags,
                                                                      KOVTTRSFeatureType* proposal,
                                                                      KOVRawCollint* codes,
                                                                      bool withoutClosingCodes,
                                                                      bool previousValues)
{
    // The surface starts as one fixed code instead of being derived from the geometry, because
    // these types do not tell a plane from a cylinder. The pattern fields are not filled in here,
    // since the rows name kPattern directly.
    Subject subject{.surface = kOlderSingleSurface,
                    .shapes = PatternOf(CanonicityOf(FirstComponentOf<KOVITTRS>(_ttrs)))};
    // A TTRS without values to read ends here with S_OK and an unchanged proposal; only a real
    // failure reaches the caller.
    if (const HRESULT result = ReadSubject(previousValues, subject); result != S_OK)
        return FAILED(result) ? result : S_OK;

    // The tables differ in length, so one branch is made a span to give the conditional a single
    // type.
    const std::span<const Row> rows = IsNode(_ttrs) ? std::span<const Row>{kNodeRows} : kSupportRows;
    // The components are not counted: one code stands for any number of them, and no closing code
    // follows it.
    if (IsHighLevel())
        ProposeFirst(kOlderHighLevelFeature, *proposal, *codes);
    else if (FollowRules(rows, subject, *proposal, *codes) && !withoutClosingCodes)
        codes->Append(kUnspecified);
    // Runs for high-level features as well. Codes added here come after kUnspecified, so that code
    // is not necessarily the last in the list.
    AddTypesOfTolerances(flags, *proposal, *codes);
    return S_OK;
}
