/*
 * Measures how far the geometry of a TTRS extends along a line and returns it as a length
 * parameter. GetHeight decides from class and canonicity whether a height exists and which
 * direction counts; GetExtremePoints then samples the edges of the RGEs, projects the samples onto
 * the line and keeps the two farthest apart. A thread is not measured but takes its height from
 * the feature behind its geometry. The tolerance is shared state: the first edge tessellated sets
 * it, and the search for extremes refuses to run without it, so sampling has to come first.
 */
#include "KOVTTRSComputeFaceHeigth.h"

#include "KOVCke.h"
#include "KOVDictionary.h"
#include "KOVGeoFactory.h"
#include "KOVHashTable.h"
#include "KOVISpecObject.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTessellation.h"

KOV_EXTENSION(KOVTTRSComputeFaceHeigth, KOVLateType::kTTRS, KOVITTRSHeigthAlongRGELineDirection);

namespace {

// A pattern has no one height.
constexpr KOVTTRSAdmissibleTypeMask kPatterns =
    KOVAdmissible::kSizedPatterns | KOVAdmissible::kNonCylindricalPinHoles;

// The caller's direction is used for these. Where HasHeightAlong lets a class through without one,
// GetExtremePoints falls back on the TTRS's own line.
constexpr std::array kMeasuredAlongDirection{KOVCanonicitySphere, KOVCanonicityPlane, KOVCanonicityTabSlot,
                                             KOVCanonicityRespecified};
// For these the caller's direction is ignored. A canonicity in neither list, other than a thread,
// gets no height.
constexpr std::array kMeasuredAlongOwnLine{KOVCanonicityTorus,
                                           KOVCanonicityCone,
                                           KOVCanonicityMixedRevolution,
                                           KOVCanonicityCylinder,
                                           KOVCanonicityNonCylindricalPinHole,
                                           KOVCanonicityAngularTabSlot,
                                           KOVCanonicityCylindricalTabSlot,
                                           KOVCanonicityElongatedPinHole,
                                           KOVCanonicityRectangularPinHole,
                                           KOVCanonicityRoundedRectangularPinHole};

// Classes with a line of their own need no direction, while spheres and complex shapes do. A plane
// has a height only along a direction lying in it: with its normal along Z, X is accepted and Z is
// refused.
bool HasHeightAlong(const KOVITTRS_var& ttrs, KOVMmrTTRSClass ttrsClass, const KOVMathVector* direction)
{
    switch (ttrsClass) {
    case KOVMmrCylindricalTTRSClass:
    case KOVMmrPrismaticTTRSClass:
    case KOVMmrRevoluteTTRSClass:
        return true;
    case KOVMmrSphericalTTRSClass:
    case KOVMmrComplexTTRSClass:
        return direction != nullptr;
    case KOVMmrPlanarTTRSClass: {
        const std::optional<KOVMathPlane> plane = PlaneOf(ttrs);
        return direction && plane && direction->IsOrthogonal(plane->GetNormal());
    }
    default:
        return false;
    }
}

// The feature that aggregates the geometry of a thread knows its depth.
void GetThreadHeight(const KOVITTRS_var& thread, KOVICkeParm_var& height)
{
    // Only the first RGE is followed, to its geometry and on to that feature's father. If any link
    // is absent, the height stays as it was.
    const std::vector<KOVIRGE_var> rges = RGEsInOrderOf(thread);
    const KOVISpecObject_var geometry{rges.empty() ? nullptr : ReferencedGeometryOf(rges.front())};
    if (const KOVITTRSHeigthAlongRGELineDirection_var father{geometry ? geometry->GetFather() : nullptr})
        father->GetHeight(height, KOVTTRSDefaultSagFactor, nullptr);
}

} // namespace

HRESULT KOVTTRSComputeFaceHeigth::GetHeight(KOVICkeParm_var& height, int sagFactor,
                                            const KOVMathVector* direction)
{
    const KOVITTRS_var ttrs{this};
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    if (const HRESULT result = ttrs ? ttrs->GetTTRSClass(ttrsClass) : E_FAIL; FAILED(result))
        return result;
    // Having no height is no error: the result is S_OK and the parameter is left untouched, so a
    // caller must look at the parameter and not only at the result.
    if (!HasHeightAlong(ttrs, ttrsClass, direction) || (AdmissibleTypeOf(ttrs) & kPatterns))
        return S_OK;

    const KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(ttrs);
    KOVListValKOVMathPoint ends;
    if (canonicity == KOVCanonicityThread)
        GetThreadHeight(ttrs, height);
    else if (Contains(kMeasuredAlongDirection, canonicity))
        GetExtremePoints(direction, ends, sagFactor);
    else if (Contains(kMeasuredAlongOwnLine, canonicity))
        GetExtremePoints(nullptr, ends, sagFactor);

    // A failed measurement leaves the list empty, so it too ends in S_OK without a new height.
    // Otherwise the two ends are at positions 1 and 2, and 25 mm between them become 0.025 m.
    if (!ends.IsEmpty()) {
        const double metres = ends[1].DistanceTo(ends[2]) / kMillimetresPerMetre;
        height = KOVCkeGlobalFunctions::GetVolatileFactory()->CreateLength("", metres);
    }
    return S_OK;
}

HRESULT KOVTTRSComputeFaceHeigth::GetExtremePoints(const KOVMathVector* direction,
                                                   KOVListValKOVMathPoint& points, int sagFactor)
{
    points.RemoveAll();
    KOVMathSetOfPointsND samples;
    // An RGE that occurs more than once is sampled only once.
    for (const KOVIRGE_var& rge : Distinct(RGEsInOrderOf(this))) {
        if (FAILED(AddSamplesOfRGE(rge, samples, sagFactor)))
            return E_FAIL;
    }
    const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(this);
    if (!elements)
        return E_FAIL;

    // Without a line of its own, the TTRS is measured along KOVMathI through its point, or through
    // the origin when it has no point either.
    KOVMathLine line = elements->Line().value_or(KOVMathLine{elements->Point().value_or(KOVMathO), KOVMathI});
    // Only the direction is replaced. The origin shifts where the projections lie but not the
    // distance between them.
    if (direction)
        line = {line.GetOrigin(), *direction};
    Extremes extremes;
    const HRESULT result = ComputeExtremePointsAlongLine(samples, line, extremes);
    if (SUCCEEDED(result))
        points.AppendAll(extremes);
    return result;
}

HRESULT KOVTTRSComputeFaceHeigth::GetExtremePointsOfRGE(const KOVIRGE_var& rge, const KOVMathLine& line,
                                                        Extremes& extremes, int sagFactor)
{
    if (!rge)
        return E_INVALIDARG;
    KOVMathSetOfPointsND samples;
    if (FAILED(AddSamplesOfRGE(rge, samples, sagFactor)))
        return E_FAIL;
    return ComputeExtremePointsAlongLine(samples, line, extremes);
}

HRESULT KOVTTRSComputeFaceHeigth::ComputeExtremePointsAlongLine(const KOVMathSetOfPointsND& points,
                                                                const KOVMathLine& line,
                                                                Extremes& extremes) const
{
    // The tolerance is missing as long as no edge has been tessellated, and then there are no
    // extremes to compare.
    if (!_tolerance || points.GetPoints().empty())
        return E_INVALIDARG;

    auto& [a, b] = extremes;
    a = b = line.Project(points.GetPoints().front());
    for (const KOVMathPoint& point : points.GetPoints()) {
        const KOVMathPoint projection = line.Project(point);
        const double span = a.DistanceTo(b), toA = projection.DistanceTo(a), toB = projection.DistanceTo(b);
        // The end nearer to the new projection moves, and only for a gain above the tolerance.
        // Projections 0, 4, 10, -3 first open the span to 0 and 4, then move b to 10 and a to -3,
        // a span of 13.
        if (span == 0 || (toA - span > *_tolerance && toA - toB > *_tolerance))
            b = projection;
        else if (std::max(toA, toB) - span > *_tolerance)
            a = projection;
    }
    return S_OK;
}

HRESULT KOVTTRSComputeFaceHeigth::AddEdgeTessellation(const KOVCell_var& cell, KOVMathSetOfPointsND& points,
                                                      int sagFactor)
{
    if (!cell || sagFactor < 1)
        return E_INVALIDARG;
    const KOVEdge_var edge{cell};
    if (!edge)
        return E_FAIL;
    // The first edge fixes the tolerance for all later ones. The sag is a multiple of it: factor
    // 10 and 0.001 give 0.01.
    if (!_tolerance)
        _tolerance = edge->GetContainer()->GetResolution();
    points.AddPoints(KOVTessellateEdge(edge, sagFactor * *_tolerance, KOVTessellationAngle));
    return S_OK;
}

HRESULT KOVTTRSComputeFaceHeigth::AddSamplesOfRGE(const KOVIRGE_var& rge, KOVMathSetOfPointsND& points,
                                                  int sagFactor)
{
    const KOVListPtrKOVCell cells = CellsOf(rge);
    if (cells.IsEmpty() || sagFactor < 1)
        return E_FAIL;

    // Samples are gathered apart so that duplicates are removed within this RGE alone, leaving the
    // caller's points as they are.
    KOVMathSetOfPointsND samples;
    for (const KOVCell_var& cell : cells | std::views::reverse) {
        if (cell->GetDimension() == kEdgeDimension) {
            AddEdgeTessellation(cell, samples, sagFactor);
        } else if (cell->GetDimension() == kFaceDimension) {
            // A face is sampled on its boundary only, so a bulge beyond its edges does not add to
            // the height. An edge that fails simply adds no points.
            for (const KOVCell_var& edge : cell->GetBoundary())
                AddEdgeTessellation(edge, samples, sagFactor);
        }
    }
    // Edges that meet at a corner both bring its point, and one of the two is dropped here.
    if (_tolerance)
        samples.RemoveMultiplePoints(*_tolerance);
    points.AddPoints(samples.GetPoints());
    return S_OK;
}
