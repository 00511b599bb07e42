// Copies of shapes as other systems write them: every surface and curve as a non-rational cubic spline with
// dense knots. The kernel strays far less than it is asked to, so it is asked loosely first and then more
// closely, and the loosest copy whose surfaces and curves are measured within the bound is kept.
#pragma once

#include <TopoDS_Shape.hxx>

// Throws when the kernel cannot keep within the bound.
TopoDS_Shape ApproximatedByCubics(const TopoDS_Shape& shape, double within);
