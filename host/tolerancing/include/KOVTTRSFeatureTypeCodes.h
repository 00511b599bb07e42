// What a TTRS can be toleranced as. The message catalogs name code N in their field N.
//
// A collection is several features, each toleranced on its own. Its companion, the common zone,
// tolerances them together and exists in the ISO and ASME wordings only.
#pragma once

// A plain integer, because lists of codes are lists of integers.
using KOVTTRSFeatureType = int;

namespace KOVFeatureType {
enum : KOVTTRSFeatureType {
    kNone = 0,

    // The coarser types of the standards before ISO 1101:2012.
    kOlderSingleSurface = 1,
    kOlderSurfaces = 2,
    kOlderTabSlot = 3,
    kOlderPattern = 4,
    kOlderTabSlotPattern = 5,
    kOlderAngularTabSlotPattern = 6,
    kOlderCylindricalTabSlot = 7,
    kOlderElongatedPinHole = 8,
    kOlderRectangularPinHole = 9,
    kOlderRoundedRectangularPinHole = 10,
    kOlderNonCylindricalPinHole = 11,
    kOlderRelatedPair = 12,
    kUnspecified = 13,
    kOlderUserFeature = 14,
    kOlderUserFeatures = 15,
    kOlderHighLevelFeature = 16,
    kOlderElongatedPinHolePattern = 17,
    kOlderRectangularPinHolePattern = 18,
    kOlderRoundedRectangularPinHolePattern = 19,

    // Single features of a canonical shape.
    kSphere = 20,
    kPoint = 21,
    kPlane = 22,
    kThread = 23,
    kCylinder = 24,
    kLine = 25,
    kCircle = 26,
    kCone = 27,
    kTorus = 28,

    // Single surfaces known by their class alone.
    kSphericalSurface = 29,
    kPlanarSurface = 30,
    kCylindricalSurface = 31,
    kRevoluteSurface = 32,
    kPrismaticSurface = 33,
    kComplexSurface = 34,

    // Single features of several faces.
    kTabSlot = 35,
    kAngularTabSlot = 36,
    kCylindricalTabSlot = 37,
    kElongatedPinHole = 38,
    kRoundedRectangularPinHole = 39,
    kRectangularPinHole = 40,
    kNonCylindricalPinHole = 41,
    kRelatedPair = 42,
    kHighLevelFeature = 43,
    kUserFeature = 44,

    // Collections.
    kSurfaces = 45,
    kSpheres = 46,
    kPoints = 47,
    kPlanes = 48,
    kThreads = 49,
    kCylinders = 50,
    kLines = 51,
    kCircles = 52,
    kCones = 53,
    kTori = 54,
    kTabSlots = 55,
    kAngularTabSlots = 56,
    kCylindricalTabSlots = 57,
    kElongatedPinHoles = 58,
    kRoundedRectangularPinHoles = 59,
    kRectangularPinHoles = 60,
    kNonCylindricalPinHoles = 61,
    kHighLevelFeatures = 62,

    // Their common zones, in the same order.
    kSurfacesZone = 63,
    kSpheresZone = 64,
    kPointsZone = 65,
    kPlanesZone = 66,
    kThreadsZone = 67,
    kCylindersZone = 68,
    kLinesZone = 69,
    kCirclesZone = 70,
    kConesZone = 71,
    kToriZone = 72,
    kTabSlotsZone = 73,
    kAngularTabSlotsZone = 74,
    kCylindricalTabSlotsZone = 75,
    kElongatedPinHolesZone = 76,
    kRoundedRectangularPinHolesZone = 77,
    kRectangularPinHolesZone = 78,
    kNonCylindricalPinHolesZone = 79,
    kHighLevelFeaturesZone = 80,
    kUserFeaturesZone = 81,

    kReserved = 82,
    kUnspecifiedZone = 83,
    kCircularSweep = 84,
    kRevolution = 85, // a feature of size made of several kinds of surface of revolution
    kWallThickness = 86,
    kThreadLengths = 87, // pairs of upper and lower thread planes
    kThreadLengthsZone = 88,

    kLast = kThreadLengthsZone
};

constexpr KOVTTRSFeatureType ZoneOf(KOVTTRSFeatureType collection)
{
    return collection == kThreadLengths ? kThreadLengthsZone : collection - kSurfaces + kSurfacesZone;
}
} // namespace KOVFeatureType
