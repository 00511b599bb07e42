// Puts together the cylinders and cones that a model holds in pieces.

#include "KOVTTRSCreationServices.h"

#include "KOVITTRSAdvanced.h"
#include "KOVITTRSFactory.h"
#include "KOVTTRSComputeFaceHeigth.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"
#include "KOVTTRSTrial.h"

#include <cmath>

namespace {

// Where an RGE begins and ends along an axis.
struct Stretch {
    KOVBaseUnknown_var rge;
    double start = 0, end = 0;
};

HRESULT MeasureStretches(const KOVListValKOVBaseUnknown_var& rges, const KOVMathLine& axis,
                         std::vector<Stretch>& stretches)
{
    KOVTTRSComputeFaceHeigth height;
    for (const KOVBaseUnknown_var& entry : rges) {
        const KOVIRGE_var rge{entry};
        KOVTTRSComputeFaceHeigth::Extremes ends;
        if (const HRESULT result =
                rge ? height.GetExtremePointsOfRGE(rge, axis, ends, KOVTTRSDefaultSagFactor) : E_FAIL;
            FAILED(result))
            return result;
        // A line without length gives no parameter.
        const double first = axis.ParameterOf(ends[0]), second = axis.ParameterOf(ends[1]);
        if (!std::isfinite(first) || first == KOVdoubleMax)
            return E_FAIL;
        const auto [start, end] = std::minmax(first, second);
        stretches.push_back({rge, start, end});
    }
    return S_OK;
}

// Stretches that overlap or touch make one group.
KOVListValKOVListValKOVBaseUnknown_var GroupAlongAxis(std::vector<Stretch> stretches)
{
    std::ranges::stable_sort(stretches, {}, &Stretch::start);
    KOVListValKOVListValKOVBaseUnknown_var groups;
    double reached = std::numeric_limits<double>::lowest();
    for (const Stretch& stretch : stretches) {
        if (stretch.start > reached)
            groups.Append({});
        groups[groups.Size()].Append(stretch.rge);
        reached = std::max(reached, stretch.end);
    }
    return groups;
}

// The redefinition rules tell a whole cylinder from a piece; where none of them ran, the TTRS's own analysis
// does. A rule that ran has written its type, whatever the code it returns.
HRESULT IsWholeCylinder(const KOVITTRS_var& support, bool& whole)
{
    constexpr auto kUndecided = static_cast<KOVTTRSFOSRedefinedType>(2);
    if (!support)
        return E_FAIL;
    KOVTTRSFOSRedefinedType type = kUndecided;
    KOVTTRSRedefinedFOSCheck check = KOVFOSCheckNoObjection;
    KOVTTRSRedefinedFeatureOfSize{support}.EvaluateFOSRedefinedAttr(type, check);
    if (type == KOVFeatureOfSizeByRules || type == KOVNotFeatureOfSizeByRules) {
        whole = type == KOVFeatureOfSizeByRules;
        return S_OK;
    }
    const KOVITTRSAdvanced_var advanced{support};
    KOVTTRSFeatureOfSizeKind kind = KOVFoS::kNotComputed;
    const HRESULT result = advanced ? advanced->GetFeatureOfSizeKind(kind) : E_FAIL;
    whole = kind == KOVFoS::kYes;
    return result;
}

KOVListValKOVMathPoint EndsOf(const KOVITTRS_var& half, const KOVMathVector& direction)
{
    KOVListValKOVMathPoint ends;
    if (const KOVITTRSHeigthAlongRGELineDirection_var height{half})
        height->GetExtremePoints(&direction, ends, KOVTTRSDefaultSagFactor);
    return ends;
}

// Two halves of one cylinder have the same radius, the same axis and the same ends. Nothing when they cannot
// be measured.
std::optional<bool> AreHalvesOfOne(const KOVITTRS_var& a, const KOVITTRS_var& b, double precision)
{
    double radiusA = 0, radiusB = 0;
    if (FAILED(KOVTTRSGeometryServices{a}.GetCylinderRadius(radiusA)) ||
        FAILED(KOVTTRSGeometryServices{b}.GetCylinderRadius(radiusB)))
        return std::nullopt;
    if (std::abs(radiusA - radiusB) > precision || CaseOfPair(a, b) != KOVAssociation::kCoaxialCylinders)
        return false;

    const KOVMathVector direction = LineOf(a).value().GetDirection();
    const KOVListValKOVMathPoint endsA = EndsOf(a, direction), endsB = EndsOf(b, direction);
    if (endsA.Size() != 2 || endsB.Size() != 2)
        return false;
    const bool reversed = endsA[1].DistanceTo(endsB[2]) < endsA[1].DistanceTo(endsB[1]);
    return endsA[1].DistanceTo(endsB[reversed ? 2 : 1]) <= precision &&
           endsA[2].DistanceTo(endsB[reversed ? 1 : 2]) <= precision;
}

// The nearest of the halves listed before the one at a position that completes it.
KOVITTRS_var FindOtherHalf(const KOVListValKOVBaseUnknown_var& halves, int position, double precision)
{
    for (int other = position - 1; other >= 1; --other) {
        const std::optional<bool> completes =
            AreHalvesOfOne(KOVITTRS_var{halves[position]}, KOVITTRS_var{halves[other]}, precision);
        if (!completes)
            break;
        if (*completes)
            return KOVITTRS_var{halves[other]};
    }
    return nullptr;
}

// The RGE of each half; none unless their faces join.
KOVListValKOVBaseUnknown_var JoinedRGEsOf(const KOVListValKOVBaseUnknown_var& pair)
{
    KOVListValKOVBaseUnknown_var rges, cells;
    for (const KOVBaseUnknown_var& half : pair) {
        const KOVListValKOVBaseUnknown_var components = ComponentsOf(half);
        const KOVListPtrKOVCell faces = components.Size() == 1 ? CellsOf(components[1]) : KOVListPtrKOVCell{};
        if (faces.IsEmpty())
            return {};
        rges.AppendAll(components);
        cells.AppendAll(faces);
    }
    if (!KOVTTRSGeometryServices::GetConnexityAndContinuityDiagnosis(cells, kEdgeDimension,
                                                                     /*continuity*/ false))
        return {};
    return rges;
}

} // namespace

HRESULT KOVTTRSCreationServices::CreateNxUFTTRS(KOVITTRS_var* groups)
{
    if (!groups)
        return E_INVALIDARG;
    const std::optional<KOVMathLine> axis = LineOf(_ttrs);
    if (!_factory || !axis || FAILED(CreateRGEList()) || _rges->Size() < 2)
        return E_FAIL;
    std::vector<Stretch> stretches;
    if (const HRESULT result = MeasureStretches(*_rges, *axis, stretches); FAILED(result))
        return result;

    // A group that gets no TTRS ends the whole, before the groups after it get theirs.
    const KOVTTRSTrial trial{_factory};
    const auto fail = [&] {
        trial.DestroyCreatedTTRS();
        return E_FAIL;
    };
    KOVListValKOVBaseUnknown_var supports;
    for (const KOVListValKOVBaseUnknown_var& group : GroupAlongAxis(std::move(stretches))) {
        const KOVITTRS_var support = TTRSOf(group);
        if (!support)
            return fail();
        supports.Append(support);
    }
    const KOVITTRS_var all = TTRSOf(supports);
    if (!all)
        return fail();
    *groups = all;
    return S_OK;
}

HRESULT KOVTTRSCreationServices::CreateRecomposedCylPatternAfterStepImport(KOVITTRS_var* pattern)
{
    if (!pattern)
        return E_INVALIDARG;
    if (!_ttrs || !_factory)
        return E_FAIL;
    if (!(AdmissibleTypeOf(_ttrs) & KOVAdmissible::kCylinders) || FAILED(CreateRGEList()))
        return S_FALSE;

    KOVListValKOVBaseUnknown_var halves, complete;
    for (const KOVBaseUnknown_var& support : *_supports | std::views::reverse) {
        bool whole = false;
        if (const HRESULT result = IsWholeCylinder(KOVITTRS_var{support}, whole); FAILED(result))
            return result;
        (whole ? complete : halves).Append(support);
    }
    return halves.Size() % 2 == 0 ? TryToIdentifyPatternOfCylindersAfterStepImport(halves, complete, pattern)
                                  : S_FALSE;
}

// Every second half looks for its partner, so the two halves of a cylinder have to be listed side by side.
HRESULT KOVTTRSCreationServices::TryToIdentifyPatternOfCylindersAfterStepImport(
    const KOVListValKOVBaseUnknown_var& halves, const KOVListValKOVBaseUnknown_var& complete,
    KOVITTRS_var* pattern)
{
    if (!pattern || !_factory || halves.IsEmpty() || halves.Size() % 2 != 0)
        return E_INVALIDARG;
    const std::optional<double> precision = KOVTTRSGeometryServices{_ttrs}.LengthPrecision();
    if (!precision)
        return E_FAIL;

    KOVListValKOVListValKOVBaseUnknown_var pairs;
    for (int position = halves.Size(); position >= 2; position -= 2) {
        const KOVITTRS_var otherHalf = FindOtherHalf(halves, position, *precision);
        if (!otherHalf)
            return E_FAIL;
        pairs.Append({halves[position], otherHalf});
    }

    // A pair that cannot be joined ends the whole, before any support is made for the pairs after it.
    KOVListValKOVBaseUnknown_var cylinders;
    for (const KOVListValKOVBaseUnknown_var& pair : pairs) {
        const KOVListValKOVBaseUnknown_var rges = JoinedRGEsOf(pair);
        const KOVITTRS_var cylinder = rges.IsEmpty() ? nullptr : TTRSOf(rges);
        if (!cylinder)
            return E_FAIL;
        cylinders.Append(cylinder);
    }
    cylinders.AppendAll(complete);
    const KOVITTRS_var all = TTRSOf(cylinders);
    if (!all)
        return E_FAIL;
    *pattern = all;
    return S_OK;
}
