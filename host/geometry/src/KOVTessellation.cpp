/*
 * Turns curves, edges and faces into points and triangles that stay within a given sag and angle.
 * Curves and edges share one path, which samples the kernel's carrier between two limits. A face
 * is meshed on a copy, first by one algorithm and then by another if need be, and the
 * triangulation is translated into zero-based arrays, in the place and orientation of the face.
 * Sag and angle are checked before the kernel is called.
 */
#include "KOVTessellation.h"

#include "KOVKernelCell.h"
#include "KOVShapeToolsModule.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>

#include <utility>

namespace {

// The kernel's sweep triangulation takes a face in half the time of its usual one, and far less where the
// face has many holes, whose cost grows with the square of their count there. A face that the sweep cannot
// take is meshed the usual way.
std::pair<TopoDS_Face, Handle(Poly_Triangulation)> Meshed(const TopoDS_Shape& face, double sag, double angle,
                                                          TopLoc_Location& place)
{
    for (const IMeshTools_MeshAlgoType algorithm :
         {IMeshTools_MeshAlgoType_Delabella, IMeshTools_MeshAlgoType_Watson}) {
        // The kernel leaves its triangles on the shape, and would reuse them for another sag.
        const TopoDS_Face copy = TopoDS::Face(BRepBuilderAPI_Copy{face, /*copyGeom*/ false}.Shape());
        IMeshTools_Parameters accuracy;
        accuracy.Deflection = sag;
        accuracy.Angle = angle;
        accuracy.MeshAlgo = algorithm;
        // A first attempt that throws, or that yields no triangles, moves on to the second
        // algorithm with a fresh copy.
        try {
            KOVLoadedShapeTools().mesh(copy, accuracy);
            if (Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(copy, place);
                !triangulation.IsNull() && triangulation->NbTriangles() > 0)
                return {copy, triangulation};
        } catch (const Standard_Failure&) {
            // Only the failure of the last algorithm reaches the caller. If neither throws but
            // neither makes a triangle, the triangulation returned is null, which the caller must
            // test.
            if (algorithm == IMeshTools_MeshAlgoType_Watson)
                throw;
        }
    }
    return {};
}

void RequireAccuracy(double sag, double angle)
{
    Require(sag > 0 && angle > 0, "A tessellation needs a positive sag and angle.");
}

std::vector<KOVMathPoint> Polyline(const KOVCurve_var& curve, const KOVCrvLimits& limits, double sag,
                                   double angle)
{
    RequireAccuracy(sag, angle);
    return CallKernel("The tessellation of a curve", [&] {
        const GeomAdaptor_Curve stretch{Unwrap<KOVKernelCurve>(curve).GetCarrier(), limits.low, limits.high};
        // The kernel takes the angle before the sag, the reverse of the order used here; swapped,
        // both would still compile.
        const GCPnts_TangentialDeflection polyline{stretch, angle, sag};
        std::vector<KOVMathPoint> points;
        for (int i = 1; i <= polyline.NbPoints(); ++i)
            points.push_back(FromKernel(polyline.Value(i)));
        return points;
    });
}

} // namespace

std::vector<KOVMathPoint> KOVTessellateCurve(const KOVCurve_var& curve, double sag, double angle)
{
    return Polyline(curve, curve->GetLimits(), sag, angle);
}

std::vector<KOVMathPoint> KOVTessellateEdge(const KOVEdge_var& edge, double sag, double angle)
{
    return Polyline(edge->GetCurve(), edge->GetLimits(), sag, angle);
}

KOVFaceMesh KOVTessellateFace(const KOVFace_var& face, double sag, double angle, KOVMeshNormals normals)
{
    RequireAccuracy(sag, angle);
    return CallKernel("The tessellation of a face", [&] {
        const auto& source = Unwrap<KOVKernelFace>(face);
        TopLoc_Location place;
        const auto [copy, triangulation] = Meshed(source.GetShape(), sag, angle, place);
        Require(!triangulation.IsNull(), "The face cannot be tessellated.");

        KOVFaceMesh mesh;
        for (int i = 1; i <= triangulation->NbNodes(); ++i) {
            const gp_Pnt2d uv = triangulation->UVNode(i);
            // The nodes are stored in the face's local frame, so each needs the location that came
            // with the triangulation.
            mesh.points.push_back(FromKernel(triangulation->Node(i).Transformed(place)));
            // The normal is that of the face itself at the node's parameters, not an average over
            // triangles. When asked for, normals run parallel to the points: one for each, in the
            // same order.
            if (normals == KOVMeshNormals::kWith)
                mesh.normals.push_back(face->EvalNormal(source.GetLayout().map(KOVSurParam{uv.X(), uv.Y()})));
        }
        for (int i = 1; i <= triangulation->NbTriangles(); ++i) {
            const Poly_Triangle& corners = triangulation->Triangle(i);
            // The kernel counts nodes from 1 and the mesh from 0, so corners 1, 2, 3 become 0, 1,
            // 2.
            auto& triangle =
                mesh.triangles.emplace_back(std::array{corners(1) - 1, corners(2) - 1, corners(3) - 1});
            // Triangles wind about the normal of the surface, so a reversed face needs them
            // turned: 0, 1, 2 becomes 2, 1, 0.
            if (copy.Orientation() == TopAbs_REVERSED)
                std::ranges::reverse(triangle);
        }
        return mesh;
    });
}
