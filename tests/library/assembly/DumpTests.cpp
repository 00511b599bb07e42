/*
 * Fixes the exact text of the debug dumps, spaces and degree signs included, for paths, features,
 * PLOs and proxy attributes. The last test runs a whole chain of services twice and expects trace
 * on stderr only while the environment switch is set. Wherever logged messages are counted, the
 * log is emptied first, because reading it is also what clears it.
 */
#include "Connections.h"
#include "KOVCheck.h"
#include "KOVTTRSDumpPath.h"
#include "KOVWEPMCXDebugServices.h"
#include "ScopedEnvironment.h"

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using Dump = KOVWEPMCXDebugServices;

namespace {

using Dumps = AssemblyTest;

TEST_F(Dumps, OfAPathNameItsElementsOrItsLastBrother)
{
    const KOVPathElement_var path = BuildPathOf(root["A.1"]);
    // An element without an alias is written under its class name, and it adds no interface to the
    // adhesion string, which therefore ends in a bare slash. Both strings are appended to, so "at
    // " survives.
    path->AddChildElement(KOVNew<KOVPathElement>());
    KOVUnicodeString text = "at ", adhesion;
    KOVTTRSDumpPathStringWithAdhesion(path, text, adhesion);
    EXPECT_EQ(text, "at /R/A.1/KOVPathElement");
    EXPECT_EQ(adhesion, "/&&KOVIPLMNavReference&&KOVIPrdObject/&&KOVIPLMNavOccurrence&&KOVIPrdObject/");

    // As soon as the path has brothers, only the last of them is written: N.1 appears, while P.1
    // and the elements above do not. The null path that follows adds nothing.
    path->AddBrotherElement(root["P.1"]);
    path->AddBrotherElement(root["N.1"]);
    text.clear();
    KOVTTRSDumpPathString(path, text);
    KOVTTRSDumpPathString(nullptr, text);
    EXPECT_EQ(text, "      /N.1");
}

TEST_F(Dumps, OfAFeatureFollowItsFathersOnRequest)
{
    const KOVFeature_var father = NoteOn(nullptr), child = NoteOn(nullptr);
    father->AddAttribute({"Child", KOVAttrType::Component});
    // Setting the component attribute is what makes `father` the father of `child`; the dumps
    // below climb that link.
    father->SetSpecObject("Child", child);
    // The alias changes the display name but not the name: the father is dumped as DisplayName =
    // Father, Name = Note.
    father->SetAlias("Father");
    const std::string own = " °@° DisplayName = Note *-*-*-*-*  °@° Name = Note\n";

    EXPECT_EQ(Dump::ExploreDisplayObjectVar(child), own + " °@° Alias = Note\n");
    EXPECT_EQ(Dump::ExploreDisplaySpecObjectVar(child, true),
              own + " °@° Father :: °@° °@° DisplayName = Father *-*-*-*-*  °@° Name = Note\n");
    EXPECT_EQ(Dump::ExploreParents(child), "Note\nFather\n");
    EXPECT_EQ(Dump::ExploreAttributesList(father), "TTRS\nChild\n");
    // A null element still takes its number, so P.1 is Element[2].
    EXPECT_EQ(Dump::ExploreListOfKOVBaseUnknown_var({nullptr, root["P.1"]}),
              "       *** Element[1] ::        *** Element[2] ::  °@° Alias = P.1\n °@° Path = /R/P.1\n");
    // The services object has neither a name nor an alias to show, which gives an empty text and
    // no error.
    EXPECT_EQ(Dump::ExploreDisplayObjectVar(services), "");
}

TEST_F(Dumps, OfAPLOSayWhichQuestionsHaveNoAnswer)
{
    // The PLO designates an occurrence without geometry, so the question for a representation
    // instance has no answer, while the one for the occurrence has.
    EXPECT_THAT(Dump::ExploreDisplayKOVIPrdLinkableObjectMediator(PLOOf(root["P.1"])),
                AllOf(HasSubstr("Inst[1]\n °@° Alias = P.1\n"), HasSubstr("° NO GetRepInstance °"),
                      Not(HasSubstr("NO GetOccurrence")), HasSubstr("  °+°  PloType = OccurrencePLO\n"),
                      EndsWith("END °°°°°°°@@@@@@@@@@@@@@@@@\n")));
    // Messages logged so far are thrown away, so that the count below belongs to the null input
    // alone.
    KOVLog::Take();
    EXPECT_EQ(Dump::ExploreDisplayKOVIPrdLinkableObjectMediator(nullptr), "BadInput");
    EXPECT_EQ(KOVLog::Take().size(), 1);
}

TEST(ProxyAttribute, IsDumpedWithTheNameOfItsType)
{
    const KOVWEPProxyAttributeDesc description{"Datum", static_cast<ProxyAttrType>(16), true};
    EXPECT_EQ(
        Dump::ExploreKOVWEPProxyAttributeDesc(&description),
        " °@°@° AttributName = Datum °@°@° AttributType = MCXToVAQExternal °@°@° Attribut isaList = TRUE\n");
    // 16 still has a name; 17 and -1 lie just beyond either end of the range and must give the
    // fallback text.
    for (const int unknown : {17, -1})
        EXPECT_EQ(Dump::ConvertProxyAttrTypeToString(static_cast<ProxyAttrType>(unknown)),
                  "No type Defined !!");
}

TEST_F(Dumps, AreTracedOnlyWhileTheSwitchIsSet)
{
    const KOVITTRS_var support = ImportedSupport();
    // Calls the traced services one after the other and returns what they wrote to stderr. The
    // input is resolved before the connection is removed, since the MSX belongs to it, and the
    // removal lets the second pass create its connection anew.
    const auto traceOfAll = [&] {
        testing::internal::CaptureStderr();
        const KOVITTRSList_var list = KOVCreateKOVITTRSList({support});
        const KOVListValKOVBaseUnknown_var inputs{PLOOf(root["A.1"], Top()), PLOOf(root["P.1"], Wall())};
        auto [mcx, max] = Mirror(support);
        KOVBaseUnknown_var structure;
        KOVIPrdObject_var product;
        services->CreateCorrespondingMSXStructureRootTTRSListInternal(list, inputs, {PLOOf(root["N.1"])},
                                                                      root.Product(), mcx, structure);
        services->GetFirstCommonRootFatherProduct(inputs, {PLOOf(root["N.1"])}, product);
        services->GetFirstCommonRootFatherProductOfImport(list, product);
        EXPECT_EQ(InputOf(max->GetChild(1)), Top());
        services->RemoveMCX(mcx);
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(traceOfAll(), "");

    // The switch holds to the end of the scope, so the silent pass has to come before it.
    const ScopedEnvironment on{"KOV_WEP_DEBUG_CODE_MCX", ""};
    EXPECT_THAT(
        traceOfAll(),
        AllOf(
            HasSubstr(
                "@@@°°@@@\n@@@°° RetrieveOrCreateMCX inputs DEB:\n°°°°°°°°° PLMProducts =  °@° Alias = R\n"),
            HasSubstr("°°°°°°°°° nbpImpact After = 2\n"), HasSubstr("°°°°@@@@ ContextPath = /R/N.1/"),
            HasSubstr("PLO_I DEB:"), HasSubstr("PLO_II DEB:"), HasSubstr("°°°°********@@@@ AbsolutePos = \n"),
            HasSubstr("SECOND PATH ::\n"), HasSubstr("spLeafElementString  = ")));
}

} // namespace
