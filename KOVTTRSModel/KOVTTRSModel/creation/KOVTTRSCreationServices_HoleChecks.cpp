// Whether the faces under the source make holes. These checks create no TTRS.

#include "KOVTTRSCreationServices.h"

#include "KOVError.h"
#include "KOVIRGETopology.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSHeigthAlongRGELineDirection.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTopologicalOperators.h"

#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int kSidesOfSimpleHole = 4;

// Faces alone; but a volume excuses whatever is listed before it.
bool DesignatesFaces(const KOVBaseUnknown_var& rge)
{
    const KOVListPtrKOVCell cells = CellsOf(rge);
    for (const KOVCell_var& cell : cells | std::views::reverse) {
        if (cell->GetDimension() != kFaceDimension)
            return cell->GetDimension() > kFaceDimension;
    }
    return !cells.IsEmpty();
}

// E_FAIL unless every support may be a wall of a hole; the code of a class that cannot be read.
HRESULT CheckWallsOfHole(const KOVListValKOVBaseUnknown_var& supports)
{
    for (const KOVBaseUnknown_var& entry : supports) {
        const KOVITTRS_var support{entry};
        if (!support)
            return E_FAIL;
        KOVMmrTTRSClass supportClass = KOVMmrNoTTRSClass;
        if (const HRESULT result = support->GetTTRSClass(supportClass); FAILED(result))
            return result;
        if (Contains(std::array{KOVMmrRevoluteTTRSClass, KOVMmrComplexTTRSClass, KOVMmrNoTTRSClass},
                     supportClass))
            return E_FAIL;
    }
    return S_OK;
}

// A rim runs along every face of the shell, and is no window in one of them.
bool IsRim(const KOVDomain& wire, const KOVBody_var& shell)
{
    const KOVCell_var& firstEdge = wire.cells.front();
    if (KOVFace_var(shell->GetNeighbours(firstEdge).front())->GetLocationOf(firstEdge) == KOVLocationInner)
        return false;
    std::unordered_set<KOVCell_var> touched;
    for (const KOVCell_var& edge : wire.cells)
        touched.insert(shell->GetNeighbours(edge).front());
    return touched.size() == shell->GetCells(kFaceDimension).size();
}

bool IsTube(const KOVGeoFactory_var& container, const KOVDomain& faces)
{
    const KOVBody_var shell = KOVJEBCreateTopCreateDomains(container, faces.cells);
    const KOVBody_var boundary = KOVJEBCreateTopBoundary(container, shell);
    return boundary && std::ranges::count_if(boundary->GetDomains(), [&](const KOVDomain& wire) {
                           return wire.dimension == kEdgeDimension && IsRim(wire, shell);
                       }) == 2;
}

// The components of a support; of a node, the first of each component's. Nothing when one is no TTRS.
std::optional<KOVListValKOVBaseUnknown_var> LeadingRGEsOf(const KOVITTRS_var& ttrs)
{
    if (!IsNode(ttrs))
        return ComponentsOf(ttrs);
    KOVListValKOVBaseUnknown_var rges;
    for (const KOVBaseUnknown_var& component : ComponentsOf(ttrs)) {
        const KOVIRGE_var rge = FirstComponentOf<KOVIRGE>(component);
        if (!rge)
            return std::nullopt;
        rges.Append(rge);
    }
    return rges;
}

// The width between the first two planes that lie apart; nothing unless the planes are parallel two by two.
std::optional<double> WidthBetweenFlats(const KOVListValKOVBaseUnknown_var& flats, double precision)
{
    std::optional<double> width;
    for (int second = 2; second <= flats.Size();) {
        const KOVBaseUnknown_var &a = flats[second - 1], &b = flats[second];
        const KOVMmrTTRSAssociationCase association = CaseOfPair(a, b);
        if (association != KOVAssociation::kCoincidentPlanes &&
            association != KOVAssociation::kParallelPlanes)
            return std::nullopt;
        const double distance = PlaneOf(a).value().UnsignedDistanceTo(PlaneOf(b).value().GetOrigin());
        if (!width && distance > precision)
            width = distance;
        // Until there is a width, a plane that continues the one before it waits for a partner itself.
        second += width ? 2 : 1;
    }
    return width;
}

// The extent of a member of a hole along a direction.
struct Span {
    KOVMathDirection direction;
    double length = 0;
};

std::optional<Span> SpanOf(const KOVBaseUnknown_var& member, const KOVMathDirection& direction)
{
    const KOVITTRSHeigthAlongRGELineDirection_var height{member};
    KOVListValKOVMathPoint ends;
    if (!height || FAILED(height->GetExtremePoints(&direction, ends, KOVTTRSDefaultSagFactor)) ||
        ends.Size() != 2)
        return std::nullopt;
    return Span{direction, ends[1].DistanceTo(ends[2])};
}

// From one end or side of a tab or slot to the other.
std::optional<Span> SpanAcross(const KOVBaseUnknown_var& tabSlot)
{
    const KOVMathDirection normal = PlaneOf(tabSlot).value_or(KOVMathPlane{}).GetNormal();
    if (CanonicityOf(tabSlot) == KOVCanonicityTabSlot)
        return SpanOf(tabSlot, normal);
    const std::optional<KOVMathLine> axis = LineOf(tabSlot);
    return axis ? SpanOf(tabSlot, Cross(axis->GetDirection(), normal)) : std::nullopt;
}

// The first two tabs or slots; or the cylindrical one, and the flat one listed before it.
std::vector<KOVITTRS_var> FindSidesOfHole(const KOVListValKOVBaseUnknown_var& members)
{
    std::vector<KOVITTRS_var> sides;
    for (const KOVBaseUnknown_var& member : members) {
        if (sides.size() == 2 || !KOVAnswers<KOVITTRSAdvanced>(member))
            break;
        const KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(member);
        if (canonicity == KOVCanonicityTabSlot) {
            sides.emplace_back(member);
        } else if (canonicity == KOVCanonicityCylindricalTabSlot) {
            sides.emplace(sides.begin(), member);
            break;
        }
    }
    return sides;
}

} // namespace

HRESULT KOVTTRSCreationServices::CheckNonCylindericalHoleTTRS(bool wantGroups,
                                                              std::vector<KOVRawCollint>& groups,
                                                              KOVRawCollint& indices, int& count,
                                                              bool oneRGEPerSupport)
{
    groups.clear();
    indices.RemoveAll();
    count = 0;
    if (!_ttrs || !_factory)
        return E_INVALIDARG;
    CreateRGEList();
    if (!_rges || (_rges->Size() == 1 && !DesignatesFaces((*_rges)[1])))
        return E_FAIL;

    if (_rges->Size() == kSidesOfSimpleHole &&
        (CheckPossibilityOfElongatedPinHole() ||
         (_nature == KOVMmrNodeTTRS && CheckPossibilityOfRectangularPinHole()))) {
        count = 1;
        return S_FALSE;
    }

    if (const HRESULT walls = CheckWallsOfHole(*_supports); FAILED(walls))
        return walls;
    if (oneRGEPerSupport && (_rges->Size() == 1 || _rges->Size() != _supports->Size()))
        return E_FAIL;
    bool severalPlacements = false;
    VerifyCtxtProvenanceAndAlertWhenMultipleTranformation(severalPlacements);
    if (severalPlacements)
        return E_FAIL;

    std::vector<KOVRawCollint> holes;
    if (FAILED(KOVGuarded(E_FAIL, [&] { return FindHoles(holes); })))
        return E_FAIL;
    count = static_cast<int>(holes.size());
    for (const KOVRawCollint& hole : holes)
        indices.AppendAll(hole);
    if (wantGroups)
        groups = std::move(holes);
    return S_OK;
}

HRESULT KOVTTRSCreationServices::CheckNonCylindericalHoleTTRS(int& count, bool oneRGEPerSupport)
{
    std::vector<KOVRawCollint> groups;
    KOVRawCollint indices;
    return CheckNonCylindericalHoleTTRS(false, groups, indices, count, oneRGEPerSupport);
}

// Fails unless every shell that the faces form is a tube. How faces join does not depend on where they are
// placed, so the bodies made here are of the cells themselves.
HRESULT KOVTTRSCreationServices::FindHoles(std::vector<KOVRawCollint>& holes) const
{
    std::vector<KOVCell_var> allCells;
    std::unordered_map<KOVCell_var, int> positionOfFirstCell;
    for (int position = 1; position <= _rges->Size(); ++position) {
        KOVListValKOVBaseUnknown_var listed, bodies;
        GetCellsAndBodies(KOVIRGE_var{(*_rges)[position]}, listed, bodies);
        const std::vector<KOVCell_var> cells = Answering<KOVCell>(listed);
        if (cells.empty())
            return E_FAIL;
        positionOfFirstCell.emplace(cells.front(), position);
        allCells.insert(allCells.end(), cells.begin(), cells.end());
    }
    if (allCells.empty())
        return E_FAIL;

    const KOVGeoFactory_var container = KOVCreateRMQContainer(kTolerance);
    const KOVBody_var connected = KOVJEBCreateTopCreateDomains(container, allCells);
    for (const KOVDomain& shell : connected->GetDomains()) {
        if (shell.dimension != kFaceDimension)
            continue;
        if (!IsTube(container, shell))
            return E_FAIL;
        KOVRawCollint& hole = holes.emplace_back();
        for (const KOVCell_var& face : shell.cells) {
            // A further face of an RGE is passed over; a face of no RGE, or an RGE met again, spoils all.
            if (const auto first = positionOfFirstCell.find(face); first != positionOfFirstCell.end()) {
                if (std::ranges::any_of(
                        holes, [&](const KOVRawCollint& each) { return Contains(each, first->second); }))
                    return E_FAIL;
                hole.Append(first->second);
            } else if (!Contains(allCells, face)) {
                return E_FAIL;
            }
        }
    }
    return S_OK;
}

bool KOVTTRSCreationServices::CheckPossibilityOfRectangularPinHole() const
{
    const std::optional<KOVListValKOVBaseUnknown_var> rges = LeadingRGEsOf(_ttrs);
    if (!rges || rges->Size() != kSidesOfSimpleHole)
        return false;
    const KOVMmrTTRSAssociationCase association = CaseOfPair((*rges)[1], (*rges)[2]);
    return (association == KOVAssociation::kParallelPlanes ||
            association == KOVAssociation::kPerpendicularPlanes) &&
           CaseOfPair((*rges)[3], (*rges)[4]) == association;
}

bool KOVTTRSCreationServices::CheckPossibilityOfElongatedPinHole() const
{
    const std::optional<KOVListValKOVBaseUnknown_var> rges = LeadingRGEsOf(_ttrs);
    const std::optional<double> precision = KOVTTRSGeometryServices{_ttrs}.LengthPrecision();
    if (!rges || rges->Size() < kSidesOfSimpleHole || !precision)
        return false;

    KOVListValKOVBaseUnknown_var flats, ends;
    for (const KOVBaseUnknown_var& rge : *rges) {
        const KOVMmrTTRSClass rgeClass = ClassOf(rge);
        if (rgeClass != KOVMmrPlanarTTRSClass && rgeClass != KOVMmrCylindricalTTRSClass)
            return false;
        (rgeClass == KOVMmrPlanarTTRSClass ? flats : ends).Append(rge);
    }

    const std::optional<double> width =
        ends.Size() == 2 ? WidthBetweenFlats(flats, *precision) : std::nullopt;
    KOVRGEGeometryServices geometry;
    double radius = 0;
    return width && SUCCEEDED(geometry.SearchGeometry(KOVIRGE_var{ends[1]})) &&
           SUCCEEDED(geometry.GetCylinderRadius(radius)) && std::abs(*width / 2 - radius) <= *precision;
}

HRESULT KOVTTRSCreationServices::CheckHoleProperTopology(const KOVListValKOVBaseUnknown_var& members,
                                                         bool& proper)
{
    if (members.Size() < 2)
        return E_INVALIDARG;
    proper = true;
    const std::vector<KOVITTRS_var> sides = FindSidesOfHole(members);
    if (sides.size() != 2)
        return S_FALSE;

    // The round ends, or else the wider pair of sides, must hold the other member between them.
    std::optional<Span> bounds = SpanAcross(sides[0]);
    KOVITTRS_var held = sides[1];
    if (bounds && CanonicityOf(sides[0]) == KOVCanonicityTabSlot) {
        if (const std::optional<Span> other = SpanAcross(sides[1]);
            !other || other->length >= bounds->length) {
            bounds = other;
            held = sides[0];
        }
    }

    const std::optional<Span> extent = bounds ? SpanOf(held, bounds->direction) : std::nullopt;
    const std::optional<double> precision = KOVTTRSGeometryServices{sides[0]}.LengthPrecision();
    if (!extent || !precision)
        return S_FALSE;
    proper = extent->length <= bounds->length + *precision;
    return S_OK;
}
