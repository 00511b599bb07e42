// The real parts of the test data, listed by ttrs-inspect as they are, as exact B-splines, mirrored, moved,
// and as closed-shell surface models: each copy must answer on every face as the part itself does. The
// copies are made here, by the kernel alone, as another system would write them.
#include "Shapes.h"

#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Builder.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gmock/gmock.h>
#include <gp_Ax2.hxx>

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
        for (const std::string& difference : Differences(original, listing))
            ADD_FAILURE() << copy.name << ", " << difference;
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
