/*
 * Checks what is drawn for TTRSs and RGEs: where a representation is centred, how many bags it
 * holds, whether it shows a whole feature or its cells, and which graphic attributes it carries.
 * The helpers fetch a representation, descend to its first leaf and set display properties on an
 * element. Most tests start from a block with one hole, whose wall consists of two half cylinders,
 * and then hide, delete or restyle something before they ask again. Caching and the adapters that
 * build their own body are covered last.
 */
#include "KOVBody.h"
#include "KOVETTRSGeometryAdapt.h"
#include "KOVGeoFactory.h"
#include "KOVIContainer.h"
#include "KOVIGeometricalElement.h"
#include "KOVIModelEvents.h"
#include "KOVIRGEGeomServicesForVisProperties.h"
#include "KOVITTRS3DGeoVisu.h"
#include "KOVITTRSSetCacheServices.h"
#include "KOVIVisProperties.h"
#include "KOVIWireframe.h"
#include "KOVImport.h"
#include "KOVRep.h"
#include "KOVStartUp.h"
#include "KOVTopologicalOperators.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

namespace {

using enum KOVVisProperty;
using Attributes = KOVGraphicAttributeSet;

constexpr double kSinglePrecision = 1e-3;

KOVMathPoint CenterOf(const KOVBaseUnknown_var& ttrs)
{
    KOVMathPoint center;
    EXPECT_EQ(KOVITTRS3DGeoVisu_var(ttrs)->GetRepCenter(center.x, center.y, center.z), S_OK);
    return center;
}

KOV3DBagRep_var RepOf(const KOVBaseUnknown_var& feature, KOVRGERepOption options = KOVRepOption::kDefault)
{
    return KOVITTRS3DGeoVisu_var(feature)->GetRep(options);
}

// The first representation that holds primitives.
KOVHandle<KOVLeafRep> LeafOf(const KOVRep_var& rep)
{
    // The recursion follows the first child until it meets something that is not a bag. A bag
    // without children on the way throws from at(0).
    const KOV3DBagRep_var bag{rep};
    return bag ? LeafOf(bag->GetChildren().at(0)) : KOVHandle<KOVLeafRep>{rep};
}

void Set(const KOVBaseUnknown_var& element, KOVVisGeometry geometry,
         std::initializer_list<KOVVisProperty> properties, const KOVVisPropertiesValues& values)
{
    // One call for each listed property: values is handed over whole, but the other fields in it
    // are not asked for.
    for (const KOVVisProperty property : properties)
        KOVIVisProperties_var(element)->SetPropertiesAtt(values, property, geometry);
}

class Display : public testing::Test {
protected:
    Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    KOVIBRepAccess_var top = part.FaceAt({50, 30, 20}), wall = part.FaceAt({30, 35, 10});
};

TEST_F(Display, CentresATTRSOnItsGeometry)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part placed = Block(100, 60, 20).WithHole(30, 30, 10).Placed(placement);
        // The expected centre is that of the geometry and not the picked point: the wall picked at
        // (30, 35, 10) is centred on its axis at (30, 30, 10), and the node of the faces x = 0 and
        // x = 100 halfway between them.
        const std::pair<KOVITTRS_var, KOVMathPoint> cases[] = {
            {SupportAt(placed, {50, 30, 20}), {50, 30, 20}},
            {SupportAt(placed, {30, 35, 10}), {30, 30, 10}},
            {NodeOfFaces(placed, {{0, 30, 10}, {100, 30, 10}}), {50, 30, 10}},
            {Support(placed.EdgeAt({50, 0, 0})), {50, 0, 0}},
            {Support(placed.VertexAt({100, 60, 20})), {100, 60, 20}}};
        for (const auto& [ttrs, center] : cases)
            EXPECT_LT(CenterOf(ttrs).DistanceTo(placement * center), kSinglePrecision) << center;
    }
}

TEST_F(Display, GivesANodeOneBagForEachSupportAtAnyDepth)
{
    // The nesting is flattened: the inner node counts for its two faces and the wall for one, so
    // three bags and not two.
    const KOVITTRS_var node = Node({Node({top, part.FaceAt({50, 30, 0})}), wall});
    EXPECT_EQ(RepOf(node)->GetChildren().size(), 3U);
    EXPECT_EQ(RepOf(RGEOf(wall))->GetChildren().size(), 2U) << "one for each half";
    EXPECT_EQ(RepOf(RGEOf(wall), KOVRepOption::kAsBody)->GetChildren().size(), 1U);
    // A point has no extent of its own, yet its representation needs a sphere of some size, here
    // of radius 10.
    EXPECT_EQ(RepOf(RGEOf(part.VertexAt({0, 0, 0})))->GetBoundingSphere().GetRadius(), 10);
}

TEST_F(Display, ShowsNothingOfGeometryThatIsGoneNorOfAnOlderType)
{
    // Both must exist before the hole is deleted, since they are made from its face.
    const KOVITTRS_var hole = Support(wall);
    const KOVIRGE_var rge = RGEOf(wall);
    part.Delete(wall->GetFeature());
    part.Update();
    // The two differ once the geometry is gone: the RGE gives no representation at all, while the
    // TTRS still gives a bag, with an empty sphere.
    EXPECT_FALSE(RepOf(rge));
    EXPECT_TRUE(RepOf(hole)->GetBoundingSphere().IsEmpty());
    // CenterOf also expects S_OK, so an object of this type succeeds and reports the origin.
    EXPECT_EQ(CenterOf(KOVCreateEarlySpec("Old", "KOV_*TOLERANC_PATT", KOVIContainer_var{part.Container()})),
              KOVMathO);

    double x = 0;
    // An RGE answers the same interface as a TTRS but does not implement the centre.
    EXPECT_EQ(KOVITTRS3DGeoVisu_var(rge)->GetRepCenter(x, x, x), E_NOTIMPL);
}

TEST_F(Display, ShowsAFeatureAsAWholeUnlessItIsHidden)
{
    const KOVISpecObject_var hole = wall->GetFeature();
    const KOVIRGE_var rge = RGEOf(hole);
    // While the feature is shown, its own surface representation is the child. Once it is hidden,
    // the child is a bag built from the cells instead.
    EXPECT_TRUE(KOVAnswers<KOVSurfacicRep>(RepOf(rge)->GetChildren().at(0)));
    EXPECT_LT(CenterOf(Support(hole)).DistanceTo({30, 30, 10}), kSinglePrecision);

    Set(hole, KOVVisGeometry::Whole, {Show}, {.hidden = true});
    EXPECT_TRUE(KOVAnswers<KOV3DBagRep>(RepOf(rge)->GetChildren().at(0))) << "its cells, from the cache";
}

TEST_F(Display, ShowsAHiddenBodyOfAnImportedSolidAsItsSource)
{
    const Part target;
    const KOVISpecObject_var solid = KOVImportWithLink(part.MainBody(), target.Document());
    const KOVISpecObject_var body = solid->GetFather();
    const KOVIRGE_var rge = RGEOf(body);
    // The imported body is hidden but its source is not, so the source's representation has to
    // stand in for it.
    Set(body, KOVVisGeometry::Whole, {Show}, {.hidden = true});
    // The source's own representation, added as it is: the block with its hole, centred on the block.
    const KOV3DBagRep_var bag = RepOf(rge);
    ASSERT_EQ(bag->GetChildren().size(), 1U);
    EXPECT_TRUE(KOVAnswers<KOVSurfacicRep>(bag->GetChildren().at(0)));
    // The block measures 100 by 60 by 20, so its middle is (50, 30, 10), and the hole does not
    // shift it.
    EXPECT_LT(bag->GetBoundingSphere().GetCenter().DistanceTo({50, 30, 10}), kSinglePrecision);

    // With the source hidden as well there is no whole representation left to borrow.
    Set(part.MainBody(), KOVVisGeometry::Whole, {Show}, {.hidden = true});
    EXPECT_TRUE(KOVAnswers<KOV3DBagRep>(RepOf(rge)->GetChildren().at(0))) << "its cells, from the cache";
}

TEST_F(Display, CopiesTheSymbolOfAPlaneOnlyForThatVeryOption)
{
    const KOVISpecObject_var plane =
        KOVINUVFactory_var(part.Container())->CreatePlane({{0, 0, 40}, KOVMathK});
    KOVINUVProceduralView_var(plane)->InsertInProceduralView();
    // Hiding the plane lets the test tell the copy from the original, as the copy must not be
    // hidden.
    Set(plane, KOVVisGeometry::Whole, {Show}, {.hidden = true});
    const KOVIRGE_var rge = RGEOf(KOVIMfGeometryAccess_var(plane)->GetBRepAccesses().at(0));

    const KOVHandle<KOVLeafRep> copy = LeafOf(RepOf(rge, KOVRepOption::kPlaneCopy));
    EXPECT_FALSE(copy->IsHidden());
    EXPECT_FALSE(copy->GetGraphicAttributeSet().flags & Attributes::kVolume);
    // The option is compared as a whole and not as a bit: with one more bit set, the volume flag
    // that the copy lacks is there again.
    EXPECT_TRUE(LeafOf(RepOf(rge, KOVRepOption::kPlaneCopy | 1))->GetGraphicAttributeSet().flags &
                Attributes::kVolume);
}

TEST_F(Display, TakesTheLookOfTheHighlightedElementWithinBounds)
{
    const KOVIBRepAccess_var edge = part.EdgeAt({50, 0, 0}), vertex = part.VertexAt({0, 0, 0});
    const auto shown = [](const KOVIBRepAccess_var& pick, KOVVisGeometry geometry,
                          std::initializer_list<KOVVisProperty> properties,
                          const KOVVisPropertiesValues& values) {
        KOVIVisProperties_var element;
        KOVIModelEvents_var events;
        // The properties are set on the element that the RGE names here, not on the pick, and
        // before the representation is requested, because it takes its look from that element.
        EXPECT_EQ(
            KOVIRGEGeomServicesForVisProperties_var(RGEOf(pick))->GetVisPropertiesElement(element, events),
            S_OK);
        EXPECT_TRUE(events);
        Set(element, geometry, properties, values);
        return LeafOf(RepOf(RGEOf(pick), KOVRepOption::kVisProperties))->GetItems().at(0);
    };

    const Attributes face = shown(top, KOVVisGeometry::Surface, {Color, Opacity},
                                  {.red = 200, .green = 256, .blue = 7, .opacity = 300})
                                .attributes;
    EXPECT_EQ(face.flags, 0xFF040280U);
    // Values that are too large are treated in two ways: a green of 256 wraps to 0, as it would in
    // eight bits, whereas an opacity of 300 is cut to 255.
    EXPECT_THAT((std::array{face.red, face.green, face.blue, face.alpha}),
                testing::ElementsAre(200, 0, 7, 255));

    for (const auto& [type, width, flags] : {std::array{64U, 55U, 0xFF077200U}, {3U, 56U, 0xFF0C1200U}}) {
        EXPECT_EQ(shown(edge, KOVVisGeometry::Line, {LineType, Width}, {.lineType = type, .width = width})
                      .attributes.flags,
                  flags);
    }
    EXPECT_EQ(
        KOV3DMarkerGP_var { shown(vertex, KOVVisGeometry::Marker, {Symbol}, {.symbol = 4}).primitive }
        -> GetSymbolType(),
        4U);

    // Starts as false, so that the true expected below can come from the call alone.
    bool supplemental = false;
    EXPECT_EQ(KOVIRGEGeomServicesForVisProperties_var(RGEOf(top))->IsSupplementalGeometry(supplemental),
              S_OK);
    EXPECT_TRUE(supplemental);
}

TEST_F(Display, KeepsTheFirstCellsRepresentationWhileCachingIsOn)
{
    const KOVIRGE_var rge = RGEOf(wall);
    const auto firstBag = [&] { return RepOf(rge)->GetChildren().at(0); };
    // Without caching each request builds anew. Both handles live until the comparison ends, so
    // two different objects cannot share an address.
    EXPECT_NE(firstBag(), firstBag());

    KOVITTRSSetCacheMngtSinglServices_var cache;
    ASSERT_EQ(CreateKOVITTRSSetCacheMngtSinglServices(cache), S_OK);
    // RepOf is not given this service, so the switch acts through shared state. That is why the
    // test has to destroy the service at its end, or caching could reach into other tests.
    cache->SetRepCaching(true);
    const KOVRep_var kept = firstBag();
    // With caching on, the representation of the first half is handed out for the second half too.
    EXPECT_THAT(RepOf(rge)->GetChildren(), testing::ElementsAre(kept, kept));
    cache->ClearCachesAndEmpty();
    // The old representation is still held by kept, so a new one cannot land at its address and
    // look equal.
    EXPECT_NE(firstBag(), kept);
    cache->ClearAndDestroy();
}

// Presents the cells that it is given.
struct Presenter : KOVETTRSGeometryAdapt {
    // Counts every attempt, failed ones included. Without cells the body is set to null, so a body
    // from an earlier build is not left behind.
    HRESULT BuildBody() override
    {
        ++builds;
        _body = cells.empty() ? nullptr : KOVJEBCreateTopCreateDomains(_container, cells);
        return _body ? S_OK : E_FAIL;
    }

    std::vector<KOVCell_var> cells;
    int builds = 0;
};

TEST_F(Display, AdaptersBuildTheirBodyOnceAndAgainOnUpdate)
{
    Presenter presenter;
    // The list exists beforehand to show how the two failures differ: GetTopology leaves it in
    // place, while GetGeometry resets it.
    Presenter::List list = std::make_unique<KOVListValKOVBaseUnknown_var>();
    EXPECT_EQ(presenter.GetTopology(&list), E_FAIL);
    EXPECT_TRUE(list);
    EXPECT_EQ(presenter.GetGeometry(&list), E_FAIL);
    EXPECT_FALSE(list);

    presenter.cells = {top->GetCell()};
    // The failed requests above have tried to build too, so the count starts afresh.
    presenter.builds = 0;
    EXPECT_EQ(presenter.GetTopology(&list), S_OK);
    EXPECT_EQ(presenter.GetGeometry(&list), S_OK);
    // Both calls append to the same list, first the cell and then its geometry, and one build has
    // served both.
    EXPECT_THAT(*list, testing::ElementsAre(top->GetCell(), top->GetCell()->GetGeometry()));
    EXPECT_EQ(presenter.builds, 1);

    presenter.cells = wall->GetCells();
    // New cells take effect through Update, which builds again. The emptied list is then allocated
    // by GetTopology and receives the two halves of the wall.
    EXPECT_EQ(presenter.Update(), S_OK);
    list.reset();
    EXPECT_EQ(presenter.GetTopology(&list), S_OK);
    EXPECT_EQ(list->Size(), 2);
}

} // namespace
