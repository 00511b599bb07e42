/*
 * Pins down the basic services that the other code builds on: lists, hash tables, guarded blocks,
 * the log of internal checks, message catalogs and typed environment values. The tests are
 * independent, but log, development stage, catalog folder and environment are shared by the whole
 * process. Tests that change such state therefore empty, restore or unset it themselves.
 */
#include "KOVCheck.h"
#include "KOVError.h"
#include "KOVHashTable.h"
#include "KOVIUnknownList.h"
#include "KOVList.h"
#include "KOVMsgCatalog.h"
#include "KOVSettings.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(Lists, CountFromOneAndRefuseOtherPositions)
{
    KOVRawCollint list{10, 30};
    list.InsertAt(2, 20);
    // Position 4 is one past the three members, which appends; the list is now 10, 20, 30, 10.
    list.InsertAt(4, 10);
    // Only the first 10 goes; the one appended at the end stays.
    EXPECT_EQ(list.RemoveValue(10), 1);
    EXPECT_THAT(list, ElementsAre(20, 30, 10));
    // Positions start at 1, so 0 is free to mean that the value is absent.
    EXPECT_EQ(list.Locate(40), 0);
    EXPECT_THROW(list[0], KOVException);
    EXPECT_THROW(list.RemovePosition(4), KOVException);
}

TEST(Lists, OfComponentsCountFromZero)
{
    const KOVBaseUnknown_var first = KOVNew<KOVBaseUnknown>(), second = KOVNew<KOVBaseUnknown>();
    KOVIUnknownList list;
    // The list is empty, so 0 is the only position that can be filled; a gap is refused.
    EXPECT_EQ(list.Add(1, second), E_INVALIDARG);
    EXPECT_EQ(list.Add(0, second), S_OK);
    EXPECT_EQ(list.Add(0, first), S_OK);
    EXPECT_EQ(list.GetItem(1), second);
    // Reading past the end gives an empty handle, where the list of integers above throws.
    EXPECT_FALSE(list.GetItem(2));
}

TEST(HashTables, KeepTheOrderOfInsertionThroughRemovals)
{
    KOVSysSimpleHashTable<int, char> table;
    for (const int key : {50, 7, 900, 3})
        table.Insert(key, 'a');
    // Inserting a key that is there already changes nothing: 7 keeps its 'a' in the listing below.
    EXPECT_FALSE(table.Insert(7, 'b'));
    EXPECT_TRUE(table.Remove(50));
    // The removed key comes back as a new one, behind 3 and not in its old first place.
    table[50] = 'c';
    EXPECT_THAT(std::vector(table.begin(), table.end()),
                ElementsAre(Pair(7, 'a'), Pair(900, 'a'), Pair(3, 'a'), Pair(50, 'c')));
    EXPECT_EQ(table.At(0)->first, 7);
    EXPECT_THAT(Distinct(std::vector{3, 1, 3, 2, 1}), ElementsAre(3, 1, 2));
}

// A standard exception is a fault of the code: it fails the block as the platform's errors do, and says what.
TEST(GuardedBlocks, CatchThePlatformsErrorsAndTheFaultsOfTheCode)
{
    // The first argument is the result for a block that throws; what a block returns itself passes
    // through unchanged.
    EXPECT_EQ(KOVGuarded(E_FAIL, [] { return S_FALSE; }), S_FALSE);
    EXPECT_EQ(KOVGuarded(E_FAIL, []() -> HRESULT { KOVThrow("broken"); }), E_FAIL);
    EXPECT_EQ(KOVGuarded(E_FAIL, []() -> HRESULT { throw std::out_of_range{"vector"}; }), E_FAIL);
    EXPECT_FALSE(KOVGuarded([] { throw std::logic_error{"a fault of ours"}; }));

    RMQTkCompatCtx context;
    EXPECT_FALSE(context.Run([] { throw std::logic_error{"a fault of ours"}; }));
    EXPECT_THAT(context.GetError()->GetNLSMessage(), testing::HasSubstr("(a fault of ours)"));
}

TEST(InternalChecks, LogTheirExactText)
{
    // Empties the log, so that entries left by earlier tests do not count among the three expected
    // below.
    KOVLog::Take();
    const KOVSourceLine where{"Some.cpp", 65};
    // A check that holds logs nothing, which is why four checks leave three entries.
    EXPECT_TRUE(KOVCheckBool(true));
    EXPECT_FALSE(KOVCheckPointer(KOVBaseUnknown_var{}, where));
    EXPECT_FALSE(KOVCheckBool(false, "", where));
    // The text has 50 characters and the log keeps 40 of them; the line number is padded to four
    // places.
    EXPECT_FALSE(KOVCheckInt(false, -3, std::string(50, 'x').c_str(), where));

    const std::vector<KOVLog::Entry> log = KOVLog::Take();
    ASSERT_EQ(log.size(), 3U);
    EXPECT_EQ(log[0].text, ">> ASSERTION FAILED ON POINTER : NULL handler [File: Some.cpp:  65].<<\n");
    EXPECT_EQ(log[1].text, ">> ASSERTION FAILED BOOL IS FALSE:  [File: Some.cpp:  65].<<\n");
    EXPECT_EQ(log[2].text, ">> ASSERTION FAILED ON INT VALUE (VAL=-3): " + std::string(40, 'x') +
                               " [File: Some.cpp:  65].<<\n");
    EXPECT_EQ(log[0].severity, KOVLog::Severity::Error);
}

TEST(InternalChecks, ArePrintedAsAbendsInADevelopmentStage)
{
    KOVLog::SetDevelopmentStage(true);
    testing::internal::CaptureStderr();
    // Without an explicit source line the check reports the place of its caller, hence this file's
    // name in the output.
    KOVCheckBool(false);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("RuntimeTest.cpp"));
    // The stage is global, so it is set back before the last expectation.
    KOVLog::SetDevelopmentStage(false);
    EXPECT_EQ(KOVLog::Take().back().severity, KOVLog::Severity::Abend);
}

TEST(Catalogs, AreReadFromTheirFiles)
{
    const std::filesystem::path folder = KOVMsgCatalog::GetFolder();
    KOVMsgCatalog::SetFolder(KOV_TEST_DATA);
    EXPECT_EQ(KOVMsgCatalog::BuildMessage("Sample", "Fields.List"), "a;b # \"c\"");
    EXPECT_EQ(KOVMsgCatalog::BuildMessage("Sample", "Missing", {}, "fallback"), "fallback");
    // Two parameters are given, so /p1 and /p2 would be replaced, while 0, 3 and a letter name
    // none of them.
    EXPECT_EQ(KOVMsgCatalog::BuildMessage("Sample", "Unmarked", {"x", "y"}), "/p0 /p3 /px /p")
        << "what names no parameter stays as written";
    EXPECT_FALSE(KOVMsgCatalog::Find("NoSuchCatalog", "Fields.List"));

    const KOVError_var error = KOVNew<KOVInternalError>("Moved", "Sample");
    // The first value itself looks like a marker. It must come out as written, which shows that
    // inserted text is not searched for markers again.
    error->SetParameters({"/p2", "the top"});
    EXPECT_EQ(KOVSetLastError(error->CloneSelf()), E_FAIL);
    EXPECT_EQ(KOVGetLastError()->GetNLSMessage(), "/p2 moved to the top.");
    KOVCleanLastError();
    KOVMsgCatalog::SetFolder(folder);
}

TEST(Environment, GivesTypedValues)
{
    const struct {
        const char* text;
        bool flag;
        int number;
    } cases[] = {{"12", true, 12}, {"0", false, 0}, {"OFF", false, 20}, {"12x", true, 20}, {"", false, 20}};
    // A number is taken only if the whole text is one: "12x" gives the default 20, not 12, yet
    // still counts as a true flag. An empty value is false and gives the default.
    for (const auto& [text, flag, number] : cases) {
        // The last argument lets setenv overwrite; with 0 the first case's value would stay for
        // the rest.
        setenv("KOV_TEST_VALUE", text, 1);
        EXPECT_EQ(KOVOmxGetBoolEnvValue("KOV_TEST_VALUE"), flag) << text;
        EXPECT_EQ(KOVOmxGetIntEnvValue("KOV_TEST_VALUE", 20), number) << text;
    }
    unsetenv("KOV_TEST_VALUE");
    EXPECT_FALSE(KOVGetEnv("KOV_TEST_VALUE"));
}

} // namespace
