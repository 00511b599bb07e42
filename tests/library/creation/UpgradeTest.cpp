/*
 * Checks that items of the old types become current RGEs and TTRSs without losing names, links,
 * positions or classes. One fixture opens a stored document and compares it before and after the
 * upgrade, after saving and after a build; the other builds single old items in a new block. An
 * upgrade replaces items instead of changing them, so variables that held the old ones become null
 * and the tests look the new ones up by name or as the newest member. The last test calls the
 * rebranching functions directly, without an upgrade.
 */
#include "KOVAnnotation.h"
#include "KOVEUpgradeTTRS.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSLocalAxisSystem.h"
#include "KOVIWEPTTRS.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"
#include "Wireframe.h"

namespace {

using testing::ElementsAre;

// A block of 100 x 60 x 20 with a hole at (30, 30), all up to date. Its set holds the RGEs "Top.RGE",
// "Bottom.RGE" and "Wall.RGE", their supports "Top", "Bottom" and "Wall", and the node "Tab" of the first
// two. One annotation is on the node and on "Wall"; its position follows the node and its orientation "Wall".
class LegacyDocument : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a document that
    // did not open.
    void SetUp() override
    {
        ASSERT_EQ(KOVDocument::Open(KOV_TEST_DATA "/LegacyBlock.part", _document), S_OK);
    }

    // Searches the document afresh on each call, which is why it also works after an upgrade or a
    // reopening has replaced the items. The first match wins. A missing name throws with that name
    // in the message, so callers need no null check.
    KOVFeature_var Named(std::string_view name) const
    {
        for (const KOVFeature_var& feature : _document->ListFeatures()) {
            if (feature->GetDisplayName() == name)
                return feature;
        }
        throw std::invalid_argument{std::string{name}};
    }

    void ExpectUpgraded() const
    {
        // The first row spells out std::pair, and the other two rows take their type from it.
        for (const auto& [name, ttrsClass] : {std::pair{"Top", KOVMmrPlanarTTRSClass},
                                              {"Bottom", KOVMmrPlanarTTRSClass},
                                              {"Wall", KOVMmrCylindricalTTRSClass}}) {
            const KOVFeature_var support = Named(name), rge = Named(std::string{name} + ".RGE");
            EXPECT_EQ(support->IsA(), KOVLateType::kTTRS);
            EXPECT_EQ(rge->IsA(), KOVLateType::kRGE);
            EXPECT_EQ(ClassOf(support), ttrsClass);
            EXPECT_EQ(ClassOf(rge), ttrsClass);
            // Ties each support to the RGE of the same name, so a swap between, say, "Top" and
            // "Bottom" would be noticed although both are planar.
            EXPECT_THAT(ComponentsOf(support), ElementsAre(rge));
            EXPECT_EQ(rge->GetFather()->GetType(), KOVLateType::kSet);
        }
        const KOVFeature_var tab = Named("Tab");
        EXPECT_TRUE(IsNode(tab));
        EXPECT_EQ(ClassOf(tab), KOVMmrPlanarTTRSClass);
        EXPECT_THAT(ComponentsOf(tab), ElementsAre(Named("Top"), Named("Bottom")));

        const auto annotations = Answering<KOVAnnotation>(_document->ListFeatures());
        ASSERT_EQ(annotations.size(), 1);
        EXPECT_THAT(annotations[0]->GetTTRSs(), ElementsAre(tab, Named("Wall")));
        // Position and orientation point to different TTRSs, so a link moved to the wrong one
        // shows up here.
        EXPECT_EQ(Named("Position")->GetSpecObject(KOVAnnotationAttr::kPositionalReference), tab);
        EXPECT_EQ(Named("Orientation")->GetSpecObject(KOVAnnotationAttr::kPositionalReference),
                  Named("Wall"));
        // The upgrade must not leave work for the next update: what was up to date in the old
        // document stays so.
        for (const KOVFeature_var& feature : _document->ListFeatures())
            EXPECT_TRUE(feature->IsUpToDate()) << feature->GetDisplayName();
    }

    KOVDocument_var _document;
};

TEST_F(LegacyDocument, TellsOnlyItsClassesUntilItIsUpgraded)
{
    EXPECT_EQ(ClassOf(Named("Wall.RGE")), KOVMmrCylindricalTTRSClass);
    EXPECT_EQ(ClassOf(Named("Tab")), KOVMmrPlanarTTRSClass);
    // The class can be read from an old item, but its structure cannot: "Tab" groups two supports
    // and yet is no node and lists no components.
    EXPECT_FALSE(IsNode(Named("Tab")));
    EXPECT_TRUE(ComponentsOf(Named("Tab")).IsEmpty());
    EXPECT_EQ(ReferencedGeometryOf(Named("Top.RGE")), nullptr);
    EXPECT_TRUE(CellsOf(Named("Top.RGE")).IsEmpty());

    const KOVITTRSLocalAxisSystem_var local{Named("Top")};
    KOVMathAxis axis;
    // Old items offer the interface, but a request for the axis system has to fail rather than
    // return a made-up one.
    EXPECT_TRUE(FAILED(local->GetAxisSystem(&axis, nullptr)));
}

TEST_F(LegacyDocument, UpgradesSavesAndReopensWithNothingLost)
{
    // Taken before the upgrade: each old item must be replaced by exactly one new one, with no
    // extra features and none dropped.
    const std::size_t features = _document->ListFeatures().size();
    // The stamp has to pass to the replacement, although that is a different feature.
    const int stamp = Named("Tab")->GetUpdateStamp();
    _document->Upgrade();
    ExpectUpgraded();
    EXPECT_EQ(_document->ListFeatures().size(), features);
    EXPECT_EQ(Named("Tab")->GetUpdateStamp(), stamp);

    const ScratchFile file;
    ASSERT_EQ(_document->Save(file.path), S_OK);
    // Closing before reopening makes the second ExpectUpgraded read what was written to the file,
    // not what is still in memory.
    _document->Close();
    ASSERT_EQ(KOVDocument::Open(file.path, _document), S_OK);
    ExpectUpgraded();
}

TEST_F(LegacyDocument, ComputesItsElementsAtTheNextBuild)
{
    _document->Upgrade();
    const KOVIPrtPart_var part = KOVGetPartOf(_document);
    // After the upgrade everything counts as up to date, so the body is marked as changed to give
    // the update a reason to compute the elements.
    part->GetMainBody()->SetUpToDate(false);
    Named("Tab")->GetFather()->Update();

    // The block is 20 high, so its top plane is at z = 20; the wall's line below is the hole's
    // axis through (30, 30).
    EXPECT_THAT(PlaneOf(Named("Top")).value(), IsSamePlaneAs(KOVMathPlane({0, 0, 20}, KOVMathK)));
    EXPECT_THAT(LineOf(Named("Wall")).value(), IsSameLineAs(KOVMathLine({30, 30, 0}, KOVMathK)));
    EXPECT_TRUE(PlaneOf(Named("Tab")).value().GetNormal().IsParallel(KOVMathK));
    // Compares with the wall of a fresh pin, so an upgraded cylinder must end up described in the
    // same way as one made today.
    EXPECT_EQ(CanonicityOf(Named("Wall")), CanonicityOf(SupportAt(Pin(10, 10), {5, 0, 5})));

    const KOVIMfBRep_var top{ReferencedGeometryOf(Named("Top.RGE"))};
    // The way back from the cell must find the upgraded support; a new support for the same face
    // would mean that the RGE was not entered for lookup.
    EXPECT_EQ(Support(top->GetBRepAccesses().front()), Named("Top"));
}

class Upgrade : public testing::Test {
protected:
    KOVFeature_var New(const char* type) const { return KOVFeature::Create(type, "Old", _part.Container()); }

    template <class Interface>
    KOVFeature_var Newest() const
    {
        // Takes the last member that answers the interface, so at least one must exist. Call it
        // right after the upgrade, before anything else of that kind is added.
        return KOVFeature_var{_part.Container()->ListMembers<Interface>().back()};
    }

    Part _part = Block(100, 60, 20);
};

TEST_F(Upgrade, TakesTheClassFromTheNameOfTheType)
{
    using namespace KOVLateType;
    // The class code is used as the row index, so the rows must stay in the order of the codes;
    // the last row, without a class in its name, stands for KOVMmrNoTTRSClass.
    const char* const types[][2] = {{kLegacySphericalRGE, kLegacySphericalTTRS},
                                    {kLegacyCylindricalRGE, kLegacyCylindricalTTRS},
                                    {kLegacyPlanarRGE, kLegacyPlanarTTRS},
                                    {kLegacyPrismaticRGE, kLegacyPrismaticTTRS},
                                    {kLegacyRevoluteRGE, kLegacyRevoluteTTRS},
                                    {kLegacyComplexRGE, kLegacyComplexTTRS},
                                    {kLegacyRGE, kLegacyTTRS}};
    for (int code = KOVMmrSphericalTTRSClass; code <= KOVMmrNoTTRSClass; ++code) {
        const KOVFeature_var rge = New(types[code][0]), ttrs = New(types[code][1]);
        _part.Document()->Upgrade();
        // Both variables becoming null shows that the old items are gone, so the newest members
        // below are their replacements.
        EXPECT_TRUE(rge->IsNull() && ttrs->IsNull());
        EXPECT_EQ(StoredClass(Newest<KOVIRGE>()), code);
        EXPECT_EQ(StoredClass(Newest<KOVITTRS>()), code);
    }
}

TEST_F(Upgrade, CarriesEveryCellAndTheConstructedRGE)
{
    const KOVISpecObject_var point = PointFeature(_part, {1, 2, 3}), plane = PlaneFeature(_part, 5);
    const KOVISpecObject_var first = PlaneFeature(_part, 6), third = PlaneFeature(_part, 7);
    const KOVFeature_var owner = New(KOVLateType::kLegacyTTRS), old = New(KOVLateType::kLegacyRGE);
    // The two lists have gaps, 2 and 4 here and 1 and 3 below. The upgrade must keep these
    // positions: closing the gaps would move plane from 4 to 2.
    old->SetSpecObject(KOVAttr::kAggregatedGeom, point, 2);
    old->SetSpecObject(KOVAttr::kAggregatedGeom, plane, 4);
    old->SetSpecObject(KOVAttr::kReferencedGeom, first, 1);
    old->SetSpecObject(KOVAttr::kReferencedGeom, third, 3);
    owner->SetSpecObject(KOVAttr::kConstructedRGE, old);

    _part.Document()->Upgrade();
    const KOVFeature_var rge = Newest<KOVIRGE>();
    EXPECT_EQ(rge->GetPosition(KOVAttr::kAggregatedGeom, point), 2);
    EXPECT_EQ(rge->GetPosition(KOVAttr::kAggregatedGeom, plane), 4);
    // Aggregated geometry belongs to its RGE, so it needs the new one as its father as well as a
    // link from it.
    EXPECT_EQ(plane->GetFather(), rge);
    EXPECT_EQ(rge->GetPosition(KOVAttr::kReferencedGeom, first), 1);
    EXPECT_EQ(rge->GetPosition(KOVAttr::kReferencedGeom, third), 3);
    // Owner and RGE are both replaced, so this link must join the two new items and not lead back
    // to the old RGE.
    EXPECT_EQ(Newest<KOVITTRS>()->GetSpecObject(KOVAttr::kConstructedRGE), rge);
    EXPECT_FALSE(rge->IsUpToDate());
}

TEST_F(Upgrade, WaitsForTheDocumentOfItsGeometry)
{
    const Part other = Block(10, 10, 10);
    const KOVFeature_var old = New(KOVLateType::kLegacyRGE);
    old->SetSpecObject(KOVAttr::kReferencedGeom, PlaneFeature(other, 5), 1);
    const ScratchFile file;
    // The file is saved first so that it can be opened again; closing then puts the referenced
    // plane out of reach.
    other.Document()->Save(file.path);
    other.Document()->Close();
    _part.Document()->Upgrade();
    // Replacing the item now would lose the link to its geometry, so the upgrade leaves it as it
    // is.
    EXPECT_FALSE(old->IsNull());

    KOVDocument_var reopened;
    ASSERT_EQ(KOVDocument::Open(file.path, reopened), S_OK);
    // The same call serves as the second attempt: with the other document open, the item left over
    // from the first is now replaced.
    _part.Document()->Upgrade();
    EXPECT_TRUE(old->IsNull());
    EXPECT_NE(Newest<KOVIRGE>()->GetSpecObject(KOVAttr::kReferencedGeom), nullptr);
}

TEST_F(Upgrade, RebranchesExactlyTheLinksThatHeldTheOldItem)
{
    const KOVISpecObject_var top{SupportAt(_part, {50, 30, 20})}, bottom{SupportAt(_part, {50, 30, 0})};
    const KOVITTRS_var left = SupportAt(_part, {0, 30, 10}), right = SupportAt(_part, {100, 30, 10});
    const KOVITTRS_var node = Node({top, left}), sides = Node({left, right});
    // Two ways of holding top are set up here: node has it as a component, while right and sides
    // represent it.
    ASSERT_EQ(right->SetRepresentedTTRS(KOVITTRS_var{top}), S_OK);
    ASSERT_EQ(sides->SetRepresentedTTRS(KOVITTRS_var{top}), S_OK);

    // This one points to the old item, but represents another.
    left->SetRepresentedTTRS(right);
    const KOVISpecAttrAccess_var constructed{left};
    // Gives left a link to top of another kind, so that one TTRS has one link that must move and
    // one that must not.
    constructed->SetSpecObject(KOVAttr::kConstructedRGE, top);

    const KOVAnnotation_var annotation = KOVAnnotation::On({left});
    annotation->SetSpecObject(KOVAnnotationAttr::kReferencedTTRS, top);

    ASSERT_EQ(KOVEUpgradeTTRS::RebranchAllTTRSOnItem(top, bottom, false), S_OK);
    // bottom takes the place of top at the front; adding it at the end would change the order of
    // the components.
    EXPECT_THAT(ComponentsOf(node), ElementsAre(bottom, left));
    EXPECT_EQ(RepresentedTTRSOf(sides), bottom);
    EXPECT_EQ(RepresentedTTRSOf(right), bottom);
    // left does point to top, but through another link, so what it represents has to stay as it
    // was.
    EXPECT_EQ(RepresentedTTRSOf(left), right);
    EXPECT_EQ(constructed->GetSpecObject(KOVAttr::kConstructedRGE), bottom);
    // The first function leaves links from annotations alone. The second one moves them, so a full
    // change from one item to another needs both calls.
    EXPECT_EQ(annotation->GetSpecObject(KOVAnnotationAttr::kReferencedTTRS), top);

    ASSERT_EQ(KOVEUpgradeTTRS::RebranchAllVAQAndAssocPosOnTTRSRepresented(top, bottom, false), S_OK);
    EXPECT_EQ(annotation->GetSpecObject(KOVAnnotationAttr::kReferencedTTRS), bottom);
    // Without an old item there is nothing to search for, and the call reports failure instead of
    // success with no effect.
    EXPECT_EQ(KOVEUpgradeTTRS::RebranchAllTTRSOnItem(nullptr, bottom, false), E_FAIL);
}

} // namespace
