#include "GeometryFixture.h"
#include "KOVStep.h"

#include <csignal>
#include <dlfcn.h>
#include <regex>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;
using testing::SizeIs;
using testing::ThrowsMessage;

class Step : public GeometryFixture {
protected:
    ~Step() override { std::filesystem::remove(_file); }

    const std::filesystem::path _file =
        std::filesystem::temp_directory_path() / ("kov-geometry-" + std::to_string(getpid()) + ".step");
};

TEST_F(Step, ABodyComesBackSilentlyWithItsHalvesWholeOrSeparate)
{
    const KOVBody_var block = DrilledBlock();
    for (const auto& [form, halves] :
         {std::pair{KOVClosedFaces::Whole, 2}, {KOVClosedFaces::AsSeparateHalves, 1}}) {
        testing::internal::CaptureStdout();
        KOVWriteStep(block, _file, form);
        const KOVBody_var read = KOVReadStep(_factory, _file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

        ExpectSoundSolid(read);
        EXPECT_NEAR(Volume(read), Volume(block), 1e-3);
        ASSERT_THAT(FacesOn<KOVCylinder>(read), SizeIs(2));
        for (const KOVFace_var& wall : FacesOn<KOVCylinder>(read)) {
            EXPECT_THAT(read->GetHalves(wall), SizeIs(halves));
            EXPECT_EQ(wall->GetOrientation() * *read->GetShellSide(wall), 1);
        }
    }
}

// A process that has read no file yet hands the translator the output that waits in its buffers, and the
// translator, quietening the kernel, would write that output a second time.
TEST_F(Step, OutputThatWaitsIsWrittenOnce)
{
    std::fflush(nullptr);
    if (const pid_t writer = fork(); writer == 0) {
        KOVWriteStep(DrilledBlock(), _file);
        _exit(EXIT_SUCCESS);
    } else {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
    }

    testing::internal::CaptureStdout();
    std::printf("pending");
    KOVReadStep(_factory, _file);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "pending");
}

// A program that opens a module once a file is read has it opened while the translator reads; one that cannot
// be opened is left for the program to find out about, and the file is read all the same.
TEST_F(Step, AModuleAskedForIsOpenedWhileAFileIsRead)
{
    Dl_info geometry{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&KOVOpenWhileReading), &geometry), 0);
    const std::filesystem::path module =
        std::filesystem::absolute(geometry.dli_fname).parent_path() / "libkov_modeling.so";
    ASSERT_TRUE(std::filesystem::exists(module));
    const auto isOpen = [&] { return dlopen(module.c_str(), RTLD_LAZY | RTLD_NOLOAD) != nullptr; };
    ASSERT_FALSE(isOpen());

    const std::filesystem::path file = KOV_TEST_DATA "/parts/washer_plain.step";
    const std::size_t cells = KOVReadStep(_factory, file)->GetCells(kFaceDimension).size();
    ASSERT_FALSE(isOpen());

    KOVOpenWhileReading(module);
    KOVOpenWhileReading(module.parent_path() / "libkov_no_such_module.so");
    EXPECT_THAT(KOVReadStep(_factory, file)->GetCells(kFaceDimension), SizeIs(cells));
    EXPECT_TRUE(isOpen());
}

// A host's timer interrupts the wait for the translator and its reading many times over; a signal is no
// reason to give the reading up.
TEST_F(Step, AReadingGoesOnThroughTheSignalsOfTheHost)
{
    const std::filesystem::path file = KOV_TEST_DATA "/parts/disc_hole_pattern.step";
    const std::size_t faces = KOVReadStep(_factory, file)->GetCells(kFaceDimension).size();

    struct sigaction tick {
    }, before{};
    tick.sa_handler = [](int) {};
    sigemptyset(&tick.sa_mask); // no restart: each tick breaks the wait
    ASSERT_EQ(sigaction(SIGALRM, &tick, &before), 0);
    const itimerval often{.it_interval = {0, 500}, .it_value = {0, 500}}, off{};
    ASSERT_EQ(setitimer(ITIMER_REAL, &often, nullptr), 0);
    std::size_t read = 0;
    EXPECT_NO_THROW(read = KOVReadStep(_factory, file)->GetCells(kFaceDimension).size());
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &before, nullptr);
    EXPECT_EQ(read, faces);
}

TEST_F(Step, ABadFileSaysWhatIsWrong)
{
    const auto complains = [](const char* text) { return ThrowsMessage<KOVException>(HasSubstr(text)); };
    EXPECT_THAT([&] { KOVReadStep(_factory, _file); }, complains("missing"));
    EXPECT_THAT([&] { KOVReadStep(_factory, _file.parent_path()); }, complains("cannot be read"));
    EXPECT_THAT([&] { KOVWriteStep(Ball(1), _file / "below.step"); }, complains("cannot be written"));

    KOVWriteStep(DrilledBlock(), _file);
    const std::string good = KOVLoadStepText(_file);
    const std::string ending = "ENDSEC;\nEND-ISO-10303-21;\n";
    const std::pair<std::string, const char*> cases[]{
        {"", "empty"},
        {"solid cube\nendsolid\n", "not a STEP file"},
        {good.substr(0, good.size() / 2), "truncated"},
        {good.substr(0, good.find("\n#", good.size() / 2) + 1) + ending, "damaged"},
        {good.substr(0, good.size() / 2) + good.substr(good.size() / 2 + 999), "damaged"},
        {good.substr(0, good.find("DATA;")) + "DATA;\n#1 = APPLICATION_CONTEXT('none');\n" + ending,
         "no shape"}};
    for (const auto& bad : cases)
        EXPECT_THAT([&] { KOVParseStep(_factory, bad.first); }, complains(bad.second));
    EXPECT_EQ(_factory->GetCount(), 0u);
}

// The end of the data, where entities are added.
std::string WithEntity(const std::string& text, const std::string& entity)
{
    const std::size_t end = text.rfind("ENDSEC;");
    return text.substr(0, end) + entity + "\n" + text.substr(end);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(Step, AFaultThatNoShapeUsesIsNoReasonToRefuseAFile)
{
    KOVWriteStep(DrilledBlock(), _file);
    const std::string good = KOVLoadStepText(_file);
    const std::size_t faces = KOVParseStep(_factory, good)->GetCells(kFaceDimension).size();
    const std::string exponents = "#9990 = DIMENSIONAL_EXPONENTS(0.,0.,0.,0.,0.,0.,0.);";

    // A unit of solid angle that gives the dimensions that the standard derives, a protocol of a context that
    // is not there, a layer that lists an item that is not there, and the mark of an encoding.
    const std::string sound[]{
        WithEntity(Replaced(good, "( NAMED_UNIT(*) SI_UNIT($,.STERADIAN.) SOLID_ANGLE_UNIT() )",
                            "( NAMED_UNIT(#9990) SOLID_ANGLE_UNIT() SI_UNIT($,.STERADIAN.) )"),
                   exponents),
        WithEntity(good,
                   "#9991 = APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',"
                   "2000,#99998);"),
        WithEntity(good, "#9992 = PRESENTATION_LAYER_ASSIGNMENT('layer','',(#99997));"),
        "\xEF\xBB\xBF" + good, // as an editor saves it in UTF-8
    };
    for (const std::string& text : sound)
        EXPECT_THAT(KOVParseStep(_factory, text)->GetCells(kFaceDimension), SizeIs(faces));

    // A vertex whose point is not there, and a loop that lists an edge that is not there, leave shapes that
    // would be wrong or incomplete.
    const std::string noPoint =
        std::regex_replace(good, std::regex{R"(VERTEX_POINT\('',#\d+\))"}, "VERTEX_POINT('',#99999)",
                           std::regex_constants::format_first_only);
    const std::string noEdge =
        std::regex_replace(good, std::regex{R"(EDGE_LOOP\('',\(#\d+)"}, "EDGE_LOOP('',(#99997",
                           std::regex_constants::format_first_only);
    const std::pair<std::string, std::string> damaged[]{
        {noPoint, "refers to #99999, which the file does not hold."},
        {noEdge, "damaged: entity #"},
    };
    const std::size_t count = _factory->GetCount();
    for (const auto& [text, complaint] : damaged)
        EXPECT_THAT([&] { KOVParseStep(_factory, text); }, ThrowsMessage<KOVException>(HasSubstr(complaint)));
    EXPECT_EQ(_factory->GetCount(), count);
}

// The file puts a vertex of the thin cylinder under the head on its axis, with a tolerance as wide as its
// radius, so that the whole cylinder seems to lie on its edges.
TEST_F(Step, AClosedFaceSplitsHoweverWideTheToleranceOfItsVertices)
{
    const KOVBody_var pin = KOVReadStep(_factory, KOV_TEST_DATA "/parts/pushpin_drawing.step");
    std::vector<KOVCell_var> wholes;
    for (const KOVCell_var& cell : pin->GetCells(kFaceDimension)) {
        const KOVFace_var face{cell};
        const std::vector<KOVCell_var> halves = pin->GetHalves(face);
        if (halves.front() == cell)
            wholes.push_back(cell);
        for (const KOVCell_var& half : halves)
            EXPECT_EQ(KOVFace_var(half)->GetSurface(), face->GetSurface());
        EXPECT_EQ(KOVJEBPositionInFace(face->GetInnerPoint(), face), KOVPointInside);
    }
    EXPECT_THAT(wholes, SizeIs(12));
    EXPECT_GT(Volume(pin), 0);

    const KOVFace_var wall = FaceAt(pin, {0.52, 0, 0.5});
    ASSERT_TRUE(KOVAnswers<KOVCylinder>(wall->GetSurface()));
    ASSERT_THAT(pin->GetHalves(wall), SizeIs(2));
    EXPECT_NEAR(Measure(pin->GetHalves(wall)), 2 * KOVPI * 0.52 * 0.4, 1e-4);
}

// The allowance is 10 s, 3 ms an entity and 10 µs for each instance squared: a hundred entities take 10.3 s,
// and 10.4 s when each is an instance.
TEST_F(Step, OnlyInstanceEntitiesAddTheTimeOfInstances)
{
    constexpr int kEntities = 100;
    const auto repeated = [](const std::string& entity) {
        std::string text;
        for (int number = 1; number <= kEntities; ++number)
            text += "#" + std::to_string(number) + entity + "\n";
        return text;
    };
    const struct {
        const char* entity;
        std::chrono::milliseconds allowance;
    } cases[]{
        {"=MAPPED_ITEM('',#2,#3);", std::chrono::milliseconds{10400}},
        {" = NEXT_ASSEMBLY_USAGE_OCCURRENCE ('1','2','',#4,#5,$);", std::chrono::milliseconds{10400}},
        {"=(GEOMETRIC_REPRESENTATION_ITEM()MAPPED_ITEM(#2,#3)REPRESENTATION_ITEM(''));",
         std::chrono::milliseconds{10400}},
        {"=PRODUCT('MAPPED_ITEM(','NEXT_ASSEMBLY_USAGE_OCCURRENCE(','it''s MAPPED_ITEM(',(#2));",
         std::chrono::milliseconds{10300}},
        {"=PRODUCT_CONTEXT(/* MAPPED_ITEM(#1) */'',#2,'');", std::chrono::milliseconds{10300}},
        {"=PRODUCT_DEFINITION_SHAPE('',$,MAPPED_ITEM_X(#2));", std::chrono::milliseconds{10300}},
    };
    for (const auto& [entity, allowance] : cases)
        EXPECT_EQ(KOVStepReadingAllowance(repeated(entity)), allowance) << entity;
}
