// Construction geometry, technological results, and the RGEs on them.
#include "KOVConstructionGeometry.h"
#include "KOVDraftingInterfaces.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITerTechResBase.h"
#include "KOVPartDesign.h"
#include "KOVPathElement.h"
#include "KOVStartUp.h"
#include "KOVTTRSBaseServices.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The third hole argument is a diameter: a hole of 10 at (30, 30) has its wall at x = 35, which is
// where kWall lies.
const KOVMathPoint kWall{35, 30, 10}, kTop{50, 30, 20};

std::vector<KOVITTRS_var> ItemsOf(const KOVITTRSList_var& list)
{
    return {list->begin(), list->end()};
}

TEST(ConstructionGeometry, FollowsItsTTRS)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    // A cylindrical wall yields an axis but no plane, so this request gives null and adds nothing
    // to the RGEs counted below.
    EXPECT_FALSE(KOVAddConstructionGeometry(SupportAt(part, kWall), KOVCGPlane));
    Support(KOVAddConstructionGeometry(SupportAt(part, kWall), KOVCGLine));
    Support(KOVAddConstructionGeometry(SupportAt(part, kTop), KOVCGPlane));
    Support(KOVAddConstructionGeometry(NodeOfFaces(part, {kWall, kTop}), KOVCGPoint));

    // In order of creation these are the wall, its axis, the top, its plane and the point where
    // axis and top meet. The repeated picks and the node reuse the RGEs of the wall and the top,
    // which keeps the count at five. Reading them after reopening shows that the links survive
    // storage.
    const std::vector<KOVIRGE_var> rges = RGEsIn(part.Reopen());
    ASSERT_EQ(rges.size(), 5);
    part.MoveHole(part.FeatureAt(kWall), 70, 20);
    part.Update();
    EXPECT_THAT(*LineOf(rges[1]), IsSameLineAs(KOVMathLine{{70, 20, 0}, KOVMathK}));
    EXPECT_THAT(*PlaneOf(rges[3]), IsSamePlaneAs(KOVMathPlane{kTop, KOVMathK}));
    // The point takes x and y from the moved axis and z from the top, hence (70, 20, 20).
    EXPECT_THAT(*ElementsOf(rges[4])->Point(), IsNear(KOVMathPoint{70, 20, 20}));
}

TEST(ConstructionGeometry, GivesAndTakesItsTTRSs)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    const KOVITTRS_var wall = SupportAt(part, kWall), top = SupportAt(part, kTop);
    const KOVITTRSGeometryMdlAccess_var axis{KOVAddConstructionGeometry(wall, KOVCGLine)};
    KOVITTRSList_var list;
    int type = 0;
    EXPECT_EQ(axis->GetGeomType(&type), S_OK);
    EXPECT_EQ(type, KOVCGLine);
    EXPECT_EQ(axis->GetTTRSList(&list), S_OK);

    const KOVISpecAttrAccess_var attributes{axis};
    // The wall is in the list from the creation of the axis. Setting the attribute adds top behind
    // it, leaves no entry for the main body, which is no TTRS, and does not enter the wall twice.
    for (const KOVBaseUnknown_var& source : Picks{top, part.MainBody(), wall})
        attributes->SetSpecObject("TTRS", KOVISpecObject_var{source});
    EXPECT_EQ(axis->GetTTRSList(&list), S_FALSE);
    EXPECT_THAT(ItemsOf(list), ElementsAre(wall, top));

    EXPECT_EQ(axis->SetRepresentedTTRS(KOVCreateKOVITTRSList({top, wall})), S_OK);
    // An empty list is refused and changes nothing, whereas a null one, further down, clears the
    // representation.
    EXPECT_EQ(axis->SetRepresentedTTRS(KOVCreateKOVITTRSList()), E_FAIL);
    ASSERT_EQ(axis->GetRepresentedTTRS(&list), S_OK);
    // Of the two TTRSs given, the first one is kept as the represented one.
    EXPECT_THAT(ItemsOf(list), ElementsAre(top));
    EXPECT_EQ(axis->SetRepresentedTTRS(nullptr), S_OK);
    EXPECT_EQ(axis->GetRepresentedTTRS(&list), E_FAIL);
    // The failed call also empties the caller's list, which still held top.
    EXPECT_FALSE(list);

    // A mark created directly, without a TTRS or a geometry type. Clearing its representation
    // succeeds although there is none, but setting one fails.
    const KOVITTRSGeometryMdlAccess_var bare{KOVCreateEarlySpec("Mark", "VAQCGCenterMark", part.Container())};
    EXPECT_EQ(bare->GetGeomType(&type), E_FAIL);
    EXPECT_EQ(type, 100);
    EXPECT_EQ(bare->GetTTRSList(&list), S_FALSE);
    EXPECT_EQ(bare->SetRepresentedTTRS(nullptr), S_OK);
    EXPECT_EQ(bare->SetRepresentedTTRS(KOVCreateKOVITTRSList({top})), E_FAIL);
    EXPECT_EQ(bare->GetTTRSList(nullptr), E_INVALIDARG);
}

TEST(TechnologicalResult, IsDesignatedThroughAConnectorOfTheRGE)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    EXPECT_FALSE(KOVGetTechnologicalResult(part.FeatureAt(kTop)));
    KOVBaseUnknown_var geometry = KOVGetTechnologicalResult(part.FeatureAt(kWall));
    KOVIRGE_var rge;
    ASSERT_EQ(RGEFactoryOf(part)->CreateRGE(geometry, rge), S_OK);
    // CreateRGE takes the handle by reference, and afterwards it must answer as the connector that
    // the new RGE refers to.
    const KOVIDrwConnector_var connector{geometry};
    EXPECT_EQ(connector->GetConnectorType(), KOVDrwHoleConnector);
    EXPECT_EQ(ReferencedGeometryOf(rge), connector);
    EXPECT_EQ(RouteOf(rge), KOVMmrRGEReferenced);

    const KOVISpecObject_var hole = part.Reopen().FeatureAt(kWall), result = KOVGetTechnologicalResult(hole);
    const KOVITTRS_var ttrs = Support(result);
    // Still one RGE: asking for the support of the result found the stored one and made no second.
    ASSERT_EQ(RGEsIn(part).size(), 1);
    EXPECT_EQ(CanonicityOf(ttrs), KOVCanonicityCylinder);
    EXPECT_EQ(Stored(ttrs, "GenderRedefined"), KOVGender::kInternal);
    EXPECT_EQ(HighlightPathOf(RGEOf(result))->GetLeaf(), result);
    bool isHighLevel = false;
    KOVTTRSBaseServices::IsHighLevelTTRS(ttrs, &isHighLevel);
    EXPECT_TRUE(isHighLevel);

    part.MoveHole(hole, 70, 20);
    part.Update();
    EXPECT_EQ(ttrs->GetValidity(), KOVValidity::kValid);
    EXPECT_THAT(*LineOf(ttrs), IsSameLineAs(KOVMathLine{{70, 20, 0}, KOVMathK}));

    part.Delete(hole);
    part.Update();
    // The TTRS outlives its hole. Validity is tested as a bit mask here, because other bits may be
    // set along with this one.
    EXPECT_TRUE(ttrs->GetValidity() & KOVValidity::kInvalidComponent);
}

TEST(TechnologicalResult, OfAUserFeatureIsOneToo)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithHole(70, 30, 10);
    const KOVISpecObject_var group =
        KOVGroupAsUserFeature({part.FeatureAt(kWall), part.FeatureAt({75, 30, 10})});
    const KOVITTRS_var ttrs = Support(KOVGetTechnologicalResult(group));
    // Two parallel cylinders leave a translation along their axes as the one free motion, which is
    // the prismatic class.
    EXPECT_EQ(ClassOf(ttrs), KOVMmrPrismaticTTRSClass);
    bool isHighLevel = false, isUserFeature = false;
    KOVTTRSBaseServices::IsHighLevelTTRS(ttrs, &isHighLevel, &isUserFeature);
    EXPECT_TRUE(isHighLevel && isUserFeature);
}

} // namespace
