/*
 * Gathers the face, cells and body behind an RGE, and compares the edges of two such sides. Of
 * builds a side either from the source path of an imported face or from the topology of the RGE,
 * and the Find methods then work on the face it chose. FindCommonEdge gives the edge that the two
 * parallel and circle searches can start from.
 */
#include "KOVChamferSide.h"

#include "KOVElementQueries.h"
#include "KOVIBRepAccess.h"
#include "KOVPLMInterfaces.h"
#include "KOVPathElement.h"
#include "KOVTTRSQueries.h"

namespace {

// Null for a side that is not imported.
KOVIPLMNavOccurrence_var OccurrenceOf(const KOVChamferSide& side)
{
    return side.sourcePath ? side.sourcePath->Search<KOVIPLMNavOccurrence>() : nullptr;
}

// The other edges of a face that are of one kind with the given edge, and stand in a relation to it.
template <class Kind, class Relation>
std::vector<KOVEdge_var> EdgesLike(const KOVFace_var& face, const KOVEdge_var& edge, Relation relation)
{
    std::vector<KOVEdge_var> edges;
    // Stays null when the given edge is of another kind, and then no edge qualifies.
    const KOVHandle<Kind> curve{edge->GetCurve()};
    for (const KOVEdge_var& other : Answering<KOVEdge>(face->GetBoundary())) {
        const KOVHandle<Kind> otherCurve{other->GetCurve()};
        if (other != edge && curve && otherCurve && relation(*curve, *otherCurve))
            edges.push_back(other);
    }
    return edges;
}

} // namespace

std::optional<KOVChamferSide> KOVChamferSide::Of(const KOVIRGE_var& rge)
{
    KOVChamferSide side;
    side.sourcePath = SourcePathOf(ReferencedGeometryOf(rge));
    if (side.sourcePath) {
        // In the coordinates of its own part, where each cell has a name.
        const KOVIBRepAccess_var placed = side.sourcePath->Search<KOVIBRepAccess>();
        // A path without a B-rep access gives no pieces, so the side ends up without a face and is
        // refused below.
        for (const KOVIBRepAccess_var& piece :
             placed ? placed->DecodeIn(placed->GetSupport()) : std::vector<KOVIBRepAccess_var>{}) {
            side.cells.push_back(piece->GetCell());
            side.body = piece->GetBody();
        }
    } else if (const KOVIRGETopology_var topology{rge}) {
        KOVListValKOVBaseUnknown_var cells, bodies;
        if (FAILED(topology->GetCellsAndBodies(cells, bodies)) || bodies.IsEmpty())
            return std::nullopt;
        side.cells = Answering<KOVCell>(cells);
        // The list counts from 1, and the test above has made sure that it has a first body.
        side.body = KOVBody_var{bodies[1]};
    }
    // A first cell that is not a face gives null here, even if a later cell is one.
    side.face = KOVFace_var{side.cells.empty() ? nullptr : side.cells.front()};
    return side.face && side.body ? std::optional{std::move(side)} : std::nullopt;
}

KOVEdge_var KOVChamferSide::FindCommonEdge(const KOVChamferSide& other) const
{
    // Two sides that are not imported both give null and so pass. An imported side never matches a
    // local one, nor one from another occurrence, since their cells belong to different places.
    if (OccurrenceOf(*this) != OccurrenceOf(other))
        return nullptr;
    // The first half of a cone may meet only the second half of its neighbour.
    for (const KOVCell_var& cell : other.cells) {
        if (const std::vector<KOVCell_var> common = face->GetCommonBorder(cell, kEdgeDimension);
            !common.empty())
            return KOVEdge_var{common.front()};
    }
    return nullptr;
}

std::vector<KOVEdge_var> KOVChamferSide::FindEdgesParallelTo(const KOVEdge_var& edge, double angle) const
{
    return EdgesLike<KOVLine>(face, edge, [&](const KOVLine& line, const KOVLine& other) {
        return line.GetMathLine().GetDirection().IsParallel(other.GetMathLine().GetDirection(), angle);
    });
}

std::vector<KOVEdge_var> KOVChamferSide::FindCirclesApartFrom(const KOVEdge_var& edge, double precision,
                                                              CircleTest test) const
{
    return EdgesLike<KOVCircle>(face, edge, [&](const KOVCircle& circle, const KOVCircle& other) {
        // With a precision of 0.01, circles of radius 5 and 6 about one centre call test(true,
        // false); equal radii with centres 2 apart call test(false, true).
        return test(std::abs(circle.GetRadius() - other.GetRadius()) > precision,
                    circle.GetPlane().GetOrigin().DistanceTo(other.GetPlane().GetOrigin()) > precision);
    });
}
