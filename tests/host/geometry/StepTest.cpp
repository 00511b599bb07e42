#include "GeometryFixture.h"
#include "KOVStep.h"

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
