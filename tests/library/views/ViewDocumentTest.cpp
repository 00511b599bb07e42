/*
 * Checks how a view acts as the document of its own TTRSs: which set, root and factories the
 * services find for it, what it answers when it is not fully loaded, and what survives saving. The
 * fixture adds a supplemental view to the drilled blocks, so that several tests can put the same
 * questions to both kinds of view. Questions go through the management services or the document
 * interface, and the answers are compared with what the View helper holds.
 */
#include "KOVAnnotation.h"
#include "KOVCheck.h"
#include "KOVITTRSDocument.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVVAQEntityQueries.h"
#include "KOVViewInterfaces.h"
#include "ViewFixture.h"
#include "Wireframe.h"

namespace {

class ViewDocument : public testing::Test, protected DrilledBlocks {
protected:
    ViewDocument() { CreateKOVITTRSSetManagementServices(_services); }

    // The base class is constructed before the members, so root and its first view exist by now.
    View _supplemental = View::Supplemental(root, "Extra");
    KOVITTRSSetManagementServices_var _services;
};

TEST_F(ViewDocument, KeepsOneSetUnderItsRootWhicheverWayItIsAsked)
{
    for (const char* name : {"Front", "Extra"}) {
        SCOPED_TRACE(name);
        const View held{root[name]};
        const KOVITTRSDocument_var instance{root[name]->GetRelatedInstance()};
        KOVListValKOVBaseUnknown_var sets;
        // This has to come before the FindOrCreate call below: until then the instance reports no
        // set and fails.
        EXPECT_EQ(instance->GetTTRSSets(sets), E_FAIL);

        KOVITTRSSet_var set;
        ASSERT_EQ(_services->GetTTRSSet(instance, KOVTTRSSetMode::FindOrCreate, set), S_OK);
        EXPECT_EQ(set, held.Set());
        EXPECT_EQ(instance->GetTTRSSets(sets), S_OK);
        EXPECT_THAT(sets, testing::ElementsAre(set));

        const KOVISpecObject_var feature{set};
        KOVISpecObject_var father;
        EXPECT_EQ(instance->GetRoot(father), S_OK);
        EXPECT_EQ(father, feature->GetFather());
        // Only the supplemental view has its set under a part. The std::string makes this a
        // comparison of texts and not of pointers.
        EXPECT_EQ(KOVAnswers<KOVIPrtPart>(father), name == std::string{"Extra"});
        EXPECT_EQ(feature->GetFeatContainer(), held.Container());

        KOVIPLMNavReference_var reference;
        EXPECT_EQ(set->GetNavReference(reference), S_OK);
        EXPECT_EQ(reference, held.Product());
        KOVIWEPDynamicManagerForRGEs_var manager;
        EXPECT_EQ(set->GetDynamicManagerForRGEs(manager), E_FAIL);
        EXPECT_TRUE(KOVVAQ_IsEntityPartOfDifModel(set));
    }
    // The counterpart: the set of an ordinary part does not answer this interface.
    EXPECT_FALSE(KOVAnswers<KOVIDifTTRSSet>(SetOf(block)));
}

TEST_F(ViewDocument, ServesItsOwnFeaturesWithItsOwnFactories)
{
    // The services start from a connector, deep below the support, and must climb from there to
    // the view that owns it. The factory they find is the view's set itself.
    const KOVBaseUnknown_var connector = ConnectorUnder(view.Support(Top()));
    KOVBaseUnknown_var documentRoot;
    EXPECT_EQ(_services->GetDocumentRoot(connector, documentRoot), S_OK);
    EXPECT_EQ(documentRoot, view.Product());
    KOVIRGEFactory_var factory;
    EXPECT_EQ(_services->GetRGEFactory(connector, factory), S_OK);
    EXPECT_EQ(factory, view.Set());
}

TEST_F(ViewDocument, HasNoRootWhileItIsNotLoaded)
{
    for (const char* name : {"Front", "Extra"}) {
        SetLoadMode(root[name], KOVLoadModeVisualization);
        // Drops what was logged up to here, including during the change of load mode, so that the
        // count below is that of GetRoot alone.
        KOVLog::Take();
        const KOVITTRSDocument_var document{root[name]->GetReference()};
        KOVISpecObject_var feature;
        EXPECT_EQ(document->GetRoot(feature), E_UNEXPECTED);
        EXPECT_EQ(KOVLog::Take().size(), 1u);
    }
}

TEST(SavedViews, ComeBackWithTheirSetsAndAnnotations)
{
    // Declared outside the block, because the folder is deleted with this object and must last
    // until the product has been opened again.
    const ProductFolder folder;
    {
        Assembly root{"R"};
        const View front{root, "Front"}, extra = View::Supplemental(root, "Extra");
        const KOVINUVFactory_var shapes{extra.Container()};
        // The plane lies in the supplemental view, yet both views annotate it. The front view's
        // support therefore refers to geometry outside its own container, and that link has to be
        // found again after opening.
        const KOVISpecObject_var plane = InTree(shapes->CreatePlane(kTopPlane));
        for (const View& view : {front, extra})
            KOVAnnotation::On({view.Support(PathOf(plane))});
        folder.Save(root);
    }
    const Assembly root = folder.Open();
    for (const View& view : {View{root["Front"]}, View{root["Extra"]}}) {
        // The validity and the plane are read only after an update on the reopened data.
        view.Update();
        const KOVITTRS_var support{view.Container()->ListMembers<KOVAnnotation>().at(0)->GetTTRSs().at(0)};
        EXPECT_EQ(support->GetValidity(), 0);
        EXPECT_THAT(PlaneOf(RGEUnder(support)).value(), IsSamePlaneAs(kTopPlane));
        EXPECT_TRUE(KOVAnswers<KOVIDifTTRSSet>(view.Set()));
    }
}

} // namespace
