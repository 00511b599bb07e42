// The dimensions of tabs, slots, pins and holes: nodes whose supports have one RGE each.
#include "KOVTTRSUtility.h"

#include "KOVITTRSCanonicityRespec.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

#include <algorithm>

namespace {

// The geometry found stays in the service, so callers must read it with the getters before they
// search again.
bool FindInSupport(KOVRGEGeometryServices& geometry, const KOVBaseUnknown_var& support,
                   KOVRGEGeometrySearchType kind)
{
    geometry.SetSearchedType(kind);
    return SUCCEEDED(geometry.SearchGeometry(FirstComponentOf<KOVIRGE>(support)));
}

std::optional<double> CylinderRadiusOf(const KOVBaseUnknown_var& support)
{
    KOVRGEGeometryServices geometry;
    double radius = 0;
    if (!FindInSupport(geometry, support, KOVRGEGeometry::kCylinder) ||
        FAILED(geometry.GetCylinderRadius(radius)))
        return std::nullopt;
    return radius;
}

// Measured from the origin of the second plane, so it is a width only for parallel planes: z = 0
// and z = 12 give 12 wherever the origins lie.
double DistanceBetween(const KOVMathPlane& first, const KOVMathPlane& second)
{
    return first.UnsignedDistanceTo(second.GetOrigin());
}

// Supports of other classes are dropped, so the round ends or corners of a pin or hole do not
// count among its sides.
std::vector<KOVMathPlane> FlatSidesOf(const KOVITTRS_var& ttrs)
{
    std::vector<KOVMathPlane> sides;
    for (const KOVITTRS_var& support : SupportsBelow(ttrs)) {
        const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(support);
        if (elements && elements->GetTTRSClass() == KOVMmrPlanarTTRSClass)
            sides.push_back(*elements->Plane());
    }
    return sides;
}

std::optional<KOVMathLine> StoredAxisOf(const KOVITTRS_var& ttrs)
{
    const KOVITTRSCanonicityRespec_var frames{ttrs};
    KOVMathPoint o;
    KOVMathVector d;
    if (!frames || FAILED(frames->GetRespecifiedFrame(std::string{KOVAttr::kMRGELine}, &o.x, &o.y, &o.z, &d.x,
                                                      &d.y, &d.z)))
        return std::nullopt;
    return KOVMathLine{o, d};
}

// The normal of the two of four sides that lie farther apart. Of a square, that of the pair without the
// first side, whatever the rounding.
std::optional<KOVMathVector> LengthDirectionOf(std::vector<KOVMathPlane> sides)
{
    // Reads the first side without a test, so the list must not be empty; the caller passes
    // exactly four sides.
    const auto opposite = std::find_if(sides.begin() + 1, sides.end(), [&](const KOVMathPlane& side) {
        return sides.front().RelationTo(side) == KOVMathPlanesParallel;
    });
    if (opposite == sides.end())
        return std::nullopt;
    // Brings the opposite side next to the first and keeps the order of the others. Sides at x =
    // 0, y = 0, x = 40, y = 20 become x = 0, x = 40, y = 0, y = 20, so the excess is 40 - 20 = 20
    // and the normal along x is returned.
    std::rotate(sides.begin() + 1, opposite, opposite + 1);
    const double excess = DistanceBetween(sides[0], sides[1]) - DistanceBetween(sides[2], sides[3]);
    return sides[excess > KOVGetDefaultTolerance().epsilon ? 0 : 2].GetNormal();
}

} // namespace

// The third direction of the first axis gives the line. For axes along z with origins (0, 0, 0)
// and (30, 0, 7) the distance is 30: the offset of 7 along the axis does not count.
double DistanceBetween(const std::array<KOVMathAxis, 2>& axes)
{
    return KOVMathLine{axes[0].GetOrigin(), axes[0].GetThirdDirection()}.DistanceTo(axes[1].GetOrigin());
}

// Needs exactly two components and keeps their order. The first plane may already be written when
// the second fails, so the callers here read into a local array.
HRESULT KOVTTRSUtility::GetPlanesOfTTRS(const KOVBaseUnknown_var& ttrs, std::array<KOVMathPlane, 2>& planes)
{
    const KOVListValKOVBaseUnknown_var sides = ComponentsOf(ttrs);
    KOVRGEGeometryServices geometry;
    const auto read = [&](const KOVBaseUnknown_var& side, KOVMathPlane& plane) {
        return FindInSupport(geometry, side, KOVRGEGeometry::kPlane) &&
               SUCCEEDED(geometry.GetPlaneAxis(plane));
    };
    return sides.Size() == 2 && read(sides[1], planes[0]) && read(sides[2], planes[1]) ? S_OK : E_FAIL;
}

// The width and the planes are written only once both sides have been read.
HRESULT KOVTTRSUtility::GetDimensionOfTabSlotTTRS(const KOVBaseUnknown_var& ttrs, double& width,
                                                  std::array<KOVMathPlane, 2>* planes)
{
    std::array<KOVMathPlane, 2> sides;
    if (FAILED(GetPlanesOfTTRS(ttrs, sides)))
        return E_FAIL;
    width = DistanceBetween(sides[0], sides[1]);
    if (planes)
        *planes = sides;
    return S_OK;
}

// The angle is taken between the two normals as read; unlike the width of a parallel tab or slot,
// it does not depend on the origins of the planes.
HRESULT KOVTTRSUtility::GetDimensionOfAngularTabSlotTTRS(const KOVBaseUnknown_var& ttrs, double& angle,
                                                         std::array<KOVMathPlane, 2>* planes)
{
    std::array<KOVMathPlane, 2> sides;
    if (FAILED(GetPlanesOfTTRS(ttrs, sides)))
        return E_FAIL;
    angle = sides[0].GetNormal().GetAngleTo(sides[1].GetNormal());
    if (planes)
        *planes = sides;
    return S_OK;
}

// The radius is read from the first end only and is not compared with the second. Without axes,
// the second end is not searched at all.
HRESULT KOVTTRSUtility::GetRadiusOfCylindricalTabSlotTTRS(const KOVBaseUnknown_var& ttrs, double& radius,
                                                          std::array<KOVMathAxis, 2>* axes)
{
    const KOVListValKOVBaseUnknown_var ends = ComponentsOf(ttrs);
    KOVRGEGeometryServices geometry;
    if (ends.Size() != 2 || !FindInSupport(geometry, ends[1], KOVRGEGeometry::kCylinder) ||
        FAILED(geometry.GetCylinderRadius(radius)))
        return E_FAIL;
    if (!axes)
        return S_OK;

    // Must come before the next search, because the same service is used for both ends.
    geometry.GetSurfaceAxis((*axes)[0]);
    if (!FindInSupport(geometry, ends[2], KOVRGEGeometry::kCylinder))
        return E_FAIL;
    geometry.GetSurfaceAxis((*axes)[1]);
    return S_OK;
}

// Sorts the three components into two tab slots and one node of corners, whose radius is that of
// its first support. The outputs are filled along the way, so they count only on S_OK.
HRESULT KOVTTRSUtility::GetDimOfRectRoundPinHoleTTRS(const KOVBaseUnknown_var& ttrs, double& cornerRadius,
                                                     double& firstWidth, double& secondWidth,
                                                     KOVITTRS_var& corners, KOVITTRS_var& firstTabSlot,
                                                     KOVITTRS_var& secondTabSlot)
{
    if (CanonicityOf(ttrs) != KOVCanonicityRoundedRectangularPinHole || ComponentsOf(ttrs).Size() != 3)
        return E_FAIL;

    int widthCount = 0;
    bool hasRadius = false;
    for (const KOVITTRS_var& component : ComponentsOf<KOVITTRS>(ttrs)) {
        if (!IsNode(component))
            continue;
        if (CanonicityOf(component) == KOVCanonicityTabSlot) {
            // A tab slot that cannot be measured does not advance the count, so the next one takes
            // its place. Otherwise the order of the components decides which width is the first.
            if (SUCCEEDED(GetDimensionOfTabSlotTTRS(component, widthCount == 0 ? firstWidth : secondWidth)))
                (widthCount++ == 0 ? firstTabSlot : secondTabSlot) = component;
        } else if (const std::optional<double> radius =
                       CylinderRadiusOf(FirstComponentOf<KOVITTRS>(component))) {
            cornerRadius = *radius;
            corners = component;
            hasRadius = true;
        }
    }
    // Exactly two widths are required: three tab slots would count to 3 and fail, as would two
    // without corners.
    return widthCount == 2 && hasRadius ? S_OK : E_FAIL;
}

// The origin and the axis come from the stored line, the length direction from the flat sides. A
// cylinder has no length, so only its axis fixes the plane.
HRESULT KOVTTRSUtility::GetTTRSLocalAxisForPinHoleTTRS(const KOVITTRS_var& ttrs, KOVMathPlane& plane)
{
    if (!ttrs)
        return E_INVALIDARG;
    const KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(ttrs);
    const bool isRound = canonicity == KOVCanonicityCylinder;
    const std::optional<KOVMathLine> axis =
        isRound || IsShapedPinHole(canonicity) ? StoredAxisOf(ttrs) : std::nullopt;
    if (!axis)
        return E_FAIL;
    if (isRound) {
        plane = {axis->GetOrigin(), axis->GetDirection()};
        return S_OK;
    }

    const std::vector<KOVMathPlane> sides = FlatSidesOf(ttrs);
    std::optional<KOVMathVector> length;
    // The flat sides of an elongated shape run along its length: with a side normal along y and
    // the axis along z, the product gives x.
    if (canonicity == KOVCanonicityElongatedPinHole && sides.size() == 2)
        length = Cross(sides.front().GetNormal(), axis->GetDirection());
    else if (sides.size() == 4)
        length = LengthDirectionOf(sides);
    // A length along the axis would make the cross product below vanish and leave the plane
    // without a second direction.
    if (!length || length->IsParallel(axis->GetDirection()))
        return E_FAIL;
    // The second direction is axis by length, so the normal of the plane points along the axis: z
    // by x gives y, and x by y gives z again.
    plane = {axis->GetOrigin(), *length, Cross(axis->GetDirection(), *length)};
    return S_OK;
}
