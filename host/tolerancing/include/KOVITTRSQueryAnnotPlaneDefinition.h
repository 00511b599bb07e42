// The planes in which the annotations of a TTRS can lie, given as rules for constructing them.
#pragma once

#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVITTRSQueryAnnotPlaneDefinition);
class KOVMathPlane;

// A plain integer, because lists of definitions are lists of integers.
using KOVTTRSAnnotPlaneDefinition = int;

namespace KOVAnnotPlane {
enum : KOVTTRSAnnotPlaneDefinition {
    kThroughCentre = 1,
    kAcrossPlanes = 2,
    kAcrossAxis = 3,
    kThroughAxis = 4,
    kAcrossPrism = 5,
    kAcrossPrisms = 6,
    kSweepStart = 7,
    kSweepEnd = 8,
    kThroughBothAxes = 9,
    kThroughCentreAndAxis = 10,
    kAcrossParallelAxes = 11,
    kAcrossOneAxis = 12,
    kThroughAxisAcrossPlane = 13,
    kAlongBothAxes = 14,
    kAcrossWall = 15
};
} // namespace KOVAnnotPlane

class KOVITTRSQueryAnnotPlaneDefinition : public virtual KOVBaseUnknown {
public:
    // Replaces the content of the list, which is complete or empty. S_FALSE when the feature types of the
    // TTRS call for no plane, E_FAIL when one of them has no rule.
    virtual HRESULT GetAnnotPlaneDefinitions(KOVRawCollint* definitions) = 0;

    // The first definition that the plane satisfies. Only S_OK writes it. When there is none, E_INVALIDARG
    // says that the last definition cannot be checked against a plane.
    virtual HRESULT GetAnnotPlaneDefinitionOfPlane(const KOVMathPlane* plane,
                                                   KOVTTRSAnnotPlaneDefinition& definition) = 0;
};
