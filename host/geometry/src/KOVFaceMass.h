// The area and centroid of a face, integrated over its domain of parameters, and the length and centroid of
// an edge of many spans.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>

#include <optional>

struct KOVFaceMass {
    double area = 0;
    gp_Pnt centroid;
};

struct KOVEdgeMass {
    double length = 0;
    gp_Pnt centroid;
};

// On a plane, cylinder, cone, sphere or torus, in closed form along one parameter and by a Gauss rule along
// the edges. On any other surface, by Gauss rules in every span between the knots of the surface and of the
// edges' parameter curves, with enough points that a rational spline, such as an exact circle or cylinder,
// is measured to within a millionth of its area. The kernel's own rule takes too few points there and
// strays by parts in a thousand, and takes many times as long on the forms.
KOVFaceMass MassOfFace(const TopoDS_Face& face);

// Whether the face is one to measure so: bounded by edges, each with its curve on the face. A face with no
// edges has the bounds of its surface, and one with an edge that has no curve on it no bounds in its
// parameters: the kernel measures both as it can.
bool IsMeasuredByBoundary(const TopoDS_Face& face);

// The length and centroid of an edge whose curve is a spline of many spans, by a Gauss rule in each span,
// of fewer points the more spans there are, as along the edges of a face. The kernel takes more points in
// each span the more knots the curve has, up to its largest rule: on a dense-knot approximation, many times
// as many for no better a measure. Nothing for any other edge, which the kernel measures as it always did.
std::optional<KOVEdgeMass> MassOfDenseEdge(const TopoDS_Edge& edge);
