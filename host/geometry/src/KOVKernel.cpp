#include "KOVKernel.h"

#include <BRep_Builder.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

gp_Ax2 ToKernel(const KOVMathPlane& plane)
{
    return {ToKernel(plane.GetOrigin()), ToKernel(plane.GetNormal()), ToKernel(plane.GetFirstDirection())};
}

KOVMathPlane FromKernel(const gp_Ax2& frame)
{
    return {FromKernel(frame.Location()), FromKernel(frame.XDirection()), FromKernel(frame.YDirection())};
}

KOVMathAxis FromKernel(const gp_Ax3& frame)
{
    return {FromKernel(frame.Location()), FromKernel(frame.XDirection()), FromKernel(frame.YDirection()),
            FromKernel(frame.Direction())};
}

KOVMathBox FromKernel(const Bnd_Box& box)
{
    return box.IsVoid() ? KOVMathBox{} : KOVMathBox{FromKernel(box.CornerMin()), FromKernel(box.CornerMax())};
}

gp_Trsf ToKernel(const KOVMathTransformation& transformation)
{
    const auto& [i, j, k] = transformation.GetMatrix().columns;
    const KOVMathVector& t = transformation.GetVector();
    gp_Trsf result;
    result.SetValues(i.x, j.x, k.x, t.x, i.y, j.y, k.y, t.y, i.z, j.z, k.z, t.z);

    // The kernel takes a scale that misses 1 by rounding for a real one.
    if (std::abs(result.ScaleFactor() - 1) < KOVGetDefaultTolerance().epsilon)
        result.SetScaleFactor(1);
    result.SetTranslationPart(ToKernel(t));
    return result;
}

KOVShapes SubShapes(const TopoDS_Shape& shape, TopAbs_ShapeEnum type)
{
    TopTools_IndexedMapOfShape found;
    if (!shape.IsNull())
        TopExp::MapShapes(shape, type, found);
    return {found.cbegin(), found.cend()};
}

std::vector<TopoDS_Edge> EdgeUses(const TopoDS_Face& face)
{
    std::vector<TopoDS_Edge> uses;
    for (TopExp_Explorer edges{face, TopAbs_EDGE}; edges.More(); edges.Next())
        uses.push_back(TopoDS::Edge(edges.Current()));
    return uses;
}

TopoDS_Compound CompoundOf(const KOVShapes& shapes)
{
    TopoDS_Compound compound;
    BRep_Builder{}.MakeCompound(compound);
    for (const TopoDS_Shape& shape : shapes)
        BRep_Builder{}.Add(compound, shape);
    return compound;
}
