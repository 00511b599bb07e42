#include "KernelApproximation.h"

#include "KOVUnicodeString.h"

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <ShapeCustom.hxx>
#include <ShapeCustom_RestrictionParameters.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <stdexcept>

namespace {

// How many times the bound the kernel is asked for, in turn.
constexpr double kAskedLoosenesses[]{100, 30, 10, 3, 1};
// The steps along each parameter at which a face is measured.
constexpr int kMeasuringSteps = 10;

double At(double low, double high, int step)
{
    return std::lerp(low, high, static_cast<double>(step) / kMeasuringSteps);
}

// How far the copy's surfaces lie from the original's at the same parameters: the approximation keeps them,
// so that this bounds the distance between the faces.
double StrayOfSurfaces(const TopoDS_Shape& original, const TopoDS_Shape& copy)
{
    double stray = 0;
    for (TopExp_Explorer from{original, TopAbs_FACE}, to{copy, TopAbs_FACE}; from.More() && to.More();
         from.Next(), to.Next()) {
        const Handle(Geom_Surface) before = BRep_Tool::Surface(TopoDS::Face(from.Current()));
        const Handle(Geom_Surface) after = BRep_Tool::Surface(TopoDS::Face(to.Current()));
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        BRepTools::UVBounds(TopoDS::Face(to.Current()), u0, u1, v0, v1);
        for (int i = 0; i <= kMeasuringSteps; ++i) {
            for (int j = 0; j <= kMeasuringSteps; ++j) {
                const double u = At(u0, u1, i), v = At(v0, v1, j);
                stray = std::max(stray, before->Value(u, v).Distance(after->Value(u, v)));
            }
        }
    }
    return stray;
}

// How far the copy's edge curves lie from the original's.
double StrayOfCurves(const TopoDS_Shape& original, const TopoDS_Shape& copy)
{
    double stray = 0;
    for (TopExp_Explorer from{original, TopAbs_EDGE}, to{copy, TopAbs_EDGE}; from.More() && to.More();
         from.Next(), to.Next()) {
        double low = 0, high = 0;
        const Handle(Geom_Curve) before = BRep_Tool::Curve(TopoDS::Edge(from.Current()), low, high);
        const Handle(Geom_Curve) after = BRep_Tool::Curve(TopoDS::Edge(to.Current()), low, high);
        for (int i = 0; before && after && i <= kMeasuringSteps; ++i) {
            const GeomAPI_ProjectPointOnCurve onBefore{after->Value(At(low, high, i)), before};
            if (onBefore.NbPoints() > 0)
                stray = std::max(stray, onBefore.LowerDistance());
        }
    }
    return stray;
}

// The surfaces, or the curves, of a shape as cubic splines within what is asked.
TopoDS_Shape Restricted(const TopoDS_Shape& shape, double asked, bool surfaces)
{
    const Handle(ShapeCustom_RestrictionParameters) what = new ShapeCustom_RestrictionParameters;
    what->ConvertPlane() = what->ConvertCylindricalSurf() = what->ConvertConicalSurf() = surfaces;
    what->ConvertSphericalSurf() = what->ConvertToroidalSurf() = what->ConvertRevolutionSurf() = surfaces;
    what->ConvertExtrusionSurf() = what->ConvertOffsetSurf() = what->ConvertBezierSurf() = surfaces;
    what->ConvertCurve3d() = what->ConvertOffsetCurv3d() = !surfaces;
    what->ConvertCurve2d() = what->ConvertOffsetCurv2d() = !surfaces;
    constexpr int kCubic = 3, kMostSpans = 10000;
    return ShapeCustom::BSplineRestriction(shape, asked, asked, kCubic, kMostSpans, GeomAbs_C1, GeomAbs_C1,
                                           /*degree first*/ true, /*rational*/ false, what);
}

// The surfaces as loosely as the bound allows; the curves, which the kernel takes as far as it is asked and
// a little further, within half the bound.
} // namespace

TopoDS_Shape ApproximatedByCubics(const TopoDS_Shape& shape, double within)
{
    for (const double looseness : kAskedLoosenesses) {
        const TopoDS_Shape surfaces = Restricted(shape, looseness * within, /*surfaces*/ true);
        if (StrayOfSurfaces(shape, surfaces) > within)
            continue;
        const TopoDS_Shape copy = Restricted(surfaces, within / 2, /*surfaces*/ false);
        if (StrayOfSurfaces(shape, copy) <= within && StrayOfCurves(shape, copy) <= within)
            return copy;
    }
    throw std::runtime_error(KOVFormat("the kernel cannot approximate a part within %g", within));
}
