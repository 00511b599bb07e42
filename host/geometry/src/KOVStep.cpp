#include "KOVStep.h"

#include "KOVBodyBuilder.h"
#include "KOVKernel.h"
#include "KOVLoadedModule.h"
#include "KOVShapeToolsModule.h"
#include "KOVStepReading.h"
#include "KOVStepScreening.h"

#include <BinTools.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionRelationship.hxx>
#include <StepData_StepModel.hxx>
#include <StepRepr_MappedItem.hxx>
#include <StepRepr_NextAssemblyUsageOccurrence.hxx>
#include <TopExp_Explorer.hxx>
#include <TransferBRep.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <limits>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct KOVStepShapes {
    std::string bytes; // in the kernel's exact format
};

namespace {

constexpr std::string_view kOpening = "ISO-10303-21";
constexpr std::string_view kClosing = "END-ISO-10303-21";
constexpr const char* kDamaged = kKOVStepDamaged;

// A damaged file can keep the translator busy for ever, so its time is bounded by many times the work of a
// sound one: a sanitized build and a busy machine are slower. Parsing and transfer grow with the entities, at
// a few hundred microseconds each, and the kernel's placing of an assembly's instances faster than their
// number: 1,000 uses of one part take about 2 s, 10,000 about 35 s.
constexpr std::chrono::seconds kShortestWait{10};
constexpr std::chrono::microseconds kWaitPerEntity{3000};
constexpr std::chrono::microseconds kWaitPerInstanceSquared{10};
// The entities of a file each end with this; the keywords of the entities that make an assembly's instances.
constexpr std::string_view kEntityEnd = ";";
constexpr std::string_view kInstanceKeywords[] = {"NEXT_ASSEMBLY_USAGE_OCCURRENCE", "MAPPED_ITEM"};
// The kept shapes of a part read much faster than a STEP text of them.
constexpr std::chrono::seconds kWaitPerKeptMegabyte{10};
constexpr double kMegabyte = 1e6;

// What the translating process answers first: what follows, or why there is nothing.
constexpr char kShapeFollows = 'S';
constexpr char kRefused = 'R';

constexpr char kKeptDamaged[] = "The shapes that the document keeps are damaged.";

// The translator reports on standard output.
void SilenceKernel()
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
}

// The translator mends what it reads with tolerances of up to a millimetre. At that scale it takes a whole
// turn of a thin surface of revolution, the side of a Ø0.2 pin say, for a pole: it closes the face's outline
// there with edges of no length, and the face becomes the rest of its turn. Ten times the length resolution
// is tolerance enough for what sound files need mended.
constexpr double kMostMendingTolerance = 0.01;

void BoundMending()
{
    STEPControl_Controller::Init(); // which makes the setting
    Interface_Static::SetRVal("read.maxprecision.val", kMostMendingTolerance);
}

using Refusal = KOVStepRefusal;

// Some editors start a text with the mark of its encoding, which the parser takes for the first keyword.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

KOVStepScreening KOVReadStepModel(XSControl_Reader& reader, const std::string& text)
{
    std::istringstream in{text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text};
    if (reader.ReadStream("STEP", in) != IFSelect_RetDone)
        throw Refusal{kDamaged};
    KOVStepScreening screening{reader.Model(), reader.WS()->HGraph()};
    if (const std::optional<std::string> fault = screening.ParserFault())
        throw Refusal{*fault};
    return screening;
}

void KOVCheckStepTransfer(XSControl_Reader& reader, const KOVStepScreening& screening,
                          const TopoDS_Shape& shapes)
{
    if (const std::optional<std::string> fault =
            screening.TransferFault(reader.WS()->TransferReader(), shapes))
        throw Refusal{*fault};
}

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

// The answers of the translating process, read back by the host. Texts go with their length before them.
class AnswerReader {
public:
    explicit AnswerReader(std::istream& in) : _in(in) {}
    double Number()
    {
        double value = 0;
        Require(static_cast<bool>(_in >> value), kDamaged);
        return value;
    }
    // A count beyond int's range, or not finite, is no answer of the translator's.
    int Count()
    {
        const double value = Number();
        Require(std::isfinite(value) && value >= std::numeric_limits<int>::min() &&
                    value <= std::numeric_limits<int>::max(),
                kDamaged);
        return static_cast<int>(value);
    }
    std::string Text()
    {
        std::size_t size = 0;
        char colon = 0;
        Require(_in >> size && _in.get(colon) && colon == ':', kDamaged);
        std::string text(size, '\0');
        Require(static_cast<bool>(_in.read(text.data(), static_cast<std::streamsize>(size))), kDamaged);
        return text;
    }

private:
    std::istream& _in;
};

// In the translating process, which ends once it has answered: the reader of these is never taken apart, so
// that the answer does not wait for it, and its model and shapes go with the process's memory.
STEPControl_Reader& ReaderToTheEnd()
{
    return *new STEPControl_Reader;
}

// In the translating process: the shape of the whole file.
void AnswerShape(const std::string& text, std::ostream& answer)
{
    STEPControl_Reader& reader = ReaderToTheEnd();
    const KOVStepScreening screening = KOVReadStepModel(reader, text);
    reader.TransferRoots();
    const TopoDS_Shape shape = reader.OneShape();
    KOVCheckStepTransfer(reader, screening, shape);
    answer << kShapeFollows;
    BinTools::Write(shape, answer);
}

KOVMathTransformation ReadPosition(AnswerReader& in)
{
    KOVMathVector columns[4];
    for (KOVMathVector& column : columns)
        column = {in.Number(), in.Number(), in.Number()};
    return {KOVMath3x3Matrix{{columns[0], columns[1], columns[2]}}, columns[3]};
}

std::size_t Occurrences(const std::string& text, std::string_view word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

// In the translating process: the product structure, read by the kernel's document reader in a module of its
// own, which is loaded only here since it is slow to load.
void AnswerStructureByDocument(const std::string& text, std::ostream& answer)
{
    std::string failure;
    const auto answerer = reinterpret_cast<KOVStepStructureAnswer>(
        KOVModuleEntry(kKOVStepStructureModule, kKOVStepStructureEntry, failure));
    if (answerer == nullptr)
        throw Refusal{"The STEP file cannot be read: the reader of product structures is missing (" +
                      failure + ")."};
    answerer(text, answer);
}

// A file that defines one product, which uses no other and places no shape of its own again, is that part:
// the plain reader gives every shape of it as the document reader does. So is a file whose one product is
// used once by another that holds no shape of its own, as some systems write a part.
constexpr std::string_view kProductKeyword = "PRODUCT_DEFINITION(";
constexpr std::string_view kUsageKeyword = kInstanceKeywords[0];
constexpr std::string_view kMappedKeyword = kInstanceKeywords[1];

bool MayHoldOnePart(const std::string& text)
{
    const std::size_t usages = Occurrences(text, kUsageKeyword);
    return text.find(kMappedKeyword) == std::string::npos && usages <= 1 &&
           Occurrences(text, kProductKeyword) <= 1 + usages;
}

// The definition of the one part of such a file, and the one that uses it if any; null when the file is
// otherwise made.
struct OnePart {
    Handle(StepBasic_ProductDefinition) part;
    Handle(StepBasic_ProductDefinition) user;
};

// What the search for the one part tells entities apart by. A usage is a relation between products too.
enum class ProductEntity : std::uint8_t { Usage, OtherRelation, Product, Other };

ProductEntity ProductEntityOf(const Handle(Standard_Type) & type)
{
    if (type->SubType(STANDARD_TYPE(StepRepr_NextAssemblyUsageOccurrence)))
        return ProductEntity::Usage;
    if (KOVIsAnyOf(type, {STANDARD_TYPE(StepBasic_ProductDefinitionRelationship),
                          STANDARD_TYPE(StepRepr_MappedItem)}))
        return ProductEntity::OtherRelation;
    if (type->SubType(STANDARD_TYPE(StepBasic_ProductDefinition)))
        return ProductEntity::Product;
    return ProductEntity::Other;
}

OnePart OnePartOf(const Handle(Interface_InterfaceModel) & model)
{
    std::vector<Handle(StepBasic_ProductDefinition)> products;
    std::vector<Handle(StepRepr_NextAssemblyUsageOccurrence)> usages;
    KOVStepKinds<ProductEntity> kinds{ProductEntityOf};
    for (int number = 1; number <= model->NbEntities(); ++number) {
        const Handle(Standard_Transient)& entity = model->Value(number);
        if (entity.IsNull())
            continue;
        switch (kinds.Of(entity)) {
        case ProductEntity::Usage:
            usages.emplace_back(static_cast<StepRepr_NextAssemblyUsageOccurrence*>(entity.get()));
            break;
        case ProductEntity::OtherRelation:
            return {};
        case ProductEntity::Product:
            products.emplace_back(static_cast<StepBasic_ProductDefinition*>(entity.get()));
            break;
        case ProductEntity::Other:
            break;
        }
    }
    if (usages.empty())
        return products.size() == 1 ? OnePart{.part = products.front(), .user = {}} : OnePart{};
    if (usages.size() != 1 || products.size() != 2)
        return {};
    const Handle(StepBasic_ProductDefinition) user = usages.front()->RelatingProductDefinition();
    const Handle(StepBasic_ProductDefinition) part = usages.front()->RelatedProductDefinition();
    const auto isProduct = [&](const Handle(StepBasic_ProductDefinition) & which) {
        return std::ranges::find(products, which) != products.end();
    };
    if (user == part || !isProduct(user) || !isProduct(part))
        return {};
    return {.part = part, .user = user};
}

// Every use of a vertex, in each place where a shape that holds it is put: a shape put twice counts twice.
std::size_t VertexUses(const TopoDS_Shape& shape)
{
    std::size_t uses = 0;
    for (TopExp_Explorer vertex{shape, TopAbs_VERTEX}; vertex.More(); vertex.Next())
        ++uses;
    return uses;
}

// The shapes of a file of one part are all of the part's, none of a product that uses it: a shape of that
// product's own adds uses of vertices to those of the part, even where it is the part's shape again.
bool AreAllOfThePart(const STEPControl_Reader& reader, const OnePart& onePart, const TopoDS_Shape& shape)
{
    if (onePart.user.IsNull())
        return true;
    const TopoDS_Shape part =
        TransferBRep::ShapeResult(reader.WS()->TransferReader()->TransientProcess(), onePart.part);
    return !part.IsNull() && VertexUses(part) == VertexUses(shape);
}

// In the translating process: the shapes of a file of one part used once, or else its product structure.
void AnswerStructure(const std::string& text, std::ostream& answer)
{
    if (!MayHoldOnePart(text))
        return AnswerStructureByDocument(text, answer);
    STEPControl_Reader& reader = ReaderToTheEnd();
    const KOVStepScreening screening = KOVReadStepModel(reader, text);
    const OnePart onePart = OnePartOf(reader.Model());
    if (onePart.part.IsNull() || reader.NbRootsForTransfer() != 1)
        return AnswerStructureByDocument(text, answer);
    reader.TransferRoots();
    const TopoDS_Shape shape = reader.OneShape();
    // The document reader makes a product of no geometry out of some files of which the plain reader makes
    // nothing, and says why it refuses them.
    if (shape.IsNull() || SubShapes(shape, TopAbs_VERTEX).empty() || !AreAllOfThePart(reader, onePart, shape))
        return AnswerStructureByDocument(text, answer);
    KOVCheckStepTransfer(reader, screening, shape);
    answer << kKOVStepOnePart;
    BinTools::Write(shape, answer);
}

using Work = void (*)(const std::string& text, std::ostream& answer);

// In the translating process, which ends at once where the channel fails.
void WriteAll(int channel, std::string_view bytes)
{
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = write(channel, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            _exit(EXIT_FAILURE);
        written += static_cast<std::size_t>(count);
    }
}

// In the translating process: the answer on the channel, then the end of the process.
[[noreturn]] void Translate(const std::string& text, Work work, int channel)
{
    std::ostringstream answer;
    try {
        SilenceKernel();
        BoundMending();
        work(text, answer);
    } catch (const Refusal& refusal) {
        answer.str("");
        answer << kRefused << refusal.reason;
    } catch (const Standard_Failure& failure) {
        answer.str("");
        answer << kRefused << "The reading of the STEP file failed: " << failure.DynamicType()->Name() << " "
               << failure.GetMessageString();
    } catch (const std::exception& failure) {
        answer.str("");
        answer << kRefused << "The reading of the STEP file failed: " << failure.what();
    }
    // Its length first, so that the host has the answer whole without waiting for the end of the process.
    const std::string bytes = std::move(answer).str();
    const std::uint64_t length = bytes.size();
    WriteAll(channel, {reinterpret_cast<const char*>(&length), sizeof length});
    WriteAll(channel, bytes);
    _exit(EXIT_SUCCESS);
}

std::string InSeconds(std::chrono::milliseconds time)
{
    return KOVFormat("%.0f s", std::chrono::duration<double>(time).count());
}

// What the translating process wrote: whole once it has as many bytes as the process said first.
struct Reply {
    std::string bytes;
    bool whole = false;
};

// The answer of the translating process, until it has all of it, the process closes the channel, or the time
// is up.
std::optional<Reply> Collect(int channel, std::chrono::steady_clock::duration longest)
{
    Reply reply;
    std::string header; // the length of the answer
    std::uint64_t length = 0;
    const auto deadline = std::chrono::steady_clock::now() + longest;
    char buffer[1 << 16];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = channel, .events = POLLIN};
        if (left.count() <= 0)
            return std::nullopt;
        // A wait longer than poll can take is taken in pieces.
        const int piece =
            static_cast<int>(std::min<std::int64_t>(left.count(), std::numeric_limits<int>::max()));
        // A signal that the host takes stops a wait or a read short, and they are taken again.
        const int polled = poll(&ready, 1, piece);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            return std::nullopt;
        if (polled == 0)
            continue; // the time left is asked again
        const ssize_t count = read(channel, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return reply; // cut short
        std::string_view arrived{buffer, static_cast<std::size_t>(count)};
        if (header.size() < sizeof length) {
            const std::size_t missing = sizeof length - header.size();
            header.append(arrived.substr(0, missing));
            arrived.remove_prefix(std::min(missing, arrived.size()));
            if (header.size() < sizeof length)
                continue;
            std::memcpy(&length, header.data(), sizeof length);
        }
        reply.bytes.append(arrived);
        if (reply.bytes.size() >= length) {
            reply.whole = reply.bytes.size() == length;
            return reply;
        }
    }
}

// A translating process takes a few milliseconds more to end once it has answered, as the system frees its
// memory: it is waited for when the next one is to start, rather than before its answer is read. No thread
// waits for it beside the work, since a process forked while another thread runs may inherit a lock held.
std::mutex endingLock;
std::vector<pid_t> ending; // the translators that answered

void WaitFor(pid_t translator)
{
    while (waitpid(translator, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void ReapLater(pid_t translator)
{
    const std::scoped_lock lock{endingLock};
    ending.push_back(translator);
}

void ReapEnded()
{
    std::vector<pid_t> ended;
    {
        const std::scoped_lock lock{endingLock};
        ended.swap(ending);
    }
    for (const pid_t translator : ended)
        WaitFor(translator);
}

// The modules that a program asked to be opened while the next file is read.
std::mutex askedLock;
std::vector<std::filesystem::path> asked;

void OpenAsked()
{
    std::vector<std::filesystem::path> opening;
    {
        const std::scoped_lock lock{askedLock};
        opening.swap(asked);
    }
    // Left open: the program opens each again, and that finds it there.
    for (const std::filesystem::path& module : opening)
        dlopen(module.c_str(), RTLD_LAZY);
}

// The translator trusts what it reads: a damaged file can crash it, or keep it busy for ever. So it works in
// a process of its own, which hands back what it read, shapes in the kernel's own exact format. The answer
// starts with its kind; a refusal is raised here, and the words for a crash or an answer cut short are given.
struct Words {
    const char* damaged; // for a crash or an answer cut short
    const char* tooLong; // for a reading given up
};

// How long the translator may take over a text. Finding it may take a scan of the whole text, so it is found
// while the translator reads.
using Allowance = std::chrono::milliseconds (*)(const std::string& text) noexcept;

std::string RunApart(const std::string& text, Work work, Allowance allowance, const Words& words)
{
    ReapEnded();
    int channel[2];
    Require(pipe(channel) == 0, "The STEP file cannot be read: no channel to the translator.");
    // The translator would otherwise start with a copy of the output that waits in the buffers, and write
    // it again when the kernel flushes its streams.
    std::fflush(nullptr);
    const pid_t translator = fork();
    if (translator == 0) {
        close(channel[0]);
        Translate(text, work, channel[1]);
    }
    close(channel[1]);
    if (translator < 0) {
        close(channel[0]);
        KOVThrow("The STEP file cannot be read: the translator cannot start.");
    }
    // A body is built from what the translator hands back, with tools that take a while to load: they are
    // loaded as it works, and so is what the program asked for.
    const std::chrono::milliseconds longest = allowance(text);
    KOVLoadShapeToolsAhead();
    OpenAsked();

    std::optional<Reply> reply = Collect(channel[0], longest);
    close(channel[0]);
    if (!reply || !reply->whole) {
        // The process is stopped, or crashed: a crash shows as an answer cut short.
        if (!reply)
            kill(translator, SIGKILL);
        WaitFor(translator);
        if (!reply)
            KOVThrow(std::string{words.tooLong} + ": it was stopped after " + InSeconds(longest) + ".");
        KOVThrow(words.damaged);
    }
    ReapLater(translator);
    std::string& answer = reply->bytes;
    Require(!answer.empty(), words.damaged);
    if (answer.front() == kRefused)
        KOVThrow(answer.substr(1));
    return std::move(answer);
}

std::string TranslateApart(const std::string& text, Work work)
{
    Require(!text.empty(), "The STEP file is empty.");
    Require(text.find(kOpening) != std::string::npos, "The file is not a STEP file.");
    Require(text.rfind(kClosing) != std::string::npos, "The STEP file is truncated.");
    return RunApart(text, work, KOVStepReadingAllowance,
                    {.damaged = kDamaged, .tooLong = "The STEP file takes too long to read"});
}

KOVStepStructure ReadStructure(const std::string& answer)
{
    std::istringstream in{answer.substr(1)};
    AnswerReader read{in};
    KOVStepStructure structure;
    const int count = read.Count();
    Require(count > 0, kDamaged);
    for (int number = 0; number < count; ++number) {
        KOVStepDefinition& definition = structure.definitions.emplace_back();
        definition.name = read.Text();
        if (std::string shapes = read.Text(); !shapes.empty())
            definition.shapes = std::make_shared<const KOVStepShapes>(KOVStepShapes{std::move(shapes)});
        const int instances = read.Count();
        for (int instance = 0; instance < instances; ++instance) {
            const int child = read.Count();
            // Each definition comes after those that it uses, so a damaged answer cannot loop.
            Require(child >= 0 && child < number, kDamaged);
            definition.instances.push_back({child, ReadPosition(read)});
        }
    }
    return structure;
}

// A body of shapes that the translating process handed back, which it wrote itself.
KOVBody_var BodyOf(const KOVGeoFactory_var& container, std::string_view bytes)
{
    const TopoDS_Shape shape = CallKernel("The reading of the STEP file", [&] {
        std::istringstream in{std::string{bytes}};
        TopoDS_Shape result;
        BinTools::Read(result, in);
        return result;
    });
    // The first vertex tells: the explorer stops there.
    Require(!shape.IsNull() && TopExp_Explorer{shape, TopAbs_VERTEX}.More(), "The STEP file holds no shape.");
    return BuildBody(container, shape);
}

std::chrono::milliseconds KeptShapesAllowance(const std::string& bytes) noexcept
{
    const double megabytes = static_cast<double>(bytes.size()) / kMegabyte;
    return kShortestWait +
           std::chrono::duration_cast<std::chrono::milliseconds>(kWaitPerKeptMegabyte * megabytes);
}

// In the translating process: kept shapes, read and written again by the kernel, so that what the host reads
// is what the kernel wrote.
void AnswerKeptShapes(const std::string& bytes, std::ostream& answer)
{
    std::istringstream in{bytes};
    TopoDS_Shape shape;
    try {
        BinTools::Read(shape, in);
    } catch (const Standard_Failure&) {
        throw Refusal{kKeptDamaged};
    } catch (const std::exception&) {
        throw Refusal{kKeptDamaged};
    }
    if (!in || SubShapes(shape, TopAbs_VERTEX).empty())
        throw Refusal{kKeptDamaged};
    answer << kShapeFollows;
    BinTools::Write(shape, answer);
}

// The kept shapes are bytes; a document keeps texts, so they are kept in base 64.
constexpr std::string_view kDigits64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
constexpr int kBitsPerDigit = 6;
constexpr int kBitsPerByte = 8;

// Three bytes are four digits; the one or two bytes left at the end are two or three digits and padding.
constexpr std::size_t kBytesPerGroup = 3;
constexpr std::size_t kDigitsPerGroup = 4;
constexpr unsigned kDigitMask = 0x3F;

std::string InBase64(const std::string& bytes)
{
    std::string text((bytes.size() + kBytesPerGroup - 1) / kBytesPerGroup * kDigitsPerGroup, kPadding);
    std::size_t out = 0;
    for (std::size_t in = 0; in < bytes.size(); in += kBytesPerGroup) {
        const std::size_t count = std::min(kBytesPerGroup, bytes.size() - in);
        unsigned group = 0; // the bytes from the highest bits, zeros after the last
        for (std::size_t i = 0; i < kBytesPerGroup; ++i)
            group = group << kBitsPerByte | (i < count ? static_cast<unsigned char>(bytes[in + i]) : 0U);
        // The digits that hold bits of the bytes: one more than the bytes.
        for (std::size_t digit = 0; digit <= count; ++digit)
            text[out++] = kDigits64[group >> (kBitsPerDigit * (kDigitsPerGroup - 1 - digit)) & kDigitMask];
    }
    return text;
}

constexpr unsigned char kNotADigit = 0xFF;

// The value of each character that is a digit.
constexpr std::array<unsigned char, 256> kValues64 = [] {
    std::array<unsigned char, 256> values{};
    values.fill(kNotADigit);
    for (std::size_t value = 0; value < kDigits64.size(); ++value)
        values[static_cast<unsigned char>(kDigits64[value])] = static_cast<unsigned char>(value);
    return values;
}();

std::optional<std::string> FromBase64(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() / kDigitsPerGroup * kBytesPerGroup);
    unsigned bits = 0;
    int held = 0;
    const std::size_t end = text.find_last_not_of(kPadding) + 1;
    if (text.size() % kDigitsPerGroup != 0 || text.size() - end > 2)
        return std::nullopt;
    for (const char digit : std::string_view{text}.substr(0, end)) {
        const unsigned char value = kValues64[static_cast<unsigned char>(digit)];
        if (value == kNotADigit)
            return std::nullopt;
        bits = (bits << kBitsPerDigit) | value;
        if ((held += kBitsPerDigit) >= kBitsPerByte) {
            held -= kBitsPerByte;
            bytes += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return bytes;
}

// Where a file scan stands: what came last, and whether it is in a text, a comment or a parenthesis.
class EntityScan {
public:
    explicit EntityScan(std::string_view text) : _text(text) {}

    // The entities whose type is one of the instance keywords, alone or within a complex entity. Names,
    // texts and comments that hold the words are no instances.
    std::size_t CountInstances()
    {
        std::size_t count = 0;
        while (_at < _text.size()) {
            const char c = _text[_at];
            if (c == kQuote)
                SkipText();
            else if (_text.substr(_at).starts_with(kCommentOpening))
                SkipComment();
            else if (IsWordStart(c))
                count += ReadWord() ? 1 : 0;
            else
                Punctuate(c);
        }
        return count;
    }

private:
    static constexpr char kQuote = '\'';
    static constexpr std::string_view kCommentOpening = "/*", kCommentClosing = "*/";

    static bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool IsWordPart(char c) { return IsWordStart(c) || std::isdigit(static_cast<unsigned char>(c)); }
    static bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

    // A quote within a text is written twice.
    void SkipText()
    {
        for (++_at; _at < _text.size(); ++_at) {
            if (_text[_at] != kQuote)
                continue;
            if (_at + 1 < _text.size() && _text[_at + 1] == kQuote)
                ++_at;
            else
                break;
        }
        ++_at;
        _last = kQuote;
    }

    void SkipComment()
    {
        const std::size_t end = _text.find(kCommentClosing, _at + kCommentOpening.size());
        _at = end == std::string_view::npos ? _text.size() : end + kCommentClosing.size();
    }

    void Punctuate(char c)
    {
        ++_at;
        if (IsSpace(c))
            return;
        if (c == kEntityEnd.front()) {
            _depth = 0;
            _complex = false;
        } else if (c == '(') {
            _complex = _complex || (_depth == 0 && _last == '=');
            ++_depth;
        } else if (c == ')' && _depth > 0) {
            --_depth;
        }
        _last = c;
    }

    // Whether the word is an instance keyword standing as a type: after "=", or as a part of a complex
    // entity, and before its parameters.
    bool ReadWord()
    {
        const std::size_t start = _at;
        while (_at < _text.size() && IsWordPart(_text[_at]))
            ++_at;
        const std::string_view word = _text.substr(start, _at - start);
        const bool typeSpot =
            (_depth == 0 && _last == '=') || (_complex && _depth == 1 && (_last == '(' || _last == ')'));
        _last = 'a';
        if (!typeSpot || std::ranges::find(kInstanceKeywords, word) == std::end(kInstanceKeywords))
            return false;
        const std::size_t next = _text.find_first_not_of(" \t\r\n", _at);
        return next != std::string_view::npos && _text[next] == '(';
    }

    std::string_view _text;
    std::size_t _at = 0;
    char _last = 0;
    int _depth = 0;
    bool _complex = false;
};

std::size_t InstanceEntities(const std::string& text)
{
    // Most files do not hold the words at all, which a search tells far sooner than the scan.
    const auto found = [&](std::string_view word) { return text.find(word) != std::string::npos; };
    return std::ranges::any_of(kInstanceKeywords, found) ? EntityScan{text}.CountInstances() : 0;
}

} // namespace

KOVBody_var KOVParseStep(const KOVGeoFactory_var& container, const std::string& text)
{
    const std::string answer = TranslateApart(text, AnswerShape);
    return BodyOf(container, std::string_view{answer}.substr(1));
}

void KOVOpenWhileReading(const std::filesystem::path& module)
{
    const std::scoped_lock lock{askedLock};
    asked.push_back(module);
}

KOVStepStructure KOVParseStepStructure(const std::string& text)
{
    const std::string answer = TranslateApart(text, AnswerStructure);
    if (answer.front() == kKOVStepOnePart) {
        auto shapes = std::make_shared<const KOVStepShapes>(KOVStepShapes{answer.substr(1)});
        return {.definitions = {{.name = "", .shapes = std::move(shapes), .instances = {}}}};
    }
    Require(answer.front() == kKOVStepStructureFollows, kDamaged);
    return ReadStructure(answer);
}

KOVBody_var KOVBuildStepShapes(const KOVGeoFactory_var& container, const KOVStepShapes& shapes)
{
    return BodyOf(container, shapes.bytes);
}

std::string KOVStepShapesText(const KOVStepShapes& shapes)
{
    return InBase64(shapes.bytes);
}

KOVBody_var KOVReadStepShapesText(const KOVGeoFactory_var& container, const std::string& text)
{
    const std::optional<std::string> bytes = FromBase64(text);
    Require(bytes.has_value() && !bytes->empty(), kKeptDamaged);
    const std::string answer =
        RunApart(*bytes, AnswerKeptShapes, KeptShapesAllowance,
                 {.damaged = kKeptDamaged, .tooLong = "The kept shapes take too long to read"});
    Require(answer.front() == kShapeFollows, kKeptDamaged);
    return BodyOf(container, std::string_view{answer}.substr(1));
}

std::chrono::milliseconds KOVStepReadingAllowance(const std::string& text) noexcept
{
    const std::size_t instances = InstanceEntities(text);
    const double entities = static_cast<double>(Occurrences(text, kEntityEnd));
    const double squared = static_cast<double>(instances) * static_cast<double>(instances);
    return std::chrono::duration_cast<std::chrono::milliseconds>(kShortestWait + kWaitPerEntity * entities +
                                                                 kWaitPerInstanceSquared * squared);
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
