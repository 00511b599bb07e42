// Whether the cells under a TTRS make one piece.

#include "KOVETTRSFeatureType.h"

#include "KOVGeoFactory.h"
#include "KOVHashTable.h"
#include "KOVIRGETopology.h"
#include "KOVMathTransformation.h"
#include "KOVTTRSQueries.h"
#include "KOVTopologicalOperators.h"

namespace {

// Empty when they cannot all be read.
KOVListValKOVBaseUnknown_var RGEsUnderNode(const KOVITTRS_var& node, KOVMmrTTRSSurfaceCanonicity canonicity)
{
    // For these two canonicities RGEsOf collects the RGEs from the node as a whole, without the
    // check of each support that follows below.
    if (canonicity == KOVCanonicityElongatedPinHole || canonicity == KOVCanonicityRectangularPinHole)
        return KOVListValKOVBaseUnknown_var{RGEsOf(node)};

    std::vector<KOVIRGE_var> rges;
    for (const KOVBaseUnknown_var& support : ComponentsOf(node)) {
        const std::vector<KOVIRGE_var> own = ComponentsOf<KOVIRGE>(support);
        // One support without RGEs discards those already collected. The empty list makes
        // IsGeometryConsistent fail instead of judging part of the geometry.
        if (own.empty())
            return {};
        rges.insert(rges.end(), own.begin(), own.end());
    }
    return KOVListValKOVBaseUnknown_var{Distinct(rges)};
}

bool AreCurves(KOVMmrTTRSSurfaceCanonicity canonicity)
{
    return canonicity == KOVCanonicityCircle || canonicity == KOVCanonicitySmallCylinder;
}

// The order of the tests sets the priority: curves are exempt whatever their class, then some
// canonicities demand smoothness whatever their class, and only then does the class decide. A
// circle of the revolute class thus need not be smooth, although that class otherwise demands it.
bool MustBeSmooth(KOVMmrTTRSClass ttrsClass, KOVMmrTTRSSurfaceCanonicity canonicity)
{
    if (AreCurves(canonicity))
        return false;
    if (Contains(std::array{KOVCanonicityTorus, KOVCanonicityCone, KOVCanonicityNonCylindricalPinHole},
                 canonicity))
        return true;
    if (ttrsClass == KOVMmrPrismaticTTRSClass)
        return canonicity != KOVCanonicityRectangularPinHole;
    return ttrsClass == KOVMmrRevoluteTTRSClass || ttrsClass == KOVMmrComplexTTRSClass;
}

// Apart lets the search go on with other cells. Refused ends the whole diagnosis, as two cells
// that meet badly cannot be mended by a third.
enum class Joint { Apart, Joined, Refused };

Joint JointOf(const KOVBaseUnknown_var& first, const KOVBaseUnknown_var& second, int borderDimension,
              bool continuity)
{
    const KOVCell_var a{first}, b{second};
    if (!a || !b)
        return Joint::Refused;
    const std::vector<KOVCell_var> border = a->GetCommonBorder(b, borderDimension);
    if (border.empty())
        return Joint::Apart;
    if (!continuity)
        return Joint::Joined;
    // Tangency is asked for only if both cells are one dimension above the border, such as faces
    // along an edge or edges at a vertex. Where the cells share several borders, the first one
    // decides.
    const bool tangent =
        a->GetDimension() == borderDimension + 1 && b->GetDimension() == borderDimension + 1 &&
        KOVJEBTopologicalBasic::CheckTangencyContinuity(a, b, border.front()) == KOVTangentJoint;
    return tangent ? Joint::Joined : Joint::Refused;
}

// The position of a cell that joins the first `size`: one that joins the latest of them, if there is one.
// Nothing when there is none, or as soon as two cells meet in a way that is refused.
std::optional<int> FindNextCell(const KOVListValKOVBaseUnknown_var& cells, int size, int borderDimension,
                                bool continuity)
{
    // The latest cell is tried first, which follows a chain or strip from one cell to the next.
    // Positions count from 1: up to `size` the cells are joined, after it they are still open.
    for (int candidate = cells.Size(); candidate > size; --candidate) {
        if (const Joint joint = JointOf(cells[size], cells[candidate], borderDimension, continuity);
            joint != Joint::Apart)
            return joint == Joint::Joined ? std::optional{candidate} : std::nullopt;
    }
    // Nothing continues from the latest cell, so the open cells are compared with the earlier
    // members, as where a surface branches. The member at `size` is left out because it has just
    // been tried.
    for (int candidate = size + 1; candidate <= cells.Size(); ++candidate) {
        for (int member = size - 1; member >= 1; --member) {
            if (const Joint joint = JointOf(cells[candidate], cells[member], borderDimension, continuity);
                joint != Joint::Apart)
                return joint == Joint::Joined ? std::optional{candidate} : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

HRESULT KOVETTRSFeatureType::IsGeometryConsistent(const KOVITTRS_var& ttrs, KOVMmrTTRSNature nature,
                                                  KOVMmrTTRSClass ttrsClass,
                                                  KOVMmrTTRSSurfaceCanonicity canonicity, bool* consistent)
{
    if (!consistent)
        return E_INVALIDARG;
    // The only place that writes to `consistent`. The returns that do not go through it leave the
    // caller's default in place.
    const auto answer = [&](bool value, HRESULT result = S_OK) {
        *consistent = value;
        return result;
    };

    const bool isSupport = nature == KOVMmrSupportTTRS;
    const KOVListValKOVBaseUnknown_var rges =
        isSupport ? ComponentsOf(ttrs) : RGEsUnderNode(ttrs, canonicity);
    if (rges.IsEmpty())
        return E_FAIL;
    // A support with a single RGE is accepted without reading its cells. A node with a single RGE
    // still goes through the tests below.
    if (isSupport && rges.Size() == 1)
        return answer(true);

    KOVListValKOVBaseUnknown_var allCells;
    KOVBody_var firstBody;
    KOVMathTransformation firstPlacement;
    for (const KOVBaseUnknown_var& rge : rges) {
        if (!KOVAnswers<KOVIRGE>(rge))
            return S_FALSE;
        const KOVIRGETopology_var topology{rge};
        KOVListValKOVBaseUnknown_var cells, bodies;
        KOVMathTransformation placement;
        if (!topology || FAILED(topology->GetCellsAndBodies(cells, bodies)) ||
            FAILED(topology->GetTransformation(placement)))
            return E_FAIL;

        for (const KOVBaseUnknown_var& item : bodies) {
            const KOVBody_var body{item};
            if (!body)
                return answer(false, E_FAIL);
            // The first body found and its placement become the reference for the bodies that
            // follow, across all the RGEs.
            if (!firstBody) {
                firstBody = body;
                firstPlacement = placement;
            }
            if (body != firstBody || !AreTransformationsEqual(firstPlacement, placement, body))
                return answer(false);
        }
        allCells.AppendAll(cells);
    }

    // Several RGEs can share a cell. Left in twice, it would have to be joined as if it were two
    // cells.
    KOVListValKOVBaseUnknown_var cells{Distinct(allCells)};
    // Edges are joined at vertices and faces along edges. Unless the canonicity already stands for
    // a curve, the first cell decides for the whole list.
    const bool areEdges = AreCurves(canonicity) || (!cells.IsEmpty() && KOVAnswers<KOVEdge>(cells[1]));
    return answer(GetConnexityAndContinuityDiagnosis(cells, areEdges ? kVertexDimension : kEdgeDimension,
                                                     MustBeSmooth(ttrsClass, canonicity)));
}

bool KOVETTRSFeatureType::GetConnexityAndContinuityDiagnosis(KOVListValKOVBaseUnknown_var& cells,
                                                             int borderDimension, bool continuity)
{
    // Before each pass the first `size` cells hang together, and the pass adds one more. A single
    // cell needs no pass and is accepted; an empty list is refused at the end.
    for (int size = 1; size < cells.Size(); ++size) {
        const std::optional<int> next = FindNextCell(cells, size, borderDimension, continuity);
        if (!next)
            return false;
        // The cells passed over go to the end, the last of them first.
        const auto passed = cells.begin() + size, taken = cells.begin() + (*next - 1);
        std::reverse(passed, taken);
        // Brings the found cell to position size + 1, where the next pass treats it as the latest.
        // For A B C D E with size 1 and D found, the reversal gives A C B D E and the rotation A D
        // E C B.
        std::rotate(passed, taken, cells.end());
    }
    return !cells.IsEmpty();
}

// Compares number by number, so small deviations in several coordinates do not add up. With a
// resolution of 0.001, differences of 0.0005 in x and y pass, but a difference of 0.001 in one
// coordinate fails. The matrix columns are held to the same limit as the translation. Without a
// body there is no limit, and the answer is false.
bool KOVETTRSFeatureType::AreTransformationsEqual(const KOVMathTransformation& reference,
                                                  const KOVMathTransformation& transformation,
                                                  const KOVBody_var& body)
{
    if (!body)
        return false;
    const double tolerance = body->GetContainer()->GetResolution();
    const auto same = [&](const KOVMathVector& a, const KOVMathVector& b) {
        return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)}) < tolerance;
    };
    return same(reference.GetVector(), transformation.GetVector()) &&
           std::ranges::equal(reference.GetMatrix().columns, transformation.GetMatrix().columns, same);
}
