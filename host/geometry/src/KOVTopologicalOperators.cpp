/*
 * Builds new bodies from existing ones: faceted copies, groups of cells, borders, sections,
 * prisms, and points or lines placed along a wire; it also judges whether two cells meet smoothly.
 * Operations that lean on the general modeling functions pass their result through one helper,
 * which brings it into the requested container. Those that make a single plane, point or line take
 * the geometry out of its container's list once a body is to hold it. Walks along a wire rely on
 * its domains, whose cells come in order with a sense of 1 or -1 for each edge. Several operations
 * answer null when there is nothing to build, so callers must test for it.
 */
#include "KOVTopologicalOperators.h"

#include "KOVBodyBuilder.h"
#include "KOVGeometricOperators.h"
#include "KOVModeling.h"
#include "KOVShapeToolsModule.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pln.hxx>

namespace {

// A body already in the container is returned itself, not copied; otherwise a transformation that
// moves nothing makes the copy there.
KOVBody_var InContainer(const KOVGeoFactory_var& container, const KOVBody_var& body)
{
    return body->GetContainer() == container ? body : KOVTransform(body, {}, container).body;
}

// The geometry is made for the body alone, so the container does not keep listing it.
KOVBody_var BodyOf(const KOVGeometry_var& geometry)
{
    geometry->GetContainer()->Remove(geometry);
    return KOVMakeBody(geometry);
}

// Drops duplicates and each cell that bounds another one in the list, at whatever depth. Given a
// face, one of its edges and a vertex of that edge, only the face remains; an edge that bounds
// none of the others stays.
std::vector<KOVCell_var> WithoutBoundingCells(const std::vector<KOVCell_var>& cells)
{
    std::unordered_set<KOVCell_var> bounding;
    for (const KOVCell_var& cell : cells) {
        for (int dimension = kVertexDimension; dimension < cell->GetDimension(); ++dimension)
            std::ranges::copy(cell->GetBoundingCells(dimension), std::inserter(bounding, bounding.end()));
    }
    std::vector<KOVCell_var> outermost = Distinct(cells);
    std::erase_if(outermost, [&](const KOVCell_var& cell) { return bounding.contains(cell); });
    return outermost;
}

// Measures from the end where the wire enters the edge. With sense 1 that is the low limit and the
// length counts upwards; with sense -1 it is the high limit, and the negated length makes the
// kernel walk down the parameters.
KOVMathPoint PointAtLength(const KOVEdge_var& edge, int sense, double length)
{
    return CallKernel("The measurement of an edge", [&] {
        // The adaptor spans the whole carrier, not just the edge, so a length that the caller's
        // tolerance lets slightly past the end can still be measured.
        const GeomAdaptor_Curve curve{Unwrap<KOVKernelCurve>(edge->GetCurve()).GetCarrier()};
        const double from = sense > 0 ? edge->GetLimits().low : edge->GetLimits().high;
        return edge->GetCurve()->EvalPoint(GCPnts_AbscissaPoint{curve, sense * length, from}.Parameter());
    });
}

// None when the wire does not leave the vertex, or ends too soon.
std::optional<KOVMathPoint> WalkForwards(const KOVDomain& wire, const KOVCell_var& vertex, double length)
{
    const std::size_t count = wire.cells.size();
    std::size_t first = 0;
    // Finds the edge that the wire enters at the vertex. The last vertex of an open wire is
    // entered by no edge, so first equals count and the walk below does not start.
    while (first < count && EntryOf(wire, first) != vertex)
        ++first;

    const bool closed = EntryOf(wire, 0) == ExitOf(wire, count - 1);
    // A closed wire may be walked past its last edge, for one lap at most. With 4 edges and a
    // start at 2, i runs from 2 to 5 and the modulo visits edges 2, 3, 0, 1.
    const std::size_t end = closed && first < count ? first + count : count;
    for (std::size_t i = first; i < end; ++i) {
        const KOVEdge_var edge{wire.cells[i % count]};
        // The tolerance keeps a length that equals the rest of the wire from failing by rounding.
        // On edges of 10 each, a length of 25 becomes 15, then 5, and the point lies 5 along the
        // third edge.
        if (length <= edge->GetMeasure() + edge->GetTolerance().epsilon)
            return PointAtLength(edge, wire.senses[i % count], length);
        length -= edge->GetMeasure();
    }
    return std::nullopt;
}

// At the start vertex the derivative already points into the edge; at the other end it points out
// of it, hence the minus sign. Its magnitude is that of the parametrization, so only its direction
// is of use.
KOVMathVector TangentLeaving(const KOVEdge_var& edge, const KOVCell_var& vertex)
{
    return edge->GetStartVertex() == vertex ? edge->GetCurve()->EvalFirstDeriv(edge->GetLimits().low)
                                            : -edge->GetCurve()->EvalFirstDeriv(edge->GetLimits().high);
}

// Square to the edge, and pointing into the face.
KOVMathVector TangentLeaving(const KOVFace_var& face, const KOVEdge_var& edge, double parameter)
{
    const KOVCurve_var curve = edge->GetCurve();
    const KOVSurParam param =
        Unwrap<KOVKernelSurface>(face->GetSurface()).ParamOf(curve->EvalPoint(parameter));
    // The normal crossed with the edge's direction points to the left of the edge: with a normal
    // along z and an edge along x, it points along y. The side of the face turns it round where
    // the face lies to the right.
    return *face->GetSideOf(edge) * Cross(face->EvalNormal(param), curve->EvalFirstDeriv(parameter));
}

// Counter-clockwise about the outward normal of the face; none for a sliver.
std::optional<TopoDS_Face> Facet(const std::array<gp_Pnt, 3>& corners, double resolution)
{
    const gp_Vec normal = gp_Vec{corners[0], corners[1]}.Crossed(gp_Vec{corners[0], corners[2]});
    // The magnitude is twice the area of the triangle. At a resolution of 0.001, legs of 1 and
    // 0.0000001 give 0.0000001, below the limit of 0.000001. The test must precede the plane,
    // since the kernel cannot make a direction of a null vector.
    if (normal.Magnitude() <= resolution * resolution)
        return std::nullopt;
    BRepBuilderAPI_MakePolygon outline{corners[0], corners[1], corners[2], /*close*/ true};
    return BRepBuilderAPI_MakeFace{gp_Pln{corners[0], gp_Dir{normal}}, outline.Wire()}.Face();
}

// The kernel leaves its triangles on the shape, so it meshes a copy.
void AddFacetsOf(const TopoDS_Shape& model, double sag, double angle, BRepBuilderAPI_Sewing& sewing)
{
    const TopoDS_Shape copy = BRepBuilderAPI_Copy{model, /*copyGeom*/ false}.Shape();
    IMeshTools_Parameters accuracy;
    accuracy.Deflection = sag;
    accuracy.Angle = angle;
    KOVLoadedShapeTools().mesh(copy, accuracy);
    for (const TopoDS_Shape& shape : SubShapes(copy, TopAbs_FACE)) {
        TopLoc_Location place;
        const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(TopoDS::Face(shape), place);
        Require(!mesh.IsNull(), "A face cannot be tessellated.");
        for (int i = 1; i <= mesh->NbTriangles(); ++i) {
            int a = 0, b = 0, c = 0;
            mesh->Triangle(i).Get(a, b, c);
            // Swapping two corners turns the triangle round, so that the facet's normal points out
            // of a reversed face too.
            if (shape.Orientation() == TopAbs_REVERSED)
                std::swap(b, c);
            const auto corner = [&](int node) {
                return mesh->Node(node).Transformed(place.Transformation());
            };
            // Facets are added singly, without shared edges; the sewing joins them afterwards,
            // within its tolerance.
            if (const auto facet = Facet({corner(a), corner(b), corner(c)}, sewing.Tolerance()))
                sewing.Add(*facet);
        }
    }
}

// Closed shells become solids, with their material inside. A lone facet is no shell.
TopoDS_Shape Solidified(const TopoDS_Shape& sewn)
{
    if (SubShapes(sewn, TopAbs_SHELL).empty())
        return sewn;
    KOVShapes shapes;
    for (const TopoDS_Shape& shell : SubShapes(sewn, TopAbs_SHELL)) {
        if (!BRep_Tool::IsClosed(shell)) {
            shapes.push_back(shell);
            continue;
        }
        TopoDS_Solid solid = BRepBuilderAPI_MakeSolid{TopoDS::Shell(shell)}.Solid();
        // A solid made of a shell whose faces point inwards would hold everything outside it; this
        // turns such a one round.
        BRepLib::OrientClosedSolid(solid);
        shapes.push_back(solid);
    }
    return CompoundOf(shapes);
}

} // namespace

KOVBody_var KOVJEBCreateTopPolyhedron(const KOVGeoFactory_var& container, const KOVBody_var& body, double sag,
                                      double angle)
{
    Require(sag > 0 && angle > 0, "A tessellation needs a positive sag and angle.");
    const TopoDS_Shape mesh = CallKernel("The mesh of a body", [&] {
        BRepBuilderAPI_Sewing sewing{container->GetResolution()};
        AddFacetsOf(ModelOf(body), sag, angle, sewing);
        sewing.Perform();
        return Solidified(sewing.SewedShape());
    });
    KOVShapeMap<KOVSurfaceRecord> facets;
    // Every face of the sewn shape is recorded as a facet before the body is built, so that the
    // builder has a record for each.
    for (const TopoDS_Shape& face : SubShapes(mesh, TopAbs_FACE))
        facets.emplace(face, KOVSurfaceRecord{KOVSurfaceRecord::Kind::Facet});
    return BuildBody(container, mesh, facets);
}

bool KOVJEBTopTools::IsARMQPolyhedralTopology(const KOVCell_var& cell)
{
    const KOVHandle<KOVKernelCell> kernel{cell};
    return kernel && kernel->IsPolyhedral();
}

KOVBody_var KOVJEBCreateTopCreateDomains(const KOVGeoFactory_var& container,
                                         const std::vector<KOVCell_var>& cells)
{
    const std::vector<KOVDomain> domains = GroupIntoDomains(WithoutBoundingCells(cells));

    std::vector<KOVCell_var> all;
    for (const KOVDomain& domain : domains) {
        // The body chains a wire anew, the way of its first edge: so that must be one that runs its way.
        const std::size_t start = std::ranges::find(domain.senses, 1) - domain.senses.begin();
        std::ranges::rotate_copy(domain.cells, domain.cells.begin() + start, std::back_inserter(all));
    }
    // The list grows while it is read: the boundary of each cell is appended and visited in turn,
    // down to the vertices. Hence the index, and the copy of the handle, since appending may move
    // the elements.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const KOVCell_var cell = all[i];
        std::ranges::copy(cell->GetBoundary(), std::back_inserter(all));
    }

    std::vector<KOVKernelBody::Member> members;
    // Neighbours share edges and vertices, which the descent therefore meets more than once; each
    // becomes a member just once. The members are the given cells themselves, not copies.
    for (const KOVCell_var& cell : Distinct(all))
        members.push_back({cell, OwnShape(cell)});
    const TopoDS_Shape model =
        CallKernel("The grouping of cells", [&] { return ShapeOfDomains(domains, OwnShape); });
    return KOVKernelGeometry::Listed(KOVNew<KOVKernelBody>(container, model, members));
}

KOVBody_var KOVJEBCreateTopBoundary(const KOVGeoFactory_var& container, const KOVBody_var& sheet)
{
    std::vector<KOVCell_var> edges = sheet->GetCells(kEdgeDimension);
    std::erase_if(edges, [&](const KOVCell_var& edge) { return !sheet->IsBorderEdge(edge); });
    return KOVJEBCreateTopCreateDomains(container, edges);
}

KOVBody_var KOVJEBCreateCompatibleForRMQ(const KOVGeoFactory_var& container,
                                         const std::vector<KOVBody_var>& bodies)
{
    return InContainer(container, KOVAssemble(bodies).body);
}

KOVBody_var KOVJEBCreateTopSkin(const KOVGeoFactory_var& container, const KOVPlane_var& plane,
                                const KOVMathBox& box)
{
    if (box.IsEmpty())
        return nullptr;

    const KOVMathPlane frame = plane->GetMathPlane();
    const KOVMathVector half = (box.GetHigh() - box.GetLow()) / 2;
    // Projects the box onto one direction of the plane. A box from the origin to (2, 4, 6) has
    // half sizes 1, 2, 3; along (0.6, 0.8, 0) from the origin, middle and reach are both 2.2, so
    // the limits are 0 and 4.4. The absolute values let a direction of any sign reach the farthest
    // corner.
    const auto shadowOn = [&](const KOVMathVector& d) {
        const double middle = Dot(box.GetCenter() - frame.GetOrigin(), d);
        const double reach = half.x * std::abs(d.x) + half.y * std::abs(d.y) + half.z * std::abs(d.z);
        return KOVCrvLimits{middle - reach, middle + reach};
    };
    return BodyOf(container->CreatePlane(
        frame, {shadowOn(frame.GetFirstDirection()), shadowOn(frame.GetSecondDirection())}));
}

KOVBody_var KOVJEBCreateTopIntersect(const KOVGeoFactory_var& container, const KOVBody_var& first,
                                     const KOVBody_var& second)
{
    const KOVBody_var section = KOVIntersect(first, second).body;
    // Bodies that do not meet give a section without domains, which is answered as null.
    return section->GetDomains().empty() ? nullptr : InContainer(container, section);
}

KOVBody_var KOVJEBCreateTopPrism(const KOVGeoFactory_var& container, const KOVBody_var& profile,
                                 const KOVMathDirection& direction, double start, double end)
{
    return InContainer(container, KOVExtrude(profile, direction, start, end).body);
}

KOVBody_var KOVJEBCreateBodyFromLengthOnWire(const KOVGeoFactory_var& container, const KOVBody_var& wire,
                                             const KOVCell_var& vertex, double length)
{
    const KOVVertex_var start{vertex};
    if (!start || !wire->Contains(start))
        return nullptr;
    if (length == 0)
        return BodyOf(container->CreatePoint(start->GetMathPoint()));

    for (const KOVDomain& domain : wire->GetDomains()) {
        if (domain.dimension != kEdgeDimension)
            continue;
        // A negative length walks the reversed wire by its absolute value. A domain that does not
        // leave the vertex, or is too short, gives no point, and the next is tried.
        if (const auto point = WalkForwards(length > 0 ? domain : Reversed(domain), vertex, std::abs(length)))
            return BodyOf(container->CreatePoint(*point));
    }
    return nullptr;
}

KOVBody_var KOVJEBCreateTangentLine(const KOVGeoFactory_var& container, const KOVBody_var& point,
                                    const KOVBody_var& wire, double length)
{
    Require(point->GetDimension() == kVertexDimension, "A tangent starts at a point.");
    const KOVMathPoint start = point->GetCells().front()->GetCentroid();
    for (const KOVDomain& domain : wire->GetDomains()) {
        for (std::size_t i = 0; i < domain.senses.size(); ++i) {
            const KOVEdge_var edge{domain.cells[i]};
            // The first edge within the resolution of the point wins, so at a joint of two edges
            // the tangent is that of the earlier one in the domain.
            if (!start.IsSame(KOVJEBNearestPoint(start, edge), container->GetResolution()))
                continue;
            const auto& curve = Unwrap<KOVKernelCurve>(edge->GetCurve());
            // The sense makes the tangent follow the wire, even where the curve runs against it; a
            // negative length then draws the line backwards.
            const KOVMathDirection tangent =
                domain.senses[i] * curve.EvalFirstDeriv(curve.ParameterOf(start));
            return BodyOf(container->CreateLine(start, start + length * tangent));
        }
    }
    return nullptr;
}

KOVContinuity KOVJEBTopologicalBasic::CheckTangencyContinuity(const KOVCell_var& first,
                                                              const KOVCell_var& second,
                                                              const KOVCell_var& border, double angle)
{
    if (!first->IsBoundedBy(border) || !second->IsBoundedBy(border))
        return KOVNotJoined;

    // Cells are tangent when they leave their border in opposite directions.
    const auto opposite = [&](const KOVMathVector& a, const KOVMathVector& b) {
        // Two edges in one straight line leave their vertex along x and -x: b negated is x, and
        // the angle is 0. Where one folds back upon the other, both leave along x and the angle is
        // half a turn, which is sharp.
        return a.GetAngleTo(-b) <= angle;
    };
    if (const KOVEdge_var a{first}, b{second}; a && b)
        return opposite(TangentLeaving(a, border), TangentLeaving(b, border)) ? KOVTangentJoint
                                                                              : KOVSharpJoint;

    const KOVFace_var a{first}, b{second};
    const KOVEdge_var edge{border};
    if (!a || !b || !edge)
        return KOVNotJoined;
    // Faces are compared at five places inside the border, clear of its ends, and one that exceeds
    // the angle makes the whole joint sharp.
    const bool tangent = std::ranges::all_of(std::array{0.1, 0.3, 0.5, 0.7, 0.9}, [&](double ratio) {
        const double parameter = edge->GetLimits().At(ratio);
        return opposite(TangentLeaving(a, edge, parameter), TangentLeaving(b, edge, parameter));
    });
    return tangent ? KOVTangentJoint : KOVSharpJoint;
}
