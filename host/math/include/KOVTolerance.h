// Numeric constants and the tolerances of the modeler. Lengths are millimetres, angles radians.
#pragma once

#include <limits>
#include <numbers>

inline constexpr double KOVPI = std::numbers::pi;
inline constexpr double KOVDegreesInATurn = 360;

// Stands for a number that is not known yet.
inline constexpr double KOVdoubleMax = std::numeric_limits<double>::max();

constexpr double KOVToDegrees(double radians)
{
    return radians * 180.0 / KOVPI;
}

constexpr double KOVToRadians(double degrees)
{
    return degrees * KOVPI / 180.0;
}

struct KOVTolerance {
    double resolution = 1e-3;      // points closer than this are one point
    double angleResolution = 1e-6; // directions closer than this are one direction
    double epsilon = 1e-9;         // a norm or a sine below this is rounding noise
    double infinite = 1e6;         // no coordinate of a model comes near this
};

constexpr KOVTolerance KOVGetDefaultTolerance()
{
    return {};
}
