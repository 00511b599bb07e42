#include "KOVStep.h"

#include "KOVBodyBuilder.h"

#include <BinTools.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_CheckTool.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::string_view kOpening = "ISO-10303-21";
constexpr std::string_view kClosing = "END-ISO-10303-21";
constexpr char kDamaged[] = "The STEP file is damaged.";

// Far longer than a sound file takes, which reads at about a megabyte a second; a damaged one can keep
// the translator busy for ever.
constexpr std::chrono::seconds kShortestWait{10};
constexpr std::chrono::seconds kWaitPerMegabyte{30};
constexpr double kMegabyte = 1e6;

// What the translating process answers first: a shape follows, or why there is none.
constexpr char kShapeFollows = 'S';
constexpr char kRefused = 'R';

// The translator reports on standard output.
void SilenceKernel()
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
}

// The parser skips what it cannot read, which would give a part with faces missing, and the translator
// follows a reference to an entity that could not be read into a crash. Real files have neither.
bool IsSound(const Handle(Interface_InterfaceModel) & model)
{
    if (model->GlobalCheck()->HasFailed())
        return false;
    for (int entity = 1; entity <= model->NbEntities(); ++entity) {
        if (model->IsErrorEntity(entity) || model->IsReportEntity(entity))
            return false;
    }
    Interface_CheckIterator checks = Interface_CheckTool{model}.CompleteCheckList();
    for (checks.Start(); checks.More(); checks.Next()) {
        if (checks.Value()->HasFailed())
            return false;
    }
    return true;
}

} // namespace

std::string KOVLoadStepText(const std::filesystem::path& file)
{
    // Asked first, since opening a named pipe waits for a writer.
    std::error_code ignored;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ignored))
        in.open(file, std::ios::binary);
    if (!in.is_open())
        KOVThrow("The STEP file " + file.string() + " is missing or cannot be read.");

    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

KOVBody_var KOVReadStep(const KOVGeoFactory_var& container, const std::filesystem::path& file)
{
    return KOVParseStep(container, KOVLoadStepText(file));
}

namespace {

// In the translating process: the answer on the channel, then the end of the process.
[[noreturn]] void Translate(const std::string& text, int channel)
{
    std::ostringstream answer;
    try {
        SilenceKernel();
        STEPControl_Reader reader;
        std::istringstream in{text};
        if (reader.ReadStream("STEP", in) != IFSelect_RetDone || !IsSound(reader.Model())) {
            answer << kRefused << kDamaged;
        } else {
            reader.TransferRoots();
            answer << kShapeFollows;
            BinTools::Write(reader.OneShape(), answer);
        }
    } catch (const Standard_Failure& failure) {
        answer.str("");
        answer << kRefused << "The reading of the STEP file failed: " << failure.DynamicType()->Name() << " "
               << failure.GetMessageString();
    }
    const std::string bytes = std::move(answer).str();
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = write(channel, bytes.data() + written, bytes.size() - written);
        if (count <= 0)
            _exit(EXIT_FAILURE);
        written += static_cast<std::size_t>(count);
    }
    _exit(EXIT_SUCCESS);
}

std::chrono::steady_clock::duration LongestTranslation(const std::string& text)
{
    const double megabytes = static_cast<double>(text.size()) / kMegabyte;
    return kShortestWait + std::chrono::duration_cast<std::chrono::seconds>(kWaitPerMegabyte * megabytes);
}

// Everything the process writes, until it closes the channel or the time is up.
std::optional<std::string> Collect(int channel, std::chrono::steady_clock::duration longest)
{
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + longest;
    char buffer[1 << 16];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = channel, .events = POLLIN};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        const ssize_t count = read(channel, buffer, sizeof buffer);
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// The translator trusts the entities that it reads: a damaged file can crash it, or keep it busy for ever.
// So it works in a process of its own, which hands the shape back in the kernel's own exact format.
TopoDS_Shape TranslateApart(const std::string& text)
{
    int channel[2];
    Require(pipe(channel) == 0, "The STEP file cannot be read: no channel to the translator.");
    // The translator would otherwise start with a copy of the output that waits in the buffers, and write
    // it again when the kernel flushes its streams.
    std::fflush(nullptr);
    const pid_t translator = fork();
    if (translator == 0) {
        close(channel[0]);
        Translate(text, channel[1]);
    }
    close(channel[1]);
    if (translator < 0) {
        close(channel[0]);
        KOVThrow("The STEP file cannot be read: the translator cannot start.");
    }

    const std::optional<std::string> answer = Collect(channel[0], LongestTranslation(text));
    close(channel[0]);
    if (!answer)
        kill(translator, SIGKILL);
    int status = 0;
    waitpid(translator, &status, 0);
    Require(answer.has_value(), "The STEP file takes too long to read: it is damaged.");
    Require(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS && !answer->empty(), kDamaged);
    if (answer->front() == kRefused)
        KOVThrow(answer->substr(1));

    return CallKernel("The reading of the STEP file", [&] {
        std::istringstream shape{answer->substr(1)};
        TopoDS_Shape result;
        BinTools::Read(result, shape);
        return result;
    });
}

} // namespace

KOVBody_var KOVParseStep(const KOVGeoFactory_var& container, const std::string& text)
{
    Require(!text.empty(), "The STEP file is empty.");
    Require(text.find(kOpening) != std::string::npos, "The file is not a STEP file.");
    Require(text.rfind(kClosing) != std::string::npos, "The STEP file is truncated.");

    const TopoDS_Shape shape = TranslateApart(text);
    Require(!SubShapes(shape, TopAbs_VERTEX).empty(), "The STEP file holds no shape.");
    return BuildBody(container, shape);
}

void KOVWriteStep(const KOVBody_var& body, const std::filesystem::path& file, KOVClosedFaces closedFaces)
{
    CallKernel("The writing of the STEP file", [&] {
        SilenceKernel();
        const TopoDS_Shape shape = closedFaces == KOVClosedFaces::Whole
                                       ? ModelOf(body)
                                       : ShapeOfDomains(body->GetDomains(), OwnShape);
        STEPControl_Writer writer;
        if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone ||
            writer.Write(file.c_str()) != IFSelect_RetDone)
            KOVThrow("The STEP file " + file.string() + " cannot be written.");
    });
}
