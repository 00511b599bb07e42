// Matchers for maths values, and the displacement under which geometric tests are repeated.
#pragma once

#include "KOVMathTransformation.h"

#include <gmock/gmock.h>

inline constexpr double kTestPrecision = 1e-6;

// A turn about a skew axis and a shift, so that no coordinate stays round.
inline KOVMathTransformation MovedAndTurned()
{
    return KOVMathTransformation::Translation({310, -170, 45}) *
           KOVMathTransformation::Rotation({KOVMathO, KOVMathVector{1, 2, 3}}, 0.7);
}

// For a point or a vector.
MATCHER_P(IsNear, expected, "is near " + testing::PrintToString(expected))
{
    return (arg - expected).Norm() < kTestPrecision;
}

// For a line, whatever its origin and sense.
MATCHER_P(IsSameLineAs, expected, "is the " + testing::PrintToString(expected))
{
    return arg.GetDirection().IsParallel(expected.GetDirection()) &&
           arg.DistanceTo(expected.GetOrigin()) < kTestPrecision;
}

// For a plane, whatever its origin and sense.
MATCHER_P(IsSamePlaneAs, expected, "is the " + testing::PrintToString(expected))
{
    return arg.GetNormal().IsParallel(expected.GetNormal()) &&
           arg.UnsignedDistanceTo(expected.GetOrigin()) < kTestPrecision;
}
