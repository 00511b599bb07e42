/*
 * Checks how picked geometry becomes a connector and an RGE in a view, and how these behave from
 * then on. A pick goes in through view.Support, which gives a TTRS, or through the factory of the
 * view's set, which gives the RGE directly; both ways find what is already there instead of making
 * it again. The tests share the block, its two occurrences and the view of the fixture, and edits
 * to them reach the TTRSs through view.Update(). Refused input must leave the feature count of the
 * view as it was.
 */
#include "KOVAnnotation.h"
#include "KOVDictionary.h"
#include "KOVIGeometricalElement.h"
#include "KOVIRGEGeomServicesForVisProperties.h"
#include "KOVIReplace.h"
#include "KOVITTRSQuantitativeData.h"
#include "KOVMmrRGEImpl.h"
#include "KOVTTRSBaseServices.h"
#include "KOVTTRSIssues.h"
#include "KOVTTRSServices.h"
#include "ViewFixture.h"
#include "Wireframe.h"

namespace {

using Descriptor = PLMIOmbVirtualObjectDescriptor;

class ConnectorRGE : public testing::Test, protected DrilledBlocks {
protected:
    HRESULT Create(KOVBaseUnknown_var geometry, KOVIRGE_var& rge) const
    {
        const KOVIRGEFactory_var factory{view.Set()};
        return factory->CreateRGE(geometry, rge);
    }

    // Asks the RGE under the first TTRS about the one under the second, so the order of the
    // arguments matters when one of them cannot be compared. The flag starts as false, and a
    // failed call is expected to leave it so.
    static std::pair<HRESULT, bool> Compare(const KOVITTRS_var& one, const KOVITTRS_var& other)
    {
        const KOVIRGEInternal_var rge{RGEUnder(one)};
        bool same = false;
        const HRESULT result = rge->IsSameConnectorGeometry(RGEUnder(other), same);
        return {result, same};
    }
};

TEST_F(ConnectorRGE, IsWhatItWouldBeInThePartButLiesWhereItsOccurrenceDoes)
{
    // A face of the hole takes route 7 and the hole feature itself route 8, yet both must end up
    // with the same axis, cells and radius.
    for (const auto& [pick, route] : {std::pair<KOVBaseUnknown_var, int>{Wall(), 7}, {Hole(), 8}}) {
        for (const KOVOccurrence_var& occurrence : {first, second}) {
            SCOPED_TRACE(testing::Message() << "route " << route << " in " << occurrence->GetAlias());
            const KOVITTRS_var hole = view.Support(PathIn(occurrence, pick));
            EXPECT_EQ(RouteOf(RGEUnder(hole)), route);
            EXPECT_EQ(hole->GetValidity(), 0);
            // The axis is known in the part, so the position of the occurrence has to be applied
            // to get where it lies in the assembly.
            EXPECT_THAT(LineOf(hole).value(), IsSameLineAs(occurrence->GetPosition() * kHoleAxis));
            EXPECT_EQ(DesignatedCells(RGEUnder(hole)), Wall()->GetCells());
            for (const char* attribute : {"TTRSClass", "SurfCan", "AdmisType", "FoS"})
                EXPECT_EQ(Stored(hole, attribute), Stored(Support(pick), attribute)) << attribute;

            const KOVIRGETopology_var topology{RGEUnder(hole)};
            int sign = 0;
            EXPECT_EQ(topology->GetTopologyStatus(sign), S_OK);
            EXPECT_EQ(sign, -1);
            KOVMathTransformation position;
            EXPECT_EQ(topology->GetTransformation(position), S_OK);
            // Three different coordinates, so that exchanged axes or a lost rotation would show in
            // the mapped point.
            const KOVMathPoint any{1, 2, 3};
            EXPECT_THAT(position * any, IsNear(occurrence->GetPosition() * any));
            const KOVITTRSQuantitativeData_var size{hole};
            double radius = 0;
            // The measure is read after this call, which works it out from the geometry.
            size->Compute();
            EXPECT_EQ(size->GetMeasure(radius), S_OK);
            EXPECT_NEAR(radius, 5, kTestPrecision);
        }
    }
    // Two picks in two occurrences make four; the TTRSs made in the part for comparison do not
    // count in the view.
    EXPECT_EQ(view.TTRSs().size(), 4u);
}

// The same face seen in two occurrences is two faces, whichever way the view reaches it.
TEST_F(ConnectorRGE, IsAnotherFaceInAnotherOccurrence)
{
    for (const auto& [pick, route] : {std::pair<KOVBaseUnknown_var, int>{Wall(), 7}, {Hole(), 8}}) {
        SCOPED_TRACE(testing::Message() << "route " << route);
        const KOVITTRS_var both = view.Support({PathIn(first, pick), PathIn(second, pick)});
        ASSERT_EQ(RouteOf(RGEUnder(both)), route);
        // The mask picks out one flag, so other validity bits do not matter to this test.
        EXPECT_EQ(both->GetValidity() & KOVValidity::kInvalidComponent, 0);
    }
}

TEST_F(ConnectorRGE, IsFoundAgainHoweverItsGeometryIsGiven)
{
    // The order counts: placed is made before bare, and the last case below finds the oldest
    // match. With the two exchanged it would find bare instead.
    const KOVITTRS_var placed = view.Support(PathIn(second, Wall())), bare = view.Support(Wall());
    const KOVITTRS_var whole = view.Support(Hole());
    // Counted once the three supports exist, so any feature added by the lookups that follow would
    // show.
    const std::size_t features = view.FeatureCount();

    // Another face of the same hole, on the side where y is 25. The wall is designated by its
    // cells together, so either half leads to the same TTRS.
    const KOVPathElement_var otherHalf = PathIn(second, block.FaceAt({30, 25, 10}));
    EXPECT_EQ(view.Support(otherHalf), placed);
    EXPECT_EQ(view.Support(
                  KOVNew<KOVPathElement>(Descriptor::MakeDescriptorFromConcreteOrVirtualObject(otherHalf))),
              placed);

    const std::pair<KOVBaseUnknown_var, KOVITTRS_var> cases[] = {
        {ConnectorUnder(bare), bare},
        {Hole(), whole},
        {ReferencedGeometryOf(RGEOf(Wall())), placed}, // by its cells alone, so the oldest
    };
    for (const auto& [geometry, support] : cases) {
        KOVIRGE_var rge;
        EXPECT_EQ(Create(geometry, rge), S_OK);
        EXPECT_EQ(rge, RGEUnder(support));
    }
    EXPECT_EQ(view.FeatureCount(), features);
}

TEST_F(ConnectorRGE, IsMadeFromABRepFeatureWithoutTouchingItsPart)
{
    const KOVBaseUnknown_var bRep = ReferencedGeometryOf(RGEOf(Top()));
    // Counted after the BRep feature has been fetched, so that the creation of the RGE is measured
    // alone.
    const std::size_t features = block.Document()->ListFeatures().size();
    KOVIRGE_var rge;
    ASSERT_EQ(Create(bRep, rge), S_OK);
    EXPECT_THAT(PlaneOf(rge).value(), IsSamePlaneAs(kTopPlane));
    EXPECT_EQ(block.Document()->ListFeatures().size(), features);

    const KOVIRGETopology_var topology{rge};
    KOVMathTransformation position;
    // The geometry came without a path, so there is no occurrence to take a position from, and the
    // answer is S_FALSE rather than the S_OK of a pick by path.
    EXPECT_EQ(topology->GetTransformation(position), S_FALSE);
}

TEST_F(ConnectorRGE, LiesOnTheOnlyFaceOfAShapeFeature)
{
    const KOVISpecObject_var plane = PlaneFeature(block, 50);
    KOVIRGE_var rge, again;
    ASSERT_EQ(Create(plane, rge), S_OK);
    EXPECT_EQ(RouteOf(rge), KOVMmrRGEBRepConnector);
    EXPECT_THAT(PlaneOf(rge).value(), IsSamePlaneAs(KOVMathPlane{{0, 0, 50}, KOVMathK}));
    // A second request for the same feature finds the first RGE instead of adding another.
    EXPECT_EQ(Create(plane, again), S_OK);
    EXPECT_EQ(again, rge);
}

TEST_F(ConnectorRGE, RefusesASheetOfSeveralFacesAndListsThem)
{
    const Part pin = Pin(10, 30), skeleton;
    const KOVOccurrence_var into = root.Add(skeleton, "N.1");
    const KOVISpecObject_var sheet = KOVImportInContext(PathIn(root.Add(pin, "P.1"), pin.MainBody()), into);
    // Create asks for the set as well, so asking here first keeps whatever that adds out of the
    // count.
    view.Set();
    const std::size_t features = view.FeatureCount();

    KOVIRGE_var rge;
    EXPECT_TRUE(
        FAILED(Create(Descriptor::MakeDescriptorFromConcreteOrVirtualObject(PathIn(into, sheet)), rge)));
    EXPECT_EQ(view.FeatureCount(), features);

    // The refusal leaves its details in the last error, and the inputs listed there are picks that
    // view.Support accepts one by one.
    const KOVTTRSIssues_var issue{KOVGetLastError()};
    KOVListValKOVBaseUnknown_var inputs;
    ASSERT_EQ(issue->ReadNewFormattedInputs(inputs), S_OK);
    std::vector<int> classes;
    for (const KOVBaseUnknown_var& input : inputs)
        classes.push_back(ClassOf(view.Support(input)));
    // Three faces in no fixed order, of which two share a class: a sheet taken from the whole body
    // of the pin has its two ends and its round side.
    EXPECT_THAT(classes, testing::UnorderedElementsAre(1, 2, 2));
}

TEST_F(ConnectorRGE, LeavesNoConnectorForWhatHasNoClass)
{
    // As above, the set must exist before the features are counted.
    view.Set();
    const std::size_t features = view.FeatureCount();
    KOVIRGE_var rge;
    EXPECT_EQ(Create(block.Root()->AddGeometricalSet(), rge), E_FAIL);
    EXPECT_EQ(view.FeatureCount(), features);
}

TEST_F(ConnectorRGE, FollowsEditsAndMovesAlsoAfterReopening)
{
    const KOVITTRS_var top = view.Support(PathIn(second, Top())), hole = view.Support(PathIn(second, Hole()));
    block.SetHeight(35);
    block.MoveHole(Hole(), 70, 20);
    second->SetPosition(At(0, 0, 100));
    // Edits alone do not move the connector: until the update the TTRS reports that it is not
    // built.
    EXPECT_TRUE(top->GetValidity() & KOVValidity::kNotBuilt);
    view.Update();
    // The top is at 35 in the part and the occurrence is raised by 100, which gives 135. The same
    // move runs along the hole, so its axis stays at the edited place, 70 and 20.
    EXPECT_THAT(PlaneOf(top).value(), IsSamePlaneAs(KOVMathPlane{{0, 0, 135}, KOVMathK}));
    EXPECT_THAT(LineOf(hole).value(), IsSameLineAs(KOVMathLine{{70, 20, 0}, KOVMathK}));

    const ProductFolder folder;
    {
        // A separate assembly, gone at the end of this block, so what is opened next can come from
        // the saved folder alone.
        const DrilledBlocks saved;
        saved.view.Support(PathIn(saved.second, saved.Top()));
        saved.view.Update();
        folder.Save(saved.root);
    }
    const Assembly reopened = folder.Open();
    const View front{reopened["Front"]};
    // Read before any update, so the saved connector must already be valid when the document is
    // opened.
    EXPECT_EQ(front.TTRSs().at(0)->GetValidity(), 0);
    reopened["A.2"]->SetPosition(At(0, 0, -20));
    front.Update();
    // The saved block was not edited and its top is still at 20, so lowering the instance by 20
    // brings the face to the origin.
    EXPECT_THAT(PlaneOf(front.TTRSs().at(0)).value(), IsSamePlaneAs(KOVMathPlane{KOVMathO, KOVMathK}));
}

TEST_F(ConnectorRGE, IsDestroyedOnceItsGeometryOrItsInstanceIsGone)
{
    // The first two lose their geometry with the hole, the third loses its instance. The one kept
    // below shares a part with all three and an instance with the first two, so it shows that the
    // loss does not spread.
    const KOVITTRS_var lost[] = {view.Support(PathIn(first, Wall())), view.Support(PathIn(first, Hole())),
                                 view.Support(PathIn(second, Top()))};
    const KOVITTRS_var kept = view.Support(PathIn(first, Top()));
    block.Delete(Hole());
    root.Remove("A.2");
    view.Update();
    for (const KOVITTRS_var& support : lost) {
        EXPECT_TRUE(support->GetValidity() & KOVValidity::kDestroyedComponent);
        // The TTRS and its RGE can still be asked after the loss; they report it by a flag and by
        // designating no cells.
        EXPECT_THAT(DesignatedCells(RGEUnder(support)), testing::IsEmpty());
    }
    EXPECT_EQ(kept->GetValidity(), 0);
}

TEST_F(ConnectorRGE, CountsOneFaceInTwoOccurrencesAsTwo)
{
    const KOVOccurrence_var beside = root.Add(block, "A.3", At(200, 0, 0));
    const KOVITTRS_var pair =
        Node({view.Support(PathIn(first, Wall())), view.Support(PathIn(beside, Wall()))});
    view.Update();
    // Two parallel axes 200 apart leave sliding along them as the one free movement, hence the
    // prismatic class. Taken as one face, the pair would still be a cylinder.
    EXPECT_EQ(ClassOf(pair), KOVMmrPrismaticTTRSClass);
    EXPECT_EQ(pair->GetValidity(), 0);
}

TEST_F(ConnectorRGE, IsTheSameAsAnotherOnTheSameGeometryInAnyOccurrence)
{
    const KOVITTRS_var top = view.Support(PathIn(first, Top())), hole = view.Support(PathIn(first, Hole()));
    const Part twin = Block(100, 60, 20).WithHole(30, 30, 10);
    const KOVITTRS_var onTwin = view.Support(twin.FaceAt({50, 30, 20}));
    EXPECT_EQ(Compare(top, view.Support(PathIn(second, Top()))), std::pair(S_OK, true));
    EXPECT_EQ(Compare(top, view.Support(PathIn(first, Bottom()))), std::pair(S_OK, false));
    // The twin has the same shape but is another part, and sameness goes by the geometry itself,
    // not by its form.
    EXPECT_EQ(Compare(top, onTwin), std::pair(S_OK, false));
    EXPECT_EQ(Compare(top, hole), std::pair(S_OK, false));
    // An RGE from the part cannot answer for one in a view, which is a failure and not a plain no.
    EXPECT_EQ(Compare(Support(Top()), top), std::pair(E_FAIL, false));
    EXPECT_EQ(Compare(top, nullptr), std::pair(E_INVALIDARG, false));

    // Given alone or by its path in its own product, a whole feature lies in the same place.
    const KOVISpecObject_var twinHole = twin.FeatureAt({30, 35, 10});
    EXPECT_EQ(view.Support(PathOf(twinHole)), view.Support(twinHole));

    // Comes last because it changes the fixture: with the occurrence loaded for display the
    // question can no longer be answered, so E_FAIL replaces the earlier S_OK.
    SetLoadMode(first, KOVLoadModeVisualization);
    EXPECT_EQ(Compare(onTwin, top), std::pair(E_FAIL, false));
}

// A body whose first feature is its unfolded form.
class Unfolding : public KOVIStructureAnalyse {
public:
    // Answers for one view name and gives an empty list for others. Children are counted from 1
    // here.
    std::vector<KOVISpecObject_var> StructureAnalyse(const std::string& view) override
    {
        const KOVIDescendants_var body{this};
        return view == "MfUnfoldedView" ? std::vector{body->GetChild(1)} : std::vector<KOVISpecObject_var>{};
    }
};

TEST_F(ConnectorRGE, TellsAnUnfoldedFaceFromTheFoldedOneOfTheSameName)
{
    // The top face as its own feature made it, before the hole was cut; normally it leads to the
    // same TTRS as the finished face.
    const KOVIBRepAccess_var undrilled = Top()->DecodeIn(Top()->GetFeature()).at(0);
    const KOVITTRS_var top = view.Support(Top());
    EXPECT_EQ(view.Support(undrilled), top);

    // Registered halfway, so the same pick is tried without and then with an unfolded form on the
    // body.
    const KOVRegistration unfolding{"Tests",
                                    KOVTie<Unfolding, KOVIStructureAnalyse>::Extending("MechanicalTool")};
    EXPECT_NE(view.Support(undrilled), top);
    EXPECT_EQ(Compare(top, view.Support(PathIn(second, Top()))), std::pair(S_OK, true));
}

TEST_F(ConnectorRGE, UnwrapsToItsGeometry)
{
    for (const KOVBaseUnknown_var& pick : Picks{Top(), Hole()}) {
        KOVBaseUnknown_var element = ConnectorUnder(view.Support(PathIn(second, pick)));
        // The class has to be asked first, since the next call replaces the connector in this
        // variable by its geometry.
        EXPECT_EQ(KOVTTRSServices::GetRefGeomTTRSClass(element, nullptr), ClassOf(Support(pick)));
        EXPECT_EQ(KOVTTRSBaseServices::GetReferenceGeomFromConnector(element), S_OK);
        EXPECT_EQ(element, pick);
    }
}

TEST_F(ConnectorRGE, IsShownOnItsGeometryInItsOccurrence)
{
    const KOVIRGE_var rge = RGEUnder(view.Support(PathIn(second, Top())));
    EXPECT_EQ(HighlightPathOf(rge)->GetElements(), PathIn(second, Top())->GetElements());

    const KOVIRGEGeomServicesForVisProperties_var shown{rge};
    KOVIVisProperties_var properties;
    KOVIModelEvents_var events;
    EXPECT_EQ(shown->GetVisPropertiesElement(properties, events), S_OK);
    // Highlighting needs the path through the occurrence, but the properties belong to the face in
    // its part, and the events to the path in the part's own product.
    EXPECT_EQ(properties, Top());
    EXPECT_EQ(events, PathOf(Top())->Search<KOVIGeometricalElement>());
}

TEST_F(ConnectorRGE, KnowsSupplementalGeometry)
{
    const View extra = View::Supplemental(root, "Extra");
    const KOVINUVFactory_var shapes{extra.Container()};
    const KOVISpecObject_var point = InTree(shapes->CreatePoint({1, 2, 3}));

    for (const KOVBaseUnknown_var& pick : Picks{point, Top(), Hole()}) {
        const KOVIRGEGeomServicesForVisProperties_var rge{RGEUnder(view.Support(PathOf(pick)))};
        bool supplemental = false;
        EXPECT_EQ(rge->IsSupplementalGeometry(supplemental), S_OK);
        // Of the three picks the point alone was made in the supplemental container, so it alone
        // may answer true.
        EXPECT_EQ(supplemental, pick == point);
    }

    // Its own set reaches even its own geometry by a connector.
    const KOVITTRS_var own = extra.Support(point);
    EXPECT_EQ(RouteOf(RGEUnder(own)), KOVMmrRGEBRepConnector);
    EXPECT_THAT(ElementsOf(own)->Point().value(), IsNear(KOVMathPoint{1, 2, 3}));
}

// Its route reads a connector alone, and the replacement makes none: whatever it is given, nothing is
// written.
TEST_F(ConnectorRGE, IsNotReplacedByGeometryItsRouteWouldNotRead)
{
    const KOVITTRS_var top = view.Support(PathIn(first, Top()));
    const KOVBaseUnknown_var other = ConnectorUnder(view.Support(PathIn(first, Bottom())));
    const KOVAnnotation_var annotation = KOVAnnotation::On({top});
    const KOVBaseUnknown_var connector = ConnectorUnder(top);
    const std::size_t features = view.FeatureCount();

    const KOVIReplace_var replace{RGEUnder(top)};
    // A connector, a bare face and a whole feature are tried in turn, and after each the RGE must
    // still lead to its first connector.
    for (const KOVBaseUnknown_var& element : Picks{other, Bottom(), block.FeatureAt({50, 30, 0})}) {
        EXPECT_EQ(replace->Replace("", element, connector), E_FAIL);
        EXPECT_EQ(ConnectorUnder(top), connector);
    }
    EXPECT_EQ(view.FeatureCount(), features);
    EXPECT_THAT(PlaneOf(top).value(), IsSamePlaneAs(kTopPlane));
    // Unlike a rebuild, a refused replacement tells the annotation nothing.
    EXPECT_THAT(annotation->TakeReplacements(), testing::IsEmpty());
}

} // namespace
