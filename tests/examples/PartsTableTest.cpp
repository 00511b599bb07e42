// The real parts of the test data, listed by ttrs-inspect as they are, as exact B-splines, and mirrored: each
// copy must answer on every face as the part itself does. The copies are made here, by the kernel.
#include "KOVGeoFactory.h"
#include "KOVModeling.h"
#include "KOVStep.h"
#include "Shapes.h"

#include <gmock/gmock.h>

#include <charconv>
#include <fstream>
#include <sstream>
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

// "face 5: gender +1 / -1; types ..." for each face whose compared columns differ.
std::vector<std::string> Differences(const Listing& original, const Listing& copy)
{
    std::vector<std::string> differences;
    const Row& heading = original.rows.front();
    for (std::size_t face = 1; face < original.rows.size(); ++face) {
        std::string cells;
        for (const char* column : kCompared) {
            const auto at = std::ranges::find(heading, column) - heading.begin();
            const std::string& expected = original.rows[face].at(at);
            const std::string& actual = copy.rows[face].at(at);
            if (!SameCell(column, expected, actual))
                cells += KOVFormat("; %s %s / %s", column, expected.c_str(), actual.c_str());
        }
        if (!cells.empty())
            differences.push_back(KOVFormat("face %zu: %s", face, cells.c_str() + 2));
    }
    return differences;
}

// An oblique plane, so that no principal direction keeps its sense.
KOVMathTransformation Mirror()
{
    return KOVMathTransformation::Reflection({{10, -20, 30}, KOVMathVector{1, 2, 2}});
}

struct Copy {
    const char* name;
    KOVBody_var (*make)(const KOVBody_var& part);
    bool splines;
};

KOVBody_var AsSplines(const KOVBody_var& part)
{
    return KOVConvertToNurbs(part).body;
}

KOVBody_var Mirrored(const KOVBody_var& part)
{
    return KOVTransform(part, Mirror()).body;
}

KOVBody_var MirroredSplines(const KOVBody_var& part)
{
    return Mirrored(AsSplines(part));
}

const Copy kCopies[]{{"as exact B-splines", AsSplines, true},
                     {"mirrored", Mirrored, false},
                     {"mirrored as B-splines", MirroredSplines, true}};

struct RealPart {
    const char* file;
    bool splines = true; // whether the kernel converts it to a sound shape
};

void PrintTo(const RealPart& part, std::ostream* out)
{
    *out << part.file;
}

// asm_shaft_support.step is an assembly of several products, and is left to the tests of assemblies. The
// kernel's conversion of the drawing pin puts both curves of most of its seams on one side, and that of the
// button-head screw swaps the parameters of the curves on its shank: neither copy is the part.
const RealPart kParts[]{{"bearing_608.step"},
                        {"bearing_square_flange.step"},
                        {"bracket_corner.step"},
                        {"bracket_joist_hanger_inner.step"},
                        {"bracket_motor_mount.step"},
                        {"collar_cross_hole.step"},
                        {"disc_hole_pattern.step"},
                        {"flange_dn15.step"},
                        {"nut_hex_m5.step"},
                        {"pulley_idler.step"},
                        {"pushpin_drawing.step", /*splines*/ false},
                        {"screw_button_m6.step", /*splines*/ false},
                        {"screw_countersunk_m6.step"},
                        {"washer_plain.step"}};

class PartsTable : public testing::TestWithParam<RealPart> {
protected:
    const std::filesystem::path _file = std::filesystem::path{KOV_TEST_DATA "/parts"} / GetParam().file;
};

TEST_P(PartsTable, EveryFaceAnswersTheSameAsExactBSplinesAndMirrored)
{
    const Listing original = Inspect(_file);
    ASSERT_EQ(original.status, 0) << original.errors;
    ASSERT_GT(original.rows.size(), 1u);

    const KOVBody_var part = KOVReadStep(KOVCreateRMQContainer(), _file);
    for (const Copy& copy : kCopies) {
        if (copy.splines && !GetParam().splines)
            continue;
        const ScratchFile file;
        KOVWriteStep(copy.make(part), file.path);
        const Listing listing = Inspect(file.path);
        ASSERT_EQ(listing.status, 0) << copy.name << ": " << listing.errors;
        ASSERT_EQ(listing.rows.size(), original.rows.size()) << copy.name << ": the number of faces differs";
        for (const std::string& difference : Differences(original, listing))
            ADD_FAILURE() << copy.name << ", " << difference;
    }
}

std::string NameOf(const testing::TestParamInfo<RealPart>& info)
{
    const std::string_view file = info.param.file;
    return std::string{file.substr(0, file.find('.'))};
}

INSTANTIATE_TEST_SUITE_P(Real, PartsTable, testing::ValuesIn(kParts), NameOf);

} // namespace
