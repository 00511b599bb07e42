// Walks from a picked edge along the body's edges: the closed contour, and the tangent chain between picks.

#include "KOVBody.h"
#include "KOVError.h"
#include "KOVIBRepAccess.h"
#include "KOVSO.h"
#include "KOVSettings.h"
#include "KOVTTRSPropagationServices.h"
#include "KOVTopologicalOperators.h"

namespace {

// Counts the edges of a border contour, the start included. With 20, a contour of 20 edges still
// closes, while the walk gives up on appending a 21st.
constexpr int kDefaultClosedContourLimit = 20;

// Read once: a command propagates many times and the switches do not change under it.
int ClosedContourLimit()
{
    static const int limit = KOVOmxGetIntEnvValue("KOV_WEP_CLOSED_CONTOUR_LIMIT", kDefaultClosedContourLimit);
    return limit;
}

bool PropagatesWithoutTangency()
{
    static const bool without = KOVOmxGetBoolEnvValue("KOV_WEP_PROPAGATE_WITHOUT_TANGENCY");
    return without;
}

bool IsSame(const KOVCell_var& a, const KOVCell_var& b)
{
    // A null cell equals nothing, so a walk that has no previous edge yet excludes no neighbour.
    return a && b && a->IsEqual(b.get());
}

// Only two edges that close a loop between them lead back: an open chain must not turn on itself.
bool MayGoBackTo(const KOVCell_var& previous, const KOVCell_var& current)
{
    // Two half circles share both their end vertices, which gives 2 and allows the way back; two
    // neighbours in an open chain share one vertex, which gives 1 and forbids it.
    return current->GetCommonBorder(previous, kVertexDimension).size() >= 2;
}

// The border edge that a path ends on, with its cell.
struct PickedBorder {
    KOVIBorderREdge_var access;
    KOVCell_var edge;
};

std::optional<PickedBorder> BorderAt(const KOVPathElement_var& path)
{
    // A path whose leaf is no border edge, or whose cell is no edge, gives no pick at all, so
    // callers need a single test.
    const KOVIBorderREdge_var access{path ? path->GetLeaf() : nullptr};
    const KOVCell_var edge{access ? access->GetCell() : nullptr};
    if (!KOVEdge_var{edge})
        return std::nullopt;
    return PickedBorder{access, edge};
}

// From the start edge, closed by the end edge whether it reached it or not.
struct TangentChain {
    KOVListValKOVBaseUnknown_var edges;
    bool reachesEnd = false;
};

// Of the chains that reach the end edge, the shortest: on a closed border both ways round do. Failing those,
// the longest.
bool IsBetter(const TangentChain& candidate, const TangentChain& best)
{
    // Among chains that reach the end, 4 edges beat 7; among those that do not, 5 beat 3. An empty
    // chain that does not reach the end loses to every real one, so it can serve as the starting
    // value. On a tie the earlier chain stays.
    if (candidate.reachesEnd != best.reachesEnd)
        return candidate.reachesEnd;
    const int size = candidate.edges.Size(), bestSize = best.edges.Size();
    return candidate.reachesEnd ? size < bestSize : size > bestSize;
}

} // namespace

HRESULT KOVTTRSPropagationServices::GetNextConnectedBorderEdge(const KOVBody_var& body,
                                                               const KOVCell_var& previous,
                                                               const KOVCell_var& current,
                                                               unsigned char planeOrCylinderOnly,
                                                               KOVCell_var& next)
{
    if (!body || !current)
        return E_INVALIDARG;
    // Cleared before the search, so it is null after E_FAIL. The caller must therefore pass a
    // handle other than those for the previous and current cells, which are read by reference
    // below.
    next = nullptr;
    for (const KOVCell_var& neighbour : body->GetAdjacentCells(current)) {
        if (!KOVEdge_var{neighbour} || (IsSame(neighbour, previous) && !MayGoBackTo(previous, current)))
            continue;
        const KOVIBRepAccess_var decoded = KOVBRepDecodeCellInBody(neighbour, body);
        if (!KOVAnswers<KOVIBorderREdge>(decoded))
            continue;
        if (planeOrCylinderOnly && !IsPlaneOrRoundEdge(decoded, neighbour))
            continue;
        // The first neighbour that passes wins: where several border edges meet, the order in
        // which the body lists them decides.
        next = neighbour;
        return S_OK;
    }
    return E_FAIL;
}

// Returns 0 when the edges do not continue each other, otherwise the number of vertices at which
// they join tangentially. Two smooth half circles give 2, and the walk takes that as leave to go
// back to the previous edge.
int KOVTTRSPropagationServices::CheckTwoEdgesAreWithTangentContinuity(KOVEdge_var first, KOVEdge_var second,
                                                                      const KOVBody_var& body,
                                                                      unsigned char bordersOnly)
{
    if (!first || !second || !body)
        return 0;
    if (bordersOnly) {
        if (!KOVAnswers<KOVIBorderREdge>(KOVBRepDecodeCellInBody(first, body)) ||
            !KOVAnswers<KOVIBorderREdge>(KOVBRepDecodeCellInBody(second, body)))
            return 0;
        // With the switch on, shared vertices are not looked at, so the two edges must already be
        // known as neighbours. The callers take them from the body's adjacent cells.
        if (PropagatesWithoutTangency())
            return 1;
    }
    return KOVGuarded(0, [&] {
        const std::vector<KOVCell_var> shared = first->GetCommonBorder(second, kVertexDimension);
        // One joint that is not tangent refuses the pair, even if the edges meet smoothly at their
        // other end.
        for (const KOVCell_var& vertex : shared) {
            if (KOVJEBTopologicalBasic::CheckTangencyContinuity(first, second, vertex) != KOVTangentJoint)
                return 0;
        }
        return static_cast<int>(shared.size());
    });
}

HRESULT KOVTTRSPropagationServices::GetNextConnectedEdgeWithTangentContinuity(const KOVBody_var& body,
                                                                              const KOVCell_var& previous,
                                                                              const KOVCell_var& current,
                                                                              unsigned char bordersOnly,
                                                                              KOVCell_var& next)
{
    if (!body || !current)
        return E_INVALIDARG;
    next = nullptr;
    for (const KOVCell_var& neighbour : body->GetAdjacentCells(current)) {
        const KOVEdge_var edge{neighbour};
        if (!edge)
            continue;
        const int tangency =
            CheckTwoEdgesAreWithTangentContinuity(KOVEdge_var{current}, edge, body, bordersOnly);
        // Two edges that meet tangentially at both ends close a loop, also back onto the previous one.
        const bool mayGoBack = tangency >= 2 || !previous;
        if (tangency != 0 && (mayGoBack || !IsSame(neighbour, previous))) {
            next = neighbour;
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT KOVTTRSPropagationServices::GetPropagtedClosedContourEdges(const KOVIREdgeAccess_var& edge,
                                                                   KOVListValKOVBaseUnknown_var& edges)
{
    if (!edge)
        return E_INVALIDARG;
    // From here on a failure leaves the list empty: the walk is gathered apart and handed over
    // only once it has closed.
    edges.RemoveAll();
    const int limit = ClosedContourLimit();
    // The kind of the picked edge decides the walk: a border edge goes on along border edges
    // whatever their angle, another edge only to tangent neighbours.
    const bool alongBorders = KOVAnswers<KOVIBorderREdge>(edge);
    if (!alongBorders && !KOVAnswers<KOVIREdge>(edge))
        return E_FAIL;
    const KOVCell_var start{edge->GetCell()};
    const KOVBody_var body = edge->GetBody();
    if (!KOVEdge_var{start} || !body)
        return E_FAIL;

    // The start takes position 1. Positions count from 1, and 0 means not found; the closing test
    // below relies on both.
    KOVListValKOVBaseUnknown_var walk{std::vector{KOVBaseUnknown_var{start}}};
    HRESULT result = E_FAIL;
    KOVGuarded([&] {
        KOVCell_var previous, current = start, next;
        while (true) {
            const HRESULT step =
                alongBorders
                    ? GetNextConnectedBorderEdge(body, previous, current, false, next)
                    : GetNextConnectedEdgeWithTangentContinuity(body, previous, current, false, next);
            if (FAILED(step))
                return;
            // Coming back to the start closes the contour. Coming back to any other edge means a
            // loop that leaves the start outside: after A, B, C, D, a return to B gives position 2
            // and the walk fails.
            if (const int position = walk.Locate(KOVBaseUnknown_var{next}); position != 0) {
                if (position == 1)
                    result = S_OK;
                return;
            }
            walk.Append(KOVBaseUnknown_var{next});
            // Only border walks are cut off by length. A tangent walk still ends, since an edge
            // met twice stops it and a body has finitely many.
            if (alongBorders && walk.Size() > limit)
                return;
            previous = std::exchange(current, next);
        }
    });
    if (result == S_OK)
        edges = walk;
    return result;
}

// Uses the third-last pick to tell from which side the selection has come. The result is that
// edge's position, counted from 1, among the neighbours of the edge it touches, or 0 when there is
// nothing to leave out. For picks A, B, C with A next to B, and B's neighbours listed as D, A, it
// returns 2 with reversed at 0; if A touches only C, reversed becomes 1 and the position refers to
// C's neighbours.
int KOVTTRSPropagationServices::GetDirectionAndIndexNotToPropagateInternal(const KOVSO& selection,
                                                                           unsigned char& reversed)
{
    reversed = 0;
    const int count = selection.GetSize();
    if (count < 3)
        return 0;
    const std::optional<PickedBorder> last = BorderAt(selection[count - 1]),
                                      beforeLast = BorderAt(selection[count - 2]),
                                      third = BorderAt(selection[count - 3]);
    if (!last || !beforeLast || !third)
        return 0;
    const KOVBody_var body = third->access->GetBody();
    if (!body)
        return 0;

    KOVCell_var reference;
    for (const KOVCell_var& neighbour : body->GetAdjacentCells(third->edge)) {
        if (IsSame(neighbour, beforeLast->edge)) {
            reference = beforeLast->edge;
            reversed = 0;
            break;
        }
        // A match with the last pick is only provisional, so the loop goes on: the second-last
        // pick wins wherever it stands in the list.
        if (!reference && IsSame(neighbour, last->edge)) {
            reference = last->edge;
            reversed = 1;
        }
    }
    if (!reference)
        return 0;
    // The position is meaningful only for this same list: the caller asks the body again for the
    // neighbours of the same edge and removes the entry by its number.
    const std::vector<KOVCell_var> around = body->GetAdjacentCells(reference);
    for (std::size_t i = 0; i < around.size(); ++i) {
        if (IsSame(around[i], third->edge))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

HRESULT KOVTTRSPropagationServices::GetPropagtedTangentContinuityEdges(const KOVSO& selection,
                                                                       KOVListValKOVBaseUnknown_var& edges)
{
    const int count = selection.GetSize();
    if (count < 2 || !selection[count - 1] || !selection[count - 2])
        return E_FAIL;
    unsigned char reversed = 0;
    const int index = GetDirectionAndIndexNotToPropagateInternal(selection, reversed);
    edges.RemoveAll();

    const std::optional<PickedBorder> last = BorderAt(selection[count - 1]),
                                      beforeLast = BorderAt(selection[count - 2]);
    if (!last || !beforeLast)
        return E_FAIL;
    // Both picks must lie on one body, because the chain is sought through the neighbour queries
    // of a single body.
    const KOVBody_var body = beforeLast->access->GetBody(), lastBody = last->access->GetBody();
    if (!body || !lastBody || !body->IsEqual(lastBody.get()))
        return E_FAIL;

    HRESULT result = E_FAIL;
    KOVGuarded([&] {
        KOVCell_var start = beforeLast->edge, end = last->edge;
        // The chain has to grow away from the third pick, so it starts at the edge that this pick
        // touches. Without the swap, the position would be applied to the neighbours of the wrong
        // edge.
        if (index != 0 && reversed)
            std::swap(start, end);
        std::vector<KOVCell_var> neighbours = body->GetAdjacentCells(start);
        if (index != 0 && index <= static_cast<int>(neighbours.size()))
            neighbours.erase(neighbours.begin() + (index - 1));

        TangentChain best;
        // Each tangent neighbour of the start opens one direction, and each direction is walked to
        // its end before the best chain is chosen.
        for (const KOVCell_var& neighbour : neighbours) {
            const KOVEdge_var edge{neighbour};
            if (!edge || CheckTwoEdgesAreWithTangentContinuity(KOVEdge_var{start}, edge, body, true) == 0)
                continue;
            // Next to the start, the end edge closes the chain at once: nothing beyond it belongs to it.
            KOVListValKOVBaseUnknown_var path{std::vector{KOVBaseUnknown_var{start}}};
            KOVCell_var previous = start, current = neighbour, next;
            bool reached = IsSame(neighbour, end);
            if (!reached)
                path.Append(KOVBaseUnknown_var{neighbour});
            while (!reached && SUCCEEDED(GetNextConnectedEdgeWithTangentContinuity(body, previous, current,
                                                                                   true, next))) {
                if (IsSame(next, end)) {
                    reached = true;
                    break;
                }
                // The start is in the path too, so a closed border that misses the end edge stops
                // here instead of going round for ever.
                if (path.Locate(KOVBaseUnknown_var{next}) != 0)
                    break;
                path.Append(KOVBaseUnknown_var{next});
                previous = std::exchange(current, next);
            }
            // The end edge is added however the walk stopped. In a chain that fell short, the last
            // two edges therefore need not touch, although the method still returns S_OK for it.
            path.Append(KOVBaseUnknown_var{end});
            if (TangentChain chain{std::move(path), reached}; IsBetter(chain, best))
                best = std::move(chain);
        }
        // Every tangent neighbour yields a chain of at least two edges, so an empty best means
        // that the start has none left to follow. In the reversed case the two picks alone are
        // returned, and S_FALSE marks that nothing was found between them.
        if (!best.edges.IsEmpty()) {
            edges = best.edges;
            result = S_OK;
        } else if (reversed) {
            edges =
                KOVListValKOVBaseUnknown_var{std::vector{KOVBaseUnknown_var{start}, KOVBaseUnknown_var{end}}};
            result = S_FALSE;
        }
    });
    return result;
}
