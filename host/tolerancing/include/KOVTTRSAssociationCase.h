// How the two reference elements of a composition lie to each other.
//
// A case is 100 a + 10 b + k: a <= b are the digits of the two classes (1 spherical, 2 planar, 3 cylindrical,
// 5 revolute, 6 prismatic, 7 complex), and k is 0 in general position. Documents store these values.
#pragma once

#include <algorithm>
#include <array>

using KOVMmrTTRSAssociationCase = int;

namespace KOVAssociation {
// The zero lies outside the digit scheme. IsCase rejects it, so OfCode lets it through by a test
// of its own.
inline constexpr KOVMmrTTRSAssociationCase kNotComputed = 0;
// OfCode gives this for a number that is neither zero nor a listed case. The smallest composed
// code is 110, so 1 can never be mistaken for a pair of classes.
inline constexpr KOVMmrTTRSAssociationCase kUnknown = 1;

// The class digits are not the values of KOVMmrTTRSClass: a sphere is 1 here and 0 there, a
// cylinder 3 here and 1 there. Casting a digit to that enum would name the wrong class.
inline constexpr KOVMmrTTRSAssociationCase kDistinctSpheres = 110;
inline constexpr KOVMmrTTRSAssociationCase kConcentricSpheres = 111;
inline constexpr KOVMmrTTRSAssociationCase kSphereOffPlane = 120;
inline constexpr KOVMmrTTRSAssociationCase kSphereOnPlane = 121;
inline constexpr KOVMmrTTRSAssociationCase kSphereOffCylinderAxis = 130;
// Read by digits, 131 is a = 1 (sphere), b = 3 (cylinder), k = 1 (the point lies on the axis).
inline constexpr KOVMmrTTRSAssociationCase kSphereOnCylinderAxis = 131;
inline constexpr KOVMmrTTRSAssociationCase kSphereOffRevoluteAxis = 150;
inline constexpr KOVMmrTTRSAssociationCase kSphereOnRevoluteAxis = 151;
// This pair has no special position, so 161 is not a case and reads back as kUnknown.
inline constexpr KOVMmrTTRSAssociationCase kSphereAndPrism = 160;
inline constexpr KOVMmrTTRSAssociationCase kSphereAndComplex = 170;

inline constexpr KOVMmrTTRSAssociationCase kObliquePlanes = 220;
// Coincident planes are also parallel but keep their own code, so code that looks for parallel
// planes must accept both 221 and 222.
inline constexpr KOVMmrTTRSAssociationCase kCoincidentPlanes = 221;
inline constexpr KOVMmrTTRSAssociationCase kParallelPlanes = 222;
inline constexpr KOVMmrTTRSAssociationCase kPerpendicularPlanes = 223;
inline constexpr KOVMmrTTRSAssociationCase kPlaneObliqueToCylinder = 230;
inline constexpr KOVMmrTTRSAssociationCase kPlaneThroughCylinderAxis = 231;
inline constexpr KOVMmrTTRSAssociationCase kPlaneParallelToCylinder = 232;
inline constexpr KOVMmrTTRSAssociationCase kPlanePerpendicularToCylinder = 233;
inline constexpr KOVMmrTTRSAssociationCase kPlaneAndRevolute = 250;
// The last digit keeps its sense of perpendicular although 251 and 252 do not exist. The codes of
// a pair can therefore have gaps and must not be counted through.
inline constexpr KOVMmrTTRSAssociationCase kPlanePerpendicularToRevolute = 253;
inline constexpr KOVMmrTTRSAssociationCase kPlaneObliqueToPrism = 260;
inline constexpr KOVMmrTTRSAssociationCase kPlaneParallelToPrism = 262;
inline constexpr KOVMmrTTRSAssociationCase kPlanePerpendicularToPrism = 263;
inline constexpr KOVMmrTTRSAssociationCase kPlaneAndComplex = 270;

inline constexpr KOVMmrTTRSAssociationCase kSkewCylinders = 330;
inline constexpr KOVMmrTTRSAssociationCase kCoaxialCylinders = 331;
inline constexpr KOVMmrTTRSAssociationCase kParallelCylinders = 332;
// Between two cylinders the last digit goes beyond 3, because direction and meeting are told
// apart: 333 and 335 both have perpendicular axes, but only in 335 do they meet, and in 334 they
// meet at another angle. A test for k = 3 alone would miss 335.
inline constexpr KOVMmrTTRSAssociationCase kSkewPerpendicularCylinders = 333;
inline constexpr KOVMmrTTRSAssociationCase kSecantCylinders = 334;
inline constexpr KOVMmrTTRSAssociationCase kSecantPerpendicularCylinders = 335;
inline constexpr KOVMmrTTRSAssociationCase kCylinderAndRevolute = 350;
inline constexpr KOVMmrTTRSAssociationCase kCylinderCoaxialWithRevolute = 351;
inline constexpr KOVMmrTTRSAssociationCase kCylinderParallelToRevolute = 352;
inline constexpr KOVMmrTTRSAssociationCase kCylinderAndPrism = 360;
inline constexpr KOVMmrTTRSAssociationCase kCylinderParallelToPrism = 362;
inline constexpr KOVMmrTTRSAssociationCase kCylinderAndComplex = 370;

// With equal classes both digits repeat, 100 * 5 + 10 * 5 + 0 = 550.
inline constexpr KOVMmrTTRSAssociationCase kRevolutes = 550;
inline constexpr KOVMmrTTRSAssociationCase kCoaxialRevolutes = 551;
inline constexpr KOVMmrTTRSAssociationCase kParallelRevolutes = 552;
inline constexpr KOVMmrTTRSAssociationCase kRevoluteAndPrism = 560;
inline constexpr KOVMmrTTRSAssociationCase kRevoluteParallelToPrism = 562;
inline constexpr KOVMmrTTRSAssociationCase kRevoluteAndComplex = 570;

inline constexpr KOVMmrTTRSAssociationCase kPrisms = 660;
inline constexpr KOVMmrTTRSAssociationCase kParallelPrisms = 662;
inline constexpr KOVMmrTTRSAssociationCase kPrismAndComplex = 670;

// Pairs with a complex class exist only with k = 0, from 170 up to this one, the highest code.
inline constexpr KOVMmrTTRSAssociationCase kComplexes = 770;

// Whether a composition can give the code.
constexpr bool IsCase(int code)
{
    // The list repeats the constants above by hand, without kNotComputed and kUnknown. A new case
    // must be added here too, or OfCode turns its stored value into kUnknown.
    constexpr std::array cases{kDistinctSpheres,
                               kConcentricSpheres,
                               kSphereOffPlane,
                               kSphereOnPlane,
                               kSphereOffCylinderAxis,
                               kSphereOnCylinderAxis,
                               kSphereOffRevoluteAxis,
                               kSphereOnRevoluteAxis,
                               kSphereAndPrism,
                               kSphereAndComplex,
                               kObliquePlanes,
                               kCoincidentPlanes,
                               kParallelPlanes,
                               kPerpendicularPlanes,
                               kPlaneObliqueToCylinder,
                               kPlaneThroughCylinderAxis,
                               kPlaneParallelToCylinder,
                               kPlanePerpendicularToCylinder,
                               kPlaneAndRevolute,
                               kPlanePerpendicularToRevolute,
                               kPlaneObliqueToPrism,
                               kPlaneParallelToPrism,
                               kPlanePerpendicularToPrism,
                               kPlaneAndComplex,
                               kSkewCylinders,
                               kCoaxialCylinders,
                               kParallelCylinders,
                               kSkewPerpendicularCylinders,
                               kSecantCylinders,
                               kSecantPerpendicularCylinders,
                               kCylinderAndRevolute,
                               kCylinderCoaxialWithRevolute,
                               kCylinderParallelToRevolute,
                               kCylinderAndPrism,
                               kCylinderParallelToPrism,
                               kCylinderAndComplex,
                               kRevolutes,
                               kCoaxialRevolutes,
                               kParallelRevolutes,
                               kRevoluteAndPrism,
                               kRevoluteParallelToPrism,
                               kRevoluteAndComplex,
                               kPrisms,
                               kParallelPrisms,
                               kPrismAndComplex,
                               kComplexes};
    // The match is exact, since a range test would let gaps through: 252 lies between 250 and 253
    // but is no case.
    return std::find(cases.begin(), cases.end(), code) != cases.end();
}

// The case that a stored value stands for.
constexpr KOVMmrTTRSAssociationCase OfCode(int stored)
{
    // So 0 stays 0, 331 stays 331, and 252 or -5 becomes 1. The original number is lost to the
    // caller, and kUnknown itself, absent from the list, still comes back as 1.
    return stored == kNotComputed || IsCase(stored) ? stored : kUnknown;
}
} // namespace KOVAssociation
