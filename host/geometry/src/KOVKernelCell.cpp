/*
 * Implements the cells of a body over kernel shapes: their boundaries, boxes, measures and
 * orientations, and the place of points and edges on a face. Boxes, measures, bounding cells,
 * inner points and face classifiers are worked out at the first question and kept, so const
 * methods write to mutable members. Faces speak two parameter languages, the kernel's and that of
 * their KOVSurface. KOVParamMap translates between them wherever a parameter crosses over.
 */
#include "KOVKernelCell.h"
#include "KOVFaceMass.h"
#include "KOVShapeToolsModule.h"

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>

namespace {

std::vector<KOVCell_var> EdgesOf(const std::vector<KOVLoop>& loops)
{
    std::vector<KOVCell_var> edges;
    for (const KOVLoop& loop : loops)
        edges.insert(edges.end(), loop.edges.begin(), loop.edges.end());
    return Distinct(edges);
}

KOVCrvLimits Mirrored(const KOVCrvLimits& range, double mirror)
{
    // Mirroring reverses the order, so the ends change places: 1 to 2 mirrored with 10 becomes 8
    // to 9.
    return {mirror - range.high, mirror - range.low};
}

} // namespace

std::vector<KOVCell_var> Distinct(const std::vector<KOVCell_var>& cells)
{
    std::vector<KOVCell_var> distinct;
    std::unordered_set<KOVCell_var> seen;
    for (const KOVCell_var& cell : cells) {
        if (seen.insert(cell).second)
            distinct.push_back(cell);
    }
    return distinct;
}

std::vector<KOVCell_var> KOVCell::GetBoundingCells(int dimension) const
{
    // Nothing of a cell's own dimension or above bounds it, so a vertex has no bounding cells.
    if (dimension < kVertexDimension || dimension >= GetDimension())
        return {};

    std::vector<KOVCell_var> cells = GetBoundary();
    // Goes down one dimension at a time. From the 6 faces of a box come 24 edges, 12 of them
    // distinct, and from those 24 ends, 8 of them distinct.
    for (int level = GetDimension() - 1; level > dimension; --level) {
        std::vector<KOVCell_var> lower;
        for (const KOVCell_var& cell : cells)
            lower.insert(lower.end(), cell->GetBoundary().begin(), cell->GetBoundary().end());
        cells = Distinct(lower);
    }
    return cells;
}

std::vector<KOVCell_var> KOVCell::GetCommonBorder(const KOVCell_var& other, int dimension) const
{
    // Starts from the cell with the shorter boundary. The comparison must be strict, or two cells
    // with equal boundaries would hand the question to each other without end.
    if (other->GetBoundary().size() < GetBoundary().size())
        return other->GetCommonBorder(this, dimension);

    std::vector<KOVCell_var> border = GetBoundingCells(dimension);
    std::erase_if(border, [&](const KOVCell_var& cell) { return !other->IsBoundedBy(cell); });
    return border;
}

KOVKernelCell::KOVKernelCell(KOVGeoFactory_var container, TopoDS_Shape shape,
                             std::vector<KOVCell_var> boundary)
    : KOVKernelGeometry(std::move(container)), _shape(std::move(shape)), _boundary(std::move(boundary))
{}

KOVMathBox KOVKernelCell::GetBox() const
{
    if (!_box) {
        Bnd_Box box;
        // The flags keep the triangulation and the tolerances of the shape out of the box, and the
        // gap is cleared below for the same tightness.
        CallKernel("The box of a cell", [&] { BRepBndLib::AddOptimal(_shape, box, false, false); });
        box.SetGap(0);
        _box = FromKernel(box);
    }
    return *_box;
}

bool KOVKernelCell::IsBoundedBy(const KOVCell_var& cell) const
{
    // The set stays empty for a vertex, where the loop has no turns. A cell does not count as
    // bounding itself.
    if (_closure.empty()) {
        for (int dimension = kVertexDimension; dimension < GetDimension(); ++dimension) {
            const std::vector<KOVCell_var> cells = GetBoundingCells(dimension);
            _closure.insert(cells.begin(), cells.end());
        }
    }
    return _closure.contains(cell);
}

const KOVKernelCell::Mass& KOVKernelCell::GetMass() const
{
    if (_mass)
        return *_mass;
    // The return type is spelled out because the branches return braced lists. If the kernel
    // fails, nothing is stored and the next call tries again.
    return _mass.emplace(CallKernel("The measurement of a cell", [&]() -> Mass {
        GProp_GProps properties;
        switch (GetDimension()) {
        case kVertexDimension:
            return {0, FromKernel(BRep_Tool::Pnt(TopoDS::Vertex(_shape)))};
        case kEdgeDimension:
            // Without an answer here the edge falls through to the kernel's own integration.
            if (const std::optional<KOVEdgeMass> mass = MassOfDenseEdge(TopoDS::Edge(_shape)))
                return {mass->length, FromKernel(mass->centroid)};
            BRepGProp::LinearProperties(_shape, properties);
            break;
        case kFaceDimension:
            if (IsMeasuredByBoundary(TopoDS::Face(_shape))) {
                const KOVFaceMass mass = MassOfFace(TopoDS::Face(_shape));
                return {mass.area, FromKernel(mass.centroid)};
            }
            BRepGProp::SurfaceProperties(_shape, properties);
            break;
        default:
            BRepGProp::VolumeProperties(_shape, properties);
        }
        // What the kernel calls mass is length, area or volume, according to the properties asked
        // for above.
        return {properties.Mass(), FromKernel(properties.CentreOfMass())};
    }));
}

KOVKernelVertex::KOVKernelVertex(const KOVGeoFactory_var& container, const TopoDS_Shape& shape)
    : KOVKernelCell(container, shape, {}),
      _point(KOVNew<KOVKernelPoint>(container, FromKernel(BRep_Tool::Pnt(TopoDS::Vertex(shape)))))
{}

// The shape is turned forward so that it runs with its curve, as the limits do. The start must
// come first in the boundary, since GetStartVertex and GetEndVertex read its two ends.
KOVKernelEdge::KOVKernelEdge(const TopoDS_Shape& shape, const KOVEdgeCurve_var& curve,
                             const KOVCrvLimits& limits, const KOVCell_var& start, const KOVCell_var& end)
    : KOVKernelCell(curve->GetContainer(), shape.Oriented(TopAbs_FORWARD), {start, end}), _curve(curve),
      _limits(limits)
{}

int KOVKernelEdge::GetOrientation() const
{
    if (const KOVConic_var conic{_curve}) {
        // The first plane among the surfaces decides. A circle with normal (0, 0, 1) on a plane
        // with normal (0, 0, -1) gives -1; an edge that is no conic, or lies on no plane, gives 1.
        for (const KOVSurface_var& surface : Unwrap<KOVKernelEdgeCurve>(_curve).GetSurfaces()) {
            if (const KOVPlane_var plane{surface})
                return Dot(conic->GetPlane().GetNormal(), plane->GetMathPlane().GetNormal()) < 0 ? -1 : 1;
        }
    }
    return 1;
}

KOVSurParam KOVParamMap::operator()(const KOVSurParam& param) const
{
    // Transposes first and mirrors after. With both set and a mirror of 10, (2, 3) becomes (3, 2)
    // and then (7, 2).
    const KOVSurParam placed = transposed ? KOVSurParam{param.v, param.u} : param;
    return {mirror ? *mirror - placed.u : placed.u, placed.v};
}

KOVSurLimits KOVParamMap::operator()(const KOVSurLimits& limits) const
{
    const KOVSurLimits placed = transposed ? KOVSurLimits{limits.v, limits.u} : limits;
    return {mirror ? Mirrored(placed.u, *mirror) : placed.u, placed.v};
}

KOVSurParam KOVParamMap::Inverse(const KOVSurParam& param) const
{
    // Undoes the steps in the opposite order: (7, 2) is mirrored back to (3, 2), then transposed
    // to (2, 3).
    const KOVSurParam placed{mirror ? *mirror - param.u : param.u, param.v};
    return transposed ? KOVSurParam{placed.v, placed.u} : placed;
}

KOVSurLimits KOVParamMap::Inverse(const KOVSurLimits& limits) const
{
    const KOVSurLimits placed{mirror ? Mirrored(limits.u, *mirror) : limits.u, limits.v};
    return transposed ? KOVSurLimits{placed.v, placed.u} : placed;
}

// The base class is initialized before the members, so the loops are read for the boundary before
// the layout is moved away.
KOVKernelFace::KOVKernelFace(const TopoDS_Shape& shape, const KOVSurface_var& surface, Layout layout)
    : KOVKernelCell(surface->GetContainer(), shape, EdgesOf(layout.loops)), _surface(surface),
      _layout(std::move(layout))
{
    // The sides run parallel to the edges of all loops, so there must be one for each edge use. An
    // edge met again keeps its first use, while the iterator still moves on.
    auto side = _layout.sides.begin();
    for (const KOVLoop& loop : _layout.loops) {
        for (const KOVEdge_var& edge : loop.edges)
            _uses.emplace(edge, Use{loop.location, *side++});
    }
}

// Defined here because the header only declares KOVFaceClassifier, and deleting one takes the
// whole type.
KOVKernelFace::~KOVKernelFace() = default;

int KOVKernelFace::GetOrientation() const
{
    // Two reversals cancel out: a reversed shape whose map reverses the normal gives 1, and a
    // reversed shape with a plain map gives -1.
    return (GetShape().Orientation() == TopAbs_REVERSED) == _layout.map.ReversesNormal() ? 1 : -1;
}

KOVSurParam KOVKernelFace::GetInnerParam() const
{
    if (_innerParam)
        return *_innerParam;
    // The middle of the limits is cheap to try, but can fall in a hole, as in a flat ring. Only
    // then is the kernel shape searched.
    if (const KOVSurParam middle = _layout.limits.GetMiddle(); Classify(middle) == TopAbs_IN)
        return _innerParam.emplace(middle);

    return _innerParam.emplace(CallKernel("The search for a point of a face", [&] {
        gp_Pnt point;
        gp_Pnt2d uv;
        Require(KOVLoadedShapeTools().pointInFace(TopoDS::Face(GetShape()), point, uv),
                "A face has no inside.");
        // The search answers in the kernel's parameters, while callers expect those of the
        // surface.
        return _layout.map(KOVSurParam{uv.X(), uv.Y()});
    }));
}

std::optional<KOVLoopLocation> KOVKernelFace::GetLocationOf(const KOVCell_var& edge) const
{
    const auto use = _uses.find(edge);
    return use == _uses.end() ? std::nullopt : std::optional{use->second.location};
}

std::optional<int> KOVKernelFace::GetSideOf(const KOVCell_var& edge) const
{
    const auto use = _uses.find(edge);
    return use == _uses.end() ? std::nullopt : std::optional{use->second.side};
}

TopAbs_State KOVKernelFace::Classify(const KOVSurParam& param) const
{
    return CallKernel("The classification of a point", [&] {
        // Made once and kept, to serve further points of the same face.
        if (!_classifier)
            _classifier =
                KOVLoadedShapeTools().classifierOf(TopoDS::Face(GetShape()), Precision::Confusion());
        // The parameter comes in the surface's terms, and the classifier works on the kernel face.
        const auto [u, v] = _layout.map.Inverse(param);
        return _classifier->Classify({u, v});
    });
}
