// Coverage and opposition, measured on faces that have been cut into triangles or reduced to their outlines.
#pragma once

#include "KOVCoverage.h"
#include "KOVMathPlane.h"

#include <array>

// Counter-clockwise seen from outside the material.
using KOVFacet = std::array<KOVMathPoint, 3>;
using KOVFacets = std::vector<KOVFacet>;

using KOVSegment = std::array<KOVMathPoint, 2>;
using KOVSegments = std::vector<KOVSegment>;

// All the edges of one face, in no order.
struct KOVOutline {
    KOVSegments sides;
    KOVMathPoint middle; // of its surface, between the limits of the face
};
using KOVOutlines = std::vector<KOVOutline>;

namespace KOVFaceMeasures {

KOVSegments Joined(const KOVOutlines& outlines);

KOVSegments Section(const KOVFacets& facets, const KOVMathPlane& plane);

// The angles under which the segments are seen from the origin of a plane, counted from its first direction.
KOVCoverage AnglesAround(const KOVSegments& segments, const KOVMathPlane& plane);

struct Arcs {
    KOVCoverage angles;
    double radius = 0;
};

// Where a plane, square to their axis and with its origin on it, cuts the faces of a cylinder or a cone.
// Outlines are enough for that, and cost far less than facets.
Arcs ArcsAcross(const KOVOutlines& outlines, const KOVMathPlane& plane);

// The positions that the segments cover along a direction.
KOVCoverage ExtentAlong(const KOVSegments& segments, const KOVMathDirection& direction);

// The share of the area of `from` whose normal meets, within reach, a facet of `to` that faces the other way.
double OpposedShare(const KOVFacets& from, const KOVFacets& to, double reach = KOVdoubleMax);

// The area that two sets of flat faces, one outline each, have in common when seen along a direction.
double CommonArea(const KOVOutlines& first, const KOVOutlines& second, const KOVMathDirection& direction);

} // namespace KOVFaceMeasures
