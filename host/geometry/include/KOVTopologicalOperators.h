// Operators that make bodies without a history, and tests of how cells join. A body is made in the container
// given. See KOVModeling.h for the operations that features build with.
#pragma once

#include "KOVBody.h"

// A body of the given cells themselves, each once, grouped into connected domains in the order of their
// first cells. A cell that bounds another of the list makes no domain of its own.
KOVBody_var KOVJEBCreateTopCreateDomains(const KOVGeoFactory_var& container,
                                         const std::vector<KOVCell_var>& cells);

// The border edges of a sheet themselves, as wires.
KOVBody_var KOVJEBCreateTopBoundary(const KOVGeoFactory_var& container, const KOVBody_var& sheet);

// One body of several, whose cells are cut and shared where they meet.
KOVBody_var KOVJEBCreateCompatibleForRMQ(const KOVGeoFactory_var& container,
                                         const std::vector<KOVBody_var>& bodies);

// The rectangle of a plane that covers a box seen along its normal; null for an empty box.
KOVBody_var KOVJEBCreateTopSkin(const KOVGeoFactory_var& container, const KOVPlane_var& plane,
                                const KOVMathBox& box);

// The wires and points where two bodies cross; null when they do not.
KOVBody_var KOVJEBCreateTopIntersect(const KOVGeoFactory_var& container, const KOVBody_var& first,
                                     const KOVBody_var& second);

KOVBody_var KOVJEBCreateTopPrism(const KOVGeoFactory_var& container, const KOVBody_var& profile,
                                 const KOVMathDirection& direction, double start, double end);

// The point at a signed length along a wire from one of its vertices; null when the vertex is not on the wire
// or the length leaves it.
KOVBody_var KOVJEBCreateBodyFromLengthOnWire(const KOVGeoFactory_var& container, const KOVBody_var& wire,
                                             const KOVCell_var& vertex, double length);

// A straight wire from a point body, tangent to a wire there and running its way; null when the point is not
// on the wire.
KOVBody_var KOVJEBCreateTangentLine(const KOVGeoFactory_var& container, const KOVBody_var& point,
                                    const KOVBody_var& wire, double length);

// A mesh of the faces of a body: the triangles of their tessellation within the sag and the angle, as planar
// faces sewn where they meet, with a solid wherever they close. Its cells are polyhedral, and stay so through
// modelling.
KOVBody_var KOVJEBCreateTopPolyhedron(const KOVGeoFactory_var& container, const KOVBody_var& body, double sag,
                                      double angle);

class KOVJEBTopTools {
public:
    // Whether the cell is of a mesh: a facet, an edge or a vertex that only facets hold, or a solid of
    // facets. False for null.
    static bool IsARMQPolyhedralTopology(const KOVCell_var& cell);
};

enum KOVContinuity { KOVNotJoined = 0, KOVSharpJoint = 1, KOVTangentJoint = 2 };

class KOVJEBTopologicalBasic {
public:
    static constexpr double kHalfADegree = KOVToRadians(0.5);

    // Of two edges at a vertex, or of two faces along an edge. A cusp is sharp.
    static KOVContinuity CheckTangencyContinuity(const KOVCell_var& first, const KOVCell_var& second,
                                                 const KOVCell_var& border, double angle = kHalfADegree);
};
