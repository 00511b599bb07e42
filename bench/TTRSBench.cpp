// How long the library takes on a plate with through holes, measured against the time the kernel alone
// takes to read the same plate from STEP, which a user has waited for already. And how long ttrs-inspect
// takes to list the faces of real parts, as a whole process, against a process of the kernel's bare read of
// each: those of the project, and those of a folder given as KOV_BENCH_PARTS or as --parts=FOLDER.
//
//     make bench
//     KOV_BENCH_PARTS=FOLDER make bench
#include "KOVITTRSAdvisorServices.h"
#include "KOVITTRSExpertAdvisor.h"
#include "KOVITTRSFeatureType.h"
#include "KOVModeling.h"
#include "KOVPartDesign.h"
#include "KOVPathElement.h"
#include "KOVStep.h"
#include "KernelApproximation.h"
#include "Shapes.h"
#include "Tolerancing.h"

#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Shape.hxx>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kSide = 16;        // 256 holes
constexpr int kLargeSide = 32;   // 1,024 holes
constexpr int kProposalSide = 8; // 64 holes, in the corner of the plate
constexpr double kPitch = 10;    // the holes of a perforated plate, and their first centre
constexpr double kRadius = 2.5;
constexpr double kMidThickness = 5;
constexpr double kNewDiameter = 6;
// The machine may be busy with other work: each figure is the best of a few runs.
constexpr int kRepetitions = 3;

namespace Work {
constexpr char kRead[] = "read the 256-hole plate";
constexpr char kCreate[] = "tolerance every face, 256 holes";
constexpr char kCreateLarge[] = "tolerance every face, 1,024 holes";
constexpr char kCreateImported[] = "tolerance every face, 256 holes read";
constexpr char kCreateSplines[] = "tolerance every face, 256 as splines";
constexpr char kReadSplines[] = "read the plate as exact splines";
constexpr char kReadApproximated[] = "read the plate within 1e-5";
constexpr char kOpenSplines[] = "open, tolerance 256 as exact splines";
constexpr char kOpenApproximated[] = "open, tolerance 256 within 1e-5";
constexpr char kBuildSplines[] = "build, tolerance 256 as exact splines";
constexpr char kBuildApproximated[] = "build, tolerance 256 within 1e-5";
constexpr char kUpdate[] = "update after one diameter changes";
constexpr char kUpdateUnchanged[] = "update with nothing changed";
constexpr char kPropose[] = "propose for 64 holes";
} // namespace Work

std::map<std::string, double> seconds;
double heapPerFace = 0;

constexpr std::string_view kPartsFlag = "--parts=";
constexpr char kPartsVariable[] = "KOV_BENCH_PARTS";
constexpr double kMostInspectRatio = 1.5; // the median over the files
// A process is short, and the machine's other work shows in it more: the median of several runs.
constexpr int kProcessRepetitions = 7;

void Require(HRESULT result, const char* what)
{
    if (FAILED(result))
        throw std::runtime_error(what);
}

size_t LiveHeap()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

KOVMathPoint HoleWall(int column, int row)
{
    return {kPitch * (column + 1) + kRadius, kPitch * (row + 1), kMidThickness};
}

// An RGE, a built support TTRS and the feature types of each face.
void TolerateEveryFace(const Part& plate)
{
    for (const KOVIBRepAccess_var& face : plate.Faces()) {
        const KOVITTRSFeatureType_var types{Support(face)};
        KOVRawCollint codes;
        Require(types->GetFeatureTypes(&codes, KOVWordingISO), "list the feature types");
    }
}

// Times the work alone: what is set up before it, and taken down after it, is not counted.
template <typename Work>
void Time(benchmark::State& state, Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// The kernel alone: reading the file and making its shape.
void Read(benchmark::State& state, const std::filesystem::path& file)
{
    for (auto _ : state) {
        STEPControl_Reader reader;
        Time(state, [&] {
            if (reader.ReadFile(file.c_str()) != IFSelect_RetDone || reader.TransferRoots() == 0)
                throw std::runtime_error("the kernel cannot read the plate");
        });
        benchmark::DoNotOptimize(reader.OneShape());
    }
}

void Create(benchmark::State& state, int side)
{
    for (auto _ : state) {
        const Part plate = PerforatedPlate(side);
        plate.Solid();
        const size_t before = LiveHeap();
        Time(state, [&] { TolerateEveryFace(plate); });
        if (side == kSide)
            heapPerFace =
                static_cast<double>(LiveHeap() - before) / static_cast<double>(plate.Faces().size());
    }
}

// The plate as a file holds it, with no history.
void CreateImported(benchmark::State& state, const std::filesystem::path& file)
{
    for (auto _ : state) {
        const Part plate = Imported(file);
        plate.Solid();
        Time(state, [&] { TolerateEveryFace(plate); });
    }
}

// The plate as a file holds it, read and built as well as toleranced: the forms of its faces are fitted as
// they are read. Nothing else is asked of the part, as ttrs-inspect asks nothing else.
void OpenImported(benchmark::State& state, const std::filesystem::path& file)
{
    for (auto _ : state) {
        Time(state, [&] {
            Part plate;
            KOVImportStep(plate.MainBody(), file);
            plate.Solid();
            TolerateEveryFace(plate);
        });
    }
}

// The same from the shapes that the reading of the file transferred, which it read first: what the host makes
// of the kernel's shapes, the work that an approximation's dense knots make dearer.
void BuildRead(benchmark::State& state, const std::filesystem::path& file)
{
    const KOVStepStructure read = KOVParseStepStructure(KOVLoadStepText(file));
    if (read.definitions.size() != 1 || !read.definitions.front().shapes)
        throw std::runtime_error("the plate is not read as one part");
    for (auto _ : state) {
        Time(state, [&] {
            Part plate;
            KOVImportStepShapes(plate.MainBody(), *read.definitions.front().shapes);
            plate.Solid();
            TolerateEveryFace(plate);
        });
    }
}

// The plate as other systems approximate it: every surface and curve a cubic spline with dense knots.
void WriteApproximated(const std::filesystem::path& plate, double within, const std::filesystem::path& to)
{
    STEPControl_Reader reader;
    if (reader.ReadFile(plate.c_str()) != IFSelect_RetDone || reader.TransferRoots() == 0)
        throw std::runtime_error("the kernel cannot read the plate");
    STEPControl_Writer writer;
    if (writer.Transfer(ApproximatedByCubics(reader.OneShape(), within), STEPControl_AsIs) !=
            IFSelect_RetDone ||
        writer.Write(to.c_str()) != IFSelect_RetDone)
        throw std::runtime_error("the kernel cannot write the approximated plate");
}

// The kernel rebuilds the solid first, untimed; then the part updates its RGEs and TTRSs.
void Update(benchmark::State& state, bool changeOneDiameter)
{
    for (auto _ : state) {
        Part plate = PerforatedPlate(kSide);
        TolerateEveryFace(plate);
        plate.Update();
        if (changeOneDiameter) {
            plate.SetDiameter(plate.FeatureAt(HoleWall(0, 0)), kNewDiameter);
            plate.MainBody()->Update();
        }
        Time(state, [&] { plate.Update(); });
    }
}

void Propose(benchmark::State& state)
{
    for (auto _ : state) {
        const Part plate = PerforatedPlate(kSide);
        KOVListValKOVBaseUnknown_var paths;
        for (int column = 0; column < kProposalSide; ++column) {
            for (int row = 0; row < kProposalSide; ++row)
                paths.Append(BuildPathOf(plate.FaceAt(HoleWall(column, row))));
        }
        KOVITTRSAdvisorServices_var advisor;
        Require(CreateKOVITTRSAdvisorServices(advisor), "create the advisor services");
        KOVRawCollint codes;
        KOVListValKOVUnicodeString names;
        int proposed = KOVAdvisorNoProposal;
        Time(state, [&] {
            Require(advisor->GetProposedFeatureTypes(&paths, codes, names, proposed, nullptr, KOVWordingISO,
                                                     KOVStandardLevelISO11012012),
                    "propose feature types");
        });
    }
}

// --- ttrs-inspect on real parts, against the kernel's bare read ------------------------------------------

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The seconds of a process in each of its runs, and whether every run succeeded.
struct Runs {
    std::vector<double> seconds;
    bool succeeded = true;
};

// Each of some whole processes, their output thrown away, run a few times. The runs take turns, so that the
// processes of one turn meet the same spell of the machine's other work.
std::vector<Runs> TimeProcesses(const std::vector<std::vector<std::string>>& commands)
{
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<Runs> runs(commands.size());
    for (int repetition = 0; repetition < kProcessRepetitions; ++repetition) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            std::vector<char*> argv;
            for (const std::string& argument : commands[i])
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            const auto start = std::chrono::steady_clock::now();
            pid_t process = 0;
            int status = 0;
            if (posix_spawn(&process, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
                waitpid(process, &status, 0) != process)
                throw std::runtime_error("cannot run " + commands[i][0]);
            runs[i].seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            runs[i].succeeded = runs[i].succeeded && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return runs;
}

std::vector<std::filesystem::path> StepFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".step" || entry.path().extension() == ".stp")
            files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

// Each file that both open, timed both ways; the median ratio is held to its limit.
void CompareInspectWithBareRead(const std::filesystem::path& bench,
                                const std::vector<std::filesystem::path>& folders)
{
    const std::string inspect = (bench.parent_path() / "ttrs-inspect").string();
    const std::string kernelRead = (bench.parent_path() / "kernel-read").string();
    std::printf("\n%-40s %10s %10s %8s\n", "ttrs-inspect on a file", "seconds", "bare read", "ratio");
    std::vector<double> ratios;
    for (const std::filesystem::path& folder : folders) {
        for (const std::filesystem::path& file : StepFilesIn(folder)) {
            const std::vector<Runs> runs =
                TimeProcesses({{kernelRead, file.string()}, {inspect, file.string()}});
            const Runs &bare = runs[0], &inspected = runs[1];
            const std::string name = file.filename().string();
            if (!bare.succeeded || !inspected.succeeded) {
                std::printf("%-40s %10s\n", name.c_str(),
                            inspected.succeeded ? "(kernel fails)" : "(refused)");
                continue;
            }
            // The ratio of each turn, whose two runs met the same load; the median of the turns.
            std::vector<double> turns;
            for (std::size_t i = 0; i < bare.seconds.size(); ++i)
                turns.push_back(inspected.seconds[i] / bare.seconds[i]);
            ratios.push_back(Median(turns));
            std::printf("%-40s %10.3f %10.3f %8.2f\n", name.c_str(), Median(inspected.seconds),
                        Median(bare.seconds), ratios.back());
        }
    }
    if (ratios.empty())
        return;
    const double median = Median(ratios);
    const double worst = *std::ranges::max_element(ratios);
    std::printf("%-40s %10.4g %10.4g  x the kernel's bare read, median over %zu files, worst %.2f%s\n",
                "ttrs-inspect as a process", median, kMostInspectRatio, ratios.size(), worst,
                median <= kMostInspectRatio ? "" : "  (over)");
}

// Keeps the time of each run, for the ratios.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double time = run.real_accumulated_time / static_cast<double>(run.iterations);
            const auto [kept, first] = seconds.try_emplace(run.run_name.function_name, time);
            kept->second = std::min(kept->second, time);
        }
    }
};

struct Limit {
    const char* work;
    const char* against;
    double most; // none when 0: the figure is shown beside the others
    const char* unit;
};

constexpr Limit kLimits[] = {
    {Work::kCreate, Work::kRead, 0.5, "x read"},
    {Work::kCreateLarge, Work::kCreate, 6, "x the 256-hole time"},
    {Work::kCreateSplines, Work::kCreateImported, 2, "x the same plate analytic"},
    {Work::kBuildApproximated, Work::kBuildSplines, 2, "x the plate as exact splines"},
    {Work::kOpenApproximated, Work::kOpenSplines, 0, "x, with the reading of the file"},
    {Work::kReadApproximated, Work::kReadSplines, 0, "x, the kernel's read alone"},
    {Work::kUpdate, Work::kCreate, 1, "x creating them"},
    {Work::kUpdateUnchanged, Work::kCreate, 0.01, "x creating them"},
    {Work::kPropose, Work::kRead, 1, "x read"},
};

constexpr double kMostHeapPerFace = 20 * 1024;

void PrintRatios()
{
    std::printf("\n%-36s %10s %10s  %s\n", "work", "ratio", "at most", "of");
    for (const Limit& limit : kLimits) {
        if (!seconds.contains(limit.work) || !seconds.contains(limit.against))
            continue;
        const double ratio = seconds.at(limit.work) / seconds.at(limit.against);
        if (limit.most == 0)
            std::printf("%-36s %10.4g %10s  %s\n", limit.work, ratio, "-", limit.unit);
        else
            std::printf("%-36s %10.4g %10.4g  %s%s\n", limit.work, ratio, limit.most, limit.unit,
                        ratio <= limit.most ? "" : "  (over)");
    }
    if (heapPerFace > 0)
        std::printf("%-36s %10.0f %10.0f  bytes%s\n", "heap for each toleranced face", heapPerFace,
                    kMostHeapPerFace, heapPerFace <= kMostHeapPerFace ? "" : "  (over)");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> partFolders{KOV_TEST_DATA "/parts"};
    if (const char* folder = std::getenv(kPartsVariable); folder && *folder)
        partFolders.emplace_back(folder);
    // The bench's own options go before google benchmark sees the others.
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with(kPartsFlag))
            partFolders.emplace_back(argument.substr(kPartsFlag.size()));
        else
            argv[kept++] = argv[index];
    }
    argc = kept;

    // The same plate twice, as it was modelled and with every surface and curve as an exact spline.
    const ScratchFile plateFile, splineFile, approximatedFile;
    const KOVBody_var plate = PerforatedPlate(kSide).Solid();
    KOVWriteStep(plate, plateFile.path);
    KOVWriteStep(KOVConvertToNurbs(plate).body, splineFile.path);
    constexpr double kApproximatedWithin = 1e-5;
    WriteApproximated(plateFile.path, kApproximatedWithin, approximatedFile.path);

    const auto once = [](benchmark::internal::Benchmark* benchmark) {
        benchmark->Iterations(1)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    once(benchmark::RegisterBenchmark(Work::kRead, Read, plateFile.path));
    once(benchmark::RegisterBenchmark(Work::kCreate, Create, kSide));
    once(benchmark::RegisterBenchmark(Work::kCreateLarge, Create, kLargeSide));
    once(benchmark::RegisterBenchmark(Work::kCreateImported, CreateImported, plateFile.path));
    once(benchmark::RegisterBenchmark(Work::kCreateSplines, CreateImported, splineFile.path));
    once(benchmark::RegisterBenchmark(Work::kReadSplines, Read, splineFile.path));
    once(benchmark::RegisterBenchmark(Work::kReadApproximated, Read, approximatedFile.path));
    once(benchmark::RegisterBenchmark(Work::kOpenSplines, OpenImported, splineFile.path));
    once(benchmark::RegisterBenchmark(Work::kOpenApproximated, OpenImported, approximatedFile.path));
    once(benchmark::RegisterBenchmark(Work::kBuildSplines, BuildRead, splineFile.path));
    once(benchmark::RegisterBenchmark(Work::kBuildApproximated, BuildRead, approximatedFile.path));
    once(benchmark::RegisterBenchmark(Work::kUpdate, Update, true));
    once(benchmark::RegisterBenchmark(Work::kUpdateUnchanged, Update, false));
    once(benchmark::RegisterBenchmark(Work::kPropose, Propose));

    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios();
    CompareInspectWithBareRead(std::filesystem::read_symlink("/proc/self/exe"), partFolders);
    return 0;
}
