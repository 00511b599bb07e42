// The real parts of the test data, listed by ttrs-inspect as they are, as exact B-splines, mirrored, moved,
// and as closed-shell surface models: each copy must answer on every face as the part itself does. The
// copies are made here, by the kernel alone, as another system would write them.
#include "Shapes.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Builder.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gmock/gmock.h>
#include <gp_Ax2.hxx>

#include <charconv>
#include <fstream>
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

bool SameCell(const std::string& column, const std::string& expected, const std::string& actual)
{
    if (column != "size")
        return expected == actual;
    const auto a = Number(expected), b = Number(actual);
    return a && b ? std::abs(*a - *b) <= kSizeTolerance : expected == actual;
}

// The columns that name a row: the occurrence, in an assembly, and the face.
constexpr std::array kNaming{"occurrence", "face"};

// "Sub.1/Main.2 face 5: gender +1 / -1; types ..." for each row whose compared columns differ.
std::vector<std::string> Differences(const Listing& original, const Listing& copy)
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
        for (const char* column : kCompared) {
            if (!SameCell(column, *cell(expected, column), *cell(actual, column)))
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
};

TopoDS_Shape AsClosedShells(const TopoDS_Shape& shape);

constexpr Copy kCopies[]{{"as exact B-splines", /*mirrored*/ false, /*moved*/ false, /*splines*/ true},
                         {"mirrored", /*mirrored*/ true, /*moved*/ false, /*splines*/ false},
                         {"mirrored as B-splines", /*mirrored*/ true, /*moved*/ false, /*splines*/ true},
                         {"moved", /*mirrored*/ false, /*moved*/ true, /*splines*/ false},
                         {"moved as B-splines", /*mirrored*/ false, /*moved*/ true, /*splines*/ true},
                         // Some systems write solids so, and the kernel does when it cannot make a solid.
                         {"as a closed-shell surface model", /*mirrored*/ false, /*moved*/ false,
                          /*splines*/ false, AsClosedShells}};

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
        for (const std::string& difference : Differences(original, listing))
            ADD_FAILURE() << copy.name << ", " << difference;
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

} // namespace
