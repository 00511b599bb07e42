// The area and centroid of a face on a free-form surface, integrated over its domain of parameters.
#pragma once

#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>

struct KOVFaceMass {
    double area = 0;
    gp_Pnt centroid;
};

// By Gauss rules in every span between the knots of the surface and of the edges' parameter curves, with
// enough points that a rational spline, such as an exact circle or cylinder, is measured to within a
// millionth of its area. The kernel's own rule takes too few points there and strays by parts in a thousand.
KOVFaceMass MassOfFace(const TopoDS_Face& face);

// Whether the face is one to measure so: bounded by edges, on a surface other than a plane, cylinder, cone,
// sphere or torus, which the kernel measures in closed form. A face with no edges has the bounds of its
// surface, which the kernel takes.
bool IsMeasuredBySpans(const TopoDS_Face& face);
