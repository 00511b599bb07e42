/*
 * Finds the planes that bound a cylindrical hole along its axis, as planar TTRSs, bare planes or
 * both. The components are taken one by one: the limits of each join those kept so far, and the
 * whole is at once cut down to its extremes. Without a reference plane the result may be two
 * opposite ends; once a component offers a single end, that end becomes the reference and only one
 * candidate survives each round. Cutting down can also remove TTRSs from the document, while the
 * caller's lists are filled only when every component has succeeded.
 */
#include "KOVTTRSComputeCylinderRelimitingPln.h"

#include "KOVIRGETopology.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

#include <algorithm>

using Relimiting = KOVTTRSComputeCylinderRelimitingPln;

namespace {

// The candidates of both lists as one sequence, the TTRSs first.
class Candidates {
public:
    Candidates(KOVListValKOVBaseUnknown_var& ttrss, KOVListValKOVMathPlane& planes)
        : _ttrss(ttrss), _planes(planes)
    {}

    // Reads the plane of each.
    HRESULT Read()
    {
        // The TTRSs go first because KeepIf tells the two lists apart by position alone. One TTRS
        // whose plane cannot be read fails the whole reading.
        for (const KOVBaseUnknown_var& item : _ttrss) {
            const KOVIWEPTTRS_var ttrs{item};
            if (const HRESULT result = ttrs ? ttrs->GetPlane(_all.emplace_back()) : E_FAIL; FAILED(result))
                return result;
        }
        _all.insert(_all.end(), _planes.begin(), _planes.end());
        return _all.empty() ? E_FAIL : S_OK;
    }

    const std::vector<KOVMathPlane>& Planes() const { return _all; }

    // Drops the others from the lists, and their TTRSs from the document unless something uses them.
    template <class Test>
    int KeepIf(Test keep)
    {
        const int ttrsCount = _ttrss.Size();
        // Goes backwards so that a removal does not shift the positions still to visit. With 2
        // TTRSs and 3 planes, position 5 is plane 3 and position 2 is TTRS 2. _all is not
        // shortened, so pointers into it stay valid, but afterwards it no longer mirrors the
        // lists.
        for (int position = static_cast<int>(_all.size()); position >= 1; --position) {
            if (keep(_all[position - 1]))
                continue;
            if (position > ttrsCount) {
                _planes.RemovePosition(position - ttrsCount);
            } else {
                // The TTRS has to be fetched before its entry leaves the list.
                KOVTTRSServices::RemoveTTRSIfPossible(KOVITTRS_var{_ttrss[position]});
                _ttrss.RemovePosition(position);
            }
        }
        return _ttrss.Size() + _planes.Size();
    }

    // `kept` is one of Planes().
    void KeepOnly(const KOVMathPlane* kept)
    {
        // Compares addresses, not geometry, so coincident planes are told apart. The address of a
        // copy would match nothing and empty both lists.
        KeepIf([&](const KOVMathPlane& plane) { return &plane == kept; });
    }

private:
    KOVListValKOVBaseUnknown_var& _ttrss;
    KOVListValKOVMathPlane& _planes;
    std::vector<KOVMathPlane> _all;
};

// The first of the planes that lie farthest from `from` along its normal, or against it for a sense of -1.
// Null when none lies beyond it.
const KOVMathPlane* Farthest(const std::vector<KOVMathPlane>& planes, const KOVMathPlane& from, int sense,
                             double tolerance)
{
    const KOVMathPlane* farthest = nullptr;
    double reach = 0;
    for (const KOVMathPlane& plane : planes) {
        // A plane must beat the best so far by more than the tolerance. At distances 3, 8 and
        // 8.0005 with a tolerance of 0.001, the plane at 8 wins and the last does not replace it.
        if (const double position = sense * from.DistanceTo(plane.GetOrigin());
            position > reach + tolerance) {
            farthest = &plane;
            reach = position;
        }
    }
    return farthest;
}

bool AreBackToBack(const KOVMathPlane& first, const KOVMathPlane& second, double angle)
{
    // Opposite normals are pi apart, so this measures how far the two are from that, in radians.
    // With a resolution of 0.001, an angle of 3.141 passes (0.0006 off) and 3.14 does not (0.0016
    // off).
    return KOVPI - first.GetNormal().GetAngleTo(second.GetNormal()) <= angle;
}

// The reference belongs to the caller and may be moved here, so the next component is measured
// from the new end. A lone candidate must lie at the level of the reference.
HRESULT KeepOneEnd(Candidates& candidates, KOVMathPlane& reference, double tolerance)
{
    const std::vector<KOVMathPlane>& planes = candidates.Planes();
    if (planes.size() == 1)
        return reference.UnsignedDistanceTo(planes.front().GetOrigin()) <= tolerance ? S_OK : E_FAIL;

    // The reference moves to the origin of the candidate beyond it, which lies as far along its normal as the
    // point of the measuring line, so that this candidate is found again at the reference's origin.
    if (const KOVMathPlane* beyond = Farthest(planes, reference, +1, tolerance)) {
        reference.SetOrigin(beyond->GetOrigin());
        candidates.KeepOnly(beyond);
        return S_OK;
    }
    // At the reference's level, the candidate that it came from: another at that level lies elsewhere.
    const auto level = std::ranges::find_if(planes, [&](const KOVMathPlane& plane) {
        return plane.GetOrigin().DistanceTo(reference.GetOrigin()) < tolerance;
    });
    if (level == planes.end())
        return E_FAIL;
    candidates.KeepOnly(&*level);
    return S_OK;
}

HRESULT KeepBothEnds(Candidates& candidates, double tolerance, double angle)
{
    const KOVMathPlane& first = candidates.Planes().front();
    // Distances are taken from the first candidate, which may itself be an end. With planes at 0,
    // 4 and -3 the ends are 4 and -3; at 0, 4 and 2 nothing lies below, and the first stands in as
    // the lower end.
    const KOVMathPlane* above = Farthest(candidates.Planes(), first, +1, tolerance);
    const KOVMathPlane* below = Farthest(candidates.Planes(), first, -1, tolerance);
    const KOVMathPlane& upper = above ? *above : first;
    const KOVMathPlane& lower = below ? *below : first;
    if (&upper == &lower || !AreBackToBack(upper, lower, angle))
        return E_FAIL;

    const int kept = candidates.KeepIf([&](const KOVMathPlane& plane) {
        return plane.GetOrigin().IsSame(upper.GetOrigin(), tolerance) ||
               plane.GetOrigin().IsSame(lower.GetOrigin(), tolerance);
    });
    // Exactly two must remain. A third candidate with its origin at either end makes the result
    // ambiguous and fails; by then the lists have already been cut down.
    return kept == 2 ? S_OK : E_FAIL;
}

// The size flag must be readable and say that this is no pin; if it cannot be read, the answer is
// no.
bool IsCylindricalHole(const KOVITTRS_var& ttrs)
{
    const KOVIWEPTTRS_var extended{ttrs};
    bool isPin = false;
    return !IsNode(ttrs) && ClassOf(ttrs) == KOVMmrCylindricalTTRSClass && extended &&
           SUCCEEDED(extended->GetSizeAnalysisFlag(isPin)) && !isPin &&
           CanonicityOf(ttrs) == KOVCanonicityCylinder;
}

} // namespace

HRESULT Relimiting::GetPlanePossibility(const KOVITTRS_var& ttrs, KOVListValKOVBaseUnknown_var& ttrss,
                                        KOVListValKOVMathPlane& planes)
{
    if (!ttrs)
        return E_FAIL;
    ttrss.RemoveAll();
    planes.RemoveAll();
    return IsCylindricalHole(ttrs) ? ExtractPlnFromCylinder(ttrs, ttrss, planes) : E_FAIL;
}

HRESULT Relimiting::ExtractPlnFromCylinder(const KOVITTRS_var& ttrs, KOVListValKOVBaseUnknown_var& ttrss,
                                           KOVListValKOVMathPlane& planes)
{
    KOVListValKOVBaseUnknown_var components, keptTTRSs;
    if (const HRESULT result = ttrs->GetComponents(components); FAILED(result))
        return result;

    // Both the kept lists and the reference carry over from one component to the next.
    KOVListValKOVMathPlane keptPlanes;
    std::optional<KOVMathPlane> reference;
    for (const KOVBaseUnknown_var& component : components) {
        KOVListValKOVBaseUnknown_var newTTRSs;
        KOVListValKOVMathPlane newPlanes;
        if (const HRESULT result = GetRGELimitingPln(KOVIRGE_var{component}, newTTRSs, newPlanes);
            FAILED(result))
            return result;

        // From the second component on, a single candidate fixes the reference before it is merged
        // with the rest. For the first component KeepOnlyExtremum does this itself.
        if (component != components[1] && !reference && newTTRSs.Size() + newPlanes.Size() == 1) {
            Candidates only{newTTRSs, newPlanes};
            if (FAILED(only.Read()))
                return E_FAIL;
            reference = only.Planes().front();
        }

        for (const KOVBaseUnknown_var& candidate : newTTRSs)
            AppendOnce(keptTTRSs, candidate);
        for (const KOVMathPlane& candidate : newPlanes)
            AddPlane(candidate, keptPlanes);
        if (const HRESULT result = KeepOnlyExtremum(keptTTRSs, keptPlanes, reference); FAILED(result))
            return result;
    }
    ttrss = keptTTRSs;
    planes = keptPlanes;
    return S_OK;
}

// Narrows the lists to one end or to two opposite ones, and may set or move the reference. Empty
// lists fail in Read, so there is at least one candidate from there on.
HRESULT Relimiting::KeepOnlyExtremum(KOVListValKOVBaseUnknown_var& ttrss, KOVListValKOVMathPlane& planes,
                                     std::optional<KOVMathPlane>& reference) const
{
    // A tolerance or resolution still at KOVdoubleMax stops here, before any TTRS can be removed.
    if (_tolerance == KOVdoubleMax || _angularResolution == KOVdoubleMax)
        return E_FAIL;
    Candidates candidates{ttrss, planes};
    if (const HRESULT result = candidates.Read(); FAILED(result))
        return result;

    const std::vector<KOVMathPlane>& all = candidates.Planes();
    if (reference)
        return KeepOneEnd(candidates, *reference, _tolerance);
    if (all.size() > 2)
        return KeepBothEnds(candidates, _tolerance, _angularResolution);

    // A face and a plane at its level are one end, not two.
    const bool sameEnd =
        ttrss.Size() == 1 && all.front().UnsignedDistanceTo(all.back().GetOrigin()) <= _tolerance;
    if (all.size() == 1 || sameEnd) {
        reference = all.front();
        // The front is the TTRS when there is one, so a face is preferred to a bare plane at its
        // level.
        candidates.KeepOnly(&all.front());
        return S_OK;
    }
    return AreBackToBack(all.front(), all.back(), _angularResolution) ? S_OK : E_FAIL;
}

// Reads the plane of the first component and turns it to face the way the topology says. On
// failure `plane` is left untouched.
HRESULT Relimiting::ReadPlnFromTTRS(const KOVITTRS_var& ttrs, KOVMathPlane& plane)
{
    const KOVIRGE_var rge = FirstComponentOf<KOVIRGE>(ttrs);
    if (ClassOf(ttrs) != KOVMmrPlanarTTRSClass || !rge)
        return E_INVALIDARG;
    const std::unique_ptr<KOVMathRGE> mathRGE = MathRGEOf(rge);
    const KOVIRGETopology_var topology{rge};
    if (!mathRGE || mathRGE->GetTTRSClass() != KOVMmrPlanarTTRSClass || !topology)
        return E_FAIL;

    int sign = 0;
    if (const HRESULT result = topology->GetTopologyStatus(sign); FAILED(result))
        return result;
    plane = *mathRGE->Plane();
    // The sign matters to AreBackToBack, which compares directions: a status of -1 turns the
    // normal (0, 0, 1) into (0, 0, -1) and leaves the origin in place.
    if (sign < 0)
        plane = {plane.GetOrigin(), -plane.GetNormal()};
    return S_OK;
}
