// The modelling operations. Each leaves its inputs as they are, makes a new body with new cells in the
// container of its first input, and raises the platform's error when it cannot. An edge or face given as
// one half stands for the whole.
//
//     auto circle = factory->CreateCircle(plane, 5);
//     auto wire = KOVMakeWire({circle});
//     auto disc = wire.Then(KOVFill(wire.body, plane));
//     auto pin = disc.Then(KOVExtrude(disc.body, plane.GetNormal(), 0, 20));
//     auto wall = pin.history.GetResults(circle, KOVDescent::Generated); // two halves
#pragma once

#include "KOVHistory.h"
#include "KOVMathTransformation.h"

// A body of one vertex, of one edge, or of one face over a surface's limits (halves when closed).
KOVBody_var KOVMakeBody(const KOVGeometry_var& pointCurveOrSurface);

// Chains the curves in the order given, each in either sense. A curve that does not touch the chain, or that
// follows a closed one, starts another wire. The edges are Kept from the curves.
KOVModelingResult KOVMakeWire(const std::vector<KOVCurve_var>& curves);

// The faces that closed wires bound in a plane, with its normal. A wire inside another is a hole in it.
// Edges and vertices are Kept; a face is Generated from the edges of its outer wire.
KOVModelingResult KOVFill(const KOVBody_var& wires, const KOVMathPlane& plane);

// Sweeps: faces give solids, wires sheets and vertices wires. Each edge has Generated a face, each vertex an
// edge, and each cell has a Start and an End copy (none for a full turn; of a path, only the caps). The
// normal of a sheet is the wire's tangent x the way it moves.
KOVModelingResult KOVExtrude(const KOVBody_var& profile, const KOVMathDirection& direction, double start,
                             double end);
KOVModelingResult KOVRevolve(const KOVBody_var& profile, const KOVMathLine& axis, double angle);

// The profile stands at the start of the path, one smooth wire. A side face is Generated from both an edge
// of the profile and an edge of the path, in that order. Circles along lines and arcs give cylinders and
// tori.
KOVModelingResult KOVSweep(const KOVBody_var& profile, const KOVBody_var& path);

// Booleans. Many tools in one call cost far less than one call each. Faces are never merged, so coplanar
// neighbours keep their own origins. A new edge is Generated from the faces that meet in it.
KOVModelingResult KOVUnite(const KOVBody_var& body, const std::vector<KOVBody_var>& tools);
KOVModelingResult KOVSubtract(const KOVBody_var& body, const std::vector<KOVBody_var>& tools);
KOVModelingResult KOVCommon(const KOVBody_var& body, const std::vector<KOVBody_var>& tools);

// The body with its cells cut where the tools cross them; no piece is dropped. Choose with KOVExtract.
KOVModelingResult KOVSplit(const KOVBody_var& body, const std::vector<KOVBody_var>& tools);

// The wires and points where two bodies cross; an empty body when they do not.
KOVModelingResult KOVIntersect(const KOVBody_var& first, const KOVBody_var& second);

// A wire thrown on a sheet or solid, both ways along a direction. Its edges are Generated from the wire's.
KOVModelingResult KOVProject(const KOVBody_var& wire, const KOVBody_var& support,
                             const KOVMathDirection& direction);

// Some cells of a body as a body of their own. Faces keep their normals.
KOVModelingResult KOVExtract(const KOVBody_var& body, const std::vector<KOVCell_var>& cells);

// One body of several, joined where they touch. The faces of a joined sheet get agreeing normals.
KOVModelingResult KOVAssemble(const std::vector<KOVBody_var>& bodies);

// Rounds edges of a solid or sheet, and those that continue them smoothly. The new faces are Generated from
// the edges, and at corners from the vertices.
KOVModelingResult KOVFillet(const KOVBody_var& body, const std::vector<KOVCell_var>& edges, double radius);

struct KOVChamferEdge {
    KOVCell_var edge;
    KOVCell_var face; // along the edge: the first length is measured on it. Null for the first such face
};

// The angle lies between the chamfer and the face. History as for a fillet.
KOVModelingResult KOVChamfer(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                             double firstLength, double secondLength);
KOVModelingResult KOVChamferAtAngle(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                                    double length, double angle);

// A sheet moved along the normals of its faces. Its cells are Kept.
KOVModelingResult KOVOffset(const KOVBody_var& sheet, double distance);

// The solid between two offsets of a sheet: Start and End copies of the faces, and a wall Generated from
// each border edge.
KOVModelingResult KOVThicken(const KOVBody_var& sheet, double start, double end);

// A copy, in another container when one is given. Any regular transformation will do, but only a similarity
// keeps the kinds of the surfaces. Every cell is Kept.
KOVModelingResult KOVTransform(const KOVBody_var& body, const KOVMathTransformation& transformation,
                               const KOVGeoFactory_var& container = nullptr);

// A sheet with the normals of its faces turned over. Every cell is Kept.
KOVModelingResult KOVReverse(const KOVBody_var& sheet);

// The same sheet, as faces copied from a solid that keep the side they had on it (KOVBody::KeepsSolidSide).
// Every cell is Kept.
KOVModelingResult KOVKeepSolidSide(const KOVBody_var& sheet);

// The same shape with every surface and curve as an exact spline, as some exchange files hold it.
KOVModelingResult KOVConvertToNurbs(const KOVBody_var& body);
