/*
 * Recognises a node whose two components form a wall of constant thickness, and finds a point on
 * each side of it. Both public queries rest on the same wall search, so they agree on what counts
 * as a wall. The second query takes an inner point of the first face, projects it onto the second
 * face, and then moves each point by the transformation of the RGE that owns its face.
 */
#include "KOVTTRSPrismComplexShapeConstThickToolBox.h"

#include "KOVGeometricOperators.h"
#include "KOVIRGETopology.h"
#include "KOVITTRSAdvanced.h"
#include "KOVMathTransformation.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSQueries.h"

namespace {

struct Wall {
    KOVFace_var first, second;
    double thickness = 0;
};

std::optional<Wall> FindWall(const KOVITTRS_var& node)
{
    const KOVMmrTTRSClass ttrsClass = ClassOf(node);
    const KOVMmrTTRSAssociationCase association = AssociationCaseOf(node);
    // Class and association case must match as a pair: a prismatic node that associates complexes
    // is refused.
    const bool hasLikeSides =
        (ttrsClass == KOVMmrComplexTTRSClass && association == KOVAssociation::kComplexes) ||
        (ttrsClass == KOVMmrPrismaticTTRSClass && association == KOVAssociation::kParallelPrisms);
    Wall wall;
    if (!hasLikeSides || !(AdmissibleTypeOf(node) & KOVAdmissible::kTwoComponents) ||
        FAILED(KOVTTRSGeometryServices{node}.GetAppropriateFacesAndConstThickness(wall.first, wall.second,
                                                                                  wall.thickness)))
        return std::nullopt;
    return wall;
}

// A curved face may have several feet of a perpendicular: the one wanted lies a thickness away.
std::optional<KOVMathPoint> PointAcross(const KOVITTRS_var& node, const Wall& wall, const KOVMathPoint& point)
{
    // With a thickness of 5 and feet at distances 5 and 12, the first foot is taken. A single foot
    // is taken without this test, so a missing precision matters only when there are several.
    const std::vector<KOVSurParam> feet = KOVJEBCreateProjection(point, wall.second);
    const std::optional<double> precision = KOVTTRSGeometryServices{node}.LengthPrecision();
    for (const KOVSurParam& param : feet) {
        const KOVMathPoint foot = wall.second->GetSurface()->EvalPoint(param);
        if (feet.size() == 1 ||
            (precision && std::abs(foot.DistanceTo(point) - wall.thickness) <= *precision))
            return foot;
    }
    return std::nullopt;
}

// Gives null when no RGE of the support holds the face; GetMathPointWithTransformation turns that
// into a failure.
KOVIRGE_var OwnerOf(const KOVFace_var& face, const KOVBaseUnknown_var& support)
{
    for (const KOVIRGE_var& rge : ComponentsOf<KOVIRGE>(support)) {
        if (Contains(CellsOf(rge), face))
            return rge;
    }
    return nullptr;
}

} // namespace

HRESULT KOVTTRSPrismComplexShapeConstThickToolBox::CheckPrismaticComplexShapeGeomWithConstThickness(
    const KOVITTRS_var& ttrs, bool& isConstant, KOVMathPoint& point)
{
    if (!ttrs)
        return E_FAIL;
    isConstant = false;
    if (!IsNode(ttrs))
        return E_FAIL;
    if (!KOVAnswers<KOVITTRSAdvanced>(ttrs))
        return E_NOINTERFACE;

    // Finding no wall is an answer, not an error: the flag stays false, the point is left
    // untouched and the result is still S_OK.
    if (const std::optional<Wall> wall = FindWall(ttrs)) {
        isConstant = true;
        point = wall->first->GetInnerPoint();
    }
    return S_OK;
}

HRESULT KOVTTRSPrismComplexShapeConstThickToolBox::GetSelectedElementForPrismaticComplexParallelFaces(
    const KOVITTRS_var& ttrs, std::array<KOVMathPoint, 2>* points)
{
    const std::optional<Wall> wall = points && IsNode(ttrs) ? FindWall(ttrs) : std::nullopt;
    if (!wall)
        return E_FAIL;
    const KOVMathPoint point = wall->first->GetInnerPoint();
    const std::optional<KOVMathPoint> across = PointAcross(ttrs, *wall, point);

    const KOVListValKOVBaseUnknown_var sides = ComponentsOf(ttrs);
    // Both points are gathered here first, so that a failure on either side leaves the caller's
    // array as it was.
    std::array<KOVMathPoint, 2> placed;
    if (!across || FAILED(GetMathPointWithTransformation(OwnerOf(wall->first, sides[1]), point, placed[0])) ||
        FAILED(GetMathPointWithTransformation(OwnerOf(wall->second, sides[2]), *across, placed[1])))
        return E_FAIL;
    *points = placed;
    return S_OK;
}

HRESULT KOVTTRSPrismComplexShapeConstThickToolBox::GetMathPointWithTransformation(const KOVIRGE_var& rge,
                                                                                  const KOVMathPoint& point,
                                                                                  KOVMathPoint& placed)
{
    if (!rge)
        return E_FAIL;
    const KOVIRGETopology_var topology{rge};
    KOVMathTransformation placement;
    if (topology)
        topology->GetTransformation(placement);
    // The point is written even when the RGE has no topology, so callers must go by the result.
    placed = placement * point;
    return topology ? S_OK : E_NOINTERFACE;
}
