// Random edits of two linked documents, after each of which the links must still be sound.
#include "KOVSpecServices.h"
#include "Shapes.h"
#include "Sums.h"

#include <random>

namespace {

// Inputs and Note hold plain links, as a list and as a single value; Slots and _FtrList hold
// components.
constexpr std::array kLinkKeys{"Inputs", "Note", "Slots", "_FtrList"};

void ExpectLinksMirrored(const Sum_var& sum)
{
    for (const char* key : kLinkKeys) {
        for (const Sum_var& target : sum->ListMembers<Sum>(key))
            ASSERT_TRUE(Contains(target->GetPointingObjects(), sum));
        ASSERT_EQ(sum->ListMembers<Sum>(key).size(), sum->GetSpecObjects(key).size());
    }
    // The other direction: a feature listed as pointing here must hold this one at some position,
    // and 0 means that it does not.
    for (const KOVSpecPointing& pointing : sum->ListPointing())
        ASSERT_NE(pointing.access->GetPosition(pointing.key, sum), 0);
    // A father holds its child by exactly one component link, and a feature without a father has
    // none.
    ASSERT_EQ(sum->ListPointing(KOVLinkKind::Component).size(), sum->GetFather() ? 1u : 0u);
}

TEST(RandomEdits, KeepTheReverseIndexAndTheTreeSound)
{
    // A fixed seed repeats the same choices in each run, so a reported step can be reached again.
    std::mt19937 random{1};
    const auto below = [&](std::size_t limit) { return static_cast<int>(random() % limit); };
    std::array documents{NewDocument(), NewDocument()};
    const ScratchFile file;

    for (int step = 0; step < 1000; ++step) {
        KOVDocument_var& document = documents[below(2)];
        std::vector<Sum_var> sums = Answering<Sum>(documents[0]->ListFeatures());
        std::ranges::copy(Answering<Sum>(documents[1]->ListFeatures()), std::back_inserter(sums));
        while (sums.size() < 12)
            sums.push_back(NewSum(document, "s"));
        // The pool spans both documents, so a link may cross them, and a and b may be the same
        // feature.
        const Sum_var a = sums[below(sums.size())], b = sums[below(sums.size())];
        const char* key = kLinkKeys[below(kLinkKeys.size())];

        const std::function<void()> edits[] = {
            [&] { a->SetSpecObject(key, b, below(4)); },
            [&] { a->InsertSpecObject(key, b, below(4)); },
            [&] { a->SetExternalObject(key, b, below(4)); },
            [&] { a->ChangeFather("", b, key); },
            [&] { a->SetAggregation(key, a->GetSpecObject(key), below(2) == 0); },
            [&] { a->RemoveSpecObject(key, a->GetSpecObject(key)); },
            [&] { a->ResetList(key); },
            [&] { KOVRemoveFeature(a); },
            [&] { KOVOsmCloningService::SimpleClone(a, document->GetContainer("Main")); },
            [&] { a->Update(); },
            [&] {
                // Here document refers to the array's element, so the reopened document takes the
                // closed one's place in later steps.
                ASSERT_EQ(document->Save(file.path), S_OK);
                document->Close();
                ASSERT_EQ(KOVDocument::Open(file.path, document), S_OK);
            },
        };
        edits[below(std::size(edits))]();

        // A fatal failure in the helper returns from the helper alone; the macro ends the test as
        // well, at the step that broke a link.
        for (const Sum_var& sum : Answering<Sum>(document->ListFeatures()))
            ASSERT_NO_FATAL_FAILURE(ExpectLinksMirrored(sum)) << "step " << step;
    }
}

} // namespace
