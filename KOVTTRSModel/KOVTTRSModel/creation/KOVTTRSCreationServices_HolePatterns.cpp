// Patterns of like holes, found among faces that were selected in any order.

#include "KOVTTRSCreationServices.h"

#include "KOVITTRSExpertAdvisor.h"
#include "KOVITTRSFactory.h"
#include "KOVTTRSAdvisorServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTrial.h"
#include "KOVTTRSUtility.h"

#include <set>

namespace {

// The faces round an elongated or rectangular hole, and round one with round corners.
constexpr int kSmallRing = 4;
constexpr int kLargeRing = 8;

bool AreAdjacent(const KOVCell_var& a, const KOVCell_var& b)
{
    // A null cell has no neighbours, so one face without a cell makes SortIntoRings return
    // nothing. Two faces need a common edge; a shared corner point is not enough.
    if (!a || !b)
        return false;
    const int dimension = a->GetDimension();
    return dimension == b->GetDimension() && dimension <= kFaceDimension &&
           !a->GetCommonBorder(b, dimension - 1).empty();
}

// Goes from each cell to the first of its neighbours that is still free, until the ring closes. The first
// ring sets the size of all. Nothing unless every cell finds its place.
std::vector<KOVRawCollint> SortIntoRings(const KOVListPtrKOVCell& cells)
{
    std::vector<KOVRawCollint> rings;
    // For the first ring four is tried before eight: if the fourth face does not touch the first,
    // the ring grows on to eight.
    const auto closesAt = [&](int size) {
        return rings.empty() ? size == kSmallRing || size == kLargeRing : size == rings.front().Size();
    };

    // Positions count from one. The set keeps them sorted, so a ring starts at the lowest free
    // position and goes on to the lowest free neighbour.
    std::set<int> unplaced;
    for (int position = 1; position <= cells.Size(); ++position)
        unplaced.insert(position);

    while (!unplaced.empty()) {
        KOVRawCollint ring{unplaced.extract(unplaced.begin()).value()};
        const auto touchesLast = [&](int position) {
            return AreAdjacent(cells[ring[ring.Size()]], cells[position]);
        };
        // If the walls of a hole follow one another as 1, 5, 3, 7, the ring starts at 1, takes 5
        // before 7, then 3 and 7, and closes because 7 touches 1. No choice is taken back: once
        // the last face has no free neighbour, the whole sort gives up.
        while (!closesAt(ring.Size()) || !touchesLast(ring[1])) {
            const auto next = std::ranges::find_if(unplaced, touchesLast);
            if (next == unplaced.end())
                return {};
            ring.Append(unplaced.extract(next).value());
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

struct HoleSize {
    KOVMmrTTRSSurfaceCanonicity kind = KOVCanonicityUnknown;
    double first = 0, second = 0, radius = 0;

    // The two widths of a rectangular hole may come in either order.
    bool Matches(const HoleSize& other, double tolerance) const
    {
        const auto same = [&](double a, double b) { return std::abs(a - b) <= tolerance; };
        // Widths of 10 and 6 match 6 and 10 crosswise, but not for an elongated hole, whose two
        // measures are not interchangeable.
        const bool inOrder = same(first, other.first) && same(second, other.second);
        const bool crosswise = same(first, other.second) && same(second, other.first);
        return kind == other.kind && same(radius, other.radius) &&
               (inOrder || (crosswise && kind != KOVCanonicityElongatedPinHole));
    }
};

// The TTRS of the type that the advisor proposes for a selection.
KOVITTRS_var CreateProposedTTRS(KOVTTRSAdvisorServices& advisor,
                                const KOVListValKOVBaseUnknown_var& selection,
                                const KOVBaseUnknown_var& context)
{
    // If codes 1 and 2 are threads and 1 is proposed, the loop below moves on to 3. When it runs
    // past the last code, nothing is proposed and the result is null.
    KOVRawCollint codes;
    KOVListValKOVUnicodeString names;
    int proposed = KOVAdvisorNoProposal;
    advisor.GetProposedFeatureTypes(&selection, codes, names, proposed, context, KOVWordingHost,
                                    KOVStandardLevelISO11012012);
    // The member of a pattern is the hole and not its thread, whose TTRS could not be taken back.
    while (proposed != KOVAdvisorNoProposal && KOVTTRSAdvisorServices::IsThreadType(codes[proposed]))
        proposed = proposed < codes.Size() ? proposed + 1 : KOVAdvisorNoProposal;

    KOVITTRS_var ttrs;
    if (proposed != KOVAdvisorNoProposal)
        advisor.GetOrCreateTTRS(&selection, codes[proposed], ttrs, nullptr);
    return ttrs;
}

} // namespace

// Tries the stricter way first, with one measured hole for each ring of faces. With fewer than two
// rings, or when the holes make no pattern, CreatePatternOfNonCylHolesTTRS takes over and its
// result is returned; patternA and patternB may be filled even then.
HRESULT KOVTTRSCreationServices::CreatePatternOfHolesTTRS(KOVITTRS_var* pattern, KOVITTRS_var* patternA,
                                                          KOVITTRS_var* patternB, KOVITTRS_var* planePattern)
{
    if (!_ttrs || !_factory || !pattern || !patternA || !patternB)
        return E_INVALIDARG;
    if (const HRESULT result = CreateRGEList(); FAILED(result))
        return result;
    const std::vector<KOVRawCollint> rings = FindRingsOfFaces();
    if (rings.size() < 2)
        return CreatePatternOfNonCylHolesTTRS(pattern);

    std::vector<KOVITTRS_var> walls;
    walls.reserve(rings.size());
    for (const KOVRawCollint& ring : rings)
        walls.push_back(TTRSOf(Pick(*_supports, ring)));

    const KOVTTRSTrial trial{_factory};
    const KOVListValKOVBaseUnknown_var holes = CreateLikeHoles(walls);
    KOVListValKOVBaseUnknown_var membersA, membersB;
    for (const KOVBaseUnknown_var& hole : holes) {
        const KOVListValKOVBaseUnknown_var members = ComponentsOf(hole);
        // CreateMembersOfHole lists the pairs of sides before the round faces. So an elongated
        // hole gives its ends to A and its sides to B, while the others give the wider pair to A
        // and the narrower to B. The corners of a rounded hole are a third member and go to
        // neither.
        const bool endsFirst = CanonicityOf(hole) == KOVCanonicityElongatedPinHole;
        membersA.Append(members[endsFirst ? 2 : 1]);
        membersB.Append(members[endsFirst ? 1 : 2]);
    }

    const KOVITTRS_var first = TTRSOf(membersA), second = TTRSOf(membersB), all = TTRSOf(holes);
    if (first)
        *patternA = first;
    if (second)
        *patternB = second;
    if (!all) {
        trial.DestroyCreatedTTRS({first, second});
        return CreatePatternOfNonCylHolesTTRS(pattern);
    }

    *pattern = all;
    // The first hole speaks for all, since CreateLikeHoles lets only one kind through. The list of
    // A is extended here, so its own pattern has to be made before.
    if (planePattern && CanonicityOf(holes[1]) == KOVCanonicityRectangularPinHole) {
        membersA.AppendAll(membersB);
        *planePattern = TTRSOf(membersA);
    }
    return S_OK;
}

std::vector<KOVRawCollint> KOVTTRSCreationServices::FindRingsOfFaces() const
{
    // Rings are found on _rges but used to pick from _supports, so the two lists must have the
    // same length. Rings of four or eight rule out a count such as 10 at once.
    if (_rges->Size() != _supports->Size() || _rges->Size() % kSmallRing != 0)
        return {};
    KOVListPtrKOVCell cells;
    for (const KOVBaseUnknown_var& rge : *_rges) {
        KOVCell_var cell;
        GetCellFromRGE(KOVIRGE_var{rge}, cell);
        // Appended even when no cell was found, so that a position in this list stays the position
        // of its RGE.
        cells.Append(cell);
    }
    return SortIntoRings(cells);
}

// One hole for each ring of walls; none unless they all have one shape and one size.
KOVListValKOVBaseUnknown_var
KOVTTRSCreationServices::CreateLikeHoles(const std::vector<KOVITTRS_var>& rings) const
{
    KOVListValKOVBaseUnknown_var holes;
    std::optional<HoleSize> reference;
    for (const KOVITTRS_var& ring : rings) {
        KOVITTRS_var hole;
        HoleSize size;
        if (FAILED(KOVTTRSCreationServices{ring}.CreateHoleTTRS(&hole)) ||
            FAILED(KOVTTRSUtility::GetSurfCanonicity(hole, size.kind)) || !IsShapedPinHole(size.kind))
            return {};

        // The measures go by position, which holds only with one face for each side or corner.
        KOVTTRSCreationServices parts{hole};
        const int faces = size.kind == KOVCanonicityRoundedRectangularPinHole ? kLargeRing : kSmallRing;
        if (FAILED(parts.CreateRGEList()) || parts._rges->Size() != faces)
            return {};
        size.first = GetParallelPlaneDistance(*parts._supports, size.kind, true);
        size.second = GetParallelPlaneDistance(*parts._supports, size.kind, false);
        if (size.kind != KOVCanonicityRectangularPinHole)
            size.radius = GetCylinderRadius(*parts._rges, size.kind);

        if (!reference)
            reference = size;
        // The comparison is with the first hole and not the previous one, so small deviations
        // cannot add up along the pattern.
        if (!size.Matches(*reference, kTolerance))
            return {};
        holes.Append(hole);
    }
    return holes;
}

// Needs the lists that CreateRGEList fills. A tube becomes a non-cylindrical hole if it can, and
// otherwise what the advisor proposes; one tube that gets neither takes the whole attempt back.
HRESULT KOVTTRSCreationServices::CreatePatternOfNonCylHolesTTRS(KOVITTRS_var* pattern)
{
    if (!_ttrs || !_factory || !_supports || !_context || !pattern)
        return E_INVALIDARG;
    std::vector<KOVRawCollint> tubes;
    KOVRawCollint positions;
    int count = 0;
    CheckNonCylindericalHoleTTRS(true, tubes, positions, count, true);
    if (count < 2)
        return E_FAIL;

    const KOVTTRSTrial trial{_factory};
    KOVTTRSAdvisorServices advisor;
    KOVListValKOVBaseUnknown_var holes;
    bool anyNonCylindrical = false;
    for (const KOVRawCollint& tube : tubes) {
        const KOVListValKOVBaseUnknown_var selection = Pick(*_supports, tube);
        KOVITTRS_var hole;
        advisor.GetOrCreateTTRS(&selection, KOVFeatureType::kNonCylindricalPinHole, hole, _context);
        if (hole)
            anyNonCylindrical = true;
        else
            hole = CreateProposedTTRS(advisor, selection, _context);
        if (!hole) {
            trial.DestroyCreatedTTRS();
            return E_FAIL;
        }
        holes.Append(hole);
    }

    const KOVITTRS_var all = anyNonCylindrical ? TTRSOf(holes) : nullptr;
    // S_FALSE passes SUCCEEDED, so a caller has to look at the pattern, which is left as it was.
    if (!all)
        return S_FALSE;
    *pattern = all;
    return S_OK;
}
