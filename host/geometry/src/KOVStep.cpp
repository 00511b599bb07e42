#include "KOVStep.h"

#include "KOVBodyBuilder.h"
#include "KOVKernel.h"
#include "KOVStepScreening.h"

#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <StepBasic_Product.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionFormation.hxx>
#include <StepBasic_ProductDefinitionRelationship.hxx>
#include <StepData_StepModel.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <XSControl_WorkSession.hxx>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

struct KOVStepShapes {
    std::string bytes; // in the kernel's exact format
};

namespace {

constexpr std::string_view kOpening = "ISO-10303-21";
constexpr std::string_view kClosing = "END-ISO-10303-21";
constexpr char kDamaged[] = "The STEP file is damaged.";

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
constexpr char kStructureFollows = 'A';
constexpr char kOnePart = '1';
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

// A reader refuses a file by raising this, with the reason.
struct Refusal {
    std::string reason;
};

// Some editors start a text with the mark of its encoding, which the parser takes for the first keyword.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void ReadModel(XSControl_Reader& reader, const std::string& text)
{
    std::istringstream in{text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text};
    if (reader.ReadStream("STEP", in) != IFSelect_RetDone)
        throw Refusal{kDamaged};
    if (const std::optional<std::string> fault = KOVStepParserFault(reader.Model()))
        throw Refusal{*fault};
}

// What the transfer did not make, or made unmeasurable.
void CheckTransfer(XSControl_Reader& reader, const TopoDS_Shape& shapes)
{
    if (const std::optional<std::string> fault = KOVStepTransferFault(reader.WS()->TransferReader(), shapes))
        throw Refusal{*fault};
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

// The answers of the translating process, read back by the host. Texts go with their length before them.
class AnswerWriter {
public:
    explicit AnswerWriter(std::ostream& out) : _out(out) {}
    void Number(double value) { _out << KOVFormat("%.17g ", value); }
    void Text(const std::string& text) { _out << text.size() << ':' << text; }

private:
    std::ostream& _out;
};

class AnswerReader {
public:
    explicit AnswerReader(std::istream& in) : _in(in) {}
    double Number()
    {
        double value = 0;
        Require(static_cast<bool>(_in >> value), kDamaged);
        return value;
    }
    int Count() { return static_cast<int>(Number()); }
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

// In the translating process: the shape of the whole file.
void AnswerShape(const std::string& text, std::ostream& answer)
{
    STEPControl_Reader reader;
    ReadModel(reader, text);
    reader.TransferRoots();
    const TopoDS_Shape shape = reader.OneShape();
    CheckTransfer(reader, shape);
    answer << kShapeFollows;
    BinTools::Write(shape, answer);
}

std::string ProductName(const Handle(StepBasic_ProductDefinition) & definition)
{
    if (definition.IsNull() || definition->Formation().IsNull() ||
        definition->Formation()->OfProduct().IsNull())
        return "";
    const Handle(TCollection_HAsciiString) name = definition->Formation()->OfProduct()->Name();
    return name.IsNull() ? "" : name->ToCString();
}

// The document reader would follow a product that contains itself for ever.
void RefuseCycles(const Handle(Interface_InterfaceModel) & model)
{
    std::map<StepBasic_ProductDefinition*, std::vector<Handle(StepBasic_ProductDefinition)>> children;
    for (int number = 1; number <= model->NbEntities(); ++number) {
        const auto usage = Handle(StepBasic_ProductDefinitionRelationship)::DownCast(model->Value(number));
        if (usage.IsNull() || usage->RelatingProductDefinition().IsNull() ||
            usage->RelatedProductDefinition().IsNull())
            continue;
        children[usage->RelatingProductDefinition().get()].push_back(usage->RelatedProductDefinition());
    }
    enum class Mark { Open, Done };
    std::map<StepBasic_ProductDefinition*, Mark> marks;
    const std::function<void(const Handle(StepBasic_ProductDefinition)&)> walk = [&](const auto& definition) {
        const auto [mark, fresh] = marks.try_emplace(definition.get(), Mark::Open);
        if (!fresh) {
            if (mark->second == Mark::Open)
                throw Refusal{"The STEP file is damaged: the product \"" + ProductName(definition) +
                              "\" contains itself."};
            return;
        }
        for (const Handle(StepBasic_ProductDefinition) & child : children[definition.get()])
            walk(child);
        mark->second = Mark::Done;
    };
    for (const auto& [parent, ignored] : children)
        walk(parent);
}

std::string NameOf(const TDF_Label& label)
{
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name))
        return "";
    return TCollection_AsciiString{name->Get()}.ToCString();
}

// Shapes in the kernel's exact format, as the translating process hands them back.
std::string BytesOf(const TopoDS_Shape& shape)
{
    std::ostringstream bytes;
    BinTools::Write(shape, bytes);
    return std::move(bytes).str();
}

void WritePosition(AnswerWriter& out, const gp_Trsf& place)
{
    for (int column = 1; column <= 4; ++column) {
        for (int row = 1; row <= 3; ++row)
            out.Number(place.Value(row, column));
    }
}

KOVMathTransformation ReadPosition(AnswerReader& in)
{
    KOVMathVector columns[4];
    for (KOVMathVector& column : columns)
        column = {in.Number(), in.Number(), in.Number()};
    return {KOVMath3x3Matrix{{columns[0], columns[1], columns[2]}}, columns[3]};
}

// Lists each definition after those that it instantiates, each once.
class StructureWriter {
public:
    explicit StructureWriter(Handle(XCAFDoc_ShapeTool) shapes) : _shapes(std::move(shapes)) {}

    // How often the roots use a part that has geometry. The definitions of a file in which one part is used
    // once are not written: the file is that part.
    int CountPartUses(const TDF_LabelSequence& roots)
    {
        int uses = 0;
        for (const TDF_Label& root : roots)
            uses += CountPartUses(root);
        return uses;
    }

    void Write(const TDF_LabelSequence& roots, std::ostream& answer)
    {
        int root = -1;
        if (roots.Length() == 1) {
            root = Add(roots.First());
        } else {
            Definition together{.name = "", .shapes = "", .instances = {}};
            for (const TDF_Label& free : roots)
                together.instances.push_back({Add(free), gp_Trsf{}});
            _definitions.push_back(std::move(together));
            root = static_cast<int>(_definitions.size()) - 1;
        }
        Require(root == static_cast<int>(_definitions.size()) - 1, kDamaged);

        answer << kStructureFollows;
        AnswerWriter out{answer};
        out.Number(static_cast<double>(_definitions.size()));
        for (const Definition& definition : _definitions) {
            out.Text(definition.name);
            out.Text(definition.shapes);
            out.Number(static_cast<double>(definition.instances.size()));
            for (const auto& [child, place] : definition.instances) {
                out.Number(child);
                WritePosition(out, place);
            }
        }
    }

private:
    struct Definition {
        std::string name;
        std::string shapes; // in the kernel's exact format; empty for no part
        std::vector<std::pair<int, gp_Trsf>> instances;
    };

    TDF_Label Referred(const TDF_Label& label) const
    {
        TDF_Label referred = label;
        if (_shapes->IsReference(label))
            _shapes->GetReferredShape(label, referred);
        return referred;
    }

    // A product with no geometry, such as a placeholder or a part that is only named, is no use of a part.
    bool HoldsShape(const TDF_Label& definition) const
    {
        return !SubShapes(_shapes->GetShape(definition), TopAbs_VERTEX).empty();
    }

    int CountPartUses(const TDF_Label& label)
    {
        const TDF_Label definition = Referred(label);
        if (!_shapes->IsAssembly(definition))
            return HoldsShape(definition) ? 1 : 0;
        TDF_LabelSequence components;
        _shapes->GetComponents(definition, components);
        int uses = 0;
        for (const TDF_Label& component : components)
            uses += CountPartUses(component);
        return uses;
    }

    int Add(const TDF_Label& label)
    {
        const TDF_Label definition = Referred(label);
        const std::string key = Entry(definition);
        if (const auto known = _numbers.find(key); known != _numbers.end())
            return known->second;

        Definition added{.name = NameOf(definition), .shapes = "", .instances = {}};
        if (_shapes->IsAssembly(definition)) {
            TDF_LabelSequence components;
            _shapes->GetComponents(definition, components);
            for (const TDF_Label& component : components)
                added.instances.push_back({Add(component), _shapes->GetLocation(component).Transformation()});
        } else if (HoldsShape(definition)) {
            added.shapes = BytesOf(_shapes->GetShape(definition));
        }
        _definitions.push_back(std::move(added));
        return _numbers[key] = static_cast<int>(_definitions.size()) - 1;
    }

    static std::string Entry(const TDF_Label& label)
    {
        TCollection_AsciiString entry;
        TDF_Tool::Entry(label, entry);
        return entry.ToCString();
    }

    Handle(XCAFDoc_ShapeTool) _shapes;
    std::vector<Definition> _definitions;
    std::map<std::string, int> _numbers;
};

// The shapes of the roots, each part once in its place.
TopoDS_Shape AllShapes(const Handle(XCAFDoc_ShapeTool) & shapes, const TDF_LabelSequence& roots)
{
    TopoDS_Compound all;
    BRep_Builder builder;
    builder.MakeCompound(all);
    for (const TDF_Label& root : roots)
        builder.Add(all, shapes->GetShape(root));
    return all;
}

// In the translating process: the product structure, as the kernel's document reader gives it.
void AnswerStructure(const std::string& text, std::ostream& answer)
{
    STEPCAFControl_Reader reader;
    reader.SetNameMode(true);
    reader.SetColorMode(false);
    reader.SetLayerMode(false);
    ReadModel(reader.ChangeReader(), text);
    RefuseCycles(reader.ChangeReader().Model());

    Handle(TDocStd_Document) document;
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", document);
    if (!reader.Transfer(document))
        throw Refusal{kDamaged};
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    TDF_LabelSequence roots;
    shapes->GetFreeShapes(roots);
    CheckTransfer(reader.ChangeReader(), AllShapes(shapes, roots));
    if (roots.IsEmpty())
        throw Refusal{"The STEP file holds no shape."};

    StructureWriter structure{shapes};
    const int uses = structure.CountPartUses(roots);
    if (uses == 0)
        throw Refusal{"The STEP file holds no shape."};
    if (uses == 1) {
        // The file is that part: every shape of the file, placed, as the plain reader gives it.
        answer << kOnePart;
        BinTools::Write(reader.ChangeReader().OneShape(), answer);
    } else {
        structure.Write(roots, answer);
    }
}

using Work = void (*)(const std::string& text, std::ostream& answer);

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

std::size_t Occurrences(const std::string& text, std::string_view word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

std::string InSeconds(std::chrono::milliseconds time)
{
    return KOVFormat("%.0f s", std::chrono::duration<double>(time).count());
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
        if (left.count() <= 0)
            return std::nullopt;
        // A wait longer than poll can take is taken in pieces.
        const int piece =
            static_cast<int>(std::min<std::int64_t>(left.count(), std::numeric_limits<int>::max()));
        const int polled = poll(&ready, 1, piece);
        if (polled < 0)
            return std::nullopt;
        if (polled == 0)
            continue; // the time left is asked again
        const ssize_t count = read(channel, buffer, sizeof buffer);
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// The translator trusts what it reads: a damaged file can crash it, or keep it busy for ever. So it works in
// a process of its own, which hands back what it read, shapes in the kernel's own exact format. The answer
// starts with its kind; a refusal is raised here, and the words for a crash or an answer cut short are given.
struct Words {
    const char* damaged; // for a crash or an answer cut short
    const char* tooLong; // for a reading given up
};

std::string RunApart(const std::string& text, Work work, std::chrono::milliseconds longest,
                     const Words& words)
{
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

    std::optional<std::string> answer = Collect(channel[0], longest);
    close(channel[0]);
    if (!answer)
        kill(translator, SIGKILL);
    int status = 0;
    waitpid(translator, &status, 0);
    if (!answer)
        KOVThrow(std::string{words.tooLong} + ": it was stopped after " + InSeconds(longest) + ".");
    Require(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS && !answer->empty(), words.damaged);
    if (answer->front() == kRefused)
        KOVThrow(answer->substr(1));
    return std::move(*answer);
}

std::string TranslateApart(const std::string& text, Work work)
{
    Require(!text.empty(), "The STEP file is empty.");
    Require(text.find(kOpening) != std::string::npos, "The file is not a STEP file.");
    Require(text.rfind(kClosing) != std::string::npos, "The STEP file is truncated.");
    return RunApart(text, work, KOVStepReadingAllowance(text),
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
    Require(!SubShapes(shape, TopAbs_VERTEX).empty(), "The STEP file holds no shape.");
    return BuildBody(container, shape);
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

std::string InBase64(const std::string& bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    unsigned bits = 0;
    int held = 0;
    for (const unsigned char byte : bytes) {
        bits = (bits << kBitsPerByte) | byte;
        for (held += kBitsPerByte; held >= kBitsPerDigit; held -= kBitsPerDigit)
            text += kDigits64[(bits >> (held - kBitsPerDigit)) & 0x3F];
    }
    if (held > 0)
        text += kDigits64[(bits << (kBitsPerDigit - held)) & 0x3F];
    text.append((4 - text.size() % 4) % 4, kPadding);
    return text;
}

std::optional<std::string> FromBase64(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int held = 0;
    const std::size_t end = text.find_last_not_of(kPadding) + 1;
    if (text.size() % 4 != 0 || text.size() - end > 2)
        return std::nullopt;
    for (const char digit : std::string_view{text}.substr(0, end)) {
        const std::size_t value = kDigits64.find(digit);
        if (value == std::string_view::npos)
            return std::nullopt;
        bits = (bits << kBitsPerDigit) | static_cast<unsigned>(value);
        if ((held += kBitsPerDigit) >= kBitsPerByte) {
            held -= kBitsPerByte;
            bytes += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return bytes;
}

} // namespace

KOVBody_var KOVParseStep(const KOVGeoFactory_var& container, const std::string& text)
{
    const std::string answer = TranslateApart(text, AnswerShape);
    return BodyOf(container, std::string_view{answer}.substr(1));
}

KOVStepStructure KOVParseStepStructure(const std::string& text)
{
    const std::string answer = TranslateApart(text, AnswerStructure);
    if (answer.front() == kOnePart) {
        auto shapes = std::make_shared<const KOVStepShapes>(KOVStepShapes{answer.substr(1)});
        return {.definitions = {{.name = "", .shapes = std::move(shapes), .instances = {}}}};
    }
    Require(answer.front() == kStructureFollows, kDamaged);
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
    const double megabytes = static_cast<double>(bytes->size()) / kMegabyte;
    const auto longest = kShortestWait + std::chrono::duration_cast<std::chrono::milliseconds>(
                                             kWaitPerKeptMegabyte * megabytes);
    const std::string answer =
        RunApart(*bytes, AnswerKeptShapes, longest,
                 {.damaged = kKeptDamaged, .tooLong = "The kept shapes take too long to read"});
    Require(answer.front() == kShapeFollows, kKeptDamaged);
    return BodyOf(container, std::string_view{answer}.substr(1));
}

std::chrono::milliseconds KOVStepReadingAllowance(const std::string& text)
{
    std::size_t instances = 0;
    for (const std::string_view keyword : kInstanceKeywords)
        instances += Occurrences(text, keyword);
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
