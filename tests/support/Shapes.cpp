/*
 * Builds parts by adding features to the main body of a new document, and finds their faces, edges
 * and vertices again by position. A first solid is made, and AsFirstShape records its box, from
 * which later features take their starting height. Those features are inserted before the move
 * that places the part, so their coordinates stay those of the drawing, while picks carry the
 * drawn point through that move before they search. Copies of a part share one state, so a With
 * method changes the part it is called on and returns it for chaining.
 */
#include "Shapes.h"

#include "KOVBody.h"
#include "KOVError.h"
#include "KOVGeometricOperators.h"
#include "KOVIGeometricalElement.h"
#include "KOVIPrtPart.h"
#include "KOVISpecAttrAccess.h"
#include "KOVModeling.h"
#include "KOVPartDesign.h"
#include "KOVPathElement.h"
#include "KOVProduct.h"
#include "KOVSpecServices.h"
#include "KOVStep.h"
#include "KOVThreadInterfaces.h"
#include "KOVUuid.h"
#include "MathMatchers.h"

#include <sstream>

namespace {

// How far a cut right across reaches beyond the solid.
constexpr double kOverrun = 1;
// Used twice in a pick: to widen the box of a cell, and as the largest gap allowed between the
// point and the cell.
constexpr double kPickingAperture = 0.01;

// The normal is +z. An outline or circle drawn on the plane is measured from the given origin,
// which is how WithBoss centres its circle on (x, y).
KOVMathPlane Level(double z, double x = 0, double y = 0)
{
    return {{x, y, z}, KOVMathI, KOVMathJ};
}

// With coordinates (x, z), and its normal along -y.
KOVMathPlane Upright(double y)
{
    return {{0, y, 0}, KOVMathI, KOVMathK};
}

// Each rounded corner becomes an arc between its two tangent points.
std::vector<KOVPrtVertex> Rounded(const std::vector<Corner>& corners)
{
    // Indices wrap, so the last corner is followed by the first. The path of a Rod is open, so its
    // two end corners must keep radius 0: a rounded end would take the opposite end for its
    // neighbour.
    const auto at = [&](std::size_t i) {
        const Corner& corner = corners[i % corners.size()];
        return KOVMathPoint{corner.x, corner.y, 0};
    };

    std::vector<KOVPrtVertex> vertices;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i].radius == 0) {
            vertices.push_back({corners[i].x, corners[i].y});
            continue;
        }
        // Adding the size before subtracting 1 keeps the unsigned index from going below zero at
        // the first corner. Both directions have unit length, so a multiple of them is a distance.
        const KOVMathDirection in = at(i) - at(i + corners.size() - 1), out = at(i + 1) - at(i);
        const double turn = std::atan2(Cross(in, out).z, Dot(in, out));
        // The turn is positive to the left. For a corner at (100, 0) with radius 5, entered along
        // +x and left along +y, it is a quarter turn, the setback is 5 * tan(45 degrees) = 5, and
        // the arc runs from (95, 0) to (100, 5).
        const double setback = corners[i].radius * std::tan(std::abs(turn) / 2);
        const KOVMathPoint from = at(i) - setback * in, to = at(i) + setback * out;
        // The angle on a vertex bends the segment that leaves it, so only the first tangent point
        // carries the turn and the second starts a straight segment.
        vertices.insert(vertices.end(), {{from.x, from.y, turn}, {to.x, to.y}});
    }
    return vertices;
}

std::vector<Corner> Rectangle(double fromX, double fromY, double toX, double toY, double radius = 0)
{
    return {{fromX, fromY, radius}, {toX, fromY, radius}, {toX, toY, radius}, {fromX, toY, radius}};
}

Part Turned(const KOVPrtProfile& profile, double degrees = 360)
{
    Part part;
    KOVAddShaft(part.MainBody(), {profile, {KOVMathO, KOVMathK}, KOVToRadians(degrees)});
    return part.AsFirstShape();
}

Part Padded(const KOVPrtProfile& profile, double height)
{
    Part part;
    KOVAddPad(part.MainBody(), {profile, height});
    return part.AsFirstShape();
}

// The change is made on a copy and reaches the feature only through SetDefinition. Nothing is
// updated here, so the solid stays as it was until Solid or Update runs.
template <class Definition, class Change>
void Edit(const KOVISpecObject_var& feature, Change change)
{
    const KOVHandle<KOVIPrtDefinedBy<Definition>> defined{feature};
    Definition definition = defined->GetDefinition();
    change(definition);
    defined->SetDefinition(definition);
}

// The first cell within the aperture wins. On Block(100, 60, 20) the point (50, 0, 20) lies on an
// edge, so a face pick there may give either neighbour; (50, 30, 20) can only give the top.
KOVIBRepAccess_var Pick(const Part& part, const KOVMathPoint& drawn, int dimension)
{
    const KOVMathPoint point = part.Placement() * drawn;
    const KOVBody_var solid = part.Solid();
    for (const KOVCell_var& cell : solid->GetCells(dimension)) {
        // The box is a quick filter and not enough alone: the axis of a hole lies inside the box
        // of its wall, yet a radius away from the wall itself.
        if (cell->GetBox().Contains(point, kPickingAperture) &&
            KOVJEBNearestPoint(point, cell).IsSame(point, kPickingAperture))
            return KOVBRepDecodeCellInBody(cell, solid);
    }
    std::ostringstream complaint;
    complaint << "The part has no cell of dimension " << dimension << " at " << drawn;
    throw std::invalid_argument(complaint.str());
}

} // namespace

struct Part::State {
    // Must stay ahead of product, which is initialised from it.
    KOVDocument_var document = KOVCreatePartDocument();
    KOVProductReference_var product = KOVProductReference::OfPart("Part", document);
    KOVMathBox shape;   // of the first shape, as drawn
    double ceiling = 0; // the top of whatever stands on it

    double Top() const { return shape.GetHigh().z; }
    // A cut right through starts above everything, and a blind one at the top.
    double Entry(double depth) const { return depth == kThrough ? ceiling : Top(); }

    KOVISpecAttrAccess_var History() const
    {
        return KOVISpecAttrAccess_var{KOVGetPartOf(document)->GetMainBody()};
    }

    // List positions count from 1, so the size is the position of the last feature. The handle is
    // empty when that feature is no move. Next relies on this: with a pad and a move it gives 2,
    // the place of the move, and without a move it gives 0, which stands for the end.
    KOVIPrtMove_var FinalMove() const
    {
        const KOVISpecAttrAccess_var history = History();
        return KOVIPrtMove_var{
            history->GetSpecObject(kFeatureListKey, history->GetListSize(kFeatureListKey))};
    }

    // Where a new feature goes: at the end, but before the move that places the part.
    int Next() const { return FinalMove() ? History()->GetListSize(kFeatureListKey) : 0; }
};

Part::Part() : _state(std::make_shared<State>()) {}

// Has to run before the part is placed. Solid includes the final move, so a box taken afterwards
// would no longer be in the coordinates of the drawing.
Part Part::AsFirstShape()
{
    // The box of a body may have some slack, and a drawing has round figures.
    const KOVMathBox box = Solid()->GetBox();
    // Keeps three decimals: 20.0004 becomes 20.
    const auto round = [](double value) { return std::round(value * 1000) / 1000; };
    const auto rounded = [&](const KOVMathPoint& p) {
        return KOVMathPoint{round(p.x), round(p.y), round(p.z)};
    };
    _state->shape = {rounded(box.GetLow()), rounded(box.GetHigh())};
    // Top reads the shape, so the shape is set first.
    _state->ceiling = _state->Top();
    return *this;
}

Part Part::WithHole(double x, double y, double diameter, double depth)
{
    // On a block 20 high with a boss of 10, a through hole enters at z = 30 and cuts the boss too,
    // while a hole of depth 5 enters at z = 20.
    KOVAddHole(MainBody(), {{x, y, _state->Entry(depth)}, -KOVMathK, diameter, depth}, _state->Next());
    return *this;
}

Part Part::WithHoleGrid(double x, double y, int columns, int rows, double pitchX, double pitchY,
                        double diameter)
{
    // Holes are added row by row. From (10, 10) with both pitches 10, the third hole of the second
    // row is at (30, 20).
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            WithHole(x + column * pitchX, y + row * pitchY, diameter);
    }
    return *this;
}

Part Part::WithTappedHole(double x, double y, double diameter, double pitch, double threadDepth)
{
    // The bore is narrower than the thread by one pitch: diameter 10 with pitch 1.5 is drilled at
    // 8.5.
    const KOVIPrtThreadDefinition_var hole{
        KOVAddHole(MainBody(), {{x, y, _state->Top()}, -KOVMathK, diameter - pitch}, _state->Next())};
    hole->SetThread(KOVPrtThread{{"M", diameter, threadDepth, pitch}});
    return *this;
}

Part Part::WithCountersunkHole(double x, double y, double diameter, double headDiameter)
{
    // In a 90-degree cone the depth equals the widening of the radius, so a hole of 10 with a head
    // of 20 has a head depth of (20 - 10) / 2 = 5.
    const KOVPrtHole hole{.entry = {x, y, _state->Top()},
                          .direction = -KOVMathK,
                          .diameter = diameter,
                          .head = KOVPrtHoleHead::Countersink,
                          .headDiameter = headDiameter,
                          .headDepth = (headDiameter - diameter) / 2};
    KOVAddHole(MainBody(), hole, _state->Next());
    return *this;
}

Part Part::WithElongatedHole(double fromX, double toX, double y, double radius, double depth)
{
    // Runs counterclockwise, so the half turns bulge outwards. With fromX 20, toX 40 and radius 5
    // the slot reaches from x = 15 to x = 45.
    const std::vector<KOVPrtVertex> outline{
        {fromX, y - radius}, {toX, y - radius, KOVPI}, {toX, y + radius}, {fromX, y + radius, KOVPI}};
    KOVAddPocket(MainBody(), {KOVPrtProfile::Polygon(Level(_state->Entry(depth)), outline), depth},
                 _state->Next());
    return *this;
}

Part Part::WithHexagonalHole(double x, double y, double acrossFlats)
{
    // In a regular hexagon the side equals the distance from centre to corner, so it also places
    // the two corners on the x line. For 10 across flats it is about 5.77.
    const double half = acrossFlats / 2, side = acrossFlats / std::sqrt(3);
    return WithPocket({{x + side, y},
                       {x + side / 2, y + half},
                       {x - side / 2, y + half},
                       {x - side, y},
                       {x - side / 2, y - half},
                       {x + side / 2, y - half}});
}

Part Part::WithRectangularHole(double fromX, double fromY, double toX, double toY, double cornerRadius)
{
    return WithPocket(Rectangle(fromX, fromY, toX, toY, cornerRadius));
}

Part Part::WithPocket(const std::vector<Corner>& outline, double depth)
{
    KOVAddPocket(MainBody(), {KOVPrtProfile::Polygon(Level(_state->Entry(depth)), Rounded(outline)), depth},
                 _state->Next());
    return *this;
}

Part Part::WithGroove(double fromX, double toX, double depth)
{
    const KOVMathBox& shape = _state->shape;
    // The outline passes both ends of the first shape, so no wall of the cut coincides with an end
    // face. On a block 60 wide it runs from y = -1 to y = 61.
    return WithPocket(Rectangle(fromX, shape.GetLow().y - kOverrun, toX, shape.GetHigh().y + kOverrun),
                      depth);
}

Part Part::WithBoss(double x, double y, double diameter, double height)
{
    KOVAddPad(MainBody(), {KOVPrtProfile::Circle(Level(_state->Top(), x, y), diameter / 2), height},
              _state->Next());
    // Bosses and pads stand on the first shape and not on each other, so heights are compared and
    // not summed: 10 and then 5 on a block of 20 leave the ceiling at 30.
    _state->ceiling = std::max(_state->ceiling, _state->Top() + height);
    return *this;
}

Part Part::WithPad(const std::vector<Corner>& outline, double height)
{
    KOVAddPad(MainBody(), {KOVPrtProfile::Polygon(Level(_state->Top()), Rounded(outline)), height},
              _state->Next());
    _state->ceiling = std::max(_state->ceiling, _state->Top() + height);
    return *this;
}

Part Part::WithCrossHole(const KOVMathPoint& from, const KOVMathVector& direction, double diameter)
{
    KOVAddHole(MainBody(), {from, direction, diameter}, _state->Next());
    return *this;
}

Part Part::WithCutAlongY(const std::vector<Corner>& outline)
{
    // The normal points along -y, away from the solid, just as that of Level points up from it for
    // cuts going down.
    const KOVMathPlane front = Upright(_state->shape.GetLow().y - kOverrun);
    KOVAddPocket(MainBody(), {KOVPrtProfile::Polygon(front, Rounded(outline))}, _state->Next());
    return *this;
}

Part Part::WithChamfer(const KOVMathPoint& onEdge, double length)
{
    // EdgeAt updates the solid before it picks, so the edge may come from a feature added just
    // before. When no edge lies at the point it throws, and no chamfer is added.
    KOVAddChamfer(MainBody(), {EdgeAt(onEdge)}, {KOVPrtChamferLengthAngle, length, KOVPI / 4},
                  _state->Next());
    return *this;
}

Part Part::WithFillet(const KOVMathPoint& onEdge, double radius)
{
    KOVAddFillet(MainBody(), {EdgeAt(onEdge)}, {radius}, _state->Next());
    return *this;
}

Part Part::Placed(const KOVMathTransformation& placement)
{
    // An existing move is extended, so the history keeps a single move at its end. The new
    // placement is applied after the old one: two shifts of 10 along x give 20. An identity on a
    // part without a move adds no feature.
    if (const KOVIPrtMove_var move = _state->FinalMove())
        move->SetDefinition(placement * move->GetDefinition());
    else if (!placement.IsIdentity())
        KOVAddMove(MainBody(), placement);
    return *this;
}

Part Part::AsImported() const
{
    const ScratchFile file;
    const KOVMathTransformation placement = Placement();
    // The placement is taken off before writing and put back after the import, so the new part
    // records its first shape in drawing coordinates and can take further features at the same
    // positions.
    KOVWriteStep(KOVTransform(Solid(), placement.ComputeInverse()).body, file.path,
                 KOVClosedFaces::AsSeparateHalves);
    return Imported(file.path).Placed(placement);
}

Part Part::AsMesh(double sag) const
{
    const ScratchFile file;
    const KOVMathTransformation placement = Placement();
    KOVWriteStep(KOVTransform(Solid(), placement.ComputeInverse()).body, file.path);
    Part part;
    KOVImportStepAsMesh(part.MainBody(), file.path, sag);
    // The mesh is measured before it is moved, for the same reason as in AsImported.
    return part.AsFirstShape().Placed(placement);
}

KOVProductReference_var Part::Product() const
{
    return _state->product;
}

Part Part::Reopen()
{
    const ScratchFile file;
    if (FAILED(_state->document->Save(file.path)))
        KOVGetLastError()->raise();
    _state->document->Close();
    // The handle inside the shared state is replaced, which is why copies follow. Features and
    // accesses obtained earlier belong to the closed document and have to be picked again.
    if (FAILED(KOVDocument::Open(file.path, _state->document)))
        KOVGetLastError()->raise();
    return *this;
}

KOVIBRepAccess_var Part::FaceAt(const KOVMathPoint& point) const
{
    return Pick(*this, point, kFaceDimension);
}

KOVIBRepAccess_var Part::EdgeAt(const KOVMathPoint& point) const
{
    return Pick(*this, point, kEdgeDimension);
}

KOVIBRepAccess_var Part::VertexAt(const KOVMathPoint& point) const
{
    return Pick(*this, point, kVertexDimension);
}

std::vector<KOVIBRepAccess_var> Part::Faces() const
{
    MainBody()->Update();
    std::vector<KOVIBRepAccess_var> faces = KOVIMfGeometryAccess_var(MainBody())->GetBRepAccesses();
    // An access stays only if it comes first in its own list of accesses, so of several faces
    // under one name a single one is left.
    std::erase_if(faces,
                  [](const KOVIBRepAccess_var& face) { return face->GetBRepAccesses().front() != face; });
    return faces;
}

KOVISpecObject_var Part::FeatureAt(const KOVMathPoint& point) const
{
    return FaceAt(point)->GetFeature();
}

// Expects the first feature to be a pad that starts at z = 0, as Block, Extrusion and Pin make it,
// since the height serves both as its length and as the new top.
void Part::SetHeight(double height)
{
    const double top = _state->Top();
    const KOVMathVector rise = (height - top) * KOVMathK;
    const std::vector<KOVISpecObject_var> features = _state->History()->GetSpecObjects(kFeatureListKey);
    Edit<KOVPrtPrism>(features.front(), [&](KOVPrtPrism& pad) { pad.length = height; });

    // From 20 to 30 the rise is 10: a hole entering at z = 20 moves to 30, while a cross hole at z
    // = 10 stays. The old top was read before the edits, so the comparison holds throughout the
    // loop.
    const auto lifted = [&](const KOVMathPoint& point) { return point.z < top ? point : point + rise; };
    // The first pad has its new length already. A final move is neither hole nor prism and passes
    // through unchanged.
    for (const KOVISpecObject_var& feature : features | std::views::drop(1)) {
        if (KOVIPrtHoleDefinition_var{feature})
            Edit<KOVPrtHole>(feature, [&](KOVPrtHole& hole) { hole.entry = lifted(hole.entry); });
        if (KOVIPrtPrism_var{feature}) {
            Edit<KOVPrtPrism>(feature, [&](KOVPrtPrism& prism) {
                prism.profile.plane.SetOrigin(lifted(prism.profile.plane.GetOrigin()));
            });
        }
    }
    // Brings the recorded heights along, so features added later start from the new top.
    _state->shape = {_state->shape.GetLow(), _state->shape.GetHigh() + rise};
    _state->ceiling += rise.z;
}

void Part::MoveHole(const KOVISpecObject_var& hole, double x, double y)
{
    // The entry keeps its z, so the hole still starts at the level where it was made.
    Edit<KOVPrtHole>(hole, [&](KOVPrtHole& definition) { definition.entry = {x, y, definition.entry.z}; });
}

void Part::SetDiameter(const KOVISpecObject_var& hole, double diameter)
{
    Edit<KOVPrtHole>(hole, [&](KOVPrtHole& definition) { definition.diameter = diameter; });
}

void Part::Delete(const KOVISpecObject_var& feature)
{
    if (FAILED(KOVRemoveFeature(feature)))
        throw std::invalid_argument("There is no such feature to delete.");
}

void Part::Update()
{
    KOVISpecObject_var(Root())->Update();
}

KOVDocument_var Part::Document() const
{
    return _state->document;
}

KOVIContainer_var Part::Container() const
{
    return _state->document->GetContainer(kPartContainerType);
}

KOVIPrtPart_var Part::Root() const
{
    return KOVGetPartOf(_state->document);
}

KOVISpecObject_var Part::MainBody() const
{
    return Root()->GetMainBody();
}

KOVBody_var Part::Solid() const
{
    // Updating first lets picks and measurements see edits made just before, at the cost that this
    // const method can recompute the body.
    MainBody()->Update();
    return KOVIGeometricalElement_var(MainBody())->GetBodyResult();
}

KOVMathTransformation Part::Placement() const
{
    const KOVIPrtMove_var move = _state->FinalMove();
    return move ? move->GetDefinition() : KOVMathTransformation{};
}

Part Block(double length, double width, double height)
{
    return Extrusion(Rectangle(0, 0, length, width), height);
}

Part Extrusion(const std::vector<Corner>& outline, double height)
{
    return Padded(KOVPrtProfile::Polygon(Level(0), Rounded(outline)), height);
}

Part Revolution(const std::vector<Corner>& outline, double degrees)
{
    return Turned(KOVPrtProfile::Polygon(Upright(0), Rounded(outline)), degrees);
}

Part Pin(double diameter, double height)
{
    return Padded(KOVPrtProfile::Circle(Level(0), diameter / 2), height);
}

Part Tube(double outerDiameter, double innerDiameter, double height)
{
    return Pin(outerDiameter, height).WithHole(0, 0, innerDiameter);
}

Part Cone(double bottomDiameter, double topDiameter, double height)
{
    // With a top diameter of 0 the third corner is already on the axis at the full height, and a
    // fourth would repeat it.
    std::vector<Corner> outline{{0, 0}, {bottomDiameter / 2, 0}, {topDiameter / 2, height}};
    if (topDiameter > 0)
        outline.push_back({0, height});
    return Revolution(outline);
}

Part Sphere(double diameter)
{
    // A half turn from the lower pole to the upper one, closed by a straight segment along the
    // axis of revolution.
    return Turned(KOVPrtProfile::Polygon(Upright(0), {{0, -diameter / 2, KOVPI}, {0, diameter / 2}}));
}

Part Torus(double centreRadius, double tubeRadius)
{
    return Turned(KOVPrtProfile::Circle({{centreRadius, 0, 0}, KOVMathI, KOVMathK}, tubeRadius));
}

Part Rod(double diameter, const std::vector<Corner>& path)
{
    Part part;
    KOVAddRib(part.MainBody(), {KOVPrtProfile::Polygon(Level(0), Rounded(path)), diameter / 2});
    return part.AsFirstShape();
}

Part PerforatedPlate(int side)
{
    // Leaves one pitch between the outer hole centres and the edges: for side 3 the plate is 40
    // long, with holes at 10, 20 and 30.
    const double pitch = 10, length = (side + 1) * pitch;
    return Block(length, length, 10).WithHoleGrid(pitch, pitch, side, side, pitch, pitch, 5);
}

Part Imported(const std::filesystem::path& stepFile)
{
    Part part;
    KOVImportStep(part.MainBody(), stepFile);
    return part.AsFirstShape();
}

// Only a unique path is chosen here; the file appears when something is written to it.
ScratchFile::ScratchFile() : path(std::filesystem::temp_directory_path() / KOVNewUuid()) {}

ScratchFile::~ScratchFile()
{
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do, and a file that was never written is no problem.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

std::vector<KOVMathTransformation> Placements()
{
    return {{}, MovedAndTurned()};
}

KOVPathElement_var PathOf(const KOVBaseUnknown_var& selected)
{
    return BuildPathOf(selected);
}
