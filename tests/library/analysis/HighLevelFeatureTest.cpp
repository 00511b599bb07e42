/*
 * Checks which elements KOVTTRSBaseServices counts as high level: features, bodies, technological
 * results, user features, imported solids, product objects and TTRSs built on them. The services
 * answer twice, by a returned code and by a flag, and the two need not agree, so most tests look
 * at both. Flags often start at the opposite of the expected value, which shows that the call
 * really wrote them. The fixture gives each test a new plate, and tests that group, import or
 * assemble add further parts to it.
 */
#include "Assembly.h"
#include "KOVIPrtPart.h"
#include "KOVISpecObject.h"
#include "KOVITerTechResBase.h"
#include "KOVIWireframe.h"
#include "KOVPartDesign.h"
#include "KOVTTRSBaseServices.h"
#include "Tolerancing.h"

#include <gtest/gtest.h>

namespace {

using Services = KOVTTRSBaseServices;

class HighLevel : public testing::Test {
protected:
    Part _part = Block(100, 60, 20).WithHole(30, 30, 10).WithGroove(60, 68);
    // The hole is looked up in _part, so it must stay declared after it. With its centre at (30,
    // 30) and a diameter of 10, the point (35, 30, 10) lies on its wall at half the plate's
    // height.
    KOVISpecObject_var _hole = _part.FeatureAt({35, 30, 10});
};

TEST_F(HighLevel, FeaturesAreThoseThatMakeMaterialOrHoldIt)
{
    const KOVINUVFactory_var wireframe{_part.Container()};
    const KOVIPrtPart_var root = _part.Root();
    const Part pocketed = Block(100, 60, 20).WithPocket({{20, 20}, {40, 20}, {40, 40}, {20, 40}}, 10);
    const Part turned = Revolution({{0, 0}, {10, 0}, {10, 20}, {0, 20}});
    const Part rod = Rod(6, {{0, 0}, {35, 0, 15}, {35, 35}});
    const Part studs = Block(100, 60, 20).WithHole(30, 30, 10).WithHole(70, 30, 10);
    // The grouped holes belong to a part of their own, so _hole stays outside any user feature and
    // can serve as the plain case.
    const KOVISpecObject_var group =
        KOVGroupAsUserFeature({studs.FeatureAt({35, 30, 10}), studs.FeatureAt({75, 30, 10})});
    // Each row gives the expected answers of four separate services. A technological result
    // answers as its element does and is a result besides, so the one of the group has three flags
    // set. A geometrical set changes from part feature to body when it is ordered.
    const struct {
        KOVBaseUnknown_var element;
        bool isPartFeature, isBody, isResult, isUserFeature;
    } cases[] = {
        {_part.FeatureAt({10, 10, 0}), true, false, false, false},
        {_part.FeatureAt({60, 30, 15}), true, false, false, false},
        {_hole, true, false, false, false},
        {pocketed.FeatureAt({30, 20, 15}), true, false, false, false},
        {turned.FeatureAt({10, 0, 10}), true, false, false, false},
        {rod.FeatureAt({10, 0, 3}), true, false, false, false},
        {wireframe->CreateAxisSystem({}), true, false, false, false},
        {KOVGetTechnologicalResult(_hole), true, false, true, false},
        {group, true, false, false, true},
        {KOVGetTechnologicalResult(group), true, false, true, true},
        {root->AddGeometricalSet(), true, false, false, false},
        {root->AddGeometricalSet(/*ordered*/ true), false, true, false, false},
        {_part.MainBody(), false, true, false, false},
        {root->AddBody(), false, true, false, false},
        {wireframe->CreatePlane({}), false, false, false, false},
        {_part.FaceAt({10, 10, 0}), false, false, false, false},
        {nullptr, false, false, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        // These flags start as false, so a service may leave its flag alone when it refuses an
        // element, and a null element passes through the same checks.
        bool isPartFeature = false, isBody = false, isResult = false, isUserFeature = false, isAny = false;
        EXPECT_EQ(Services::IsHighLevelPartFeature(row.element, &isPartFeature),
                  row.isPartFeature ? S_OK : E_FAIL);
        EXPECT_EQ(Services::IsHighLevelBodyFeature(row.element, &isBody), row.isBody ? S_OK : E_FAIL);
        EXPECT_EQ(Services::IsHighLevelTRFeature(row.element, &isResult), row.isResult ? S_OK : E_FAIL);
        EXPECT_EQ(Services::IsHighLevelUDFFeature(row.element, &isUserFeature),
                  row.isUserFeature ? S_OK : E_FAIL);
        EXPECT_EQ(isPartFeature, row.isPartFeature);
        EXPECT_EQ(isBody, row.isBody);
        EXPECT_EQ(isResult, row.isResult);
        EXPECT_EQ(isUserFeature, row.isUserFeature);

        // Starts as the wrong answer, so the check below fails if the service does not write it.
        bool askedUserFeature = !row.isUserFeature;
        Services::IsHighLevelFeature(row.element, &isAny, &askedUserFeature);
        EXPECT_EQ(isAny, row.isPartFeature || row.isBody);
        // For a null element nothing is expected of the user feature flag.
        if (row.element) {
            EXPECT_EQ(askedUserFeature, row.isUserFeature);
        }
    }
}

TEST_F(HighLevel, ATTRSTellsTheUserFeatureOfItsLastRGE)
{
    for (const bool userFeatureLast : {false, true}) {
        const Part studs = Block(100, 60, 20).WithHole(30, 30, 10).WithHole(70, 30, 10);
        const KOVISpecObject_var group =
            KOVGroupAsUserFeature({studs.FeatureAt({35, 30, 10}), studs.FeatureAt({75, 30, 10})});
        const KOVISpecObject_var pad = studs.FeatureAt({10, 10, 0});
        const KOVITTRS_var ttrs = Support(userFeatureLast ? Picks{pad, group} : Picks{group, pad});

        // With the group last, the flag starts as false and has to become true; with the pad last,
        // the other way round. The first flag is true in both orders.
        bool flag = false, lastIsUserFeature = !userFeatureLast;
        EXPECT_EQ(Services::IsHighLevelTTRS(ttrs, &flag, &lastIsUserFeature), S_OK);
        EXPECT_TRUE(flag);
        EXPECT_EQ(lastIsUserFeature, userFeatureLast);
    }
}

TEST_F(HighLevel, AConnectorIsUnwrappedAndAnythingElseKept)
{
    KOVBaseUnknown_var element = _hole, nothing;
    // The element is passed by reference and may be replaced. A hole is no connector, so the call
    // succeeds and leaves it as it was, while a null element is an error.
    EXPECT_EQ(Services::GetReferenceGeomFromConnector(element), S_OK);
    EXPECT_EQ(element, _hole);
    EXPECT_EQ(Services::GetReferenceGeomFromConnector(nothing), E_INVALIDARG);
}

TEST_F(HighLevel, AnImportedSolidIsOneWhenItsSourceIs)
{
    const Part first, second;
    const KOVISpecObject_var copy = KOVImportWithLink(_part.MainBody(), KOVDocument_var{first.Document()});
    const KOVISpecObject_var copyOfCopy = KOVImportWithLink(copy, KOVDocument_var{second.Document()});
    bool flag = false;
    // The source of this copy is itself an import and not a body, so it is refused. The body in
    // the next call is refused too, being no import at all.
    EXPECT_EQ(Services::IsHighLevelSolidFeature(copyOfCopy, &flag), E_FAIL);
    EXPECT_EQ(Services::IsHighLevelSolidFeature(_part.MainBody(), &flag), E_FAIL);
    EXPECT_FALSE(flag);
    // This copy was taken directly from a body, and here code and flag agree.
    EXPECT_EQ(Services::IsHighLevelFeature(copy, &flag), S_OK);
    EXPECT_TRUE(flag);
}

TEST_F(HighLevel, SoIsAProductObject)
{
    Assembly root{"R"};
    bool flag = false;
    EXPECT_EQ(Services::IsHighLevelImportWEPFeature(_hole, &flag), E_FAIL);
    EXPECT_EQ(Services::IsHighLevelFeature(root.Add(_part, "A.1"), &flag), S_OK);
    EXPECT_TRUE(flag);
}

TEST_F(HighLevel, TheCodeIsThatOfTheLastTestRun)
{
    bool flag = false, isUserFeature = true;
    // The hole sets the flag, yet the code is a failure, because a later test that does not fit
    // the hole decides it. Callers have to read the flag to learn whether an element is high
    // level.
    EXPECT_EQ(Services::IsHighLevelFeature(_hole, &flag, &isUserFeature), E_FAIL);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(isUserFeature);
}

TEST_F(HighLevel, OneRGEOnAFeatureMakesATTRSHighLevel)
{
    const KOVITTRS_var face = SupportAt(_part, {10, 10, 20});
    bool flag = true;
    // For a TTRS, success means only that the question could be answered. A plain face gives S_OK
    // with the flag cleared, and a null TTRS gives E_INVALIDARG.
    EXPECT_EQ(Services::IsHighLevelTTRS(face, &flag), S_OK);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Services::IsHighLevelTTRS(Node({face, _hole}), &flag), S_OK);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Services::IsHighLevelTTRS(nullptr, &flag), E_INVALIDARG);
}

} // namespace
