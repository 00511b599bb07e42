// The real parts of the test data, listed by ttrs-inspect as they are, as exact B-splines, mirrored, moved,
// and approximated by cubic splines: each copy must answer on every face as the part itself does. The copies
// are made here, by the kernel alone, as another system would write them.
#include "KernelApproximation.h"
#include "Shapes.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Plane.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gmock/gmock.h>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <charconv>
#include <fstream>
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
    double approximatedWithin = 0; // in millimetres, when every surface and curve is approximated
};

constexpr Copy kCopies[]{{"as exact B-splines", /*mirrored*/ false, /*moved*/ false, /*splines*/ true},
                         {"mirrored", /*mirrored*/ true, /*moved*/ false, /*splines*/ false},
                         {"mirrored as B-splines", /*mirrored*/ true, /*moved*/ false, /*splines*/ true},
                         {"moved", /*mirrored*/ false, /*moved*/ true, /*splines*/ false},
                         {"moved as B-splines", /*mirrored*/ false, /*moved*/ true, /*splines*/ true},
                         {"approximated within 1e-5", false, false, false, /*within*/ 1e-5},
                         {"approximated within 1e-4", false, false, false, /*within*/ 1e-4}};

// An oblique plane, so that no principal direction keeps its sense.
gp_Trsf Mirror()
{
    gp_Trsf mirror;
    mirror.SetMirror(gp_Ax2{{10, -20, 30}, {1, 2, 2}});
    return mirror;
}

// Turned about an axis in no principal direction, and moved far from the origin.
gp_Trsf Move()
{
    gp_Trsf turn, move;
    turn.SetRotation(gp_Ax1{{3, -7, 11}, gp_Dir{2, -1, 3}}, 0.83);
    move.SetTranslation({250, -130, 75});
    return move * turn;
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
    return shape;
}

// Closes the kernel's document however the copy ends.
struct KernelDocument {
    KernelDocument() { XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", handle); }
    KernelDocument(const KernelDocument&) = delete;
    KernelDocument& operator=(const KernelDocument&) = delete;
    ~KernelDocument() { XCAFApp_Application::GetApplication()->Close(handle); }

    Handle(TDocStd_Document) handle;
};

void WriteKernelCopy(const std::filesystem::path& file, const Copy& copy, const std::filesystem::path& to)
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
            shapes->SetShape(label, Copied(XCAFDoc_ShapeTool::GetShape(label), copy));
    }
    shapes->UpdateAssemblies();

    STEPCAFControl_Writer writer;
    writer.SetColorMode(false);
    writer.SetLayerMode(false);
    writer.SetPropsMode(false);
    if (!writer.Transfer(document.handle, STEPControl_AsIs) || writer.Write(to.c_str()) != IFSelect_RetDone)
        throw std::runtime_error("the kernel cannot write its copy of " + file.string());
}

constexpr const char* kParts[]{"asm_shaft_support.step",
                               "bearing_608.step",
                               "bearing_square_flange.step",
                               "bracket_corner.step",
                               "bracket_joist_hanger_inner.step",
                               "bracket_motor_mount.step",
                               "collar_cross_hole.step",
                               "disc_hole_pattern.step",
                               "flange_dn15.step",
                               "nut_hex_m5.step",
                               "pulley_idler.step",
                               "pushpin_drawing.step",
                               "screw_button_m6.step",
                               "screw_countersunk_m6.step",
                               "washer_plain.step"};

class PartsTable : public testing::TestWithParam<const char*> {
protected:
    const std::filesystem::path _file = std::filesystem::path{KOV_TEST_DATA "/parts"} / GetParam();
};

TEST_P(PartsTable, EveryFaceAnswersTheSameAsExactBSplinesMirroredAndMoved)
{
    const Listing original = Inspect(_file);
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_GT(original.rows.size(), 1u);

    for (const Copy& copy : kCopies) {
        const ScratchFile file;
        WriteKernelCopy(_file, copy, file.path);
        const Listing listing = Inspect(file.path);
        ASSERT_EQ(listing.status, 0) << copy.name << ": " << listing.errors;
        ASSERT_EQ(listing.rows.size(), original.rows.size()) << copy.name << ": the number of faces differs";
        ASSERT_EQ(listing.rows.front(), original.rows.front()) << copy.name << ": the columns differ";
        for (const std::string& difference : Differences(original, listing, copy.approximatedWithin > 0))
            ADD_FAILURE() << copy.name << ", " << difference;
    }
}

std::string NameOf(const testing::TestParamInfo<const char*>& info)
{
    const std::string_view file = info.param;
    return std::string{file.substr(0, file.find('.'))};
}

INSTANTIATE_TEST_SUITE_P(Real, PartsTable, testing::ValuesIn(kParts), NameOf);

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

} // namespace
