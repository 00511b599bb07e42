/*
 * Checks which feature type codes the expert advisor lists for a TTRS, which one it proposes, and
 * how it names them. Propose turns a Request into a configured advisor and returns the codes with
 * the proposal. The first tests leave the TTRS able to classify itself; those on the AdvisorRules
 * fixture take that interface away, so that the advisor has to fall back on its own rules for the
 * standard level.
 */
#include "KOVDictionary.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSExpertAdvisor.h"
#include "KOVITTRSFeatureType.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSNames.h"
#include "ScopedEnvironment.h"
#include "Specimens.h"

using namespace Specimens;

namespace {

constexpr int kOlderLevel = 2, kLevel = KOVStandardLevelISO11012012;

// Tests name only what differs from these defaults. Designated initializers must follow the order
// of declaration, so moving a field breaks the tables below.
struct Request {
    int level = kLevel;
    KOVTTRSFeatureTypeWording wording = KOVWordingISO;
    bool frame = false, vaq = false, closing = false, previous = false;
    std::vector<int> flags{};
    // What the proposal holds before the call, since the advisor may keep it. None of the expected
    // lists contains 99, so a proposal left untouched by mistake stands out.
    KOVTTRSFeatureType onEntry = 99;
};

// The codes, and the one proposed.
using Proposal = std::pair<KOVRawCollint, KOVTTRSFeatureType>;

// What SetTTRS returns is ignored here, so an advisor without a TTRS can be built and its later
// calls tested.
KOVITTRSExpertAdvisor_var AdvisorOf(const KOVITTRS_var& ttrs, const Request& request = {})
{
    KOVITTRSExpertAdvisor_var advisor;
    CreateKOVITTRSExpertAdvisor(advisor);
    advisor->SetTTRS(ttrs, request.wording, request.level);
    advisor->SetTTRSRefFrame(request.frame ? ttrs : nullptr);
    advisor->SetVAQBoolean(request.vaq);
    return advisor;
}

Proposal Propose(const KOVITTRS_var& ttrs, const Request& request)
{
    KOVVAQExpertTolerances tolerances;
    for (const int flag : request.flags)
        tolerances.flags[flag] = true;
    Proposal proposal{{}, request.onEntry};
    // Any success code will do, not just S_OK. The call takes the type before the codes, the
    // reverse of their order in Proposal, and takes the opposite of closing.
    EXPECT_TRUE(SUCCEEDED(AdvisorOf(ttrs, request)
                              ->GetProposedFeatureType(tolerances, &proposal.second, &proposal.first, 1,
                                                       !request.closing, request.previous)));
    return proposal;
}

TEST(ExpertAdvisor, ProposesTheFirstTypeOfATTRSThatClassifiesItself)
{
    const auto [part, slot] = kSlot.Make();
    // Level, closing and flag 111 leave no trace here: the codes are the TTRS's own, and the first
    // of them, 35, is proposed. Without any codes, the 99 on entry is replaced by 0.
    EXPECT_EQ(Propose(slot, {.level = kOlderLevel, .closing = true, .flags = {111}}),
              Proposal({35, 48, 66}, 35));
    EXPECT_EQ(Propose(kTwoSteps.pick(part), {}), Proposal({}, 0));

    // The old entry has to go: the names are indexed by code, and "Width" would sit at 36 if
    // "stale" stayed in front.
    KOVListValKOVUnicodeString names{"stale"};
    EXPECT_EQ(AdvisorOf(slot)->GetAllTypesAvailableforAdvisorCombo(names, KOVWordingASME, kOlderLevel), S_OK);
    EXPECT_EQ(names[35], "Width");
}

TEST(ExpertAdvisor, NeedsATTRSAndAWording)
{
    // The wording is valid and only the TTRS is missing, which the two queries answer with E_FAIL
    // but the tab and slot case with E_INVALIDARG.
    const KOVITTRSExpertAdvisor_var advisor = AdvisorOf(nullptr);
    KOVRawCollint codes;
    KOVTTRSFeatureType proposal = 0;
    EXPECT_EQ(advisor->GetProposedFeatureType({}, &proposal, &codes, 1, false, false), E_FAIL);
    EXPECT_EQ(advisor->ProposedRelatedCase(222, &codes), E_FAIL);
    EXPECT_EQ(advisor->ProposedTabSlotCase(), E_INVALIDARG);
    EXPECT_EQ(advisor->SetTTRS(nullptr, KOVWordingNone, kLevel), E_INVALIDARG);
}

TEST(ExpertAdvisor, AppendsTheNamesOfTheStandardInForce)
{
    const auto nameOfPlanes = [](KOVTTRSFeatureTypeWording wording, int level) {
        // Here the entry already present stays at index 0, so the name for code 48 is found at 1 +
        // 48.
        KOVListValKOVUnicodeString names{"kept"};
        EXPECT_EQ(AdvisorOf(nullptr)->GetAllTypesAvailableforAdvisorCombo(names, wording, level), S_OK);
        return names[1 + 48];
    };
    EXPECT_EQ(nameOfPlanes(KOVWordingHost, kOlderLevel), "Planes");
    EXPECT_EQ(nameOfPlanes(KOVWordingISO, 4), "Separate planes");
    EXPECT_EQ(nameOfPlanes(KOVWordingISO, 3), "Several planes");
    EXPECT_EQ(nameOfPlanes(KOVWordingASME, 3), "Individual planar features");
    // Has to come after the checks above: from here on, ASME at level 3 gets the same name as ISO
    // at level 3.
    const ScopedEnvironment older{"WEP_ISO1101_2012_NOT", "1"};
    EXPECT_EQ(nameOfPlanes(KOVWordingASME, 3), "Several planes");
}

// Takes an interface away from every TTRS for the length of a scope.
template <class Interface>
class Hidden {
public:
    Hidden() { _library.Withdraw(*_entry); }
    // A copy would enter the same entry a second time when it is destroyed.
    Hidden(const Hidden&) = delete;
    Hidden& operator=(const Hidden&) = delete;
    ~Hidden() { _library.Enter(*_entry); }

private:
    // Must be declared before _entry, whose initializer searches this library's dictionary. Both
    // are set by the time the constructor withdraws the entry.
    KOVModule& _library = KOVModule::Named("KOVTTRSModel");
    const KOVDictionaryEntry* _entry = *std::ranges::find_if(_library.GetDictionary(), [](const auto* entry) {
        // Entries without an interface are passed over before the pointer is followed. The search
        // relies on a matching entry being present.
        return entry->lateType == "KOVMmrTTRS" && entry->interface && *entry->interface == IIDOf<Interface>();
    });
};

// GoogleTest builds a new fixture for each test, so the interface is gone before the body starts
// and is entered again afterwards, even when an expectation fails.
class AdvisorRules : public testing::Test {
protected:
    struct Case {
        // Only a reference, so the specimen must outlive the table; those used here are constants
        // at namespace scope.
        const Specimen& specimen;
        Request request;
        Proposal expected;
    };

    static void Check(int level, std::initializer_list<Case> cases)
    {
        // Taken by value because the elements of an initializer list are const and the level is
        // written into the request. It overrides any level given in a row.
        for (Case each : cases) {
            each.request.level = level;
            EXPECT_EQ(Propose(each.specimen.Make().ttrs, each.request), each.expected) << each.specimen.name;
        }
    }

    Hidden<KOVITTRSFeatureType> _classification;
};

const Specimen kHexagonalSupport{"HexagonalSupport", kHexagon.draw, OneSupport(HexagonWalls(50, 30))};
const Specimen kFloors{"Floors", TwoGrooves, Faces({{24, 30, 10}, {54, 30, 10}})};
const Specimen kCorner{"Corner", Plate, Faces({{50, 30, 20}, {0, 30, 10}, {50, 0, 10}})};

TEST_F(AdvisorRules, OfTheOlderStandards)
{
    // Each row ends with the codes in order and then the proposal, which need not come first:
    // kSlot lists 1, 2, 3, 4, 12 and gets 3. It need not even be listed: kFoldedWall keeps the 4
    // it had on entry. For kCorner, ASME wording changes the choice from 4 to 2 over the same
    // codes.
    Check(kOlderLevel, {
                           {kHole, {.vaq = true, .closing = true}, {{1, 13}, 1}},
                           {kHexagonalSupport, {.closing = true}, {{1, 11, 13}, 11}},
                           {kHoleFeature, {.closing = true}, {{16}, 16}},
                           {kFloors, {}, {{1, 2, 4}, 2}},
                           {kFloors, {.frame = true, .vaq = true}, {{2, 4}, 4}},
                           {kSlot, {}, {{1, 2, 3, 4, 12}, 3}},
                           {kVee, {.frame = true}, {{1, 3, 4, 12}, 4}},
                           {kRoundEnds, {}, {{1, 2, 7, 4, 12}, 4}},
                           {kHexagon, {}, {{1, 2, 4, 5, 6, 11}, 11}},
                           {kCountersunkHole, {}, {{1, 2}, 2}},
                           {kElongated, {.vaq = true, .closing = true}, {{8, 13}, 8}},
                           {kRectangular, {.vaq = true}, {{4, 5, 9}, 9}},
                           {kRounded, {.vaq = true}, {{2, 3, 4, 10}, 10}},
                           {kPipeWall, {}, {{1, 2, 4, 12}, 4}},
                           {kFoldedWall, {.onEntry = 4}, {{1, 2, 12}, 4}},
                           {kCorner, {}, {{1, 2, 4}, 4}},
                           {kCorner, {.wording = KOVWordingASME}, {{1, 2, 4}, 2}},
                           {kTwoSlots, {}, {{1, 2, 4, 5}, 5}},
                           {kTwoRounded, {}, {{1, 19}, 19}},
                           {kTwoElongated, {}, {{1, 17}, 17}},
                           {kTwoRectangular, {}, {{1, 18}, 18}},
                           {kHole, {.flags = {111, 112, 7, 8}}, {{14, 1, 2, 3}, 14}},
                           {kHole, {.flags = {112}}, {{15, 1}, 15}},
                       });
}

TEST_F(AdvisorRules, OfISO11012012)
{
    // Flag 188 alone puts 81 in front for kHole, but together with 111 the list starts with 44 and
    // 81 is gone. Closing adds 13 and 83 at the end, though not for kHoleFeature. kCorner in ASME
    // wording gets 45, unless it comes in with 48, which is kept.
    Check(kLevel, {
                      {kBall, {.closing = true}, {{20, 13, 83}, 20}},
                      {kHexagonalSupport, {}, {{33}, 33}},
                      {kHoleFeature, {.closing = true}, {{43}, 43}},
                      {kHoleFeatures, {}, {{62}, 62}},
                      {kFloors, {}, {{30, 45, 63, 48, 66}, 45}},
                      {kFloors, {.wording = KOVWordingHost, .frame = true, .vaq = true}, {{45, 48}, 48}},
                      {kSlot, {}, {{30, 45, 63, 35, 48, 66, 42}, 35}},
                      {kVee, {}, {{33, 45, 63, 36, 48, 66, 42}, 36}},
                      {kRoundEnds, {}, {{33, 45, 63, 37, 50, 68, 42}, 50}},
                      {kHexagon, {}, {{33, 45, 63, 48, 66, 41}, 41}},
                      {kElongated, {}, {{33, 38}, 38}},
                      {kRectangular, {}, {{33, 55, 73, 40}, 40}},
                      {kRounded, {.vaq = true}, {{35, 39}, 39}},
                      {kTwoCones, {.vaq = true}, {{45, 63, 53, 71, 42}, 53}},
                      {kCorner, {.wording = KOVWordingASME}, {{22, 45, 63, 48, 66}, 45}},
                      {kCorner, {.wording = KOVWordingASME, .onEntry = 48}, {{22, 45, 63, 48, 66}, 48}},
                      {kTwoRoundEnds, {.vaq = true}, {{57, 75}, 57}},
                      {kTwoRectangular, {.vaq = true}, {{60}, 60}},
                      {kHole, {.flags = {111, 188}}, {{44, 24}, 44}},
                      {kHole, {.closing = true, .flags = {188}}, {{81, 24, 13, 83}, 81}},
                      {kHole, {.flags = {152, 195, 35, 2}}, {{24, 45, 63, 36}, 24}},
                      {kHole, {.wording = KOVWordingHost, .flags = {195, 78}}, {{24, 35}, 24}},
                      {kPipeWall, {.vaq = true, .flags = {78}}, {{45, 63, 50, 68, 42}, 50}},
                  });
}

TEST_F(AdvisorRules, CanGoByTheValuesBeforeAnEdit)
{
    const auto [part, slot] = kSlot.Make();
    const KOVISpecAttrAccess_var attributes{slot};
    // Only the previous values are written. By its current ones the same slot gets 35 in the table
    // above; by these, 36 takes the place of 35 and 42 drops out.
    attributes->SetInteger(KOVAttr::kSurfCan, KOVCanonicityAngularTabSlot, kPreviousValue);
    attributes->SetInteger(KOVAttr::kAssocCase, KOVAssociation::kCoincidentPlanes, kPreviousValue);
    EXPECT_EQ(Propose(slot, {.previous = true}), Proposal({30, 45, 63, 36, 48, 66}, 36));
}

TEST_F(AdvisorRules, ReportPreviousValuesThatCannotBeRead)
{
    const auto [part, slot] = kSlot.Make();
    // Declared after the slot, so the interface is back before the slot and its part are released.
    const Hidden<KOVIWEPTTRS> previousValues;
    for (const int level : {kOlderLevel, kLevel}) {
        KOVRawCollint codes;
        KOVTTRSFeatureType proposal = 0;
        // Called directly because Propose expects success. The last argument asks for the previous
        // values, and both levels must refuse in the same way.
        EXPECT_EQ(
            AdvisorOf(slot, {.level = level})->GetProposedFeatureType({}, &proposal, &codes, 1, false, true),
            E_UNEXPECTED);
        // The failure must come before any code has been listed.
        EXPECT_TRUE(codes.IsEmpty());
    }
}

} // namespace
