// The proposal in the feature types of ISO 1101:2012.

#include "KOVTTRSExpertAdvisor.h"

#include "KOVITTRSAdvanced.h"
#include "KOVProposalRules.h"
#include "KOVTTRSQueries.h"

#include <map>

using namespace KOVFeatureType;
using namespace KOVProposalRules;

namespace {

namespace Type = KOVAdmissible;
using Codes = std::map<int, KOVTTRSFeatureType>;

// Small canonicities get a code of their own: a small sphere is offered as a point and a small
// cylinder as a line, not as a sphere or a cylinder. A canonicity that has no entry gives kNone,
// which sends SurfaceTypeOf on to kSurfaceByClass.
const Codes kSupportByCanonicity{{KOVCanonicitySphere, kSphere},
                                 {KOVCanonicitySmallSphere, kPoint},
                                 {KOVCanonicityPlane, kPlane},
                                 {KOVCanonicitySmallCylinder, kLine},
                                 {KOVCanonicityCircle, kCircle},
                                 {KOVCanonicityCone, kCone},
                                 {KOVCanonicityTorus, kTorus},
                                 {KOVCanonicityCylinder, kCylinder},
                                 {KOVCanonicityThread, kThread},
                                 {KOVCanonicityTabSlot, kTabSlot},
                                 {KOVCanonicityAngularTabSlot, kAngularTabSlot}};

// Coarser than kSupportByCanonicity, so it is read only when no finer code was found.
const Codes kSurfaceByClass{
    {KOVMmrSphericalTTRSClass, kSphericalSurface},     {KOVMmrPlanarTTRSClass, kPlanarSurface},
    {KOVMmrCylindricalTTRSClass, kCylindricalSurface}, {KOVMmrRevoluteTTRSClass, kRevoluteSurface},
    {KOVMmrPrismaticTTRSClass, kPrismaticSurface},     {KOVMmrComplexTTRSClass, kComplexSurface}};

// Keyed by the canonicity of the first component and used to fill Subject::shapes. A node whose
// first component has another shape gets kNone there.
const Codes kCollectionByShape{{KOVCanonicityElongatedPinHole, kElongatedPinHoles},
                               {KOVCanonicityRectangularPinHole, kRectangularPinHoles},
                               {KOVCanonicityRoundedRectangularPinHole, kRoundedRectangularPinHoles},
                               {KOVCanonicityNonCylindricalPinHole, kNonCylindricalPinHoles}};

KOVTTRSFeatureType LookUp(const Codes& codes, int key)
{
    // A key with no entry is an ordinary outcome, so it gives kNone and callers can fall back to
    // another table.
    const auto found = codes.find(key);
    return found == codes.end() ? kNone : found->second;
}

// A code by what the components of a node share. The first row that matches holds.
struct GroupRow {
    // One row can serve several types: it matches as soon as it shares one bit with the type of
    // the node.
    KOVTTRSAdmissibleTypeMask types;
    // Left empty, it accepts any first component.
    std::optional<KOVMmrTTRSSurfaceCanonicity> firstComponent;
    KOVTTRSFeatureType code;
    // Stays kNone where the collection has no common zone to offer, and GetFeatureTypeForPattern
    // then leaves its second result as it was.
    KOVTTRSFeatureType zone = kNone;
};

// Both tables below treat the two kinds of cylinder node alike, so they must be tested together.
constexpr KOVTTRSAdmissibleTypeMask kAnyCylinders = Type::kCylinders | Type::kMixedCylinders;

// Used for nodes of the complex class, to name them after the single surface that their components
// share. Tab slots count as planes here, and cylindrical tab slots as lines or cylinders. The rows
// for small spheres and small cylinders must stay above the general rows of the same types, which
// would otherwise match first and make kPoint and kLine unreachable.
constexpr GroupRow kComplexNodes[] = {
    {Type::kSpheres, KOVCanonicitySmallSphere, kPoint},
    {Type::kSpheres, {}, kSphere},
    {Type::kPlanes | Type::kTabSlots | Type::kAngularTabSlots, {}, kPlane},
    {kAnyCylinders | Type::kCylindricalTabSlots, KOVCanonicitySmallCylinder, kLine},
    {kAnyCylinders | Type::kCylindricalTabSlots, {}, kCylinder},
    {Type::kCircles, {}, kCircle},
    {Type::kCones, {}, kCone},
    {Type::kTori, {}, kTorus},
    {Type::kThreads, {}, kThread},
};

// Here tab slots keep codes of their own instead of counting as planes. The order matters as in
// kComplexNodes: a node of spheres whose first component is a small sphere gives kPoints without a
// zone, and any other node of spheres gives kSpheres with kSpheresZone.
constexpr GroupRow kPatterns[] = {
    {Type::kSpheres, KOVCanonicitySmallSphere, kPoints},
    {Type::kSpheres, {}, kSpheres, kSpheresZone},
    {Type::kPlanes, {}, kPlanes, kPlanesZone},
    {Type::kThreads, {}, kThreads, kThreadsZone},
    {kAnyCylinders, KOVCanonicitySmallCylinder, kLines, kLinesZone},
    {kAnyCylinders, {}, kCylinders, kCylindersZone},
    {Type::kCircles, {}, kCircles, kCirclesZone},
    {Type::kCones, {}, kCones, kConesZone},
    {Type::kTori, {}, kTori, kToriZone},
    {Type::kTabSlots, {}, kTabSlots, kTabSlotsZone},
    {Type::kAngularTabSlots, {}, kAngularTabSlots, kAngularTabSlotsZone},
    {Type::kCylindricalTabSlots, {}, kCylindricalTabSlots},
    {Type::kNonCylindricalPinHoles, {}, kNonCylindricalPinHoles},
};

// The first component stands for the whole node; the canonicities of the others are not looked at.
KOVMmrTTRSSurfaceCanonicity FirstCanonicityOf(const KOVITTRS_var& node)
{
    return CanonicityOf(FirstComponentOf<KOVITTRS>(node));
}

// The result points into the table that was passed in, so that table must outlive it;
// kComplexNodes and kPatterns are both static. It is null when no row matches.
const GroupRow* FindRow(std::span<const GroupRow> rows, const KOVITTRS_var& node)
{
    const KOVTTRSAdmissibleTypeMask type = AdmissibleTypeOf(node);
    const KOVMmrTTRSSurfaceCanonicity first = FirstCanonicityOf(node);
    const auto found = std::ranges::find_if(rows, [&](const GroupRow& row) {
        // An empty firstComponent is replaced by the value it is compared with, so the second test
        // then holds for every node. For a node of cylinders that starts with a small one, the
        // kLines row matches before the kCylinders row is tried.
        return row.types & type && row.firstComponent.value_or(first) == first;
    });
    return found == rows.end() ? nullptr : &*found;
}

// Goes from the finest description to the coarsest. A support is named by its canonicity and a
// node of the complex class by what its components share; whatever finds no code there is named by
// its class. A support with the canonicity of a cone gives kCone, while one of the revolute class
// with a canonicity outside the table gives kRevoluteSurface. Nodes of other classes go straight
// to the class.
KOVTTRSFeatureType SurfaceTypeOf(const KOVITTRS_var& ttrs)
{
    if (!IsNode(ttrs)) {
        if (const KOVTTRSFeatureType code = LookUp(kSupportByCanonicity, CanonicityOf(ttrs)); code != kNone)
            return code;
    } else if (ClassOf(ttrs) == KOVMmrComplexTTRSClass) {
        if (const GroupRow* row = FindRow(kComplexNodes, ttrs))
            return row->code;
    }
    // Still kNone when the class has no entry either, and GetFeatureTypeForOneSurface then writes
    // nothing.
    return LookUp(kSurfaceByClass, ClassOf(ttrs));
}

constexpr KOVTTRSFeatureType kRectangle = kRectangularPinHole, kRounded = kRoundedRectangularPinHole,
                             kIrregular = kNonCylindricalPinHole, kWedge = kAngularTabSlot,
                             kWedges = kAngularTabSlots;
constexpr Offer kRelatedIfPair = If(kPair, kItsRelation);

// kOther names no shape. Its rows close each table, after the rows for particular shapes, because
// the first match wins.
const Canonicities kElementary = ElementaryShapes(), kOther;
const Canonicities kRevolved{KOVCanonicityMixedRevolution}, kPinHole{KOVCanonicityNonCylindricalPinHole},
    kWedgeShape{KOVCanonicityAngularTabSlot}, kRectangularShape{KOVCanonicityRectangularPinHole},
    kRoundedShape{KOVCanonicityRoundedRectangularPinHole};

// For a support with exactly one RGE. A non-cylindrical pin hole is offered as its surface too,
// but the pin hole is what gets proposed.
const Row kOneRGERows[] = {
    {kPinHole, kAnyType, kAlways, {kItsSurface, kIrregular}, {kIrregular}},
    {kOther, kAnyType, kAlways, {kItsSurface}, {kItsSurface}},
};

// With several RGEs a pin hole gets no row of its own, so kNonCylindricalPinHole is not offered by
// the rules.
const Row kSeveralRGEsRows[] = {
    {kOther, kAnyType, kAlways, {kItsSurface}, {kItsSurface}},
};

// clang-format off
const Row kNodeRows[] = {
    {kElementary, kAnyType, kFrame, {kSingle, Unless(kIsPoint, kSurfaces), kItsPattern}, {kItsPattern}},
    {kElementary, Type::kCylinders | Type::kPlanes, kAlways, {kSingle, kSurfaces, kItsPattern}, {kSurfaces}},
    {kElementary, kAnyType, kAlways, {kSingle, kSurfaces, kTabSlot, kItsPattern}, {kSurfaces}},

    {{KOVCanonicityCircle}, kAnyType, kAlways, {kSingle, kSurfaces}, {kItsSurface}},
    {{KOVCanonicityTabSlot}, kAnyType, kAlways,
     {kSingle, kSurfaces, kTabSlot, kItsPattern, kItsRelation}, {kTabSlot}},
    {kWedgeShape, kAnyType, kFrame, {kSingle, kWedge, kItsPattern, kItsRelation}, {kItsPattern}},
    {kWedgeShape, kAnyType, kAlways, {kSingle, kSurfaces, kWedge, kItsPattern, kItsRelation}, {kWedge}},
    {{KOVCanonicityCylindricalTabSlot}, kAnyType, kAlways,
     {kSingle, kSurfaces, kCylindricalTabSlot, kItsPattern, kItsRelation}, {kItsPattern}},

    {kPinHole, Type::kPlanes, kAlways, {kSingle, kSurfaces, kItsPattern, kIrregular}, {kIrregular}},
    {kPinHole, Type::kTabSlots, kAlways, {kSingle, kItsPattern, kTabSlots, kIrregular}, {kIrregular}},
    {kPinHole, Type::kAngularTabSlots, kAlways, {kSingle, kItsPattern, kWedges, kIrregular}, {kIrregular}},
    {kPinHole, kAnyType, kAlways, {kSingle, kSurfaces, kItsPattern, kIrregular}, {kIrregular}},

    {kRevolved, Type::kCylinders, kAlways, {kSingle, kSurfaces, kItsPattern}, {kItsPattern}},
    {kRevolved, Type::kPlanes, kAlways,
     {kSingle, kSurfaces, kItsPattern}, {If(kISOWording, kItsPattern), kSurfaces}},
    {kRevolved, Type::kTabSlots, kAlways, {kSingle, kSurfaces, kItsPattern, kTabSlots}, {kTabSlots}},
    {kRevolved, Type::kAngularTabSlots, kAlways, {kSingle, kSurfaces, kItsPattern, kWedges}, {kWedges}},
    {kRevolved, Type::kSpheres | Type::kCircles | Type::kCones | Type::kTori, kAlways,
     {kSingle, If(kOfSize, kSurfaces), kItsPattern, kRelatedIfPair}, {kItsPattern}},
    {kRevolved, Type::kSupportComponents, kAlways, {kSingle, kSurfaces, kItsRelation}, {kSurfaces}},
    {kRevolved, Type::kTwoComponents, kAlways,
     {kSingle, kSurfaces, kTabSlot, kItsPattern, kTabSlots}, {kItsPattern}},
    {kRevolved, kAnyType, kAlways, {}, {}},

    {{KOVCanonicityElongatedPinHole}, kAnyType, kAlways, {kSingle, kElongatedPinHole}, {kElongatedPinHole}},
    {kRectangularShape, Type::kTabSlots, kAlways,
     {kSingle, kItsPattern, kTabSlots, kRectangle}, {kRectangle}},
    {kRectangularShape, Type::kAngularTabSlots, kAlways,
     {kSingle, kItsPattern, kWedges, kRectangle}, {kRectangle}},
    {kRectangularShape, kAnyType, kAlways, {kSingle, kSurfaces, kItsPattern, kRectangle}, {kRectangle}},
    {kRoundedShape, Type::kNone, kVAQ, {kTabSlot, kItsPattern, kRounded}, {kRounded}},
    {kRoundedShape, kAnyType, kAlways, {kSingle, kItsPattern, kRounded}, {kRounded}},

    {kOther, Type::kSpheres | Type::kNonCylindricalPinHoles | Type::kThreads | Type::kCircles |
             Type::kCylinders, kAlways,
     {kSingle, Unless(kSpheresWithoutSize, kSurfaces), kItsPattern, kRelatedIfPair}, {kItsPattern}},
    {kOther, Type::kCylindricalTabSlots, kOfSize,
     {kSingle, kCylindricalTabSlots, kRelatedIfPair}, {kCylindricalTabSlots}},
    {kOther, Type::kCylindricalTabSlots, kAlways, {kSingle, kRelatedIfPair}, {kSurfaces}},
    {kOther, Type::kMixedCylinders | Type::kCones | Type::kTori, kAlways,
     {kSingle, kSurfaces, kItsPattern, kRelatedIfPair}, {kItsPattern}},
    {kOther, Type::kTabSlots, kAlways, {kSingle, kItsPattern, kTabSlots}, {kTabSlots}},
    {kOther, Type::kAngularTabSlots, kAlways, {kSingle, kItsPattern, kWedges}, {kWedges}},
    {kOther, Type::kPlanes, kAlways,
     {kSingle, kSurfaces, kPlanes}, {If(kISOWording, kPlanes), kSurfaces}, kPlanes},
    {kOther, Type::kSupportComponents, kAlways, {kSingle, kSurfaces, kRelatedIfPair}, {kSurfaces}},
    {kOther, Type::kShapedPinHoles, kAlways, {kSingle, If(kShaped, kItsShapes)}, {If(kShaped, kItsShapes)}},
    {kOther, kAnyType, kAlways, {kSingle}, {kSurfaces}, kNone},
};
// clang-format on

std::span<const Row> RowsFor(const KOVITTRS_var& ttrs)
{
    // The count of components matters only for a support, so nodes are sorted out first.
    if (IsNode(ttrs))
        return kNodeRows;
    // The two arrays differ in length and so in type; the explicit span gives both branches of the
    // conditional a common type. A count of zero takes the same rows as several.
    return ComponentsOf(ttrs).Size() == 1 ? std::span<const Row>{kOneRGERows} : kSeveralRGEsRows;
}

constexpr KOVTTRSFeatureType kClosingCodes[] = {kUnspecified, kUnspecifiedZone};

// The types that the tolerances in use call for, whatever the geometry.
void AddTypesOfTolerances(const KOVVAQExpertTolerances& flags, KOVITTRSExpertAdvisor& advisor, bool hasZones,
                          KOVTTRSFeatureType& proposal, KOVRawCollint& codes)
{
    // These positions belong to the flags as read for ISO 1101:2012; the older standards look for
    // several user features at another position.
    constexpr int kUserFeaturesFlag = 188, kPlanarWidthFlag = 78;
    // One user feature takes precedence: when both flags are set, kUserFeaturesZone is not
    // proposed.
    if (IsAnySet(flags, {kUserFeatureFlag})) {
        ProposeFirst(kUserFeature, proposal, codes);
    } else if (IsAnySet(flags, {kUserFeaturesFlag})) {
        ProposeFirst(kUserFeaturesZone, proposal, codes);
        // FollowRules may already have led to these codes being added; the caller removes the
        // repeats.
        codes.AppendAll(kClosingCodes);
    }

    // A plain Append is enough here and below, since the caller keeps each code once.
    if (IsAnySet(flags, {152, 153, 154, 155, 156, 157, 159, 161, 162, 163, 164, 165, 166, 168, 170, 171}))
        codes.Append(kSurfaces);
    if (hasZones &&
        IsAnySet(flags, {195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 209, 212, 213}))
        codes.Append(kSurfacesZone);
    // Must run before the test for kTabSlot, which looks for this code in the list. With flags 35
    // and 2 both set, kAngularTabSlot is added and kTabSlot is not.
    if (IsAnySet(flags, {35, 86}))
        codes.Append(kAngularTabSlot);
    // An angular or cylindrical tab slot already in the list, from the rules or from the step
    // above, rules out adding the plain one. Flag 78 is not enough by itself: the advisor must
    // also answer S_OK, so S_FALSE adds nothing. The advisor is asked only when none of the other
    // flags is set.
    if (!Contains(codes, kAngularTabSlot) && !Contains(codes, kCylindricalTabSlot) &&
        (IsAnySet(flags, {2, 8, 14, 39, 43, 47, 56, 103, 108}) ||
         (IsAnySet(flags, {kPlanarWidthFlag}) && advisor.ProposedTabSlotCase() == S_OK)))
        codes.Append(kTabSlot);
}

} // namespace

HRESULT KOVTTRSExpertAdvisor::GetFeatureTypeForOneSurface(KOVTTRSFeatureType* code) const
{
    if (!_ttrs)
        return E_INVALIDARG;
    // The code is written only when one was found and the TTRS also answers KOVITTRSAdvanced.
    // Otherwise the caller keeps the value it passed in.
    if (const KOVTTRSFeatureType found = SurfaceTypeOf(_ttrs);
        found != kNone && KOVAnswers<KOVITTRSAdvanced>(_ttrs))
        *code = found;
    return E_FAIL;
}

HRESULT KOVTTRSExpertAdvisor::GetFeatureTypeForPattern(KOVTTRSFeatureType* first,
                                                       KOVTTRSFeatureType* second) const
{
    if (!_ttrs || !first || !second)
        return E_INVALIDARG;
    // Without a matching row both results keep their values, so callers should set them
    // beforehand.
    if (const GroupRow* row = FindRow(kPatterns, _ttrs)) {
        *first = row->code;
        if (row->zone != kNone)
            *second = row->zone;
    }
    return E_FAIL;
}

// Gathers what is known of the TTRS in a Subject, lets the rules or the high-level case fill the
// proposal and the codes, adds what the tolerances call for, and removes repeats last. The steps
// append to the same list, so their order is the order of the codes.
HRESULT KOVTTRSExpertAdvisor::GetProposedFeatureTypeForISO11012012(const KOVVAQExpertTolerances& flags,
                                                                   KOVTTRSFeatureType* proposal,
                                                                   KOVRawCollint* codes, int /*option*/,
                                                                   bool withoutClosingCodes,
                                                                   bool previousValues)
{
    Subject subject{.shapes = LookUp(kCollectionByShape, FirstCanonicityOf(_ttrs))};
    // S_FALSE means there is nothing to read and is reported as S_OK, with the proposal and the
    // codes untouched; a failure is passed on. Either way the tolerances are not looked at.
    if (const HRESULT result = ReadSubject(previousValues, subject); result != S_OK)
        return FAILED(result) ? result : S_OK;
    // Both results are ignored on purpose: they are E_FAIL even when a code was found. What counts
    // is whether the fields of the subject were written.
    GetFeatureTypeForOneSurface(&subject.surface);
    GetFeatureTypeForPattern(&subject.pattern, &subject.patternZone);

    KOVListValKOVBaseUnknown_var components;
    // A high-level TTRS bypasses the rule tables and their closing codes. One component gives
    // kHighLevelFeature; any other count, zero included, gives kHighLevelFeatures.
    if (IsHighLevel()) {
        // A list that cannot be read proposes nothing of its own.
        if (SUCCEEDED(_ttrs->GetComponents(components)))
            ProposeFirst(components.Size() == 1 ? kHighLevelFeature : kHighLevelFeatures, *proposal, *codes);
    } else if (FollowRules(RowsFor(_ttrs), subject, *proposal, *codes) && !withoutClosingCodes)
        codes->AppendAll(kClosingCodes);
    // The zones of surfaces are held back for the host wording only. A wording that was never set
    // compares unequal to it, so zones are then allowed.
    AddTypesOfTolerances(flags, *this, _wording != KOVWordingHost, *proposal, *codes);

    // Rebuilds the list with each code at its first position and without kNone, which a row can
    // yield when the subject has no such type. For example, kSurfaces, kNone, kTabSlot, kSurfaces
    // becomes kSurfaces, kTabSlot.
    KOVRawCollint distinct;
    for (const KOVTTRSFeatureType code : *codes) {
        if (code != kNone)
            AppendOnce(distinct, code);
    }
    *codes = distinct;
    return S_OK;
}
