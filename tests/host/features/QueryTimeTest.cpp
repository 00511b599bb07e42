// The questions that the library asks most often cost the same in a small document and in a large one.
#include "Sums.h"

#include <chrono>

namespace {

// A chain of sums, each an input of the next, and a target that the last three take as an input too.
struct Sheet {
    explicit Sheet(int size)
    {
        target = NewSum(document, "target");
        Sum_var previous = target;
        for (int i = 1; i <= size; ++i) {
            previous = NewSum(document, "sum", i, {previous});
            if (i == size / 2)
                middle = previous;
            if (i > size - 3)
                previous->SetSpecObject("Inputs", target);
        }
    }

    KOVDocument_var document = NewDocument();
    Sum_var target, middle;
};

// The best of a few runs, so that a busy machine does not decide.
template <class Query>
double SecondsFor(Query query)
{
    constexpr int kRuns = 7, kRepeats = 2000;
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int repeat = 0; repeat < kRepeats; ++repeat)
            query();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

bool AnswersBuild(const Sheet& sheet)
{
    return KOVAnswers<KOVIBuild>(sheet.middle);
}

bool ReadsNumber(const Sheet& sheet)
{
    const KOVISpecAttrAccess_var attributes{sheet.middle};
    return attributes->GetInteger("Number") > 0;
}

bool FindsPointers(const Sheet& sheet)
{
    const KOVISpecAttrAccess_var attributes{sheet.target};
    return attributes->ListPointingObjects<KOVIBuild>().size() == 4;
}

TEST(QueryTime, DoesNotGrowWithTheDocument)
{
    const Sheet small{100}, large{50'000};
    // A scan of the document would make a query hundreds of times slower.
    constexpr double kBound = 4;
    using Query = bool (*)(const Sheet&);
    const std::pair<const char*, Query> queries[] = {
        {"interface", AnswersBuild}, {"attribute", ReadsNumber}, {"pointing features", FindsPointers}};
    for (const auto& [name, query] : queries) {
        ASSERT_TRUE(query(small) && query(large)) << name;
        const double ratio = SecondsFor([&] { query(large); }) / SecondsFor([&] { query(small); });
        EXPECT_LT(ratio, kBound) << name;
        RecordProperty(name, std::to_string(ratio));
    }
}

} // namespace
