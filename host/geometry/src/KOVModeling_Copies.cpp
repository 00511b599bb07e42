// Operations whose result has the cells of their input in another place or form: offsets and transformations.
#include "KOVHistoryRecorder.h"
#include "KOVModeling.h"

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <Precision.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_GTrsf.hxx>

namespace {

KOVModelingResult Copied(const KOVBody_var& body, BRepBuilderAPI_ModifyShape& copy,
                         const KOVGeoFactory_var& container, std::optional<double> scale)
{
    KOVHistoryRecorder recorder;
    recorder.SetScale(scale);
    recorder.LinkEach(body, KOVDescent::Kept,
                      [&](const TopoDS_Shape& shape) { return copy.ModifiedShape(shape); });
    // A sheet that keeps the side of its solid's material keeps it wherever it is placed.
    return recorder.Finish(container, copy.Shape(), body->KeepsSolidSide());
}

gp_GTrsf Affinity(const KOVMathTransformation& transformation)
{
    const auto& [i, j, k] = transformation.GetMatrix().columns;
    return {gp_Mat{ToKernel(i).XYZ(), ToKernel(j).XYZ(), ToKernel(k).XYZ()},
            ToKernel(transformation.GetVector()).XYZ()};
}

// The kernel's offset of a sheet, alone or as the far side of a solid.
class SheetOffset {
public:
    SheetOffset(const KOVBody_var& sheet, double distance, bool thicken)
    {
        const auto& body = Unwrap<KOVKernelBody>(sheet);
        Require(body.GetDomains().size() == 1 && body.GetDimension() == kFaceDimension,
                "Only a connected sheet can be offset.");
        _offset.Initialize(ShapeOfDomains(body.GetDomains(), body.ModelOfCell()), distance,
                           Precision::Approximation(), BRepOffset_Skin, /*intersection*/ false,
                           /*selfIntersection*/ false, GeomAbs_Intersection, thicken);
        _offset.MakeOffsetShape();
        Require(_offset.IsDone() && !SubShapes(_offset.Shape(), TopAbs_FACE).empty(),
                "The sheet cannot be offset that far.");
    }

    const TopoDS_Shape& GetShape() const { return _offset.Shape(); }

    // The kernel calls these generated, along with the faces it builds on edges.
    TopTools_ListOfShape ImagesOf(const TopoDS_Shape& shape)
    {
        TopTools_ListOfShape images;
        for (const TopoDS_Shape& generated : _offset.Generated(shape)) {
            if (generated.ShapeType() == shape.ShapeType())
                images.Append(generated);
        }
        return images;
    }

private:
    BRepOffset_MakeOffset _offset;
};

KOVModelingResult ThickenBy(const KOVBody_var& sheet, double thickness)
{
    SheetOffset offset{sheet, thickness, /*thicken*/ true};
    const KOVShapes solids = SubShapes(offset.GetShape(), TopAbs_SOLID);
    Require(solids.size() == 1, "The sheet cannot be made that thick.");
    TopoDS_Solid solid = TopoDS::Solid(solids.front());
    BRepLib::OrientClosedSolid(solid);

    // A wall is a new face that stands on an edge of the sheet.
    KOVShapeMap<TopTools_ListOfShape> walls;
    for (const TopoDS_Shape& face : SubShapes(solid, TopAbs_FACE)) {
        if (!Unwrap<KOVKernelBody>(sheet).GetCellsOf(face).empty())
            continue;
        for (const TopoDS_Shape& edge : SubShapes(face, TopAbs_EDGE))
            walls[edge].Append(face);
    }

    KOVHistoryRecorder recorder;
    recorder.LinkEach(sheet, KOVDescent::Start, [](const TopoDS_Shape& shape) { return shape; });
    recorder.LinkEach(sheet, KOVDescent::End,
                      [&](const TopoDS_Shape& shape) { return offset.ImagesOf(shape); });
    recorder.LinkEach(sheet, KOVDescent::Generated, [&](const TopoDS_Shape& shape) { return walls[shape]; });
    return recorder.Finish(sheet->GetContainer(), solid);
}

} // namespace

KOVModelingResult KOVOffset(const KOVBody_var& sheet, double distance)
{
    if (std::abs(distance) < Precision::Approximation())
        return KOVTransform(sheet, {});
    return CallKernel("The offset", [&] {
        SheetOffset offset{sheet, distance, /*thicken*/ false};
        KOVHistoryRecorder recorder;
        recorder.LinkEach(sheet, KOVDescent::Kept,
                          [&](const TopoDS_Shape& shape) { return offset.ImagesOf(shape); });
        return recorder.Finish(sheet->GetContainer(), CompoundOf(SubShapes(offset.GetShape(), TopAbs_FACE)));
    });
}

KOVModelingResult KOVThicken(const KOVBody_var& sheet, double start, double end)
{
    Require(std::abs(end - start) >= sheet->GetTolerance().resolution, "A thickening needs a thickness.");
    const KOVModelingResult base = KOVOffset(sheet, start);
    return base.Then(CallKernel("The thickening", [&] { return ThickenBy(base.body, end - start); }));
}

KOVModelingResult KOVTransform(const KOVBody_var& body, const KOVMathTransformation& transformation,
                               const KOVGeoFactory_var& container)
{
    const KOVMath3x3Matrix& matrix = transformation.GetMatrix();
    Require(std::abs(matrix.Determinant()) > body->GetTolerance().epsilon, "The transformation is singular.");
    const KOVGeoFactory_var target = container ? container : body->GetContainer();
    return CallKernel("The transformation", [&] {
        if (matrix.IsScaling()) {
            BRepBuilderAPI_Transform copy{ModelOf(body), ToKernel(transformation), /*copy*/ true};
            return Copied(body, copy, target, matrix.columns[0].Norm());
        }
        BRepBuilderAPI_GTransform copy{ModelOf(body), Affinity(transformation), /*copy*/ true};
        return Copied(body, copy, target, std::nullopt);
    });
}

KOVModelingResult KOVReverse(const KOVBody_var& sheet)
{
    Require(sheet->GetDimension() == kFaceDimension, "Only a sheet can be turned over.");
    return CallKernel("The reversal", [&] {
        KOVHistoryRecorder recorder;
        recorder.LinkEach(sheet, KOVDescent::Kept, [](const TopoDS_Shape& shape) { return shape; });
        return recorder.Finish(sheet->GetContainer(), ModelOf(sheet).Reversed());
    });
}

KOVModelingResult KOVKeepSolidSide(const KOVBody_var& sheet)
{
    Require(sheet->GetDimension() == kFaceDimension, "Only a sheet can keep the side of a solid.");
    return CallKernel("The copy of faces of a solid", [&] {
        KOVHistoryRecorder recorder;
        recorder.LinkUnchanged(sheet);
        return recorder.Finish(sheet->GetContainer(), ModelOf(sheet), /*keepsSolidSide*/ true);
    });
}

KOVModelingResult KOVConvertToNurbs(const KOVBody_var& body)
{
    return CallKernel("The conversion to splines", [&] {
        BRepBuilderAPI_NurbsConvert copy{ModelOf(body), /*copy*/ true};
        return Copied(body, copy, body->GetContainer(), std::nullopt);
    });
}
