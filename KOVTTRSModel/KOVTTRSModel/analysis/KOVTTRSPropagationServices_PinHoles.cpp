// Walks around the wall or the contour of an elongated or rectangular pin or hole, and checks its shape.

#include "KOVBody.h"
#include "KOVError.h"
#include "KOVIBRepAccess.h"
#include "KOVMathCurve.h"
#include "KOVMathLine.h"
#include "KOVPathElement.h"
#include "KOVRGEGeometrySearchType.h"
#include "KOVTTRSPropagationServices.h"

#include <numbers>

namespace {

// Walls and contours have four sides, or four sides and four rounded corners.
constexpr int kMostPinHoleElements = 8;
// Four elements cover two shapes: four planar sides, or two sides joined by two round ends.
// IsPinHoleShape tells them apart by the kinds.
constexpr int kSharpPinHoleElements = 4;
// Absolute tolerance, in model length units, for comparing radii with each other and with
// distances between planes and axes.
constexpr double kShapeLength = 1e-4;
// In radians, since GetNextFaceAndEdge compares it with angles measured from 0 and from pi.
constexpr double kParallelEdgeAngle = 1e-4;

// kOtherWall fits none of the patterns in IsPinHoleShape, so one such wall is enough to reject a
// whole walk.
enum WallKind : int { kOtherWall = 0, kPlanarWall = 1, kCylindricalWall = 2 };

// The kinds of the walls in walk order, with what the shape checks read of them.
struct WallAnalysis {
    // One entry per wall, while the other lists grow only for walls of their kind. A walk of
    // plane, cylinder, plane, cylinder gives four kinds but two planes, two radii and two axes.
    KOVRawCollint kinds;
    KOVListValKOVMathPlane planes;
    // Filled together with the axes, so radii[i] and axes[i] describe the same cylinder.
    // CheckForRectangularRoundPinHole relies on that pairing.
    KOVRawColldouble radii;
    KOVListValKOVMathAxis axes;
};

// Odd positions must hold the first kind and even positions the other, counting from 1. An empty
// list passes, so the caller has to test the size as well.
bool Alternates(const KOVRawCollint& kinds, int first)
{
    for (int i = 1; i <= kinds.Size(); ++i) {
        if (kinds[i] != ((i % 2 == 1) == (first == kPlanarWall) ? kPlanarWall : kCylindricalWall))
            return false;
    }
    return true;
}

// Two null handles do not count as the same cell.
bool IsSame(const KOVCell_var& a, const KOVCell_var& b)
{
    return a && b && a->IsEqual(b.get());
}

} // namespace

// A closed walk is a pin or hole when its kinds follow one of the patterns and its geometry fits.
bool KOVTTRSPropagationServices::IsPinHoleShape(const KOVRawCollint& kinds,
                                                const KOVListValKOVMathPlane& planes,
                                                const KOVRawColldouble& radii,
                                                const KOVListValKOVMathAxis& axes)
{
    // A walk may start on a side or on a round wall, so both phases of the alternation are
    // accepted.
    const bool alternates = Alternates(kinds, kPlanarWall) || Alternates(kinds, kCylindricalWall);
    // Four planar walls need no measuring here, because both callers have already checked every
    // later plane against the first one. Four alternating walls must still prove that the round
    // ends fit the width.
    if (kinds.Size() == kSharpPinHoleElements)
        return std::ranges::all_of(kinds, [](int kind) { return kind == kPlanarWall; }) ||
               (alternates && CheckForElongatedPinHole(planes, radii));
    return kinds.Size() == kMostPinHoleElements && alternates &&
           CheckForRectangularRoundPinHole(planes, radii, axes);
}

// Applies to the picked edge the same test that AnalyzePropagatedEdgeCellList later applies to
// each edge of the walk. The cell must really be an edge, since its curve is read without a check.
bool KOVTTRSPropagationServices::IsPlaneOrRoundEdge(const KOVBaseUnknown_var& element,
                                                    const KOVCell_var& edge)
{
    KOVMathPlane plane;
    double radius = 0;
    KOVMathAxis axis;
    const auto found = GetNUVEdgeGeometryTypeAndDetails(element, plane, radius, axis);
    const bool straight = KOVAnswers<KOVLine>(KOVEdge_var(edge)->GetCurve());
    // The plane result is compared as a whole value, the cylinder one as a flag that may come with
    // others. A straight edge is refused as round even when a cylinder is found for it.
    return found == KOVRGEGeometry::kPlane || (!straight && (found & KOVRGEGeometry::kCylinder));
}

// The list is emptied first, so a null face gives an empty list and not the edges of an earlier
// call. Edges keep the order of the loops and of the edges within each loop.
void KOVTTRSPropagationServices::GetBoundryEdges(const KOVFace_var& face, unsigned char innerLoops,
                                                 KOVListPtrKOVCell& edges)
{
    edges.RemoveAll();
    if (!face)
        return;
    const KOVLoopLocation wanted = innerLoops ? KOVLocationInner : KOVLocationOuter;
    for (const KOVLoop& loop : face->GetLoops()) {
        if (loop.location == wanted)
            edges.AppendAll(loop.edges);
    }
}

// Brings the edge shared with the context face to the front, so that the walk through that edge is
// tried first. It changes the order alone: without a usable context, or with one on another body,
// the list stays as it was.
void KOVTTRSPropagationServices::RearrangeCellListIfRequired(const KOVIRSur_var& faces,
                                                             KOVPathElement* context,
                                                             KOVListPtrKOVCell& edges)
{
    if (!context || !faces || edges.IsEmpty())
        return;
    const KOVIRSur_var contextFace{context->GetLeaf()};
    const KOVBody_var body = faces->GetBody(), contextBody = contextFace ? contextFace->GetBody() : nullptr;
    if (!body || !contextBody || !body->IsEqual(contextBody.get()))
        return;
    KOVListPtrKOVCell contextEdges;
    GetBoundryEdges(KOVFace_var{contextFace->GetCell()}, false, contextEdges);
    for (const KOVCell_var& shared : contextEdges) {
        // Positions count from 1 and 0 means absent. With edges a, b, c and c shared, the list
        // becomes c, a, b; the remaining edges keep their order.
        if (const int position = edges.Locate(shared); position != 0) {
            if (position != 1) {
                edges.RemovePosition(position);
                edges.InsertAt(1, shared);
            }
            // The first shared edge, in the order of the context face, decides; further shared
            // edges are not moved.
            return;
        }
    }
}

// Takes one step of the wall walk: crosses the edge, then looks on the far face for another
// straight edge parallel to it, through which the next step leaves. The outputs are written on
// success alone.
HRESULT KOVTTRSPropagationServices::GetNextFaceAndEdge(const KOVBody_var& body, const KOVCell_var& face,
                                                       const KOVCell_var& edge, KOVCell_var& nextFace,
                                                       KOVCell_var& nextEdge)
{
    KOVMathLine line;
    // The edge between two walls has to be straight, as its direction is what the exit edge is
    // compared with.
    if (!body || !face || !edge || !IsAKOVMathLineInternal(edge, line))
        return E_FAIL;
    const KOVFace_var across = body->GetFaceAcross(face, edge);
    if (!across)
        return E_FAIL;
    // Across an edge of an opening lies the face around it, not the next wall.
    if (across->GetLocationOf(edge) == KOVLocationInner)
        return E_FAIL;

    KOVListPtrKOVCell candidates;
    GetBoundryEdges(across, false, candidates);
    for (const KOVCell_var& candidate : candidates) {
        KOVMathLine other;
        // The entry edge is parallel to itself and would send the walk straight back. Curved edges
        // have no single direction to compare.
        if (IsSame(candidate, edge) || !IsAKOVMathLineInternal(candidate, other))
            continue;
        const double angle = line.GetDirection().GetAngleTo(other.GetDirection());
        // Edges may run either way, so angles near 0 and near pi both count as parallel. An angle
        // of 3.14155 is about 0.00004 from pi and passes; a right angle does not.
        if (std::abs(angle) < kParallelEdgeAngle ||
            std::abs(std::abs(angle) - std::numbers::pi) < kParallelEdgeAngle) {
            nextFace = across;
            nextEdge = candidate;
            return S_OK;
        }
    }
    return E_FAIL;
}

// Starts at the first cell of the selection and tries its outer edges in turn until a walk comes
// back to it and passes the shape checks. The list is cleared once the selection is known to be
// non-null, and is filled only on S_OK.
HRESULT KOVTTRSPropagationServices::GetPropagtedElongatedRectPinHoleFaces(const KOVIRSur_var& faces,
                                                                          KOVPathElement* context,
                                                                          KOVListValKOVBaseUnknown_var& walls)
{
    if (!faces)
        return E_INVALIDARG;
    walls.RemoveAll();
    HRESULT result = E_FAIL;
    KOVGuarded([&] {
        const KOVBody_var body = faces->GetBody();
        const std::vector<KOVCell_var> cells = faces->GetCells();
        const KOVFace_var start{cells.empty() ? nullptr : cells.front()};
        if (!body || !start)
            return;
        KOVListPtrKOVCell startEdges;
        GetBoundryEdges(start, false, startEdges);
        // Has to come before the loop, because the first start edge whose walk is accepted ends
        // the search.
        RearrangeCellListIfRequired(faces, context, startEdges);

        for (const KOVCell_var& startEdge : startEdges) {
            // Each start edge gets a new walk with the start face at position 1, which is how a
            // closed walk is recognised below.
            KOVListValKOVBaseUnknown_var walk{std::vector{KOVBaseUnknown_var{start}}};
            KOVCell_var face = start, edge = startEdge, nextFace, nextEdge;
            while (SUCCEEDED(GetNextFaceAndEdge(body, face, edge, nextFace, nextEdge))) {
                // Meeting a face again ends this walk. At position 1 the ring is closed and can be
                // analysed; at any other position it loops without the start face, and the next
                // start edge is tried.
                if (const int position = walk.Locate(KOVBaseUnknown_var{nextFace}); position != 0) {
                    if (position == 1 && AnalyzePropagatedFaceCellList(walk)) {
                        walls = walk;
                        result = S_OK;
                        return;
                    }
                    break;
                }
                walk.Append(KOVBaseUnknown_var{nextFace});
                // Bounds the walk. A ring of eight closes before this test, since the ninth step
                // finds the start face; a ninth distinct face means that this is no pin or hole.
                if (walk.Size() > kMostPinHoleElements)
                    break;
                face = nextFace;
                edge = nextEdge;
            }
        }
    });
    return result;
}

// Sorts the walls of a closed walk into kinds and geometry, then leaves the verdict to
// IsPinHoleShape. Other sizes are turned away first, as no pattern has them.
bool KOVTTRSPropagationServices::AnalyzePropagatedFaceCellList(const KOVListValKOVBaseUnknown_var& faces)
{
    if (faces.Size() != kSharpPinHoleElements && faces.Size() != kMostPinHoleElements)
        return false;
    WallAnalysis walls;
    KOVFace_var firstPlanar;
    for (const KOVBaseUnknown_var& item : faces) {
        const KOVFace_var face{item};
        KOVSurface_var surface;
        KOVTTRSPropagationMode mode = 0;
        GetPropagationMode(face, surface, mode);
        // Both the surface type and the propagation mode must agree, otherwise the wall is
        // recorded as of another kind.
        if (const KOVPlane_var plane{surface}; plane && (mode & KOVPropagation::kPlanarFace)) {
            // The first planar wall becomes the reference for the later ones, wherever it stands
            // in the walk.
            if (!firstPlanar)
                firstPlanar = face;
            else if (!FaceIsPerpendicularOrParellelToRefFace(face, firstPlanar))
                return false;
            walls.kinds.Append(kPlanarWall);
            walls.planes.Append(plane->GetMathPlane());
        } else if (const KOVCylinder_var cylinder{surface};
                   cylinder && (mode & KOVPropagation::kCylindricalFace)) {
            walls.kinds.Append(kCylindricalWall);
            walls.radii.Append(cylinder->GetRadius());
            walls.axes.Append(cylinder->GetAxis());
        } else {
            walls.kinds.Append(kOtherWall);
        }
    }
    return IsPinHoleShape(walls.kinds, walls.planes, walls.radii, walls.axes);
}

// The contour counterpart of the wall walk. It follows connected border edges from the picked edge
// in one direction, so a walk that fails is not retried from elsewhere.
HRESULT KOVTTRSPropagationServices::GetPropagtedElongatedRectPinHoleEdges(const KOVIREdgeAccess_var& edge,
                                                                          KOVListValKOVBaseUnknown_var& edges)
{
    if (!edge)
        return E_INVALIDARG;
    edges.RemoveAll();
    HRESULT result = E_FAIL;
    KOVGuarded([&] {
        // A selection that is not a border edge leaves this null, and the call ends with E_FAIL
        // and an empty list.
        const KOVCell_var picked{KOVAnswers<KOVIBorderREdge>(edge) ? edge->GetCell() : nullptr};
        const KOVBody_var body = edge->GetBody();
        if (!KOVEdge_var{picked} || !body)
            return;
        if (!IsPlaneOrRoundEdge(edge, picked))
            return;

        KOVListValKOVBaseUnknown_var walk{std::vector{KOVBaseUnknown_var{picked}}};
        KOVCell_var previous, current = picked, next;
        while (SUCCEEDED(GetNextConnectedBorderEdge(body, previous, current, true, next))) {
            if (const int position = walk.Locate(KOVBaseUnknown_var{next}); position != 0) {
                if (position == 1 && AnalyzePropagatedEdgeCellList(walk, body)) {
                    edges = walk;
                    result = S_OK;
                }
                return;
            }
            walk.Append(KOVBaseUnknown_var{next});
            if (walk.Size() > kMostPinHoleElements)
                return;
            // Shifts the pair by one edge: after a step from A to B, previous is A and current is
            // B. On the first step previous is null.
            previous = std::exchange(current, next);
        }
    });
    return result;
}

bool KOVTTRSPropagationServices::AnalyzePropagatedEdgeCellList(const KOVListValKOVBaseUnknown_var& edges,
                                                               const KOVBody_var& body)
{
    if (!body || (edges.Size() != kSharpPinHoleElements && edges.Size() != kMostPinHoleElements))
        return false;
    WallAnalysis walls;
    // Optional, so that the first planar edge is recognised as the reference and not compared with
    // a default plane.
    std::optional<KOVMathPlane> firstPlane;
    for (const KOVBaseUnknown_var& item : edges) {
        const KOVEdge_var edge{item};
        KOVMathPlane plane;
        double radius = 0;
        KOVMathAxis axis;
        const auto found =
            GetNUVEdgeGeometryTypeAndDetails(KOVBRepDecodeCellInBody(edge, body), plane, radius, axis);
        if (found == KOVRGEGeometry::kPlane) {
            if (!firstPlane)
                firstPlane = plane;
            else if (!LineIsPerpendicularOrParellelToRefLine(plane, *firstPlane))
                return false;
            walls.kinds.Append(kPlanarWall);
            walls.planes.Append(plane);
        } else if (edge && !KOVAnswers<KOVLine>(edge->GetCurve()) && (found & KOVRGEGeometry::kCylinder)) {
            walls.kinds.Append(kCylindricalWall);
            walls.radii.Append(radius);
            walls.axes.Append(axis);
        } else {
            walls.kinds.Append(kOtherWall);
        }
    }
    return IsPinHoleShape(walls.kinds, walls.planes, walls.radii, walls.axes);
}

// The round ends must have equal radii, and half the distance between the sides must equal that
// radius. Sides 10 apart with radii 5 and 5 pass; radii 5 and 5.001 differ by more than the
// tolerance and fail.
bool KOVTTRSPropagationServices::CheckForElongatedPinHole(const KOVListValKOVMathPlane& planes,
                                                          const KOVRawColldouble& radii)
{
    // The sizes are tested before the radii are read, so short lists are refused without indexing
    // past their end.
    if (planes.Size() < 2 || radii.Size() < 2 || std::abs(radii[1] - radii[2]) > kShapeLength)
        return false;
    const double halfWidth = planes[1].UnsignedDistanceTo(planes[2].GetOrigin()) / 2;
    return std::abs(halfWidth - radii[1]) <= kShapeLength;
}

// Checks every corner axis against both pairs of opposite sides: it must lie between the two sides
// and at its own radius from one of them.
bool KOVTTRSPropagationServices::CheckForRectangularRoundPinHole(const KOVListValKOVMathPlane& planes,
                                                                 const KOVRawColldouble& radii,
                                                                 const KOVListValKOVMathAxis& axes)
{
    if (planes.Size() != axes.Size() || planes.Size() < 4)
        return false;
    // Planes are stored in walk order without the corners, so the opposite side is two places on.
    // Four planes give the pairs 1 and 3, then 2 and 4.
    for (int p = 1; p <= planes.Size() - 2; ++p) {
        const KOVMathPlane &side = planes[p], &opposite = planes[p + 2];
        for (int a = 1; a <= axes.Size(); ++a) {
            const double radius = radii[a];
            const double d1 = side.UnsignedDistanceTo(axes[a].GetOrigin()),
                         d2 = opposite.UnsignedDistanceTo(axes[a].GetOrigin()),
                         d12 = side.UnsignedDistanceTo(opposite.GetOrigin());
            const bool atItsRadius =
                std::abs(d1 - radius) <= kShapeLength || std::abs(d2 - radius) <= kShapeLength;
            // The two distances add up to the gap only for an axis between the sides. With sides
            // 20 apart and radius 3, distances 3 and 17 pass; an axis outside, at 3 and 23, gives
            // 26 and fails.
            if (!atItsRadius || std::abs(d12 - d1 - d2) > kShapeLength)
                return false;
        }
    }
    return true;
}
