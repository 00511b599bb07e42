// The propagation mode of a picked face or edge, and the comparisons of cells that the walks share.

#include "KOVBody.h"
#include "KOVCanonicalForms.h"
#include "KOVError.h"
#include "KOVIBRepAccess.h"
#include "KOVIGeometricalElement.h"
#include "KOVINUVFeatures.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVISpecAttrAccess.h"
#include "KOVISpecObject.h"
#include "KOVMathCurve.h"
#include "KOVMathLine.h"
#include "KOVPathElement.h"
#include "KOVRGENUVGeometryAccess.h"
#include "KOVSpecServices.h"
#include "KOVTTRSPropagationServices.h"
#include "KOVTTRSServices.h"

#include <array>
#include <numbers>
#include <utility>

using namespace KOVPropagation;

namespace {

// The surface kinds in the order in which they are tried, each with its bits.
template <class Kind>
bool IsOfKind(const KOVSurface* surface)
{
    return dynamic_cast<const Kind*>(surface) != nullptr;
}
using SurfaceKindTest = bool (*)(const KOVSurface*);
// The first kind that matches ends the search. One kind sets several bits, so a command can test
// broadly or narrowly: a cylinder gives 0x2 + 0x8 + 0x200 = 0x20A, a plane 0x2 + 0x4 + 0x200 =
// 0x206.
constexpr std::array<std::pair<SurfaceKindTest, KOVTTRSPropagationMode>, 5> kSurfaceBits{{
    {IsOfKind<KOVCylinder>, kCylinder},
    {IsOfKind<KOVSphere>, kSphere},
    {IsOfKind<KOVTorus>, kTorus},
    {IsOfKind<KOVCone>, kCone},
    {IsOfKind<KOVPlane>, kPlane},
}};

constexpr double kSameCircleRadius = 1e-4, kSameCirclePlaneAngle = 1e-4;
// Ten times wider than the radius limit for circles; it applies only when two edges, or an edge
// and a face, are compared as cylinders.
constexpr double kSameCylinderRadius = 0.001;
constexpr double kOrientationAngle = 1e-3;
// The shape-design reading that counts as a cylinder in the comparison of two edges.
constexpr int kShapeDesignCylinderMode = 10;

// True when the angle between two normals lies near a multiple of a right angle.
bool IsSquareAngle(const KOVMathVector& normal, const KOVMathVector& reference)
{
    const double angle = normal.GetAngleTo(reference);
    constexpr double kQuarter = std::numbers::pi / 2;
    // Angles are in radians: 1.5713 lies 0.0005 from a quarter turn and passes, 1.58 lies 0.0092
    // from it and does not.
    for (const double square : {0.0, kQuarter, 2 * kQuarter, 3 * kQuarter}) {
        if (std::abs(angle - square) <= kOrientationAngle)
            return true;
    }
    return false;
}

// Needs a non-null access; both callers test theirs first.
bool IsSketchEdge(const KOVIBRepAccess_var& access)
{
    return KOVAnswers<KOVISketch>(access->GetFeature());
}

KOVCurve_var CurveOf(const KOVIBRepAccess_var& access)
{
    const KOVEdge_var edge{access ? access->GetCell() : nullptr};
    return edge ? KOVCurve_var{edge->GetCurve()} : nullptr;
}

// The cylinder mode of an edge's shape-design reading, with its radius and axis.
int ShapeDesignCylinderMode(const KOVBaseUnknown_var& edge, double& radius, KOVMathAxis& axis)
{
    KOVMathPlane plane;
    const auto found =
        KOVTTRSPropagationServices::GetNUVEdgeGeometryTypeAndDetails(edge, plane, radius, axis);
    // The value 10 contains the bit kCylindricalFace (8), so an edge's reading can be tested with
    // the same mask as the mode of a face.
    return found == KOVRGEGeometry::kCylinder ? kShapeDesignCylinderMode : 0;
}

} // namespace

// Adds bits to the mode without clearing it, so the caller has to start from 0. A null surface or
// an unlisted kind changes nothing.
void KOVTTRSPropagationServices::GetPropagationModeFromSurfaceInternal(const KOVSurface* surface,
                                                                       KOVTTRSPropagationMode& mode)
{
    for (const auto& [isOfKind, bits] : kSurfaceBits) {
        if (surface && isOfKind(surface)) {
            mode |= bits;
            return;
        }
    }
}

// Tries the surface itself, or the equivalent one if it is procedural, and fits a canonical form
// only if that gave no bits. S_OK with mode 0 means that the face has a surface of no listed kind;
// the surface argument may then be unchanged, so callers must test the mode or the handle.
HRESULT KOVTTRSPropagationServices::GetPropagationMode(const KOVFace_var& face, KOVSurface_var& surface,
                                                       KOVTTRSPropagationMode& mode)
{
    const KOVSurface_var own = face ? face->GetSurface() : nullptr;
    if (!own)
        return E_FAIL;
    mode = 0;
    if (KOVAnswers<KOVProceduralSurface>(own)) {
        KOVSurface_var equivalent;
        KOVGuarded([&] { equivalent = own->GetEquivalentSurface(); });
        if (equivalent) {
            GetPropagationModeFromSurfaceInternal(equivalent.get(), mode);
            surface = equivalent;
        }
    } else {
        GetPropagationModeFromSurfaceInternal(own.get(), mode);
        surface = own;
    }
    if (mode != 0)
        return S_OK;

    const KOVSurLimits limits = face->GetLimits();
    KOVGeometry_var fit;
    if (const KOVSurface_var canonic{
            SUCCEEDED(KOVTTRSServices::CreateCanonicalSurface(own, &limits, fit)) ? fit : nullptr}) {
        // The fit is judged in a mode of its own, so that surface and mode change together or not
        // at all.
        KOVTTRSPropagationMode fitted = 0;
        GetPropagationModeFromSurfaceInternal(canonic.get(), fitted);
        if (fitted != 0) {
            surface = canonic;
            mode = fitted;
        }
    }
    return S_OK;
}

KOVTTRSPropagationMode KOVTTRSPropagationServices::GetSelectionPropagationMode(
    KOVPathElement* selection, KOVPathElement* previousSelection, unsigned char flagOther)
{
    const KOVBaseUnknown_var leaf = selection ? selection->GetLeaf() : nullptr;
    if (!leaf)
        return 0;

    KOVTTRSPropagationMode mode = 0;
    if (const KOVIRSur_var face{leaf}) {
        const std::vector<KOVCell_var> faces = face->GetCells();
        KOVSurface_var surface;
        // The first cell stands for the whole selection. The result can be ignored, because a
        // failure leaves the mode at 0.
        if (!faces.empty())
            GetPropagationMode(KOVFace_var{faces.front()}, surface, mode);
        return mode;
    }

    const KOVIREdgeAccess_var edge{leaf};
    if (!edge)
        return flagOther ? kOther : 0;
    // A sketch edge gives 0 even when the caller asked for the bit for other elements.
    if (IsSketchEdge(edge))
        return 0;
    if (KOVAnswers<KOVIBorderREdge>(edge) || KOVAnswers<KOVIREdge>(edge))
        mode = kEdgeOfFaces;
    const bool tangency = IsEdgeTangentContinuityPropgValid(leaf.get(), previousSelection);
    KOVMathPlane plane;
    double radius = 0;
    KOVMathAxis axis;
    const auto found = GetNUVEdgeGeometryTypeAndDetails(leaf, plane, radius, axis);

    const KOVCurve_var curve = CurveOf(edge);
    // Without a curve the tangency found above is not reported: the mode holds at most the edge
    // bit.
    if (!curve)
        return mode;
    KOVMathPlane circlePlane;
    const bool circle = GetCircleOrCanonicCircle(curve, radius, circlePlane);
    const bool straight = KOVAnswers<KOVLine>(curve);
    // The shape-design reading goes before the circle: a circular edge read as a cylinder gets
    // 0x20A, not 0x100. For a border edge that also allows tangency, the sum is 0x800 + 0x400 +
    // 0x20A = 0xE0A. A straight edge read as a cylinder gets no cylinder bits, since it is a line
    // along the surface and not round it.
    if (found == KOVRGEGeometry::kPlane || (found == KOVRGEGeometry::kCylinder && !straight))
        mode |= kCylinder | (tangency ? kTangency : 0);
    else if (circle)
        mode |= kCircularEdge | (tangency ? kTangency : 0);
    else if (tangency)
        mode |= kTangency;
    return mode;
}

// Checks only that a chain is conceivable: two border edges of one body that do not touch. Whether
// tangent edges really link them is left to GetPropagtedTangentContinuityEdges.
bool KOVTTRSPropagationServices::IsEdgeTangentContinuityPropgValid(KOVBaseUnknown* selected,
                                                                   KOVPathElement* previousSelection)
{
    if (!selected || !previousSelection)
        return false;
    const KOVIBorderREdge_var first{KOVBaseUnknown_var{selected}}, second{previousSelection->GetLeaf()};
    if (!first || !second)
        return false;
    const KOVBody_var body = first->GetBody(), otherBody = second->GetBody();
    if (!body || !otherBody || !body->IsEqual(otherBody.get()))
        return false;
    const KOVEdge_var edge{first->GetCell()}, other{second->GetCell()};
    if (!edge || !other)
        return false;
    const std::array<KOVVertex_var, 2> ends{edge->GetStartVertex(), edge->GetEndVertex()},
        otherEnds{other->GetStartVertex(), other->GetEndVertex()};
    // Edges with a common vertex leave no gap for a chain to fill; an edge picked twice fails here
    // as well. A missing vertex also refuses the pair.
    for (const KOVVertex_var& end : ends) {
        for (const KOVVertex_var& otherEnd : otherEnds) {
            if (!end || !otherEnd || end->IsEqual(otherEnd.get()))
                return false;
        }
    }
    return true;
}

// Returns 0 when no reading is possible, and then leaves the plane, radius and axis as the caller
// set them.
std::uint32_t KOVTTRSPropagationServices::GetNUVEdgeGeometryTypeAndDetails(const KOVBaseUnknown_var& element,
                                                                           KOVMathPlane& plane,
                                                                           double& radius, KOVMathAxis& axis)
{
    KOVIRGEAssociativityServices_var associativity;
    KOVBaseUnknown_var feature;
    if (!element || FAILED(CreateKOVIRGEAssociativityServices(associativity)) ||
        FAILED(associativity->GetFeatureSupportMode(KOVIBRepAccess_var{element}, feature)))
        return 0;
    KOVRGENUVGeometryAccess shapeDesign;
    // The result is tested only after the clean-up below, so that a failed analysis does not leave
    // its feature behind. A feature that others point to, or that has a father, is kept.
    const HRESULT analysed = shapeDesign.AnalyseGeometry(feature, nullptr);
    // A query leaves nothing in the document: the B-rep feature was made for this reading alone.
    if (const KOVISpecAttrAccess_var made{feature};
        made && made->GetPointingObjects().empty() && !KOVISpecObject_var(feature)->GetFather())
        KOVRemoveFeature(feature);
    if (FAILED(analysed))
        return 0;
    // The feature may be gone by now, so the details come from the analysis object.
    shapeDesign.GetPlane(plane);
    shapeDesign.GetRadiusAndAxis(radius, axis);
    return shapeDesign.GetFoundType();
}

bool KOVTTRSPropagationServices::GetCircleOrCanonicCircle(const KOVGeometry_var& geometry, double& radius,
                                                          KOVMathPlane& plane)
{
    const KOVCurve_var curve{geometry};
    // A true circle is used as it is, and the canonical form is sought only for other curves.
    // Radius and plane are written only when the result is true.
    KOVCircle_var circle{curve};
    if (!circle && curve)
        circle = KOVCircle_var{CanonicalCurveOf(curve)};
    if (!circle)
        return false;
    radius = circle->GetRadius();
    plane = circle->GetPlane();
    return true;
}

bool KOVTTRSPropagationServices::IsAKOVMathLineInternal(const KOVCell_var& cell, KOVMathLine& line)
{
    const KOVEdge_var edge{cell};
    const std::unique_ptr<KOVMathCurve> form = edge ? edge->GetCurve()->GetMathCurve() : nullptr;
    // This pointer leads into the form that the method owns, so the line is copied out before the
    // form is destroyed on return.
    const KOVMathLine* straight = form ? form->As<KOVMathLine>() : nullptr;
    if (straight)
        line = *straight;
    return straight != nullptr;
}

bool KOVTTRSPropagationServices::FaceIsPerpendicularOrParellelToRefFace(const KOVFace_var& face,
                                                                        const KOVFace_var& reference)
{
    return face && reference && IsSquareAngle(face->GetInnerNormal(), reference->GetInnerNormal());
}

bool KOVTTRSPropagationServices::LineIsPerpendicularOrParellelToRefLine(const KOVMathPlane& plane,
                                                                        const KOVMathPlane& reference)
{
    // The angle is taken between the normals of the two planes; no line enters the test.
    return IsSquareAngle(plane.GetNormal(), reference.GetNormal());
}

HRESULT KOVTTRSPropagationServices::IsEdgeSameCanonicity(KOVBaseUnknown* selectedEdge,
                                                         KOVBaseUnknown* otherCell,
                                                         const KOVIGeometricalElement_var& geometricalElement,
                                                         unsigned char& same, unsigned char byShapeDesign)
{
    if (!selectedEdge || !otherCell || !geometricalElement)
        return E_INVALIDARG;
    // The answer stays 0 unless every test below passes. S_OK therefore says only that the
    // comparison was made, not that the cells match.
    same = 0;
    const KOVCell_var other{KOVBaseUnknown_var{otherCell}};
    const KOVIREdgeAccess_var selected{KOVBaseUnknown_var{selectedEdge}};
    if (!other || !selected)
        return S_OK;

    if (!byShapeDesign) {
        double otherRadius = 0, radius = 0;
        KOVMathPlane otherPlane, plane;
        const KOVEdge_var otherEdge{other};
        if (!otherEdge || !GetCircleOrCanonicCircle(otherEdge->GetCurve(), otherRadius, otherPlane) ||
            !GetCircleOrCanonicCircle(CurveOf(selected), radius, plane))
            return S_OK;
        // Normals that point opposite ways count as parallel, since a circle may be described from
        // either side: angles of 0.00005 and 3.14155 both pass.
        const double angle = plane.GetNormal().GetAngleTo(otherPlane.GetNormal());
        const bool parallel =
            angle < kSameCirclePlaneAngle || std::abs(angle - std::numbers::pi) < kSameCirclePlaneAngle;
        if (std::abs(radius - otherRadius) > kSameCircleRadius || !parallel)
            return S_OK;
        KOVMathPlane nuvPlane;
        double nuvRadius = 0;
        KOVMathAxis nuvAxis;
        const auto found = GetNUVEdgeGeometryTypeAndDetails(KOVBRepDecode(other, geometricalElement),
                                                            nuvPlane, nuvRadius, nuvAxis);
        // Equal circles do not count as the same when shape design reads the other edge as a
        // cylinder. A reading of 0, which also stands for a failed one, does count.
        same = (found & KOVRGEGeometry::kCylinder) == 0;
        return S_OK;
    }

    double radius = 0, otherRadius = 0;
    KOVMathAxis axis, otherAxis;
    // This path compares cylinders and not circles, so the other cell may be a face as well as an
    // edge.
    const int selectedMode = ShapeDesignCylinderMode(KOVBaseUnknown_var{selected}, radius, axis);
    int otherMode = 0;
    if (const KOVFace_var face{other}) {
        KOVSurface_var surface;
        KOVTTRSPropagationMode faceMode = 0;
        GetPropagationMode(face, surface, faceMode);
        otherMode = static_cast<int>(faceMode);
        if (const KOVCylinder_var cylinder{surface}) {
            otherRadius = cylinder->GetRadius();
            otherAxis = cylinder->GetAxis();
        }
    } else if (const KOVIREdgeAccess_var edge{KOVBRepDecode(other, geometricalElement)}) {
        const KOVCurve_var curve = CurveOf(edge);
        // Sketch edges and straight edges keep mode 0 and so never match.
        if (!IsSketchEdge(edge) && curve && !KOVAnswers<KOVLine>(curve))
            otherMode = ShapeDesignCylinderMode(KOVBaseUnknown_var{edge}, otherRadius, otherAxis);
    }
    // The single bit works for both sources: 10 & 8 for an edge and 0x20A & 8 for a face both give
    // 8. The axes need only be parallel, not coincide, so two holes of radius 5 side by side
    // match. Radii of 5 and 5.0005 match too, while 5 and 5.002 do not.
    if ((selectedMode & kCylindricalFace) && (otherMode & kCylindricalFace) &&
        axis.GetThirdDirection().IsParallel(otherAxis.GetThirdDirection()) &&
        std::abs(radius - otherRadius) <= kSameCylinderRadius)
        same = 1;
    return S_OK;
}
