// The codes that RGEs and TTRSs store in documents. Their values never change.
#pragma once

// The motions that leave a surface unchanged decide its class, and so its reference elements.
enum KOVMmrTTRSClass : int {
    KOVMmrSphericalTTRSClass = 0,   // a point
    KOVMmrCylindricalTTRSClass = 1, // a line
    KOVMmrPlanarTTRSClass = 2,      // a plane
    KOVMmrPrismaticTTRSClass = 3,   // a line in a plane
    KOVMmrRevoluteTTRSClass = 4,    // a point on a line
    KOVMmrComplexTTRSClass = 5,     // a point on a line in a plane
    KOVMmrNoTTRSClass = 6
};

constexpr KOVMmrTTRSClass KOVTTRSClassOfCode(int stored)
{
    const bool known = stored >= KOVMmrSphericalTTRSClass && stored <= KOVMmrComplexTTRSClass;
    return known ? static_cast<KOVMmrTTRSClass>(stored) : KOVMmrNoTTRSClass;
}

enum KOVMmrTTRSNature : int {
    KOVMmrSupportTTRS = 0, // its components are RGEs
    KOVMmrNodeTTRS = 1     // its components are TTRSs
};

// What a TTRS is to the one that it represents, or that represents it.
namespace KOVSecondaryNature {
inline constexpr int kUnset = -1;
inline constexpr int kFree = 0;    // it stands for the other, with a geometry that is its own affair
inline constexpr int kMatched = 1; // it and its representation must keep one class
} // namespace KOVSecondaryNature

// The route by which an RGE reaches the geometry it designates.
enum KOVMmrRGEType : int {
    KOVMmrRGEUnlinkedBRep = 0, // a B-rep element whose associative link failed
    KOVMmrRGEReferenced = 1,
    KOVMmrRGEOwned = 2, // built from a maths RGE
    KOVMmrRGELinkedBRep = 5,
    KOVMmrRGEOccurrence = 6,
    KOVMmrRGEBRepConnector = 7,      // a connector resolved through its B-rep access
    KOVMmrRGEDescriptorConnector = 8 // a connector resolved through its descriptor
};

constexpr bool IsBRepRoute(int route)
{
    return route == KOVMmrRGEUnlinkedBRep || route == KOVMmrRGELinkedBRep;
}

constexpr bool IsConnectorRoute(int route)
{
    return route == KOVMmrRGEBRepConnector || route == KOVMmrRGEDescriptorConnector;
}

enum KOVMmrTTRSSurfaceCanonicity : int {
    KOVCanonicityUnknown = 0, // there was nothing to analyse
    KOVCanonicityNone = 1,
    KOVCanonicitySphere = 2,
    KOVCanonicityCircle = 3, // revolutions of circles, tori and cones
    KOVCanonicityTorus = 4,
    KOVCanonicityCone = 5,
    KOVCanonicityMixedRevolution = 6,
    KOVCanonicityPlane = 7,
    KOVCanonicityCylinder = 8,
    KOVCanonicityNonCylindricalPinHole = 9,
    KOVCanonicityTabSlot = 10,
    KOVCanonicityAngularTabSlot = 11,
    KOVCanonicityThread = 12,
    KOVCanonicityRespecified = 13, // given by the build, never by the analysis
    KOVCanonicityCylindricalTabSlot = 14,
    KOVCanonicityElongatedPinHole = 15,
    KOVCanonicityRectangularPinHole = 16,
    KOVCanonicityRoundedRectangularPinHole = 17,
    KOVCanonicityConstantFillet = 18,
    KOVCanonicitySmallSphere = 19,
    KOVCanonicitySmallCylinder = 20,
    KOVCanonicityCircularSweep = 21
};

constexpr bool IsWithoutCanonicity(KOVMmrTTRSSurfaceCanonicity canonicity)
{
    return canonicity == KOVCanonicityUnknown || canonicity == KOVCanonicityNone ||
           canonicity == KOVCanonicityRespecified;
}

// What the last build of a TTRS found: a set of the bits below.
using KOVMmrTTRSValidity = int;
namespace KOVValidity {
inline constexpr KOVMmrTTRSValidity kValid = 0;
inline constexpr KOVMmrTTRSValidity kNotBuilt = 0x2;
inline constexpr KOVMmrTTRSValidity kDestroyedComponent = 0x8;
inline constexpr KOVMmrTTRSValidity kModifiedClass = 0x10;
inline constexpr KOVMmrTTRSValidity kModifiedAssociationCase = 0x20;
inline constexpr KOVMmrTTRSValidity kModifiedAdmissibleType = 0x40;
inline constexpr KOVMmrTTRSValidity kModifiedCanonicity = 0x80;
inline constexpr KOVMmrTTRSValidity kModifiedFeatureOfSize = 0x100;
inline constexpr KOVMmrTTRSValidity kInvalidComponent = 0x200;
inline constexpr KOVMmrTTRSValidity kUnresolved = 0x400;
inline constexpr KOVMmrTTRSValidity kVisualisationMode = 0x800;
inline constexpr KOVMmrTTRSValidity kInvalidRepresentedTTRS = 0x1000;
} // namespace KOVValidity

// What a TTRS can be taken for: a set of the bits below. Most say what its components share.
using KOVTTRSAdmissibleTypeMask = int;
namespace KOVAdmissible {
inline constexpr KOVTTRSAdmissibleTypeMask kNone = 0x2;
inline constexpr KOVTTRSAdmissibleTypeMask kSupportComponents = 0x4;
inline constexpr KOVTTRSAdmissibleTypeMask kSpheres = 0x8;
inline constexpr KOVTTRSAdmissibleTypeMask kPlanes = 0x10;
inline constexpr KOVTTRSAdmissibleTypeMask kTabSlots = 0x40;
inline constexpr KOVTTRSAdmissibleTypeMask kCylinders = 0x80;
inline constexpr KOVTTRSAdmissibleTypeMask kNonCylindricalPinHoles = 0x100;
inline constexpr KOVTTRSAdmissibleTypeMask kThreads = 0x200;
inline constexpr KOVTTRSAdmissibleTypeMask kMixedCylinders = 0x400;
inline constexpr KOVTTRSAdmissibleTypeMask kAngularTabSlots = 0x800;
inline constexpr KOVTTRSAdmissibleTypeMask kCircles = 0x1000;
inline constexpr KOVTTRSAdmissibleTypeMask kTwoComponents = 0x2000;
inline constexpr KOVTTRSAdmissibleTypeMask kSupport = 0x4000;
inline constexpr KOVTTRSAdmissibleTypeMask kCylindricalTabSlots = 0x10000;
inline constexpr KOVTTRSAdmissibleTypeMask kShapedPinHoles = 0x20000; // elongated or rectangular
inline constexpr KOVTTRSAdmissibleTypeMask kCones = 0x40000;
inline constexpr KOVTTRSAdmissibleTypeMask kTori = 0x80000;

// The patterns whose members each have a size.
inline constexpr KOVTTRSAdmissibleTypeMask kSizedPatterns =
    kSpheres | kTabSlots | kCylinders | kThreads | kMixedCylinders | kAngularTabSlots | kCircles |
    kCylindricalTabSlots | kShapedPinHoles | kCones | kTori;
} // namespace KOVAdmissible

// What the analysis of a TTRS's own geometry says of it.
using KOVTTRSFeatureOfSizeKind = int;
namespace KOVFoS {
inline constexpr KOVTTRSFeatureOfSizeKind kNotComputed = 0;
inline constexpr KOVTTRSFeatureOfSizeKind kYes = 1;
inline constexpr KOVTTRSFeatureOfSizeKind kNo = 2;
} // namespace KOVFoS

// The gender of a feature of size, of which only the sign tells a hole or slot from a pin or tab.
using KOVTTRSGenderRedefinedType = int;
namespace KOVGender {
inline constexpr KOVTTRSGenderRedefinedType kExternal = -1;
inline constexpr KOVTTRSGenderRedefinedType kNone = 0;
inline constexpr KOVTTRSGenderRedefinedType kInternal = 1;
inline constexpr KOVTTRSGenderRedefinedType kDeclaredExternal = -2;
inline constexpr KOVTTRSGenderRedefinedType kDeclaredInternal = 2;
} // namespace KOVGender

// The cells of an attribute that remembers its value before the last change.
inline constexpr int kCurrentValue = 1;
inline constexpr int kPreviousValue = 2;

// The cell of "Nature" after the nature itself: the secondary nature plus one, so that a cell never
// written reads as none.
inline constexpr int kSecondaryNatureCell = 2;

// Whose words name the feature types.
enum KOVTTRSFeatureTypeWording : int {
    KOVWordingNone = -1,
    KOVWordingISO = 0,
    KOVWordingASME = 1,
    KOVWordingHost = 2
};
