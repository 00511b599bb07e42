// Operations whose result has the cells of their input in another place or form: offsets and transformations.
#include "KOVModelingModule.h"

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Precision.hxx>
#include <gp_GTrsf.hxx>

namespace {

// Records the history of a kernel copy that has already been built. The scale is the one factor by
// which all lengths grow, or nothing where the caller has no such factor to give.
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
    // The columns are the images of the three axes, and go in as columns; as rows they would give
    // the transposed matrix.
    const auto& [i, j, k] = transformation.GetMatrix().columns;
    return {gp_Mat{ToKernel(i).XYZ(), ToKernel(j).XYZ(), ToKernel(k).XYZ()},
            ToKernel(transformation.GetVector()).XYZ()};
}

} // namespace

KOVModelingResult KOVOffset(const KOVBody_var& sheet, double distance)
{
    // An offset too small for the kernel to tell from none, in either direction, becomes a plain
    // copy and never reaches the module.
    if (std::abs(distance) < Precision::Approximation())
        return KOVTransform(sheet, {});
    return KOVLoadedModeling().offset(sheet, distance);
}

KOVModelingResult KOVThicken(const KOVBody_var& sheet, double start, double end)
{
    // The end may lie below the start: from 2 to -1 is a thickness of -3, and passes.
    Require(std::abs(end - start) >= sheet->GetTolerance().resolution, "A thickening needs a thickness.");
    const KOVModelingResult base = KOVOffset(sheet, start);
    // The base has already moved by the start, so only the difference is left to thicken: from 2
    // to 5, the sheet is offset by 2 and thickened by 3.
    return base.Then(KOVLoadedModeling().thicken(base.body, end - start));
}

KOVModelingResult KOVTransform(const KOVBody_var& body, const KOVMathTransformation& transformation,
                               const KOVGeoFactory_var& container)
{
    const KOVMath3x3Matrix& matrix = transformation.GetMatrix();
    // The absolute value lets mirror images through, whose determinant is negative.
    Require(std::abs(matrix.Determinant()) > body->GetTolerance().epsilon, "The transformation is singular.");
    // Without a container of its own, the result goes into that of the body.
    const KOVGeoFactory_var target = container ? container : body->GetContainer();
    return CallKernel("The transformation", [&] {
        // The kernel's plain transformation holds only rotations, mirrorings, shifts and one
        // uniform scale. There all columns are equally long, so the first one's length is the
        // factor: doubling everything gives 2.
        if (matrix.IsScaling()) {
            BRepBuilderAPI_Transform copy{ModelOf(body), ToKernel(transformation), /*copy*/ true};
            return Copied(body, copy, target, matrix.columns[0].Norm());
        }
        // Anything else, such as a stretch along one axis, needs the general transformation, and
        // has no single factor to record.
        BRepBuilderAPI_GTransform copy{ModelOf(body), Affinity(transformation), /*copy*/ true};
        return Copied(body, copy, target, std::nullopt);
    });
}

KOVModelingResult KOVReverse(const KOVBody_var& sheet)
{
    Require(sheet->GetDimension() == kFaceDimension, "Only a sheet can be turned over.");
    return CallKernel("The reversal", [&] {
        KOVHistoryRecorder recorder;
        // Turning over changes only orientation, so each shape is its own descendant.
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
        // The model is the same as the sheet's; only the flag on the new body differs.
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
