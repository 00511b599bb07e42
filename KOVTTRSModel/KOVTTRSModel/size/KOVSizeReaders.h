// Reads the sizes of one element of a known shape. Each reader gives nothing when its measure fails.
#pragma once

#include "KOVITTRSCanonicityRespec.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"

namespace KOVSizeReaders {

// The sizes that one element has.
struct Values {
    // A field stays empty unless the reader of that shape sets it, so an absent size can be told
    // from one measured as zero.
    std::optional<double> radius{}, secondRadius{}, angle{}, width{};
};
using Measured = std::optional<Values>;

// The readers store their HRESULT in a statement of its own before they come here. Argument
// evaluation order is unspecified, so a measuring call nested in the argument list could run after
// the values had been copied.
inline Measured If(HRESULT result, const Values& values)
{
    return SUCCEEDED(result) ? Measured{values} : std::nullopt;
}

// These read a TTRS through its geometry services, and an RGE through its own, once it has been searched.

template <class Geometry>
Measured ReadSphere(const Geometry& geometry)
{
    double radius = 0;
    const HRESULT result = geometry.GetSphereRadius(radius);
    return If(result, {.radius = radius});
}

template <class Geometry>
Measured ReadCylinder(const Geometry& geometry)
{
    double radius = 0;
    const HRESULT result = geometry.GetCylinderRadius(radius);
    return If(result, {.radius = radius});
}

// The centre is an output that the call requires and the sizes leave out.
template <class Geometry>
Measured ReadCircle(const Geometry& geometry)
{
    double radius = 0;
    KOVMathPoint centre;
    const HRESULT result = geometry.GetCircleRadiusAndOrigin(radius, centre);
    return If(result, {.radius = radius});
}

template <class Geometry>
Measured ReadCone(const Geometry& geometry)
{
    double angle = 0, halfAngle = 0;
    KOVMathPoint apex;
    const HRESULT result = geometry.GetConeAngleAndApex(angle, apex, halfAngle);
    // The size kept is the full opening, rebuilt from the half angle: a half angle of 0.25 gives
    // 0.5. The first output of the call is not used.
    return If(result, {.angle = 2 * halfAngle});
}

template <class Geometry>
Measured ReadTorus(const Geometry& geometry)
{
    double tubeRadius = 0, centreCircleRadius = 0, angle = 0;
    KOVMathAxis axis;
    const HRESULT result = geometry.GetTorusRadiiAndAxis(tubeRadius, centreCircleRadius, axis, angle);
    return If(result, {.radius = tubeRadius, .secondRadius = centreCircleRadius});
}

// The kind searched for and the function that reads it must belong together. As template arguments
// they leave a function that takes just the element, like the TTRS readers below.
template <KOVRGEGeometrySearchType kind, Measured (*read)(const KOVRGEGeometryServices&)>
Measured ReadSupport(const KOVBaseUnknown_var& support)
{
    KOVRGEGeometryServices geometry;
    geometry.SetSearchedType(kind);
    // The kind has to be set before the search, and the reader runs only on a search that
    // succeeded.
    return SUCCEEDED(geometry.SearchGeometry(FirstComponentOf<KOVIRGE>(support))) ? read(geometry)
                                                                                  : std::nullopt;
}

inline Measured ReadThread(const KOVBaseUnknown_var& thread)
{
    const KOVITTRSCanonicityRespec_var respec{thread};
    double diameter = 0;
    // An element without this interface takes the E_FAIL path and so yields nothing. A respecified
    // size of 10 becomes a radius of 5.
    const HRESULT result = respec ? respec->GetRespecifiedLength(KOVRespecSize, &diameter) : E_FAIL;
    return If(result, {.radius = diameter / 2});
}

inline Measured ReadTabSlot(const KOVBaseUnknown_var& tabSlot)
{
    double width = 0;
    const HRESULT result = KOVTTRSUtility::GetDimensionOfTabSlotTTRS(tabSlot, width);
    return If(result, {.width = width});
}

inline Measured ReadAngularTabSlot(const KOVBaseUnknown_var& tabSlot)
{
    double angle = 0;
    const HRESULT result = KOVTTRSUtility::GetDimensionOfAngularTabSlotTTRS(tabSlot, angle);
    return If(result, {.angle = angle});
}

inline Measured ReadCylindricalTabSlot(const KOVBaseUnknown_var& tabSlot)
{
    double radius = 0;
    std::array<KOVMathAxis, 2> axes;
    const HRESULT result = KOVTTRSUtility::GetRadiusOfCylindricalTabSlotTTRS(tabSlot, radius, &axes);
    // The width is the distance between the two axes. It is worked out even after a failed call,
    // and then dropped by If.
    return If(result, {.radius = radius, .width = DistanceBetween(axes)});
}

} // namespace KOVSizeReaders
