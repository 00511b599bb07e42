// The real parts of the test data, listed by ttrs-inspect as they are, as exact B-splines, mirrored, moved,
// as closed-shell surface models, and approximated by cubic splines: each copy must answer on every face as
// the part itself does. The copies are made here, by the kernel alone, as another system would write them.
#include "KernelApproximation.h"
#include "Shapes.h"
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modification.hxx>
#include <BRepTools_Modifier.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Precision.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gmock/gmock.h>
#include <gp.hxx>
#include <gp_Ax2.hxx>

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace {

using Row = std::vector<std::string>;

struct Listing {
    int status = -1;
    std::vector<Row> rows; // the heading first
    std::string errors;
};

std::string Contents(const std::filesystem::path& file)
{
    std::ostringstream text;
    text << std::ifstream{file}.rdbuf();
    return text.str();
}

Row CellsOf(const std::string& line)
{
    Row cells;
    std::istringstream stream{line};
    for (std::string cell; std::getline(stream, cell, '\t');)
        cells.push_back(cell);
    return cells;
}

Listing Inspect(const std::filesystem::path& part)
{
    const ScratchFile output, errors;
    const int status = std::system(KOVFormat("'%s' '%s' >'%s' 2>'%s'", KOV_INSPECT_PATH, part.c_str(),
                                             output.path.c_str(), errors.path.c_str())
                                       .c_str());
    Listing listing{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, Contents(errors.path)};
    if (!WIFEXITED(status))
        listing.errors += WIFSIGNALED(status) ? KOVFormat("(ended by signal %d)", WTERMSIG(status))
                                              : KOVFormat("(cannot be run: status %d)", status);
    std::ifstream stream{output.path};
    for (std::string line; std::getline(stream, line);)
        listing.rows.push_back(CellsOf(line));
    return listing;
}

// The columns that a copy must repeat. Validity is left out: it tells how the faces were read, not what
// they are.
constexpr std::array kCompared{"class", "canonicity", "size", "gender", "types"};
// Sizes are lengths in millimetres or angles in degrees, printed to six digits.
constexpr double kSizeTolerance = 1e-3;

std::optional<double> Number(const std::string& text)
{
    double value = 0;
    const char* const end = text.data() + text.size();
    if (text.empty() || std::from_chars(text.data(), end, value).ptr != end)
        return std::nullopt;
    return value;
}

// An approximation within 1e-4 leaves the angle of a cone known to about twice that over the width of its
// face: to 0.01 degree on the narrow cone pieces of a hexagon socket.
constexpr double kApproximatedAngleTolerance = 0.02;
// The canonicity of a cone, whose size is its angle.
constexpr char kConeCanonicity[] = "5";

bool SameCell(const std::string& column, const std::string& expected, const std::string& actual,
              double tolerance)
{
    if (column != "size")
        return expected == actual;
    const auto a = Number(expected), b = Number(actual);
    return a && b ? std::abs(*a - *b) <= tolerance : expected == actual;
}

// The columns that name a row: the occurrence, in an assembly, and the face.
constexpr std::array kNaming{"occurrence", "face"};

// "Sub.1/Main.2 face 5: gender +1 / -1; types ..." for each row whose compared columns differ.
std::vector<std::string> Differences(const Listing& original, const Listing& copy, bool approximated)
{
    std::vector<std::string> differences;
    const Row& heading = original.rows.front();
    const auto cell = [&](const Row& row, const char* column) -> const std::string* {
        const auto at = std::ranges::find(heading, column);
        return at == heading.end() ? nullptr : &row.at(static_cast<std::size_t>(at - heading.begin()));
    };
    for (std::size_t row = 1; row < original.rows.size(); ++row) {
        const Row &expected = original.rows[row], &actual = copy.rows[row];
        const std::string* occurrence = cell(expected, "occurrence");
        const std::string name = (occurrence ? *occurrence + " " : "") + "face " + *cell(expected, "face");
        std::string cells;
        for (const char* column : kNaming) {
            const std::string* text = cell(expected, column);
            if (text && *cell(actual, column) != *text)
                cells += KOVFormat("; %s %s / %s", column, text->c_str(), cell(actual, column)->c_str());
        }
        const bool cone = *cell(expected, "canonicity") == kConeCanonicity;
        const double tolerance = approximated && cone ? kApproximatedAngleTolerance : kSizeTolerance;
        for (const char* column : kCompared) {
            if (!SameCell(column, *cell(expected, column), *cell(actual, column), tolerance))
                cells += KOVFormat("; %s %s / %s", column, cell(expected, column)->c_str(),
                                   cell(actual, column)->c_str());
        }
        if (!cells.empty())
            differences.push_back(KOVFormat("%s: %s", name.c_str(), cells.c_str() + 2));
    }
    return differences;
}

// The kernel's own copies of a file, made as a user's other system would make them: read by its STEP reader,
// each part mirrored or moved in its own frame and converted to exact B-splines, and written by its STEP
// writer. The instances of an assembly keep their placements, so that its faces can be compared row for row.
// The part is mirrored before it is converted: the kernel cannot mirror its own conversion of the drawing
// pin, whose seams it spoils (its checker calls 8 of the 12 faces unorientable), and throws.
struct Copy {
    const char* name;
    bool mirrored;
    bool moved;
    bool splines;
    TopoDS_Shape (*remade)(const TopoDS_Shape&) = nullptr; // last, as the form of the model
    double approximatedWithin = 0; // in millimetres, when every surface and curve is approximated
};

TopoDS_Shape AsClosedShells(const TopoDS_Shape& shape);

constexpr Copy kCopies[]{{"as exact B-splines", /*mirrored*/ false, /*moved*/ false, /*splines*/ true},
                         {"mirrored", /*mirrored*/ true, /*moved*/ false, /*splines*/ false},
                         {"mirrored as B-splines", /*mirrored*/ true, /*moved*/ false, /*splines*/ true},
                         {"moved", /*mirrored*/ false, /*moved*/ true, /*splines*/ false},
                         {"moved as B-splines", /*mirrored*/ false, /*moved*/ true, /*splines*/ true},
                         // Some systems write solids so, and the kernel does when it cannot make a solid.
                         {"as a closed-shell surface model", /*mirrored*/ false, /*moved*/ false,
                          /*splines*/ false, AsClosedShells},
                         {"approximated within 1e-5", false, false, false, nullptr, /*within*/ 1e-5},
                         {"approximated within 1e-4", false, false, false, nullptr, /*within*/ 1e-4}};

// An oblique plane, so that no principal direction keeps its sense.
gp_Trsf Mirror()
{
    gp_Trsf mirror;
    mirror.SetMirror(gp_Ax2{{10, -20, 30}, {1, 2, 2}});
    return mirror;
}

// Turned about an axis in no principal direction, and moved so.
gp_Trsf TurnedAndMoved(const gp_Vec& offset)
{
    gp_Trsf turn, move;
    turn.SetRotation(gp_Ax1{{3, -7, 11}, gp_Dir{2, -1, 3}}, 0.83);
    move.SetTranslation(offset);
    return move * turn;
}

// Away from the origin.
gp_Trsf Move()
{
    return TurnedAndMoved({250, -130, 75});
}

// As far as large assemblies place their parts.
gp_Trsf FarMove()
{
    return TurnedAndMoved({2e4, -2e4, 2e4});
}

TopoDS_Shape Copied(TopoDS_Shape shape, const Copy& copy)
{
    if (copy.mirrored)
        shape = BRepBuilderAPI_Transform{shape, Mirror(), /*copy*/ true}.Shape();
    if (copy.moved)
        shape = BRepBuilderAPI_Transform{shape, Move(), /*copy*/ true}.Shape();
    if (copy.splines)
        shape = BRepBuilderAPI_NurbsConvert{shape, /*copy*/ true}.Shape();
    if (copy.approximatedWithin > 0)
        shape = ApproximatedByCubics(shape, copy.approximatedWithin);
    return copy.remade ? copy.remade(shape) : shape;
}

// Each solid as the shells that bound it, which the writer gives as a surface model of closed shells.
TopoDS_Shape AsClosedShells(const TopoDS_Shape& shape)
{
    TopoDS_Compound shells;
    BRep_Builder builder;
    builder.MakeCompound(shells);
    for (TopExp_Explorer shell{shape, TopAbs_SHELL}; shell.More(); shell.Next())
        builder.Add(shells, shell.Current());
    return shells;
}

// Closes the kernel's document however the copy ends.
struct KernelDocument {
    KernelDocument() { XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", handle); }
    KernelDocument(const KernelDocument&) = delete;
    KernelDocument& operator=(const KernelDocument&) = delete;
    ~KernelDocument() { XCAFApp_Application::GetApplication()->Close(handle); }

    Handle(TDocStd_Document) handle;
};

// The kernel's copy of each part of a file, written to another.
using MakeCopy = std::function<TopoDS_Shape(const TopoDS_Shape&)>;

void WriteKernelCopy(const std::filesystem::path& file, const MakeCopy& make, const std::filesystem::path& to)
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
    KernelDocument document;
    STEPCAFControl_Reader reader;
    reader.SetColorMode(false);
    reader.SetLayerMode(false);
    reader.SetPropsMode(false);
    if (reader.ReadFile(file.c_str()) != IFSelect_RetDone || !reader.Transfer(document.handle))
        throw std::runtime_error("the kernel cannot read " + file.string());

    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document.handle->Main());
    TDF_LabelSequence labels;
    shapes->GetShapes(labels);
    for (const TDF_Label& label : labels) {
        if (!XCAFDoc_ShapeTool::IsAssembly(label))
            shapes->SetShape(label, make(XCAFDoc_ShapeTool::GetShape(label)));
    }
    shapes->UpdateAssemblies();

    STEPCAFControl_Writer writer;
    writer.SetColorMode(false);
    writer.SetLayerMode(false);
    writer.SetPropsMode(false);
    if (!writer.Transfer(document.handle, STEPControl_AsIs) || writer.Write(to.c_str()) != IFSelect_RetDone)
        throw std::runtime_error("the kernel cannot write its copy of " + file.string());
}

void WriteKernelCopy(const std::filesystem::path& file, const Copy& copy, const std::filesystem::path& to)
{
    WriteKernelCopy(
        file, [&](const TopoDS_Shape& shape) { return Copied(shape, copy); }, to);
}

// Copies whose faces are swept surfaces with the same parameters as the part's: every cylinder, cone, sphere
// and torus as the revolution of its line or arc, given exactly or as a cubic B-spline; or every plane and
// cylinder as the extrusion of a line or circle.
enum class Sweep { Revolution, RevolutionOfSplines, Extrusion };

struct SweptCopy {
    const char* name;
    Sweep sweep;
    bool mirrored;
    bool moved;
    // Moved far instead, each line counted from a point before its face, and written without curves on
    // surfaces: the reader projects the edges onto faces far from the origin and far along their lines.
    bool far = false;
    // Each line drawn across the axis from its face, so that the revolution's turns start half a turn round;
    // counted and written as a far copy's, also where the part lies.
    bool beyondAxis = false;
    bool LinesFromAfar() const { return far || beyondAxis; }
};

// Mirrored and moved as well, since those find most sign and origin mistakes; each copy once, since each
// costs a write, a read and a listing.
constexpr SweptCopy kSweptCopies[]{
    {"as revolutions, moved", Sweep::Revolution, /*mirrored*/ false, /*moved*/ true},
    {"as revolutions of B-spline curves, mirrored", Sweep::RevolutionOfSplines, /*mirrored*/ true,
     /*moved*/ false},
    {"as extrusions, mirrored and moved", Sweep::Extrusion, /*mirrored*/ true, /*moved*/ true},
    {"as revolutions far away, read without curves on surfaces", Sweep::Revolution, /*mirrored*/ false,
     /*moved*/ false, /*far*/ true},
    {"as revolutions far away of lines beyond their axes, read without curves on surfaces", Sweep::Revolution,
     /*mirrored*/ false, /*moved*/ false, /*far*/ true, /*beyondAxis*/ true}};

// Where the line of a far copy's revolution counts its length from: so far before the point at the surface's
// v = 0, farther than the kernel's projection searches an unbounded parameter.
constexpr double kFarLineStart = 1e4;

// The meridian of a cylinder, cone, sphere or torus in the plane of its first and third directions, with the
// parameter of the surface's v; and the axis about which it turns as the surface's u does. A line may be
// drawn beyond the axis instead, on the side of the first direction's opposite.
std::pair<Handle(Geom_Curve), gp_Ax1> Meridian(const Geom_ElementarySurface& surface, bool beyondAxis = false)
{
    const gp_Ax3& frame = surface.Position();
    const gp_Pnt origin = frame.Location();
    const gp_Dir x = frame.XDirection(), z = frame.Direction();
    const gp_Ax1 axis{origin, x.Crossed(frame.YDirection())};
    const gp_Dir inPlane = x.Crossed(z); // so that the circle turns from x towards z
    const gp_Vec outwards = beyondAxis ? -gp_Vec{x} : gp_Vec{x};
    if (const auto* cylinder = dynamic_cast<const Geom_CylindricalSurface*>(&surface))
        return {new Geom_Line{origin.Translated(cylinder->Radius() * outwards), z}, axis};
    if (const auto* cone = dynamic_cast<const Geom_ConicalSurface*>(&surface)) {
        const double angle = cone->SemiAngle();
        const gp_Vec along = std::sin(angle) * outwards + std::cos(angle) * gp_Vec{z};
        return {new Geom_Line{origin.Translated(cone->RefRadius() * outwards), along}, axis};
    }
    if (const auto* sphere = dynamic_cast<const Geom_SphericalSurface*>(&surface))
        return {new Geom_Circle{gp_Ax2{origin, inPlane, x}, sphere->Radius()}, axis};
    const auto& torus = dynamic_cast<const Geom_ToroidalSurface&>(surface);
    const gp_Pnt centre = origin.Translated(torus.MajorRadius() * gp_Vec{x});
    return {new Geom_Circle{gp_Ax2{centre, inPlane, x}, torus.MinorRadius()}, axis};
}

// The same curve over the range as a non-rational cubic with the same parameter, within a small tolerance.
Handle(Geom_Curve) AsCubicSpline(const Handle(Geom_Curve) & curve, double first, double last)
{
    constexpr double kWithin = 1e-5;
    constexpr int kMostSpans = 64, kDegree = 3;
    const Handle(Geom_Curve) trimmed = new Geom_TrimmedCurve{curve, first, last};
    if (curve->IsKind(STANDARD_TYPE(Geom_Line)))
        return GeomConvert::CurveToBSplineCurve(trimmed);
    GeomConvert_ApproxCurve spline{trimmed, kWithin, GeomAbs_C2, kMostSpans, kDegree};
    if (!spline.HasResult())
        throw std::runtime_error("the kernel cannot approximate a meridian");
    return spline.Curve();
}

// The swept surface that a face's surface is, with the same parameters, but for lines that count their length
// from so far before; null for a surface that stays.
Handle(Geom_Surface) SweptSurfaceOf(const TopoDS_Face& face, const Handle(Geom_Surface) & surface,
                                    Sweep sweep, double lineStart = 0, bool beyondAxis = false)
{
    const auto elementary = Handle(Geom_ElementarySurface)::DownCast(surface);
    if (!elementary)
        return nullptr;
    // A line is bounded where the face lies, as the kernel's STEP reader wants.
    constexpr double kMargin = 0.1;
    double uLow, uHigh, vLow, vHigh;
    BRepTools::UVBounds(face, uLow, uHigh, vLow, vHigh);
    const gp_Ax3& frame = elementary->Position();
    const gp_Dir x = frame.XDirection();
    if (sweep == Sweep::Extrusion) {
        if (surface->IsKind(STANDARD_TYPE(Geom_Plane))) {
            const Handle(Geom_Curve) line = new Geom_Line{frame.Location(), x};
            return new Geom_SurfaceOfLinearExtrusion{
                new Geom_TrimmedCurve{line, uLow - kMargin, uHigh + kMargin}, frame.YDirection()};
        }
        if (const auto cylinder = Handle(Geom_CylindricalSurface)::DownCast(surface)) {
            const gp_Ax2 circle{frame.Location(), x.Crossed(frame.YDirection()), x};
            return new Geom_SurfaceOfLinearExtrusion{new Geom_Circle{circle, cylinder->Radius()},
                                                     frame.Direction()};
        }
        return nullptr;
    }
    if (surface->IsKind(STANDARD_TYPE(Geom_Plane)))
        return nullptr;
    auto [meridian, axis] = Meridian(*elementary, beyondAxis);
    if (sweep == Sweep::RevolutionOfSplines)
        meridian = AsCubicSpline(meridian, vLow - kMargin, vHigh + kMargin);
    else if (const auto line = Handle(Geom_Line)::DownCast(meridian)) {
        line->Translate(-lineStart * gp_Vec{line->Position().Direction()});
        meridian = new Geom_TrimmedCurve{line, lineStart + vLow - kMargin, lineStart + vHigh + kMargin};
    }
    return new Geom_SurfaceOfRevolution{meridian, axis};
}

// Gives faces new surfaces with the same parameters, so that every edge keeps its curves.
class SurfaceSwap final : public BRepTools_Modification {
public:
    using Swap = std::function<Handle(Geom_Surface)(const TopoDS_Face&, const Handle(Geom_Surface)&)>;

    explicit SurfaceSwap(Swap swap) : _swap(std::move(swap)) {}

    Standard_Boolean NewSurface(const TopoDS_Face& face, Handle(Geom_Surface) & surface,
                                TopLoc_Location& place, Standard_Real& tolerance,
                                Standard_Boolean& reverseWires, Standard_Boolean& reverseFace) override
    {
        surface = _swap(face, BRep_Tool::Surface(face, place));
        tolerance = BRep_Tool::Tolerance(face);
        reverseWires = reverseFace = false;
        return !surface.IsNull();
    }

    // Edges and their curves stay, but are made anew to hold their curves on the new surfaces.
    Standard_Boolean NewCurve(const TopoDS_Edge& edge, Handle(Geom_Curve) & curve, TopLoc_Location& place,
                              Standard_Real& tolerance) override
    {
        double first, last;
        curve = BRep_Tool::Curve(edge, place, first, last);
        tolerance = BRep_Tool::Tolerance(edge);
        return !curve.IsNull();
    }

    Standard_Boolean NewPoint(const TopoDS_Vertex&, gp_Pnt&, Standard_Real&) override { return false; }

    Standard_Boolean NewCurve2d(const TopoDS_Edge& edge, const TopoDS_Face& face, const TopoDS_Edge&,
                                const TopoDS_Face&, Handle(Geom2d_Curve) & curve,
                                Standard_Real& tolerance) override
    {
        double first, last;
        curve = BRep_Tool::CurveOnSurface(edge, face, first, last);
        tolerance = BRep_Tool::Tolerance(edge);
        return !curve.IsNull();
    }

    Standard_Boolean NewParameter(const TopoDS_Vertex& vertex, const TopoDS_Edge& edge,
                                  Standard_Real& parameter, Standard_Real& tolerance) override
    {
        parameter = BRep_Tool::Parameter(vertex, edge);
        tolerance = BRep_Tool::Tolerance(vertex);
        return true;
    }

    GeomAbs_Shape Continuity(const TopoDS_Edge& edge, const TopoDS_Face& one, const TopoDS_Face& other,
                             const TopoDS_Edge&, const TopoDS_Face&, const TopoDS_Face&) override
    {
        return BRep_Tool::Continuity(edge, one, other);
    }

private:
    Swap _swap;
};

// The kernel's STEP reader cannot read back the hyperbolas on extruded planes that its writer writes, so the
// extruded copies leave the curves on surfaces out, as many systems do, and the reader projects the edges. So
// do the far copies, whose lines count their length otherwise than the curves on their surfaces.
struct WrittenWithoutCurvesOnSurfaces {
    static constexpr const char* kMode = "write.surfacecurve.mode";

    WrittenWithoutCurvesOnSurfaces() : _mode(Interface_Static::IVal(kMode))
    {
        Interface_Static::SetIVal(kMode, 0);
    }
    WrittenWithoutCurvesOnSurfaces(const WrittenWithoutCurvesOnSurfaces&) = delete;
    WrittenWithoutCurvesOnSurfaces& operator=(const WrittenWithoutCurvesOnSurfaces&) = delete;
    ~WrittenWithoutCurvesOnSurfaces() { Interface_Static::SetIVal(kMode, _mode); }

private:
    int _mode;
};

TopoDS_Shape SweptCopyOf(const TopoDS_Shape& shape, const SweptCopy& copy)
{
    const TopoDS_Shape placed =
        copy.far ? BRepBuilderAPI_Transform{shape, FarMove(), /*copy*/ true}.Shape()
                 : Copied(shape, {copy.name, copy.mirrored, copy.moved, /*splines*/ false});
    BRepTools_Modifier modifier{
        placed, new SurfaceSwap{[&](const TopoDS_Face& face, const Handle(Geom_Surface) & surface) {
            return SweptSurfaceOf(face, surface, copy.sweep, copy.LinesFromAfar() ? kFarLineStart : 0,
                                  copy.beyondAxis);
        }}};
    if (!modifier.IsDone())
        throw std::runtime_error("the kernel cannot make swept faces");
    return modifier.ModifiedShape(placed);
}

void WriteSweptCopy(const std::filesystem::path& file, const SweptCopy& copy, const std::filesystem::path& to)
{
    const std::optional<WrittenWithoutCurvesOnSurfaces> plain =
        copy.sweep == Sweep::Extrusion || copy.LinesFromAfar()
            ? std::make_optional<WrittenWithoutCurvesOnSurfaces>()
            : std::nullopt;
    WriteKernelCopy(
        file, [&](const TopoDS_Shape& shape) { return SweptCopyOf(shape, copy); }, to);
}

constexpr const char* kParts[]{
    "asm_shaft_support.step", "bearing_608.step", "bearing_square_flange.step", "bracket_corner.step",
    "bracket_joist_hanger_inner.step", "bracket_motor_mount.step", "collar_cross_hole.step",
    "disc_hole_pattern.step", "flange_dn15.step", "nut_hex_m5.step", "pulley_idler.step",
    "pushpin_drawing.step", "screw_button_m6.step", "screw_countersunk_m6.step", "washer_plain.step",
    // Written by other systems, with what their parser complains of and the kernel
    // reads anyway.
    "creo_expansion_card.step", "fusion_motor_holder.step", "annotated_block_io1.step"};

class PartsTable : public testing::TestWithParam<const char*> {
protected:
    const std::filesystem::path _file = std::filesystem::path{KOV_TEST_DATA "/parts"} / GetParam();
};

// Each face of the copy answers as that of the original.
void ExpectSameAnswers(const Listing& original, const char* name, const Listing& listing,
                       bool approximated = false)
{
    ASSERT_EQ(listing.status, 0) << name << ": " << listing.errors;
    ASSERT_EQ(listing.rows.size(), original.rows.size()) << name << ": the number of faces differs";
    ASSERT_EQ(listing.rows.front(), original.rows.front()) << name << ": the columns differ";
    for (const std::string& difference : Differences(original, listing, approximated))
        ADD_FAILURE() << name << ", " << difference;
}

TEST_P(PartsTable, EveryFaceAnswersTheSameAsExactBSplinesMirroredAndMoved)
{
    const Listing original = Inspect(_file);
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_GT(original.rows.size(), 1u);

    for (const Copy& copy : kCopies) {
        const ScratchFile file;
        WriteKernelCopy(_file, copy, file.path);
        ExpectSameAnswers(original, copy.name, Inspect(file.path), copy.approximatedWithin > 0);
    }
}

TEST_P(PartsTable, EveryFaceAnswersTheSameAsRevolutionsAndExtrusions)
{
    const Listing original = Inspect(_file);
    ASSERT_EQ(original.status, 0) << original.errors;

    for (const SweptCopy& copy : kSweptCopies) {
        const ScratchFile file;
        WriteSweptCopy(_file, copy, file.path);
        ExpectSameAnswers(original, copy.name, Inspect(file.path));
    }
}

// Where the part lies, the reader's curves on the faces of lines drawn beyond their axes and counted from far
// away are made again one by one, each in a period of its own.
TEST(SweptCopies, OfLinesBeyondTheirAxesAnswerAsTheirPartsWhereThePartsLie)
{
    constexpr SweptCopy kBeyondAxes{
        "as revolutions of lines beyond their axes, read without curves on surfaces",
        Sweep::Revolution,
        /*mirrored*/ false,
        /*moved*/ false,
        /*far*/ false,
        /*beyondAxis*/ true};
    for (const char* part : {"bearing_608.step", "nut_hex_m5.step", "screw_button_m6.step"}) {
        const std::filesystem::path path = std::filesystem::path{KOV_TEST_DATA "/parts"} / part;
        const Listing original = Inspect(path);
        ASSERT_EQ(original.status, 0) << part << ": " << original.errors;
        const ScratchFile file;
        WriteSweptCopy(path, kBeyondAxes, file.path);
        ExpectSameAnswers(original, part, Inspect(file.path));
    }
}

// Parts with a face swept from a spline profile, written as the kernel makes them and as its exact B-spline
// copy: the copy's face must answer as the sweep.
class SplineSweeps : public testing::Test {
protected:
    static constexpr double kHeight = 15;

    // A closed wavy outline about the z axis, moved along z.
    static TopoDS_Shape ExtrudedProfile()
    {
        constexpr int kWaves = 6, kPoints = 4 * kWaves;
        constexpr double kRadius = 20, kWave = 2;
        Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt{1, kPoints};
        for (int i = 0; i < kPoints; ++i) {
            const double angle = 2 * M_PI * i / kPoints;
            const double radius = kRadius + kWave * std::sin(kWaves * angle);
            points->SetValue(i + 1, {radius * std::cos(angle), radius * std::sin(angle), 0});
        }
        GeomAPI_Interpolate outline{points, /*periodic*/ true, Precision::Confusion()};
        outline.Perform();
        const TopoDS_Wire wire = BRepBuilderAPI_MakeWire{BRepBuilderAPI_MakeEdge{outline.Curve()}}.Wire();
        return BRepPrimAPI_MakePrism{BRepBuilderAPI_MakeFace{wire}.Face(), gp_Vec{0, 0, kHeight}}.Shape();
    }

    // A bulging spline between (10, 0, 0) and (10, 0, 15), closed by the axis, turned about z. Drawn
    // downwards, the spline turns into a surface whose normal points towards the axis.
    static TopoDS_Shape RevolvedProfile(bool downwards)
    {
        TColgp_Array1OfPnt poles{1, 4};
        poles.SetValue(1, {10, 0, 0});
        poles.SetValue(2, {16, 0, 4});
        poles.SetValue(3, {12, 0, 11});
        poles.SetValue(4, {10, 0, kHeight});
        Handle(Geom_BezierCurve) side = new Geom_BezierCurve{poles};
        if (downwards)
            side->Reverse();
        const gp_Pnt top{0, 0, kHeight}, bottom{0, 0, 0};
        BRepBuilderAPI_MakeWire wire;
        wire.Add(BRepBuilderAPI_MakeEdge{side});
        wire.Add(BRepBuilderAPI_MakeEdge{poles(4), top});
        wire.Add(BRepBuilderAPI_MakeEdge{top, bottom});
        wire.Add(BRepBuilderAPI_MakeEdge{bottom, poles(1)});
        return BRepPrimAPI_MakeRevol{BRepBuilderAPI_MakeFace{wire.Wire()}.Face(), gp::OZ()}.Shape();
    }

    // The listings of the part and of its exact B-spline copy.
    static std::pair<Listing, Listing> Listings(const TopoDS_Shape& part)
    {
        const ScratchFile original, copy;
        Message::DefaultMessenger()->ChangePrinters().Clear();
        STEPControl_Writer writer;
        if (writer.Transfer(part, STEPControl_AsIs) != IFSelect_RetDone ||
            writer.Write(original.path.c_str()) != IFSelect_RetDone)
            throw std::runtime_error("the kernel cannot write the part");
        WriteKernelCopy(original.path, Copy{"as exact B-splines", false, false, true}, copy.path);
        return {Inspect(original.path), Inspect(copy.path)};
    }

    // The rows whose column reads so.
    static std::vector<Row> RowsWhere(const Listing& listing, const char* column, const std::string& value)
    {
        const Row& heading = listing.rows.front();
        const auto at = static_cast<std::size_t>(std::ranges::find(heading, column) - heading.begin());
        std::vector<Row> rows;
        for (std::size_t row = 1; row < listing.rows.size(); ++row) {
            if (listing.rows[row].at(at) == value)
                rows.push_back(listing.rows[row]);
        }
        return rows;
    }
};

TEST_F(SplineSweeps, AnExtrudedProfileAnswersAsAPrismAlsoAsBSplines)
{
    const auto [original, copy] = Listings(ExtrudedProfile());
    ASSERT_EQ(original.status, 0) << original.errors;
    ExpectSameAnswers(original, "as exact B-splines", copy);

    const std::vector<Row> sides = RowsWhere(copy, "class", "prismatic");
    ASSERT_THAT(sides, testing::Not(testing::IsEmpty()));
    for (const Row& side : sides)
        EXPECT_THAT(side.back(), testing::HasSubstr("33 Prismatic surface"));
}

// A solid of revolution is a pin, whichever way its profile runs.
TEST_F(SplineSweeps, ARevolvedProfileAnswersAsARevolutionAlsoAsBSplines)
{
    for (const bool downwards : {false, true}) {
        SCOPED_TRACE(downwards ? "drawn downwards" : "drawn upwards");
        const auto [original, copy] = Listings(RevolvedProfile(downwards));
        ASSERT_EQ(original.status, 0) << original.errors;
        ExpectSameAnswers(original, "as exact B-splines", copy);
        const std::vector<Row> sides = RowsWhere(original, "class", "revolute");
        ASSERT_THAT(sides, testing::Not(testing::IsEmpty()));
        for (const Row& side : sides)
            EXPECT_THAT(side, testing::Contains("-1"));
    }
}

// --- Each face as the kernel alone reads it ---------------------------------------------------------------

// A face that the kernel reads as a plane, cylinder, cone, sphere or torus: the class that the listing must
// give it, and its size (a diameter, or a cone's angle in degrees), where the kernel's form has one.
struct KernelFace {
    std::string ttrsClass;
    std::optional<double> size;
};

std::optional<KernelFace> AnalyticFace(const TopoDS_Face& face)
{
    const BRepAdaptor_Surface surface{face, /*restriction*/ false};
    switch (surface.GetType()) {
    case GeomAbs_Plane:
        return KernelFace{"planar", std::nullopt};
    case GeomAbs_Cylinder:
        return KernelFace{"cylindrical", 2 * surface.Cylinder().Radius()};
    case GeomAbs_Cone:
        return KernelFace{"revolute", 2 * surface.Cone().SemiAngle() * 180 / M_PI};
    case GeomAbs_Sphere:
        return KernelFace{"spherical", 2 * surface.Sphere().Radius()};
    case GeomAbs_Torus:
        return KernelFace{"revolute", std::nullopt};
    default:
        return std::nullopt;
    }
}

// Every face of every placed part of the file, as the kernel's bare STEP reader gives them.
std::vector<TopoDS_Face> KernelFaces(const std::filesystem::path& file)
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
    STEPControl_Reader reader;
    if (reader.ReadFile(file.c_str()) != IFSelect_RetDone)
        throw std::runtime_error("the kernel cannot read " + file.string());
    reader.TransferRoots();
    std::vector<TopoDS_Face> faces;
    for (TopExp_Explorer face{reader.OneShape(), TopAbs_FACE}; face.More(); face.Next())
        faces.push_back(TopoDS::Face(face.Current()));
    return faces;
}

// The class and size of each row of a listing, for the rows that are not yet taken by a face of the kernel.
using Unmatched = std::multimap<std::string, std::optional<double>>;

Unmatched Forms(const Listing& listing)
{
    const Row& heading = listing.rows.front();
    const auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::ranges::find(heading, name) - heading.begin());
    };
    Unmatched forms;
    for (std::size_t row = 1; row < listing.rows.size(); ++row)
        forms.emplace(listing.rows[row].at(column("class")), Number(listing.rows[row].at(column("size"))));
    return forms;
}

// The size as printed, to six digits.
bool SameSize(double kernel, double listed)
{
    return std::abs(kernel - listed) <= std::max(kSizeTolerance, 1e-5 * std::abs(kernel));
}

// Takes a row of the same class and, where both have one, of the same size.
bool Take(Unmatched& rows, const KernelFace& face)
{
    auto [first, last] = rows.equal_range(face.ttrsClass);
    for (auto row = first; row != last; ++row) {
        if (!face.size || !row->second || SameSize(*face.size, *row->second)) {
            rows.erase(row);
            return true;
        }
    }
    return false;
}

TEST_P(PartsTable, ListsEachFaceThatTheKernelAloneReadsAsItsFormAndSize)
{
    const Listing listing = Inspect(_file);
    ASSERT_EQ(listing.status, 0) << listing.errors;
    const std::vector<TopoDS_Face> faces = KernelFaces(_file);
    ASSERT_EQ(listing.rows.size() - 1, faces.size());

    Unmatched rows = Forms(listing);
    for (std::size_t index = 0; index < faces.size(); ++index) {
        const std::optional<KernelFace> face = AnalyticFace(faces[index]);
        if (face && !Take(rows, *face))
            ADD_FAILURE() << "face " << index + 1 << " of the kernel, " << face->ttrsClass << " of size "
                          << (face->size ? std::to_string(*face->size) : "-") << ", is not listed";
    }
}

// The files of other systems, which open with all of their faces.
TEST(PartsOfOtherSystems, OpenWithAllOfTheirFaces)
{
    const std::pair<const char*, std::size_t> parts[]{{"creo_expansion_card.step", 275},
                                                      {"fusion_motor_holder.step", 182},
                                                      {"annotated_block_io1.step", 29}};
    for (const auto& [part, faces] : parts) {
        const Listing listing = Inspect(std::filesystem::path{KOV_TEST_DATA "/parts"} / part);
        EXPECT_EQ(listing.status, 0) << part << ": " << listing.errors;
        EXPECT_EQ(listing.rows.size(), faces + 1) << part;
    }
}

std::string NameOf(const testing::TestParamInfo<const char*>& info)
{
    const std::string_view file = info.param;
    return std::string{file.substr(0, file.find('.'))};
}

INSTANTIATE_TEST_SUITE_P(Real, PartsTable, testing::ValuesIn(kParts), NameOf);

// The washer's faces enclose its material: the outside, of diameter 5/8", is a pin, and the bore, 9/32", a
// hole.
TEST(ClosedShells, EncloseTheMaterialOfTheWasher)
{
    const Copy& shells = *std::ranges::find(kCopies, &AsClosedShells, &Copy::remade);
    const ScratchFile file;
    WriteKernelCopy(std::filesystem::path{KOV_TEST_DATA "/parts/washer_plain.step"}, shells, file.path);
    ASSERT_THAT(Contents(file.path), testing::HasSubstr("CLOSED_SHELL"));
    const Listing listing = Inspect(file.path);
    ASSERT_EQ(listing.status, 0) << listing.errors;
    const auto cylinder = [](const char* size, const char* gender) {
        return testing::ElementsAre(testing::_, "cylindrical", "8", size, gender, testing::_, testing::_);
    };
    EXPECT_THAT(listing.rows, testing::Contains(cylinder("15.875", "-1")));
    EXPECT_THAT(listing.rows, testing::Contains(cylinder("7.14375", "+1")));
}

// ---- Faces made here, that other systems write as approximations or splines, each against the same face
// analytic.

// A profile in the XZ plane: lines, and arcs through a middle point, from corner to corner.
struct Stretch {
    gp_Pnt to;
    std::optional<gp_Pnt> through = std::nullopt; // for an arc
};

TopoDS_Shape Turned(const gp_Pnt& start, std::initializer_list<Stretch> stretches)
{
    BRepBuilderAPI_MakeWire wire;
    gp_Pnt from = start;
    for (const Stretch& stretch : stretches) {
        if (stretch.through)
            wire.Add(BRepBuilderAPI_MakeEdge{GC_MakeArcOfCircle{from, *stretch.through, stretch.to}.Value()});
        else
            wire.Add(BRepBuilderAPI_MakeEdge{from, stretch.to});
        from = stretch.to;
    }
    return BRepPrimAPI_MakeRevol{BRepBuilderAPI_MakeFace{wire.Wire()}.Face(), gp::OZ()}.Shape();
}

gp_Pnt OnCircle(const gp_Pnt& centre, double radius, double angle)
{
    return {centre.X() + radius * std::cos(angle), 0, centre.Z() + radius * std::sin(angle)};
}

// A disc of radius 16.28 and 10 thick whose top edge is rounded with radius 3: its round is a torus about a
// spine of radius 13.28.
TopoDS_Shape RoundedDisc()
{
    const gp_Pnt centre{13.28, 0, 7};
    return Turned({0, 0, 0}, {{{16.28, 0, 0}},
                              {{16.28, 0, 7}},
                              {{13.28, 0, 10}, OnCircle(centre, 3, KOVPI / 4)},
                              {{0, 0, 10}},
                              {{0, 0, 0}}});
}

// A Ø20 shaft 20 long whose top edge is chamfered at a half-angle, the band so wide along its slope.
TopoDS_Shape ChamferedShaft(double halfAngle, double width)
{
    const double across = width * std::sin(halfAngle), down = width * std::cos(halfAngle);
    return Turned({0, 0, 0},
                  {{{10, 0, 0}}, {{10, 0, 20 - down}}, {{10 - across, 0, 20}}, {{0, 0, 20}}, {{0, 0, 0}}});
}

// A ring of round wire, its tube's radius about a circle's.
TopoDS_Shape Ring(double major, double minor)
{
    return BRepPrimAPI_MakeTorus{major, minor}.Shape();
}

// A square bar whose corners are turned to Ø12, leaving strips of the cylinder 0.3 wide: each strip spans
// 0.05 radian about a diagonal, so that the sides stand at 6 cos(pi/4 - 0.025) from the axis. A plane strays
// 0.0009 from a strip. Its depth is 0.0019, so that an approximation within 1e-5 leaves its diameter known to
// no better than 0.06: it is taken as exact splines.
TopoDS_Shape TurnedSquare()
{
    const double half = 6 * std::cos(KOVPI / 4 - 0.025);
    const TopoDS_Shape bar = BRepPrimAPI_MakeBox{gp_Pnt{-half, -half, 0}, gp_Pnt{half, half, 10}}.Shape();
    return BRepAlgoAPI_Common{bar, BRepPrimAPI_MakeCylinder{6, 10}.Shape()}.Shape();
}

// The middle of the band of ChamferedShaft.
gp_Pnt ChamferMiddle(double halfAngle, double width)
{
    return {10 - width * std::sin(halfAngle) / 2, 0, 20 - width * std::cos(halfAngle) / 2};
}

// A point of a turned face, turned off the seam that the kernel puts in the XZ plane.
gp_Pnt Aside(const gp_Pnt& point)
{
    return point.Rotated(gp::OZ(), 0.3);
}

struct MadeFace {
    const char* name;
    TopoDS_Shape (*make)();
    gp_Pnt at;
    double approximatedWithin; // or 0, for exact splines
    Row expected;              // class, canonicity, gender, types; the size is that of the analytic face
};

const double kChamfer = KOVPI / 4, kWideChamfer = 91 * KOVPI / 360;
const MadeFace kMadeFaces[]{
    {"a round of radius 3 on a spine of 13.28",
     RoundedDisc,
     Aside(OnCircle({13.28, 0, 7}, 3, 1.0)),
     5e-4,
     {"revolute", "4", "-1", "28 Torus"}},
    {"a chamfer band 0.14 wide",
     [] { return ChamferedShaft(kChamfer, 0.14); },
     Aside(ChamferMiddle(kChamfer, 0.14)),
     1e-4,
     {"revolute", "5", "-1", "27 Cone"}},
    {"a chamfer cone of 91 degrees",
     [] { return ChamferedShaft(kWideChamfer, 2); },
     Aside(ChamferMiddle(kWideChamfer, 2)),
     5e-5,
     {"revolute", "5", "-1", "27 Cone"}},
    {"a strip 0.3 wide of a Ø12 cylinder",
     TurnedSquare,
     {6 * std::sqrt(0.5), 6 * std::sqrt(0.5), 5},
     0,
     {"cylindrical", "8", "-1", "31 Cylindrical surface"}},
    {"a ring of round wire",
     [] { return Ring(20, 2); },
     Aside({22, 0, 0}),
     5e-4,
     {"revolute", "4", "-1", "28 Torus"}},
    {"a ring of thin wire",
     [] { return Ring(5, 0.5); },
     Aside({5.5, 0, 0}),
     5e-4,
     {"revolute", "4", "-1", "28 Torus"}},
};

// The number of the face at a point, counted as the file lists its faces.
int FaceNumberAt(const std::filesystem::path& file, const gp_Pnt& at)
{
    STEPControl_Reader reader;
    if (reader.ReadFile(file.c_str()) != IFSelect_RetDone || reader.TransferRoots() == 0)
        throw std::runtime_error("the kernel cannot read " + file.string());
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(reader.OneShape(), TopAbs_FACE, faces);
    const TopoDS_Vertex point = BRepBuilderAPI_MakeVertex{at};
    constexpr double kOnFace = 1e-3;
    for (int i = 1; i <= faces.Extent(); ++i) {
        if (BRepExtrema_DistShapeShape{point, faces(i)}.Value() < kOnFace)
            return i;
    }
    throw std::runtime_error("no face at the point");
}

Row RowAt(const std::filesystem::path& file, const gp_Pnt& at)
{
    const Listing listing = Inspect(file);
    if (listing.status != 0)
        throw std::runtime_error(listing.errors);
    const int number = FaceNumberAt(file, at);
    Row row;
    for (const char* column : {"class", "canonicity", "size", "gender", "types"}) {
        const Row& heading = listing.rows.front();
        row.push_back(
            listing.rows.at(static_cast<std::size_t>(number))
                .at(static_cast<std::size_t>(std::ranges::find(heading, column) - heading.begin())));
    }
    return row;
}

void WriteShape(const TopoDS_Shape& shape, const std::filesystem::path& to)
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
    STEPControl_Writer writer;
    if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone ||
        writer.Write(to.c_str()) != IFSelect_RetDone)
        throw std::runtime_error("the kernel cannot write a shape");
}

TEST(MadeFaces, ApproximatedAndSplineFacesAnswerAsTheirForms)
{
    for (const MadeFace& made : kMadeFaces) {
        SCOPED_TRACE(made.name);
        const TopoDS_Shape shape = made.make();
        const ScratchFile analytic, copy;
        WriteShape(shape, analytic.path);
        WriteShape(made.approximatedWithin > 0 ? ApproximatedByCubics(shape, made.approximatedWithin)
                                               : BRepBuilderAPI_NurbsConvert{shape, /*copy*/ true}.Shape(),
                   copy.path);
        const Row original = RowAt(analytic.path, made.at), row = RowAt(copy.path, made.at);
        const Row expected{made.expected[0], made.expected[1], original[2], made.expected[2],
                           made.expected[3]};
        EXPECT_EQ(original, expected) << "as made";
        EXPECT_EQ(row.at(0), expected[0]);
        EXPECT_EQ(row.at(1), expected[1]);
        EXPECT_TRUE(SameCell("size", expected[2], row.at(2), kSizeTolerance)) << "size " << row.at(2);
        EXPECT_EQ(row.at(3), expected[3]);
        EXPECT_EQ(row.at(4), expected[4]);
    }
}

// A wire of radius 2 bent along a spline, as a solid of its own and as a hole through a block: the tube is
// no torus, and its gender comes from where its material lies, whichever way its spline runs.
TopoDS_Shape BentWire()
{
    TColgp_Array1OfPnt through{1, 4};
    through.SetValue(1, {0, 0, 0});
    through.SetValue(2, {2, 0, 15});
    through.SetValue(3, {10, 3, 30});
    through.SetValue(4, {12, 10, 45});
    const Handle(Geom_BSplineCurve) spine = GeomAPI_PointsToBSpline{through}.Curve();
    gp_Pnt start;
    gp_Vec tangent;
    spine->D1(spine->FirstParameter(), start, tangent);
    const TopoDS_Wire section =
        BRepBuilderAPI_MakeWire{BRepBuilderAPI_MakeEdge{gp_Circ{gp_Ax2{start, gp_Dir{tangent}}, 2}}.Edge()}
            .Wire();
    const TopoDS_Wire path = BRepBuilderAPI_MakeWire{BRepBuilderAPI_MakeEdge{spine}.Edge()}.Wire();
    return BRepOffsetAPI_MakePipe{path, BRepBuilderAPI_MakeFace{section}.Face()}.Shape();
}

// A point of the wire's side, halfway along it.
gp_Pnt OnBentWire()
{
    const TopoDS_Shape wire = BentWire();
    for (TopExp_Explorer faces{wire, TopAbs_FACE}; faces.More(); faces.Next()) {
        const TopoDS_Face& face = TopoDS::Face(faces.Current());
        if (BRep_Tool::Surface(face)->IsKind(STANDARD_TYPE(Geom_Plane)))
            continue;
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        return BRep_Tool::Surface(face)->Value(std::lerp(u0, u1, 0.37), std::lerp(v0, v1, 0.5));
    }
    throw std::runtime_error("the wire has no side");
}

TEST(MadeFaces, AFreeFormTubeTakesItsGenderFromItsMaterial)
{
    gp_Trsf mirror;
    mirror.SetMirror(gp_Ax2{{1, 2, 3}, {1, 0.2, 0.1}});
    const TopoDS_Shape wire = BentWire();
    const TopoDS_Shape block = BRepPrimAPI_MakeBox{gp_Pnt{-10, -10, 5}, gp_Pnt{25, 20, 40}}.Shape();
    const struct {
        const char* name;
        TopoDS_Shape shape;
        gp_Trsf placed;
        const char* gender;
    } cases[]{{"the wire", wire, {}, "-1"},
              {"the wire mirrored", wire, mirror, "-1"},
              {"the hole", BRepAlgoAPI_Cut{block, wire}.Shape(), {}, "+1"},
              {"the hole mirrored", BRepAlgoAPI_Cut{block, wire}.Shape(), mirror, "+1"}};
    for (const auto& [name, shape, placed, gender] : cases) {
        SCOPED_TRACE(name);
        const ScratchFile file;
        WriteShape(BRepBuilderAPI_Transform{shape, placed, /*copy*/ true}.Shape(), file.path);
        const Row row = RowAt(file.path, OnBentWire().Transformed(placed));
        EXPECT_EQ(row.at(0), "complex");
        EXPECT_EQ(row.at(1), "21");
        EXPECT_EQ(row.at(3), gender);
    }
}

// A pin of Ø0.2 cut flat along its length, leaving 125° of its side about the seam of its circle, and cut
// aslant at one end: its side is a part of a turn, no feature of size. Written as a revolution, so thin a
// side must not be read as the rest of its turn.
TopoDS_Shape FlattenedThinPin()
{
    constexpr double kRadius = 0.1, kHalfArc = 62.5 * KOVPI / 180, kLength = 5;
    const Handle(Geom_Curve) circle = new Geom_Circle{gp::XOY(), kRadius};
    const Handle(Geom_TrimmedCurve) arc =
        new Geom_TrimmedCurve{circle, -kHalfArc, kHalfArc, /*sense*/ true, /*adjustPeriodic*/ false};
    BRepBuilderAPI_MakeWire wire;
    wire.Add(BRepBuilderAPI_MakeEdge{arc});
    wire.Add(BRepBuilderAPI_MakeEdge{arc->EndPoint(), arc->StartPoint()});
    const TopoDS_Shape pin =
        BRepPrimAPI_MakePrism{BRepBuilderAPI_MakeFace{wire.Wire()}.Face(), gp_Vec{0, 0, kLength}}.Shape();
    const TopoDS_Face slant = BRepBuilderAPI_MakeFace{gp_Pln{gp_Pnt{0, 0, 1}, gp_Dir{1, 0, 1}}}.Face();
    return BRepAlgoAPI_Cut{pin, BRepPrimAPI_MakeHalfSpace{slant, gp_Pnt{0, 0, -5}}.Solid()}.Shape();
}

TEST(MadeFaces, AThinPartOfACylinderWrittenAsARevolutionStaysAPart)
{
    const ScratchFile made;
    WriteShape(FlattenedThinPin(), made.path);
    const gp_Pnt onSide{0.1 * std::cos(0.3), 0.1 * std::sin(0.3), 2.5};
    EXPECT_EQ(RowAt(made.path, onSide), (Row{"cylindrical", "8", "0.2", "-1", "31 Cylindrical surface"}));
    const Listing original = Inspect(made.path);
    for (const SweptCopy& copy : kSweptCopies) {
        if (copy.sweep == Sweep::Extrusion)
            continue;
        const ScratchFile file;
        WriteSweptCopy(made.path, copy, file.path);
        ExpectSameAnswers(original, copy.name, Inspect(file.path));
    }
}

} // namespace
