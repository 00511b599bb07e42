// The kinds of geometry that an RGE can designate. The same bits say what is searched and what was found.
#pragma once

#include <cstdint>

using KOVRGEGeometrySearchType = std::uint32_t;

namespace KOVRGEGeometry {
inline constexpr KOVRGEGeometrySearchType kCylinder = 0x1;
inline constexpr KOVRGEGeometrySearchType kCone = 0x2;
inline constexpr KOVRGEGeometrySearchType kTorus = 0x4;
inline constexpr KOVRGEGeometrySearchType kSphere = 0x8;
inline constexpr KOVRGEGeometrySearchType kPlane = 0x10;
inline constexpr KOVRGEGeometrySearchType kLine = 0x40;
inline constexpr KOVRGEGeometrySearchType kCircle = 0x80;
inline constexpr KOVRGEGeometrySearchType kEllipse = 0x100;
inline constexpr KOVRGEGeometrySearchType kPoint = 0x800;
inline constexpr KOVRGEGeometrySearchType kOtherProjected =
    0x1000; // projected data, neither plane nor cylinder
inline constexpr KOVRGEGeometrySearchType kConstantFillet = 0x2000;
inline constexpr KOVRGEGeometrySearchType kRevolution = 0x4000;
inline constexpr KOVRGEGeometrySearchType kCircularSweep = 0x8000; // cylinders and tori are that too
inline constexpr KOVRGEGeometrySearchType kClosed = 0x10000;    // of an edge chain, or of a prismatic profile
inline constexpr KOVRGEGeometrySearchType kPrismatic = 0x20000; // a tabulated cylinder

// The default. It lacks the last two bits, and yet a search for exactly this finds prismatic surfaces.
inline constexpr KOVRGEGeometrySearchType kAll = 0xFFFF;
} // namespace KOVRGEGeometry
