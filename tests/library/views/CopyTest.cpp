/*
 * Checks how a TTRS made in a part or in another view is brought into a view by GetOrCopyTTRS. The
 * set first looks for an equal TTRS and returns it with S_FALSE; otherwise it makes a copy,
 * reusing components already there, and returns S_OK. A source it cannot copy gives an error, a
 * null result and no new feature. An optional representation instance says where in the assembly
 * to look.
 */
#include "KOVFeatureInterfaces.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSPriv.h"
#include "KOVRepresentation.h"
#include "KOVTTRSNames.h"
#include "ViewFixture.h"
#include "Wireframe.h"

namespace {

class CopyIntoView : public testing::Test, protected DrilledBlocks {
protected:
    // Checks the result code itself, so each call also states whether a find, a copy or a refusal
    // is expected.
    static KOVITTRS_var Copy(const KOVITTRS_var& source, const View& into, HRESULT expected,
                             const KOVIPLMNavRepInstance_var& context = {})
    {
        const KOVIDifTTRSSet_var set{into.Set()};
        KOVITTRS_var copy;
        EXPECT_EQ(set->GetOrCopyTTRS(source, copy, context), expected);
        return copy;
    }
};

TEST_F(CopyIntoView, CopiesAHoleOnce)
{
    const KOVITTRS_var hole = Support(Wall());
    const KOVIAlias_var name{hole};
    name->SetAlias("Bore");

    const KOVITTRS_var copy = Copy(hole, view, S_OK);
    EXPECT_THAT(view.TTRSs(), testing::ElementsAre(copy));
    EXPECT_EQ(ClassOf(copy), KOVMmrCylindricalTTRSClass);
    EXPECT_EQ(RouteOf(RGEUnder(copy)), KOVMmrRGEBRepConnector);
    EXPECT_THAT(LineOf(copy).value(), IsSameLineAs(kHoleAxis));
    const KOVIAlias_var copiedName{copy};
    EXPECT_EQ(copiedName->GetAlias(), "Bore");

    // Counted after the first copy, since the second call has to find it without writing anything.
    const std::size_t features = view.FeatureCount();
    EXPECT_EQ(Copy(hole, view, S_FALSE), copy);
    EXPECT_EQ(view.FeatureCount(), features);

    // Only an equal TTRS found is told apart: a copy is new, whether or not it has a name to take.
    const KOVITTRS_var top = Support(Top());
    KOVIAlias_var(top)->SetAlias("");
    EXPECT_NE(Copy(top, view, S_OK), copy);
    EXPECT_EQ(view.FeatureCount(), features + 3); // its connector, its RGE and itself
}

TEST_F(CopyIntoView, ReusesTheComponentsThatAreThere)
{
    const KOVITTRS_var top = view.Support(PathIn(first, Top()));
    const KOVITTRS_var copy = Copy(Node({Wall(), Top()}), view, S_OK);
    EXPECT_EQ(ClassOf(copy), KOVMmrRevoluteTTRSClass);
    // The top was given second and is found under 2. It is the TTRS already in the view, so the
    // three counted below are that one, the new wall and the node.
    EXPECT_EQ(ComponentsOf(copy)[2], top);
    EXPECT_EQ(view.TTRSs().size(), 3u);

    // The same classes, but another face; the same faces, but another tree.
    EXPECT_NE(Copy(Node({Wall(), Bottom()}), view, S_OK), copy);
    // Three components side by side are not equal to a pair nested beside the third, even though
    // the faces are the same.
    const KOVITTRS_var flat = Copy(Node({Wall(), Top(), Bottom()}), view, S_OK);
    EXPECT_NE(Copy(Node({Node({Wall(), Top()}), Bottom()}), view, S_OK), flat);
}

TEST_F(CopyIntoView, FindsANodeWhoseComponentsAreInAnotherOrder)
{
    // Lists the top before the wall, while the source lists them the other way round; equality
    // does not depend on the order.
    const KOVITTRS_var there =
        Node({view.Support(PathIn(first, Top())), view.Support(PathIn(first, Wall()))});
    EXPECT_EQ(Copy(Node({Wall(), Top()}), view, S_FALSE), there);
}

TEST_F(CopyIntoView, LooksInTheGivenRepresentationInstanceOnly)
{
    // A second product on the same document, so one face is in the view under two representation
    // instances.
    const auto again = KOVProductReference::OfPart("Again", block.Document());
    const KOVOccurrence_var third = root.Add(Assembly{again}, "B.1");
    const KOVITTRS_var inFirst = view.Support(PathIn(first, Top())),
                       inThird = view.Support(PathIn(third, Top()));

    // Both calls pass the same face, so a search that ignored the instance could not give both
    // answers.
    EXPECT_EQ(Copy(Support(Top()), view, S_FALSE, again->GetRepInstances().at(0)), inThird);
    EXPECT_EQ(Copy(Support(Top()), view, S_FALSE, block.Product()->GetRepInstances().at(0)), inFirst);
}

TEST_F(CopyIntoView, ClonesTheConnectorsOfAnotherView)
{
    const View side{root, "Side"};
    for (const KOVBaseUnknown_var& pick : Picks{Wall(), Hole()}) {
        const KOVITTRS_var source = view.Support(PathIn(second, pick));
        const KOVITTRS_var copy = Copy(source, side, S_OK);
        EXPECT_EQ(RouteOf(RGEUnder(copy)), RouteOf(RGEUnder(source)));
        // The route and place are kept, but the view gets a connector of its own instead of
        // sharing that of the source.
        EXPECT_NE(ConnectorUnder(copy), ConnectorUnder(source));
        EXPECT_THAT(LineOf(copy).value(), IsSameLineAs(MovedAndTurned() * kHoleAxis));
        EXPECT_EQ(Copy(source, side, S_FALSE, block.Product()->GetRepInstances().at(0)), copy);
    }
    EXPECT_EQ(side.TTRSs().size(), 2u);
}

TEST_F(CopyIntoView, LeadsFromAnImportToItsSource)
{
    const Part skeleton;
    const KOVISpecObject_var import = KOVImportInContext(PathIn(second, Top()), root.Add(skeleton, "N.1"));
    const KOVITTRS_var copy = Copy(Support(FaceOf(import)), view, S_OK);
    // The import is followed back to the face it came from, so picking that face in its occurrence
    // finds the copy.
    EXPECT_EQ(copy, view.Support(PathIn(second, Top())));
}

TEST_F(CopyIntoView, KeepsOneFaceOfAnImportedSolidOnTheImport)
{
    const Part skeleton;
    root.Add(skeleton, "N.1");
    const KOVITTRS_var face =
        Support(FaceOf(KOVImportWithLink(PathIn(first, block.MainBody()), skeleton.Document())));
    // Here a whole body was imported and one face of it picked, so the copy stays on the cells of
    // the import instead of following the link.
    const KOVITTRS_var copy = Copy(face, view, S_OK);
    EXPECT_EQ(DesignatedCells(RGEUnder(copy)), DesignatedCells(RGEUnder(face)));
    EXPECT_EQ(Copy(face, view, S_FALSE), copy);
}

TEST_F(CopyIntoView, CarriesTheSettingsOfAThreadOnly)
{
    for (const auto& [face, canonicity] : {std::pair{Wall(), 12}, {Top(), 9}}) {
        const KOVITTRS_var source = Support(face);
        // Read before it is overwritten below, as this is the value a copy gets when the setting
        // is not carried over.
        const int own = Stored(source, "SurfCan");
        const KOVITTRSPriv_var settings{source};
        settings->SetSurfaceCanonicity(static_cast<KOVMmrTTRSSurfaceCanonicity>(canonicity));
        // The value 12 set on the wall goes along with the copy, while the 9 set on the top is
        // dropped and the copy has the surface's own value.
        EXPECT_EQ(Stored(Copy(source, view, S_OK), "SurfCan"), canonicity == 12 ? canonicity : own);
    }
}

TEST_F(CopyIntoView, RefusesWhatNoConnectorCanBeMadeFor)
{
    // Made while the hole still exists, so that it outlives its geometry.
    const KOVITTRS_var lost = Support(Wall());
    block.Delete(Hole());
    block.Update();
    // Makes sure the set is there before counting, so that the refusals are measured alone.
    view.Set();
    const std::size_t features = view.FeatureCount();

    EXPECT_EQ(Copy(nullptr, view, E_INVALIDARG), nullptr);
    EXPECT_EQ(Copy(lost, view, E_FAIL), nullptr);
    // CreateRGE accepts such a plane feature when it is given directly, but its TTRS from the part
    // is refused here.
    EXPECT_EQ(Copy(Support(PlaneFeature(block, 50)), view, E_FAIL), nullptr);
    EXPECT_EQ(view.FeatureCount(), features);
}

TEST_F(CopyIntoView, RefusesANodeThatADamagedDocumentListsAmongItsOwnComponents)
{
    const KOVITTRS_var node = Node({Wall(), Top()});
    ASSERT_NE(Copy(node, view, S_OK), nullptr);
    // The node has two components, so the third place is free. Holding itself there, it has no end
    // for a walk down its components, and the copy must fail instead of going round.
    ASSERT_EQ(KOVISpecAttrAccess_var(node)->SetSpecObject(KOVAttr::kComponents, KOVISpecObject_var{node}, 3),
              S_OK);

    // Its copy in the view is no longer equal to it, and it cannot be copied again.
    EXPECT_EQ(Copy(node, view, E_FAIL), nullptr);
}

} // namespace
