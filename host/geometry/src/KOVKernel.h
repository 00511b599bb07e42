// The border with the kernel: its values to and from ours, and its exceptions as the platform's errors.
#pragma once

#include "KOVError.h"
#include "KOVMathBox.h"
#include "KOVMathTransformation.h"

#include <Bnd_Box.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax3.hxx>

#include <limits>
#include <unordered_map>
#include <vector>

inline gp_Pnt ToKernel(const KOVMathPoint& point)
{
    return {point.x, point.y, point.z};
}

inline gp_Vec ToKernel(const KOVMathVector& vector)
{
    return {vector.x, vector.y, vector.z};
}

inline KOVMathPoint FromKernel(const gp_Pnt& point)
{
    return {point.X(), point.Y(), point.Z()};
}

inline KOVMathVector FromKernel(const gp_Vec& vector)
{
    return {vector.X(), vector.Y(), vector.Z()};
}

gp_Ax2 ToKernel(const KOVMathPlane& plane);
KOVMathPlane FromKernel(const gp_Ax2& frame);
KOVMathAxis FromKernel(const gp_Ax3& frame);
KOVMathBox FromKernel(const Bnd_Box& box);

// The transformation must be a similarity.
gp_Trsf ToKernel(const KOVMathTransformation& transformation);

// Keyed by the shape and its place, whatever its orientation.
struct KOVSameShape {
    std::size_t operator()(const TopoDS_Shape& shape) const
    {
        return static_cast<std::size_t>(shape.HashCode(std::numeric_limits<int>::max()));
    }
    bool operator()(const TopoDS_Shape& a, const TopoDS_Shape& b) const { return a.IsSame(b); }
};

template <class Value>
using KOVShapeMap = std::unordered_map<TopoDS_Shape, Value, KOVSameShape, KOVSameShape>;
using KOVShapes = std::vector<TopoDS_Shape>;

// Each once, in the kernel's order, oriented as first met. A shape of that type is its own sub-shape.
KOVShapes SubShapes(const TopoDS_Shape& shape, TopAbs_ShapeEnum type);

// The edges of a face as its wires use them, in order: a seam comes twice, once for each side.
std::vector<TopoDS_Edge> EdgeUses(const TopoDS_Face& face);

TopoDS_Compound CompoundOf(const KOVShapes& shapes);

// The poles of a spline curve that bear on it from one parameter to another within its knots, counted from 1
// as the kernel counts them; none when the last is before the first.
struct KOVPoleRange {
    int first = 1;
    int last = 0;
};
KOVPoleRange PolesOver(const Geom2d_BSplineCurve& spline, double first, double last);

// Runs a block that calls the kernel. `operation` names it in the error: "The fillet".
template <class Block>
auto CallKernel(const char* operation, Block&& block)
{
    try {
        return block();
    } catch (const Standard_Failure& failure) {
        KOVThrow(std::string{operation} + " failed: " + failure.DynamicType()->Name() + " " +
                 failure.GetMessageString());
    }
}

inline void Require(bool condition, const char* complaint)
{
    if (!condition)
        KOVThrow(complaint);
}

// The modeler's own class behind one of its interfaces.
template <class Kernel, class Interface>
const Kernel& Unwrap(const KOVHandle<Interface>& handle)
{
    const KOVHandle<Kernel> kernel{handle};
    Require(kernel != nullptr, "The geometry is missing, or is not of the kind that the operation needs.");
    return *kernel;
}
