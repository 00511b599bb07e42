/*
 * Converts placements, boxes and transformations between the host's math types and the kernel's,
 * and collects subshapes and spline poles for other code.
 */
#include "KOVKernel.h"

#include <BRep_Builder.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <algorithm>
#include <span>

gp_Ax2 ToKernel(const KOVMathPlane& plane)
{
    // The kernel derives the second direction from the normal and the first, so the frame is
    // always right-handed.
    return {ToKernel(plane.GetOrigin()), ToKernel(plane.GetNormal()), ToKernel(plane.GetFirstDirection())};
}

KOVMathPlane FromKernel(const gp_Ax2& frame)
{
    return {FromKernel(frame.Location()), FromKernel(frame.XDirection()), FromKernel(frame.YDirection())};
}

KOVMathAxis FromKernel(const gp_Ax3& frame)
{
    // A gp_Ax3 may be left-handed, so its main direction is passed on instead of being derived
    // from the other two.
    return {FromKernel(frame.Location()), FromKernel(frame.XDirection()), FromKernel(frame.YDirection()),
            FromKernel(frame.Direction())};
}

KOVMathBox FromKernel(const Bnd_Box& box)
{
    // Asking a void box for its corners raises an exception, hence the test.
    return box.IsVoid() ? KOVMathBox{} : KOVMathBox{FromKernel(box.CornerMin()), FromKernel(box.CornerMax())};
}

gp_Trsf ToKernel(const KOVMathTransformation& transformation)
{
    const auto& [i, j, k] = transformation.GetMatrix().columns;
    const KOVMathVector& t = transformation.GetVector();
    gp_Trsf result;
    // SetValues reads the matrix row by row, each row ending in its translation, while the host
    // stores columns.
    result.SetValues(i.x, j.x, k.x, t.x, i.y, j.y, k.y, t.y, i.z, j.z, k.z, t.z);

    // The kernel takes a scale that misses 1 by rounding for a real one.
    if (std::abs(result.ScaleFactor() - 1) < KOVGetDefaultTolerance().epsilon)
        result.SetScaleFactor(1);
    result.SetTranslationPart(ToKernel(t));
    return result;
}

KOVShapes SubShapes(const TopoDS_Shape& shape, TopAbs_ShapeEnum type)
{
    // The map holds a shape once however often it is used, and ignores orientation. A null shape
    // gives an empty list.
    TopTools_IndexedMapOfShape found;
    if (!shape.IsNull())
        TopExp::MapShapes(shape, type, found);
    return {found.cbegin(), found.cend()};
}

std::vector<TopoDS_Edge> EdgeUses(const TopoDS_Face& face)
{
    std::vector<TopoDS_Edge> uses;
    // Unlike SubShapes, this keeps repeats: a seam edge appears twice, once in each orientation.
    for (TopExp_Explorer edges{face, TopAbs_EDGE}; edges.More(); edges.Next())
        uses.push_back(TopoDS::Edge(edges.Current()));
    return uses;
}

TopoDS_Compound CompoundOf(const KOVShapes& shapes)
{
    TopoDS_Compound compound;
    // The compound must be made before anything is added, and with no shapes it is empty but not
    // null.
    BRep_Builder{}.MakeCompound(compound);
    for (const TopoDS_Shape& shape : shapes)
        BRep_Builder{}.Add(compound, shape);
    return compound;
}

// Pole i acts on the curve between knots i and i + degree + 1 of the flat sequence, which also counts from 1.
// The knots are read in place.
KOVPoleRange PolesOver(const Geom2d_BSplineCurve& spline, double first, double last)
{
    const TColStd_Array1OfReal& sequence = spline.KnotSequence();
    const std::span<const double> knots{&sequence.First(), static_cast<std::size_t>(sequence.Length())};
    // A pole whose span merely touches the interval at one end is left out, hence upper_bound for
    // the start and lower_bound for the end. With degree 2, knots 0 0 0 1 2 3 3 3 and the interval
    // 1 to 2, both positions are 5, which gives poles 2 to 4 of 5. The clamps matter when the
    // interval reaches beyond the knots.
    const int knotPast = 1 + static_cast<int>(std::ranges::upper_bound(knots, first) - knots.begin());
    const int knotFrom = 1 + static_cast<int>(std::ranges::lower_bound(knots, last) - knots.begin());
    return {std::max(1, knotPast - spline.Degree() - 1), std::min(spline.NbPoles(), knotFrom - 1)};
}
