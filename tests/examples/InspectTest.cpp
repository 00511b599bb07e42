// Runs ttrs-inspect as a user does.
#include "KOVStep.h"
#include "Shapes.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sys/wait.h>

namespace {

using namespace testing;
using Lines = std::vector<std::string>;

Lines LinesOf(const ScratchFile& file)
{
    Lines lines;
    std::ifstream stream{file.path};
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

struct Outcome {
    int status;
    Lines output, errors;
};

Outcome Inspect(const std::string& arguments)
{
    const ScratchFile output, errors;
    const int status = std::system(KOVFormat("'%s' %s >'%s' 2>'%s'", KOV_INSPECT_PATH, arguments.c_str(),
                                             output.path.c_str(), errors.path.c_str())
                                       .c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, LinesOf(output), LinesOf(errors)};
}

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

    const ScratchFile _file;
    const std::string _plate = Quoted(_file);
};

TEST_F(InspectPlate, ListsItsFacesAndProposesAPatternForItsHoles)
{
    const Outcome list = Inspect(_plate);
    EXPECT_EQ(list.status, 0);
    EXPECT_THAT(list.errors, IsEmpty());
    ASSERT_THAT(list.output, SizeIs(13));
    EXPECT_EQ(list.output[0], "face\tclass\tcanonicity\tsize\tgender\tvalidity\ttypes");

    const auto hole = HasSubstr("\tcylindrical\t8\t8\t+1\t0x0\t24 ");
    EXPECT_THAT(list.output, Contains(hole).Times(4));
    EXPECT_THAT(list.output, Contains(HasSubstr("\tcylindrical\t8\t12\t-1\t0x0\t24 ")).Times(1));
    EXPECT_THAT(list.output, Contains(HasSubstr("\tplanar\t7\t-\t-\t0x0\t22 ")).Times(7));

    std::string holes;
    for (std::size_t number = 1; number < list.output.size(); ++number) {
        EXPECT_THAT(list.output[number], StartsWith(std::to_string(number) + "\t"));
        if (Value(list.output[number], hole))
            holes += " " + std::to_string(number);
    }
    const Outcome proposal = Inspect(_plate + holes);
    EXPECT_EQ(proposal.status, 0);
    EXPECT_THAT(proposal.output,
                ElementsAre(StartsWith("50\t"), StartsWith("57\t"), StartsWith("68\t"), StartsWith("75\t")));
    EXPECT_THAT(proposal.output, Contains(EndsWith("(proposed)")).Times(1));
    EXPECT_THAT(proposal.output.at(0), EndsWith("(proposed)"));
}

TEST_F(InspectPlate, RefusesBadInputInOneLine)
{
    const ScratchFile missing, empty, prose, cutShort;
    std::ofstream{empty.path};
    std::ofstream{prose.path} << "This is no STEP file.\n";
    std::filesystem::copy_file(_file.path, cutShort.path);
    std::filesystem::resize_file(cutShort.path, std::filesystem::file_size(_file.path) / 2);

    for (const std::string& arguments :
         Lines{Quoted(missing), Quoted(empty), Quoted(prose), Quoted(cutShort), "/", "--bogus", _plate + " 0",
               _plate + " 1 13", _plate + " 2x", _plate + " 99999999999"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Inspect(arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output, IsEmpty());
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
        const std::string expected = row <= 15 ? KOVFormat("Screw_M4x14_ISO4762_8,8_A2K001.1\t%zu\t", row)
                                               : KOVFormat("Main.1\t%zu\t", row - 15);
        EXPECT_THAT(list.output[row], StartsWith(expected));
    }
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

    for (const std::string& picks :
         Lines{"Main.1:31", "Main.1:0", "Main.1:x", "Main.1", "Nowhere.1:1", _screw + "':16"}) {
        SCOPED_TRACE(picks);
        const Outcome outcome = Inspect(_assembly + " " + picks);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.output, IsEmpty());
        EXPECT_THAT(outcome.errors, ElementsAre(StartsWith("ttrs-inspect: ")));
    }
}

TEST(Inspect, FollowsAnEditInItsDemo)
{
    const Outcome demo = Inspect("");
    EXPECT_EQ(demo.status, 0);
    EXPECT_THAT(demo.errors, IsEmpty());
    EXPECT_THAT(demo.output, IsSupersetOf({"top\tunchanged", "slot\tsize\t8 -> 12", "boss\tsize\t16 -> 20"}));
}

} // namespace
