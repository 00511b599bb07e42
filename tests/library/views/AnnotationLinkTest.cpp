/*
 * Checks how a TTRS in a view is tied to the annotations that use it. The link on a support
 * answers with the connector under it, while an annotation or a lock decides whether the TTRS may
 * be removed. The last test rebuilds the geometry and reads what the annotation was told about the
 * RGE.
 */
#include "KOVAnnotation.h"
#include "KOVSpecServices.h"
#include "KOVTTRSServices.h"
#include "ViewFixture.h"

namespace {

class AnnotationLink : public testing::Test, protected DrilledBlocks {};

TEST_F(AnnotationLink, LeadsFromASupportInAViewToItsConnector)
{
    const KOVITTRS_var top = view.Support(Top());
    const std::tuple<KOVITTRS_var, HRESULT, KOVBaseUnknown_var> cases[] = {
        {top, S_OK, ConnectorUnder(top)},
        {Node({top, view.Support(Wall())}), S_FALSE, nullptr},
        {Support(Hole()), E_FAIL, nullptr}};
    // Kept across the cases, so the two null expectations also show that a call clears the
    // connector left by the first one.
    KOVIAnnAnnotable_var annotable;
    for (const auto& [ttrs, result, expected] : cases) {
        const KOVIAnnLink_var link{ttrs};
        EXPECT_EQ(link->GetAnnotable(annotable), result);
        EXPECT_EQ(annotable, expected);
    }
}

TEST_F(AnnotationLink, PositionsHoldATTRSOnlyWhileItIsLocked)
{
    const KOVITTRS_var top = view.Support(Top()), hole = view.Support(Wall());
    const KOVAnnotation_var annotation = KOVAnnotation::On({top});
    annotation->AddPosition(hole);
    annotation->AddOrientation(hole);
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(top), S_FALSE);

    const KOVIAnnLockAccess_var lock{hole};
    bool locked = true;
    EXPECT_EQ(lock->IsLocked(locked), S_OK);
    EXPECT_FALSE(locked);
    lock->SetLock(true);
    // Locking twice and unlocking once leaves the TTRS unlocked, so locks are not counted.
    lock->SetLock(true);
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(hole), S_FALSE);
    lock->SetLock(false);
    lock->IsLocked(locked);
    EXPECT_FALSE(locked);
    // Fetched while the TTRS still exists, to see afterwards that the connector went with it,
    // although the annotation still has its position and orientation there.
    const KOVBaseUnknown_var connector = ConnectorUnder(hole);
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(hole), S_OK);
    EXPECT_TRUE(connector->IsNull());

    KOVRemoveFeature(annotation);
    EXPECT_EQ(KOVTTRSServices::RemoveTTRSIfPossible(top), S_OK);
}

TEST_F(AnnotationLink, AnAnnotationHearsWhenTheGeometryOfAConnectorIsRebuilt)
{
    const KOVITTRS_var top = view.Support(Top());
    const KOVAnnotation_var annotation = KOVAnnotation::On({top});
    block.SetHeight(30);
    view.Update();
    const std::vector<KOVAnnotation::Replacement> heard = annotation->TakeReplacements();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rge.Lock(), RGEUnder(top));
    EXPECT_FALSE(heard[0].changed);
}

} // namespace
