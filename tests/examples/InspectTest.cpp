// Runs ttrs-inspect as a user does.
#include "KOVStep.h"
#include "Shapes.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gmock/gmock.h>

#include <fstream>
#include <sys/wait.h>

namespace {

using namespace testing;
using Lines = std::vector<std::string>;

// A last line counts with or without a newline at its end, and an empty file gives no lines, which
// is what the IsEmpty checks on output and errors rest on.
Lines LinesOf(const ScratchFile& file)
{
    Lines lines;
    std::ifstream stream{file.path};
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The status is the tool's exit code, or -1 when the run did not end by an exit.
struct Outcome {
    int status;
    Lines output, errors;
};

// The arguments go to the shell as they stand, so one string can carry several of them and the
// caller must quote its paths. The two streams go to separate files, so that a test can tell a
// result from a complaint.
Outcome Inspect(const std::string& arguments)
{
    const ScratchFile output, errors;
    const int status = std::system(KOVFormat("'%s' %s >'%s' 2>'%s'", KOV_INSPECT_PATH, arguments.c_str(),
                                             output.path.c_str(), errors.path.c_str())
                                       .c_str());
    // std::system gives a wait status, not the exit code: on Linux an exit with 1 comes back as
    // 256. The macros take it apart, and -1 matches neither of the codes 0 and 1 that the tests
    // expect.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, LinesOf(output), LinesOf(errors)};
}

// The single quotes keep spaces and other special characters from the shell. The path must hold no
// single quote of its own.
std::string Quoted(const ScratchFile& file)
{
    return "'" + file.path.string() + "'";
}

// Six planes, four holes of diameter 8, and a boss of diameter 12 with its top.
class InspectPlate : public Test {
protected:
    InspectPlate()
    {
        const Part part = Block(100, 60, 20).WithHoleGrid(20, 15, 2, 2, 60, 30, 8).WithBoss(50, 30, 12);
        KOVWriteStep(part.Solid(), _file.path);
    }

    // Declared before _plate, which is made from it: members are initialised in the order of their
    // declaration. The constructor's body writes the file after both.
    const ScratchFile _file;
    const std::string _plate = Quoted(_file);
};

TEST_F(InspectPlate, ListsItsFacesAndProposesAPatternForItsHoles)
{
    const Outcome list = Inspect(_plate);
    EXPECT_EQ(list.status, 0);
    EXPECT_THAT(list.errors, IsEmpty());
    // The heading and 12 faces: the block's 6 planes, the boss's top, 4 holes and the boss's side.
    ASSERT_THAT(list.output, SizeIs(13));
    EXPECT_EQ(list.output[0], "face\tclass\tcanonicity\tsize\tgender\tvalidity\ttypes");

    // The columns from class to types: canonicity 8, then size 8, the diameter. The tabs pin whole
    // columns, and the space after 24 keeps a longer number from matching. A hole has gender +1,
    // the boss -1.
    const auto hole = HasSubstr("\tcylindrical\t8\t8\t+1\t0x0\t24 ");
    EXPECT_THAT(list.output, Contains(hole).Times(4));
    EXPECT_THAT(list.output, Contains(HasSubstr("\tcylindrical\t8\t12\t-1\t0x0\t24 ")).Times(1));
    EXPECT_THAT(list.output, Contains(HasSubstr("\tplanar\t7\t-\t-\t0x0\t22 ")).Times(7));

    std::string holes;
    // Starts at 1 to pass over the heading, so that the index of a line is also its face number
    // and can serve as a pick.
    for (std::size_t number = 1; number < list.output.size(); ++number) {
        EXPECT_THAT(list.output[number], StartsWith(std::to_string(number) + "\t"));
        // Value applies the matcher as a plain condition. Each number brings its own leading
        // space, so the picks can be appended straight to the quoted path, as in " 3 5".
        if (Value(list.output[number], hole))
            holes += " " + std::to_string(number);
    }
    const Outcome proposal = Inspect(_plate + holes);
    EXPECT_EQ(proposal.status, 0);
    EXPECT_THAT(proposal.output,
                ElementsAre(StartsWith("50\t"), StartsWith("57\t"), StartsWith("68\t"), StartsWith("75\t")));
    EXPECT_THAT(proposal.output, Contains(EndsWith("(proposed)")).Times(1));
    // The line before allows one proposal anywhere; this one pins it to the first type. at()
    // throws on an empty output, where an index would be undefined, since the checks above let the
    // test run on.
    EXPECT_THAT(proposal.output.at(0), EndsWith("(proposed)"));
}

TEST_F(InspectPlate, RefusesBadInputInOneLine)
{
    const ScratchFile missing, empty, prose, cutShort;
    // Opening the stream creates the file, and the temporary closes it at once with nothing in it.
    std::ofstream{empty.path};
    std::ofstream{prose.path} << "This is no STEP file.\n";
    // Without options copy_file fails if its target exists, so nothing may create cutShort before
    // this. Halving the copy leaves a genuine beginning whose end is missing.
    std::filesystem::copy_file(_file.path, cutShort.path);
    std::filesystem::resize_file(cutShort.path, std::filesystem::file_size(_file.path) / 2);

    // "/" is a directory. The plate has faces 1 to 12, so 0 and 13 lie just outside, and the good
    // pick before 13 shows that one bad pick refuses the whole call. The last number is too large
    // for 32 bits.
    for (const std::string& arguments :
         Lines{Quoted(missing), Quoted(empty), Quoted(prose), Quoted(cutShort), "/", "--bogus", _plate + " 0",
               _plate + " 1 13", _plate + " 2x", _plate + " 99999999999"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Inspect(arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output, IsEmpty());
        // ElementsAre with one matcher demands exactly one line.
        EXPECT_THAT(outcome.errors, ElementsAre(StartsWith("ttrs-inspect: ")));
    }
}

TEST(Inspect, ExplainsItself)
{
    const Outcome help = Inspect("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, Contains(StartsWith("Usage: ttrs-inspect")));
    EXPECT_THAT(help.output, Contains(HasSubstr("ASSEMBLY.step PATH:FACE")));
}

// A support and the M4 screw that holds it: the screw's shank and two walls of the support are cylinders of
// diameter 4 on one axis.
class InspectAssembly : public Test {
protected:
    const std::string _assembly = "'" KOV_TEST_DATA "/parts/asm_shaft_support.step'";
    // The quote opened here is left open: each use adds the face and closes it, as in _screw +
    // ":3'". Used alone, it would leave the shell with an unfinished string.
    const std::string _screw = "'Screw_M4x14_ISO4762_8,8_A2K001.1";
};

TEST_F(InspectAssembly, ListsTheFacesOfEachOccurrenceUnderItsPath)
{
    const Outcome list = Inspect(_assembly);
    EXPECT_EQ(list.status, 0);
    EXPECT_THAT(list.errors, IsEmpty());
    ASSERT_THAT(list.output, SizeIs(1 + 15 + 30));
    EXPECT_EQ(list.output[0], "occurrence\tface\tclass\tcanonicity\tsize\tgender\tvalidity\ttypes");
    for (std::size_t row = 1; row < list.output.size(); ++row) {
        // The face numbers start again with each occurrence: row 15 is the screw's face 15, row 16
        // is face 1 of Main.1 and row 45 its face 30.
        const std::string expected = row <= 15 ? KOVFormat("Screw_M4x14_ISO4762_8,8_A2K001.1\t%zu\t", row)
                                               : KOVFormat("Main.1\t%zu\t", row - 15);
        EXPECT_THAT(list.output[row], StartsWith(expected));
    }
    // The heading has index 0 and the screw comes first, so index 3 is its face 3, the shank,
    // which the next test picks.
    EXPECT_THAT(list.output[3], EndsWith("\tcylindrical\t8\t4\t-1\t0x0\t24 Cylinder"));
    EXPECT_THAT(list.output,
                Contains(AllOf(StartsWith("Main.1\t"), EndsWith("\tcylindrical\t8\t4\t+1\t0x0\t24 Cylinder")))
                    .Times(2));
}

TEST_F(InspectAssembly, ProposesFeatureTypesForFacesOfTwoOccurrences)
{
    const Outcome proposal = Inspect(_assembly + " " + _screw + ":3' Main.1:10");
    EXPECT_EQ(proposal.status, 0);
    EXPECT_THAT(proposal.errors, IsEmpty());
    EXPECT_THAT(proposal.output, Contains(EndsWith("(proposed)")).Times(1));

    // 31 and 16 are one past the last faces of the support and the screw. In the last pick the
    // quote closes before the colon; the shell joins both pieces into one word.
    for (const std::string& picks :
         Lines{"Main.1:31", "Main.1:0", "Main.1:x", "Main.1", "Nowhere.1:1", _screw + "':16"}) {
        SCOPED_TRACE(picks);
        const Outcome outcome = Inspect(_assembly + " " + picks);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output, IsEmpty());
        EXPECT_THAT(outcome.errors, ElementsAre(StartsWith("ttrs-inspect: ")));
    }
}

// A pick names its face after a colon.
TEST_F(InspectAssembly, NamesAPickWithoutAFace)
{
    const Outcome outcome = Inspect(_assembly + " Main.1");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.errors, ElementsAre(StartsWith("ttrs-inspect: the pick 'Main.1' names no face: ")));
}

// The assembly as one body of the kernel: its two solids, placed, in one shape of one part.
void WriteAsOneBody(const std::filesystem::path& assembly, const std::filesystem::path& to)
{
    ::Message::DefaultMessenger()->ChangePrinters().Clear();
    STEPControl_Reader reader;
    // ASSERT macros return from the function they stand in, so this one must return void. A
    // failure here does not stop the calling test, which goes on to check the status of its own
    // listing.
    ASSERT_EQ(reader.ReadFile(assembly.c_str()), IFSelect_RetDone);
    ASSERT_GT(reader.TransferRoots(), 0);
    // Else the writer makes a product of each solid.
    constexpr char kAssemblyMode[] = "write.step.assembly";
    // The setting belongs to the whole process, so its value is kept to be put back for later
    // writers.
    const int mode = Interface_Static::IVal(kAssemblyMode);
    Interface_Static::SetIVal(kAssemblyMode, 0);
    STEPControl_Writer writer;
    // The result is kept and checked only after the mode is restored; an ASSERT here would return
    // early and leave the mode changed.
    const IFSelect_ReturnStatus transfer = writer.Transfer(reader.OneShape(), STEPControl_AsIs);
    Interface_Static::SetIVal(kAssemblyMode, mode);
    ASSERT_EQ(transfer, IFSelect_RetDone);
    ASSERT_EQ(writer.Write(to.c_str()), IFSelect_RetDone);
}

// Planes of the screw and of the support, parallel, which face the same way or opposite ways: face 2 of the
// screw lies at x = 4 and looks along +x, face 8 at x = 0 along -x; face 1 of the support lies at x = 8.5
// along +x, face 6 at x = 9.5 along -x. Each pair, in either order, answers as in the assembly read as one
// body, where the screw's 15 faces come first.
TEST_F(InspectAssembly, RelatesPlanesOfTwoPartsAsInOneBody)
{
    const ScratchFile oneBody;
    WriteAsOneBody(KOV_TEST_DATA "/parts/asm_shaft_support.step", oneBody.path);
    const Outcome list = Inspect(Quoted(oneBody));
    ASSERT_EQ(list.status, 0);
    constexpr int kScrewFaces = 15, kSupportFaces = 30;
    ASSERT_THAT(list.output, SizeIs(1 + kScrewFaces + kSupportFaces));

    // The four pairs cover each combination of senses: both along +x, 4.5 apart; facing each
    // other, 5.5 apart; back to back, 8.5 apart; both along -x, 9.5 apart.
    for (const auto& [screw, support] : {std::pair{2, 1}, {2, 6}, {8, 1}, {8, 6}}) {
        SCOPED_TRACE(KOVFormat("screw face %d, support face %d", screw, support));
        const std::string inScrew = KOVFormat("%s:%d'", _screw.c_str(), screw),
                          inSupport = KOVFormat("Main.1:%d", support);
        // In the one body the support's faces follow the screw's 15, so its face 6 is number 21
        // there.
        const Outcome expected =
            Inspect(KOVFormat("%s %d %d", Quoted(oneBody).c_str(), screw, kScrewFaces + support));
        ASSERT_EQ(expected.status, 0);
        // Without this, two empty outputs would compare as equal below.
        ASSERT_THAT(expected.output, Not(IsEmpty()));
        for (const std::string& picks : {inScrew + " " + inSupport, inSupport + " " + inScrew}) {
            const Outcome related = Inspect(_assembly + " " + picks);
            EXPECT_EQ(related.status, 0);
            EXPECT_EQ(related.output, expected.output) << picks;
        }
    }
}

// A box "Block" used twice in "Top", 100 apart along x.
void WriteTwoUsesOfOnePart(const std::filesystem::path& file)
{
    ::Message::DefaultMessenger()->ChangePrinters().Clear();
    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    // The false keeps the box a simple part instead of having it taken apart as an assembly.
    const TDF_Label block = shapes->AddShape(BRepPrimAPI_MakeBox(40, 30, 10).Shape(), false);
    TDataStd_Name::Set(block, "Block");
    const TDF_Label top = shapes->NewShape();
    TDataStd_Name::Set(top, "Top");
    gp_Trsf apart;
    apart.SetTranslation({100, 0, 0});
    // Both components refer to the same label, so the file has one part with two placements. The
    // box is 40 long, so the uses span 0 to 40 and 100 to 140 and do not touch.
    shapes->AddComponent(top, block, TopLoc_Location{});
    shapes->AddComponent(top, block, TopLoc_Location{apart});
    // Rebuilds the shape of "Top" from its components, before the writer takes the document.
    shapes->UpdateAssemblies();

    STEPCAFControl_Writer writer;
    // EXPECT rather than ASSERT, so that the document is closed below even when the writing fails.
    EXPECT_TRUE(writer.Transfer(document));
    EXPECT_EQ(writer.Write(file.c_str()), IFSelect_RetDone);
    XCAFApp_Application::GetApplication()->Close(document);
}

// The library cannot relate them in the part, and says so.
TEST(Inspect, RefusesFacesOfTwoUsesOfOnePartWithTheLibrarysReason)
{
    const ScratchFile file;
    WriteTwoUsesOfOnePart(file.path);
    const Outcome list = Inspect(Quoted(file));
    ASSERT_EQ(list.status, 0);
    constexpr std::size_t kBoxFaces = 6;
    ASSERT_THAT(list.output, SizeIs(1 + 2 * kBoxFaces));
    // The name of the occurrence in a row is the text before its first tab.
    const auto useOf = [&](std::size_t row) {
        return list.output.at(row).substr(0, list.output[row].find('\t'));
    };
    // Rows 1 to 6 are the faces of the first use, and row 7 begins the second.
    const std::string first = useOf(1), second = useOf(1 + kBoxFaces);
    // With equal names both picks would mean the same face of the same use, and the refusal would
    // not be tested.
    ASSERT_NE(first, second);

    const Outcome outcome = Inspect(Quoted(file) + " '" + first + ":1' '" + second + ":1'");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.output, IsEmpty());
    EXPECT_THAT(outcome.errors,
                ElementsAre("ttrs-inspect: Faces of two uses of one part cannot be related in that part."));
}

// A disc with an annular groove: a boss of diameter 20 stands in a bore of diameter 30, with nothing between.
TEST(Inspect, SaysWhenNoFeatureTypeFitsTheFacesTogether)
{
    const ScratchFile file;
    // The corners are pairs of radius and height. The groove runs from radius 10 to 15 and from
    // height 10 to 20, so its inner wall is the boss of diameter 20 and its outer wall the bore of
    // 30.
    KOVWriteStep(
        Revolution({{0, 0}, {25, 0}, {25, 20}, {15, 20}, {15, 10}, {10, 10}, {10, 20}, {0, 20}}).Solid(),
        file.path);
    const Outcome list = Inspect(Quoted(file));
    ASSERT_EQ(list.status, 0);
    // The face number of the first row that holds these columns, or an empty string. An empty
    // number would drop a pick from the command, so both are checked before use.
    const auto rowOf = [&](const std::string& columns) {
        const auto row = std::ranges::find_if(
            list.output, [&](const std::string& line) { return line.find(columns) != std::string::npos; });
        return row == list.output.end() ? std::string{} : row->substr(0, row->find('\t'));
    };
    const std::string boss = rowOf("\tcylindrical\t8\t20\t-1\t"), bore = rowOf("\tcylindrical\t8\t30\t+1\t");
    ASSERT_FALSE(boss.empty());
    ASSERT_FALSE(bore.empty());

    const Outcome outcome = Inspect(Quoted(file) + " " + boss + " " + bore);
    // Finding no type is an answer, not a refusal: the status is 0, though the reason goes to the
    // errors.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.output, IsEmpty());
    EXPECT_THAT(outcome.errors, ElementsAre("ttrs-inspect: no feature type fits these faces together."));
}

TEST(Inspect, FollowsAnEditInItsDemo)
{
    const Outcome demo = Inspect("");
    EXPECT_EQ(demo.status, 0);
    EXPECT_THAT(demo.errors, IsEmpty());
    // The demo may print more lines, in any order; these three must be among them.
    EXPECT_THAT(demo.output, IsSupersetOf({"top\tunchanged", "slot\tsize\t8 -> 12", "boss\tsize\t16 -> 20"}));
}

} // namespace
