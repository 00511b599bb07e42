// The two ways in which a node of no canonical shape can still have a size: as a wall, or as a pattern.

#include "KOVTTRSGeometryServices.h"

#include "KOVITTRSAdvanced.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"
#include "KOVWallThicknessMemo.h"

namespace {

// A component with one of these canonicities cannot belong to a pattern, whatever its gender and
// feature-of-size settings say.
constexpr std::array kShapesWithoutPattern{
    KOVCanonicityUnknown,     KOVCanonicityNone,           KOVCanonicityMixedRevolution,
    KOVCanonicityPlane,       KOVCanonicityRespecified,    KOVCanonicityNonCylindricalPinHole,
    KOVCanonicitySmallSphere, KOVCanonicityConstantFillet, KOVCanonicitySmallCylinder};

// What the members of a pattern must have in common.
struct PatternMember {
    KOVMmrTTRSSurfaceCanonicity canonicity;
    bool internal;
    KOVUnicodeString thread;
};

// Nothing for a component that is no feature of size with a gender.
std::optional<PatternMember> AsPatternMember(const KOVBaseUnknown_var& component)
{
    const KOVITTRSCanonicityRespec_var respec{component};
    const KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(component);
    if (!respec || Contains(kShapesWithoutPattern, canonicity))
        return std::nullopt;

    // Both start at the values that reject the component, so a getter that leaves its argument
    // alone counts as no gender or no feature of size.
    int gender = KOVGender::kNone, featureOfSize = KOVFoSRedefined::kNo;
    respec->GetGenderRedefined(&gender);
    respec->GetFoSRedefined(&featureOfSize);
    if (gender == KOVGender::kNone || !KOVFoSRedefined::IsFeatureOfSize(featureOfSize))
        return std::nullopt;

    ThreadCGInfo thread;
    // The designation is read for threads; for other shapes it keeps its initial value.
    if (canonicity == KOVCanonicityThread)
        KOVTTRSUtility::GetThreadDimCharacteristics(component, thread);
    // A positive gender stands for an internal feature; kNone has already been turned away above.
    return PatternMember{canonicity, gender > 0, thread.designation};
}

// Nothing for a TTRS without a side, which answers S_FALSE.
std::optional<bool> SizeFlagOf(const KOVBaseUnknown_var& ttrs)
{
    const KOVIWEPTTRS_var wep{ttrs};
    bool flag = true;
    // S_FALSE is a success code, so SUCCEEDED would let it through with the flag still at its
    // initial true. The comparison with S_OK keeps that value from passing for an answer.
    return wep && wep->GetSizeAnalysisFlag(flag) == S_OK ? std::optional{flag} : std::nullopt;
}

// 0 unless the two circles are concentric.
double GapBetweenCircles(const KOVITTRS_var& first, const KOVITTRS_var& second, double precision)
{
    double firstRadius = 0, secondRadius = 0;
    KOVMathPoint firstCentre, secondCentre;
    if (FAILED(KOVTTRSGeometryServices{first}.GetCircleRadiusAndOrigin(firstRadius, firstCentre)) ||
        FAILED(KOVTTRSGeometryServices{second}.GetCircleRadiusAndOrigin(secondRadius, secondCentre)))
        return 0;
    // Concentric circles of radius 12 and 10 give 2 in either order. The 0 for other circles falls
    // under the caller's precision test and so becomes a failure there.
    return firstCentre.IsSame(secondCentre, precision) ? std::abs(firstRadius - secondRadius) : 0;
}

} // namespace

HRESULT KOVTTRSGeometryServices::CheckForThroughoutConstantThicknessInternal(const KOVFace_var& first,
                                                                             const KOVFace_var& second,
                                                                             double& thickness)
{
    if (!first || !second)
        return E_FAIL;
    // No measured thickness becomes 0 and is then refused by the same test as a thickness within
    // the tolerance. Except for null faces, which return earlier, the output is 0 on failure.
    const double measured = KOVWallThicknessMemo::WallThickness(first, second).value_or(0);
    const bool isWall = measured > KOVGetDefaultTolerance().resolution;
    thickness = isWall ? measured : 0;
    return isWall ? S_OK : E_FAIL;
}

HRESULT KOVTTRSGeometryServices::GetFacewithConstThickness(const KOVFace_var& face,
                                                           const KOVListValKOVBaseUnknown_var& candidates,
                                                           KOVFace_var& partner, double& thickness)
{
    // The first candidate that forms a wall wins, so the order of the list decides between
    // several. If none does, the partner is untouched and the thickness is what the last test
    // left.
    for (const KOVFace_var& candidate : Answering<KOVFace>(candidates)) {
        if (SUCCEEDED(CheckForThroughoutConstantThicknessInternal(face, candidate, thickness))) {
            partner = candidate;
            return S_OK;
        }
    }
    return E_FAIL;
}

// Pairs each RGE of one side with a face of the other and requires one common thickness. The
// outputs are cleared first and written again just before S_OK, which lets
// GetConstantTicknessFromTTRS judge by the thickness alone.
HRESULT KOVTTRSGeometryServices::GetAppropriateFacesAndConstThickness(KOVFace_var& first, KOVFace_var& second,
                                                                      double& thickness)
{
    first = second = nullptr;
    thickness = 0;
    const KOVListValKOVBaseUnknown_var sides = ComponentsOf(_ttrs);
    if (!IsNode(_ttrs) || sides.Size() != 2)
        return E_FAIL;
    const std::vector<KOVIRGE_var> near = ComponentsOf<KOVIRGE>(sides[1]),
                                   far = ComponentsOf<KOVIRGE>(sides[2]);
    const std::optional<double> precision = LengthPrecision();
    // The precision is needed to compare several thicknesses; with a single pair there is nothing
    // to compare, so the measure works without it.
    if (near.size() != far.size() || (near.size() > 1 && !precision))
        return E_FAIL;

    // Nothing for an RGE whose cells cannot be read, or are named apart.
    using Cells = std::optional<KOVListValKOVBaseUnknown_var>;
    // Holds one entry per far RGE, empty ones included, so that an index means the same place here
    // as in the near and far lists.
    std::vector<Cells> farCells;
    for (const KOVIRGE_var& rge : far) {
        KOVListValKOVBaseUnknown_var cells, bodies;
        const bool readable = SUCCEEDED(GetCellListAndBodyListFromRGE(rge, cells, bodies)) &&
                              !CellsWithDifferentNaming(&cells, &bodies);
        farCells.push_back(readable ? Cells{std::move(cells)} : std::nullopt);
    }

    KOVFace_var face, partner;
    std::vector<double> thicknesses;
    // Runs from the last RGE to the first. The face and partner are overwritten on each pass, so
    // those returned belong to the lowest index that was not skipped.
    for (std::size_t k = near.size(); k-- > 0;) {
        KOVListValKOVBaseUnknown_var nearCells, nearBodies;
        // An unreadable pair is skipped without adding a thickness, so it neither fails the wall
        // nor counts towards it.
        if (FAILED(GetCellListAndBodyListFromRGE(near[k], nearCells, nearBodies)) || !farCells[k])
            continue;
        face = KOVFace_var{nearCells[1]};
        // The reference points into the vector and would dangle after another emplace_back; each
        // pass therefore takes a new one.
        double& found = thicknesses.emplace_back();
        const auto pairsWith = [&](const Cells& cells) {
            return cells && SUCCEEDED(GetFacewithConstThickness(face, *cells, partner, found));
        };
        // The faces of each side may be picked in another order: the far face listed in the same place is
        // tried first, then the others.
        bool paired = pairsWith(farCells[k]);
        for (std::size_t other = 0; !paired && other < farCells.size(); ++other)
            paired = other != k && pairsWith(farCells[other]);
        // Each thickness is compared with the first one found and not with its neighbour, so small
        // differences cannot add up along the list. With a precision of 0.001, 2.0005 matches a
        // first value of 2.0 and 2.002 does not.
        if (!paired || std::abs(found - thicknesses.front()) > precision.value_or(0))
            return E_FAIL;
    }
    // Reached with no thickness when both sides have no RGEs, or when each pair was skipped.
    if (thicknesses.empty())
        return E_FAIL;

    first = face;
    second = partner;
    thickness = thicknesses.back();
    return S_OK;
}

HRESULT KOVTTRSGeometryServices::GetConstantTicknessFromTTRS(double& thickness)
{
    thickness = 0;
    const std::vector<KOVITTRS_var> sides = ComponentsOf<KOVITTRS>(_ttrs);
    if (sides.size() != 2)
        return E_FAIL;
    const std::optional<double> precision = LengthPrecision();
    if (!precision)
        return E_FAIL;

    double candidate = 0;
    KOVFace_var first, second;
    // Two circles bound a flat ring and have no faces to pair, so their gap comes from the radii.
    if (CheckTTRSbetweenCircles())
        candidate = GapBetweenCircles(sides[0], sides[1], *precision);
    else
        GetAppropriateFacesAndConstThickness(first, second, candidate);
    // Both branches leave 0 when they find nothing, so this one test covers a failed search as
    // well as a gap too small to count.
    if (candidate <= *precision)
        return E_FAIL;
    thickness = candidate;
    return S_OK;
}

bool KOVTTRSGeometryServices::CheckTTRSbetweenCircles() const
{
    if (_class != KOVMmrRevoluteTTRSClass)
        return false;
    const std::vector<KOVITTRS_var> components = ComponentsOf<KOVITTRS>(_ttrs);
    // The emptiness test is needed because all_of holds for an empty range.
    return !components.empty() && std::ranges::all_of(components, [](const KOVITTRS_var& component) {
        return CanonicityOf(component) == KOVCanonicityCircle;
    });
}

bool KOVTTRSGeometryServices::CheckThicknessCaseForFOSComputation(double& thickness)
{
    thickness = 0;
    double constant = 0;
    if (FAILED(GetConstantTicknessFromTTRS(constant)))
        return false;

    // Of two nested surfaces round one wall, one is a pin and the other a hole.
    const KOVListValKOVBaseUnknown_var sides = ComponentsOf(_ttrs);
    // Indexing both sides relies on the success above, which requires two TTRS components.
    const std::optional<bool> first = SizeFlagOf(sides[1]), second = SizeFlagOf(sides[2]);
    // With both flags known, they must differ: true and false make a wall, true and true do not.
    // If either is missing, it is enough that the node itself has a flag, whatever its value.
    const bool isWall = first && second ? *first != *second : SizeFlagOf(_ttrs).has_value();
    if (isWall)
        thickness = constant;
    return isWall;
}

bool KOVTTRSGeometryServices::CheckPatternCaseForFOSComputation() const
{
    if (!IsNode(_ttrs) || !(AdmissibleTypeOf(_ttrs) & KOVAdmissible::kSizedPatterns))
        return false;

    std::optional<PatternMember> first;
    // Becomes true once a later member has the canonicity of the first, so a node with a single
    // component is no pattern.
    bool repeated = false;
    for (const KOVBaseUnknown_var& component : ComponentsOf(_ttrs)) {
        const std::optional<PatternMember> member = AsPatternMember(component);
        if (!member)
            return false;
        if (!first) {
            first = member;
            continue;
        }
        // Threads must also agree in designation, since equal canonicity says nothing about their
        // size.
        const bool otherThread = member->canonicity == KOVCanonicityThread && member->thread != first->thread;
        if (member->internal != first->internal || otherThread)
            return false;
        repeated = repeated || member->canonicity == first->canonicity;
    }
    return repeated;
}
