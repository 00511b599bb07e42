// The TTRS of one pin or hole whose wall is not a cylinder.

#include "KOVTTRSCreationServices.h"

#include "KOVITTRS.h"
#include "KOVITTRSFactory.h"
#include "KOVTTRSTrial.h"
#include "KOVTTRSUtility.h"

#include <span>

namespace {

struct Shape {
    KOVMmrTTRSSurfaceCanonicity kind;
    std::size_t planes, cylinders;

    bool operator==(const Shape&) const = default;
};

constexpr std::array kShapes{
    Shape{KOVCanonicityElongatedPinHole, 2, 2},
    Shape{KOVCanonicityRectangularPinHole, 4, 0},
    Shape{KOVCanonicityRoundedRectangularPinHole, 4, 4},
};

// Hands the candidate over if its build found it to be of the kind; otherwise takes the attempt back.
HRESULT Conclude(const KOVTTRSTrial& trial, const KOVITTRS_var& candidate, KOVMmrTTRSSurfaceCanonicity kind,
                 KOVITTRS_var& hole)
{
    KOVMmrTTRSSurfaceCanonicity found = KOVCanonicityUnknown;
    if (!candidate || FAILED(KOVTTRSUtility::GetSurfCanonicity(candidate, found)) || found != kind) {
        trial.DestroyCreatedTTRS();
        return E_FAIL;
    }
    hole = candidate;
    return S_OK;
}

} // namespace

HRESULT KOVTTRSCreationServices::CreateHoleTTRS(KOVITTRS_var* hole)
{
    for (const Shape& shape : kShapes) {
        if (SUCCEEDED(CreateHoleTTRS(shape.kind, hole)))
            return S_OK;
    }
    return CreateOtherNotCylHoleTTRS(hole);
}

HRESULT KOVTTRSCreationServices::CreateHoleTTRS(KOVMmrTTRSSurfaceCanonicity kind, KOVITTRS_var* hole)
{
    if (!_factory || !hole || FAILED(ClassRGEs()) || !_allClassified ||
        !Contains(kShapes, Shape{kind, _planeGroups.size(), _cylinderGroups.size()}) || !SortParallelPlanes())
        return E_FAIL;

    const KOVTTRSTrial trial{_factory};
    const KOVListValKOVBaseUnknown_var members = CreateMembersOfHole();
    bool proper = false;
    const bool closed =
        !Contains(members, nullptr) && SUCCEEDED(CheckHoleProperTopology(members, proper)) && proper;
    return Conclude(trial, closed ? TTRSOf(members) : nullptr, kind, *hole);
}

// The pairs of facing sides, the wider first, then the round ends or corners. One that cannot be made is
// null.
KOVListValKOVBaseUnknown_var KOVTTRSCreationServices::CreateMembersOfHole()
{
    const auto nodeOf = [&](const auto& groups) {
        KOVListValKOVBaseUnknown_var supports;
        for (const auto& group : groups)
            supports.Append(TTRSOf(Pick(*_rges, group.members)));
        return TTRSOf(supports);
    };

    KOVListValKOVBaseUnknown_var members;
    double widest = 0;
    for (std::size_t first = 0; first < _planeGroups.size(); first += 2) {
        const std::span sides = std::span{_planeGroups}.subspan(first, 2);
        const double width = sides[0].plane.UnsignedDistanceTo(sides[1].plane.GetOrigin());
        members.InsertAt(width - widest > kTolerance ? 1 : members.Size() + 1, nodeOf(sides));
        widest = std::max(widest, width);
    }
    if (!_cylinderGroups.empty())
        members.Append(nodeOf(_cylinderGroups));
    return members;
}

HRESULT KOVTTRSCreationServices::CreateOtherNotCylHoleTTRS(KOVITTRS_var* hole)
{
    if (!_factory || !hole || FAILED(CreateRGEList()) || _rges->IsEmpty())
        return E_FAIL;

    const KOVTTRSTrial trial{_factory};
    // One wall is a hole by itself; several make a node of their supports.
    KOVListValKOVBaseUnknown_var walls = *_rges;
    if (_rges->Size() > 1) {
        walls.RemoveAll();
        for (const KOVBaseUnknown_var& rge : *_rges)
            walls.Append(TTRSOf({rge}));
    }
    return Conclude(trial, TTRSOf(walls), KOVCanonicityNonCylindricalPinHole, *hole);
}
