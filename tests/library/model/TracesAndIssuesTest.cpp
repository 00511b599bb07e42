/*
 * Checks the layout and nesting of trace lines, and the way an issue hands its inputs, but not its
 * message, to a clone. The trace tests read the last composed line from static state that the
 * whole program shares, so their fixture switches tracing on before each test and restores the
 * state after it.
 */
#include "KOVISpecObject.h"
#include "KOVTTRSIssues.h"
#include "KOVTTRSTraces.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

#include <gtest/gtest.h>

namespace {

class Traces : public testing::Test {
protected:
    void SetUp() override { KOVTrace::Activate("TTRS", true); }
    void TearDown() override
    {
        // These are statics that outlive the test. The nesting test ends at level 1, which would
        // indent the lines of the next one.
        KOVTrace::Activate("TTRS", false);
        KOVTTRSTraces::_trace_cst_on = 1;
        KOVTTRSTraces::_trace_cst_level = 0;
    }

    static const std::string& Line() { return KOVTTRSTraces::_trace_cst.GetComposedLine(); }
};

TEST_F(Traces, NestByThreeBlanksALevel)
{
    KOVTTRSTraces::TraceTTRS("outer", kTraceOpen);
    EXPECT_EQ(Line(), "IN  outer");
    KOVTTRSTraces::TraceTTRS("count", 12, kTracePlain);
    // A plain line at level 1 has three blanks for the level and four in place of "IN  ", seven in
    // all.
    EXPECT_EQ(Line(), "       count 12");
    KOVTTRSTraces::TraceTTRS("feature", KOVISpecObject_var{}, kTraceOpen);
    EXPECT_EQ(Line(), "   IN  feature (NULL_var)");
    KOVTTRSTraces::TraceTTRS("inner", "done", kTraceClose);
    // Closing lowers the level from 2 to 1 before the line is composed, so it aligns with its
    // opening line.
    EXPECT_EQ(Line(), "   OUT inner done");
    EXPECT_EQ(KOVTTRSTraces::_trace_cst_level, 1);
}

TEST_F(Traces, KeepTheirLevelWhileEitherSwitchIsOff)
{
    // Each switch is tried while the other is on, so neither can hide behind the other.
    KOVTTRSTraces::_trace_cst_on = 0;
    KOVTTRSTraces::TraceTTRS("ignored", kTraceOpen);
    KOVTTRSTraces::_trace_cst_on = 1;
    KOVTrace::Activate("TTRS", false);
    KOVTTRSTraces::TraceTTRS("ignored", kTraceOpen);
    EXPECT_EQ(KOVTTRSTraces::_trace_cst_level, 0);
}

TEST(Issues, HandTheirInputsToAClonePlainOfMessage)
{
    const KOVTTRSIssues_var issue = KOVNew<KOVTTRSIssues>();
    KOVListValKOVBaseUnknown_var inputs{issue};
    EXPECT_EQ(issue->AddInput(nullptr), E_INVALIDARG);
    EXPECT_EQ(issue->ReadNewFormattedInputs(inputs), E_FAIL);
    // A failed read leaves the caller's list as it was.
    EXPECT_EQ(inputs.Size(), 1);

    const PLMIOmbVirtualObjectDescriptor_var descriptor =
        PLMIOmbVirtualObjectDescriptor::MakeEmptyDescriptor();
    EXPECT_EQ(issue->Setup("Other", 0)->AddInput(descriptor), S_OK);
    const KOVTTRSIssues_var clone{issue->CloneSelf()};
    EXPECT_EQ(clone->IsA(), "KOVTTRSIssues");
    EXPECT_TRUE(clone->IsAKindOf("KOVError"));
    // The clone carries the default key, not the "Other" given to Setup.
    EXPECT_EQ(clone->GetMsgKey(), "NonBrepAccess_ForAnnCntrCreation_ERR_01");
    EXPECT_NE(clone->GetNLSMessage(), clone->GetMsgKey()) << "the catalog has its text";
    EXPECT_EQ(clone->ReadNewFormattedInputs(inputs), S_OK);
    EXPECT_EQ(inputs, KOVListValKOVBaseUnknown_var{descriptor});
    EXPECT_THROW(clone->raise(), KOVException);
}

} // namespace
