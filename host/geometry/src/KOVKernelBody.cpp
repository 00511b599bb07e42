/*
 * Sorts the cells of a body into lookup tables and answers from them which cells meet, which share
 * a geometry and which side of a face has material. The constructor fills the tables in one pass
 * over the members, groups the cells that bound nothing into domains, and last settles the
 * enclosed side of the closed shells among them. That order matters, since each step reads what
 * the one before it filled. The KOVBody methods at the end touch no table themselves: they work
 * through the lookups by neighbours, membership and sides.
 */
#include "KOVKernelBody.h"

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

namespace {

// The getters return references, so an empty answer needs a list that outlives the call.
const std::vector<KOVCell_var> kNoCells;

// Opposite numbers, so that negating one side gives the other.
constexpr int kSolidSide = -1, kSheetSide = 1;

// A closed shell and the volume that its faces bound, signed by their orientations: positive when they look
// out of it.
struct Enclosure {
    // Points into the body's list of domains, which must not change while enclosures are in use.
    const KOVDomain* shell = nullptr;
    TopoDS_Shell shape;
    double volume = 0;
};

// When each edge of its faces joins two of them.
bool IsClosedShell(const KOVBody& body, const KOVDomain& domain)
{
    // Neighbours are counted over the whole body. An edge with one face leaves the shell open, and
    // one with three or more fails the test as well.
    return domain.dimension == kFaceDimension &&
           std::ranges::all_of(domain.cells, [&](const KOVCell_var& face) {
               return std::ranges::all_of(face->GetBoundary(), [&](const KOVCell_var& edge) {
                   return body.GetNeighbours(edge).size() == 2;
               });
           });
}

Enclosure EnclosureOf(const KOVDomain& shell)
{
    return CallKernel("The volume of a closed shell", [&] {
        Enclosure enclosure{&shell, TopoDS::Shell(ShapeOfDomain(shell, OwnShape))};
        GProp_GProps properties;
        // The kernel sums signed contributions of the faces: a cube of side 2 gives 8 when its
        // faces look outwards, and -8 when they look inwards.
        BRepGProp::VolumeProperties(enclosure.shape, properties);
        enclosure.volume = properties.Mass();
        return enclosure;
    });
}

bool Encloses(const Enclosure& enclosure, const KOVMathPoint& point, double tolerance)
{
    return CallKernel("The classification of a point", [&] {
        // The caller passes only shells of positive volume. A shell that looks inwards would make
        // a solid of the unbounded space around it, and the answer would be reversed. A point
        // within the tolerance of the shell is on it, not in it.
        const TopoDS_Solid solid = BRepBuilderAPI_MakeSolid{enclosure.shape}.Solid();
        return BRepClass3d_SolidClassifier{solid, ToKernel(point), tolerance}.State() == TopAbs_IN;
    });
}

} // namespace

KOVKernelBody::KOVKernelBody(KOVGeoFactory_var container, TopoDS_Shape model,
                             const std::vector<Member>& members, bool keepsSolidSide)
    : KOVKernelGeometry(std::move(container)), _model(std::move(model)), _keepsSolidSide(keepsSolidSide)
{
    for (const auto& [cell, whole] : members) {
        _cellsByDimension[cell->GetDimension()].push_back(cell);
        // A border may have got its place already from a cell listed before it, so the model is
        // assigned to the place rather than inserted with it. Members can therefore come in any
        // order, but a cell listed twice would stand twice in the tables.
        _places[cell].model = whole;
        for (const KOVCell_var& border : cell->GetBoundary())
            _places[border].neighbours.push_back(cell);
        // Volumes have no geometry. Halves of a closed cell share one, which is how GetHalves
        // finds them.
        if (const KOVGeometry_var geometry = cell->GetGeometry())
            _cellsByGeometry[geometry].push_back(cell);
        // Two halves have the same whole, so one sub-shape of the model can lead to several cells.
        if (!whole.IsNull())
            _cellsByModel[whole].push_back(cell);
    }
    // The highest dimension comes first: for a box the volume, then 6 faces, 12 edges and 8
    // vertices.
    for (const std::vector<KOVCell_var>& cells : _cellsByDimension | std::views::reverse)
        _cells.insert(_cells.end(), cells.begin(), cells.end());

    std::vector<KOVCell_var> outermost = _cells;
    // Right only once all members are placed, since a cell's neighbours come from the boundaries
    // of other members.
    std::erase_if(outermost, [&](const KOVCell_var& cell) { return !_places[cell].neighbours.empty(); });
    _domains = GroupIntoDomains(outermost);
    KeepEnclosedSides();
}

// A shell that looks into what it encloses is turned inside out, unless it lies in another, that looks out:
// then it bounds a void, with the material outside it.
void KOVKernelBody::KeepEnclosedSides()
{
    std::vector<Enclosure> enclosures;
    for (const KOVDomain& domain : _domains) {
        if (IsClosedShell(*this, domain))
            enclosures.push_back(EnclosureOf(domain));
    }
    const double resolution = GetContainer()->GetResolution();
    for (const Enclosure& enclosure : enclosures) {
        // A volume this small has no sign to go by. With a resolution of 0.001 the limit is 1e-9.
        // The faces get no entry, and GetShellSide then treats them as a sheet unless the body
        // keeps its solid side.
        if (std::abs(enclosure.volume) <= resolution * resolution * resolution)
            continue;
        // One point stands for the whole shell, which holds as long as shells do not cross each
        // other.
        const KOVMathPoint onShell = KOVFace_var
        {
            enclosure.shell->cells.front()
            } -> GetInnerPoint();
        const bool isVoid =
            enclosure.volume < 0 && std::ranges::any_of(enclosures, [&](const Enclosure& other) {
                return other.volume > 0 && Encloses(other, onShell, resolution);
            });
        // A shell of volume 8 gets -1. One of -8 on its own gets 1, the other side of its faces.
        // One of -1 inside the shell of 8 is a void and gets -1, as its faces already look away
        // from the material.
        const int side = enclosure.volume > 0 || isVoid ? kSolidSide : -kSolidSide;
        for (const KOVCell_var& face : enclosure.shell->cells)
            _enclosedSides[face] = side;
    }
}

std::optional<int> KOVKernelBody::GetEnclosedSide(const KOVCell_var& face) const
{
    const auto side = _enclosedSides.find(face);
    return side == _enclosedSides.end() ? std::nullopt : std::optional{side->second};
}

KOVMathBox KOVKernelBody::GetBox() const
{
    KOVMathBox box;
    // The outermost cells are enough, because their boxes take in their boundaries.
    for (const KOVDomain& domain : _domains) {
        for (const KOVCell_var& cell : domain.cells)
            box.AddInside(cell->GetBox());
    }
    return box;
}

const std::vector<KOVCell_var>& KOVKernelBody::GetCells(int dimension) const
{
    if (dimension == kAnyDimension)
        return _cells;
    return dimension >= kVertexDimension && dimension <= kVolumeDimension ? _cellsByDimension[dimension]
                                                                          : kNoCells;
}

std::vector<KOVCell_var> KOVKernelBody::GetHalves(const KOVCell_var& cell) const
{
    if (!Contains(cell))
        return {};
    // The cell itself is among its halves. A cell without geometry, such as a volume, is its own
    // only half.
    const auto halves = _cellsByGeometry.find(cell->GetGeometry());
    return halves == _cellsByGeometry.end() ? std::vector{cell} : halves->second;
}

const std::vector<KOVCell_var>& KOVKernelBody::GetNeighbours(const KOVCell_var& cell) const
{
    const auto place = _places.find(cell);
    // An empty list does not tell an outermost cell from one that is not of the body; Contains
    // does.
    return place == _places.end() ? kNoCells : place->second.neighbours;
}

TopoDS_Shape KOVKernelBody::FindModelOf(const KOVCell_var& cell) const
{
    // Null stands both for a cell that is not of the body and for one that only splitting made.
    // GetModelOf turns either into an error.
    const auto place = _places.find(cell);
    return place == _places.end() ? TopoDS_Shape{} : place->second.model;
}

TopoDS_Shape KOVKernelBody::GetModelOf(const KOVCell_var& cell) const
{
    TopoDS_Shape model = FindModelOf(cell);
    Require(!model.IsNull(), "The cell is not one of the body, or only splits a closed cell.");
    return model;
}

const std::vector<KOVCell_var>& KOVKernelBody::GetCellsOf(const TopoDS_Shape& model) const
{
    // The map ignores orientation, so a reversed copy of a sub-shape finds the same cells.
    const auto cells = _cellsByModel.find(model);
    return cells == _cellsByModel.end() ? kNoCells : cells->second;
}

std::vector<KOVCell_var> KOVBody::GetAdjacentCells(const KOVCell_var& cell) const
{
    if (!Contains(cell))
        return {};
    std::vector<KOVCell_var> adjacent;
    // The neighbours of a border include the cell itself, which is left out. Cells that share
    // several borders, like two halves of a cylinder with two common edges, are met more than
    // once, hence Distinct.
    for (const KOVCell_var& border : cell->GetBoundary())
        std::ranges::remove_copy(GetNeighbours(border), std::back_inserter(adjacent), cell);
    return Distinct(adjacent);
}

KOVFace_var KOVBody::GetFaceAcross(const KOVCell_var& face, const KOVCell_var& edge) const
{
    const std::vector<KOVCell_var>& faces = GetNeighbours(edge);
    // Null answers both an edge with nothing across it and a face that does not use the edge.
    if (faces.size() < 2 || std::ranges::find(faces, face) == faces.end())
        return nullptr;
    return KOVFace_var{faces[0] == face ? faces[1] : faces[0]};
}

bool KOVBody::IsBorderEdge(const KOVCell_var& cell) const
{
    // The dimension is checked too, because a face of a single volume also has one neighbour.
    return GetNeighbours(cell).size() == 1 && cell->GetDimension() == kEdgeDimension;
}

bool KOVBody::IsSeamEdge(const KOVCell_var& cell) const
{
    const std::vector<KOVCell_var>& faces = GetNeighbours(cell);
    // Two faces on one and the same surface are halves that splitting made of a closed face.
    return faces.size() == 2 && cell->GetDimension() == kEdgeDimension &&
           faces[0]->GetGeometry() == faces[1]->GetGeometry();
}

std::optional<int> KOVBody::GetShellSide(const KOVCell_var& face) const
{
    if (!Contains(face) || face->GetDimension() != kFaceDimension)
        return std::nullopt;
    // The order decides: a face of a volume takes the solid side whatever its shell encloses, then
    // a closed shell has its say, and what is left is a sheet.
    if (!GetNeighbours(face).empty() || KeepsSolidSide())
        return kSolidSide;
    return GetEnclosedSide(face).value_or(kSheetSide);
}
