#include "Assembly.h"
#include "KOVISpecObject.h"
#include "KOVIWireframe.h"
#include "KOVTTRSBaseServices.h"
#include "Tolerancing.h"

#include <gtest/gtest.h>

namespace {

using Services = KOVTTRSBaseServices;

class HighLevel : public testing::Test {
protected:
    Part _part = Block(100, 60, 20).WithHole(30, 30, 10).WithGroove(60, 68);
    KOVISpecObject_var _hole = _part.FeatureAt({35, 30, 10});
};

TEST_F(HighLevel, FeaturesAreThoseThatMakeMaterialOrHoldIt)
{
    const KOVINUVFactory_var wireframe{_part.Container()};
    const struct {
        KOVBaseUnknown_var element;
        bool isPartFeature, isBody;
    } cases[] = {
        {_part.FeatureAt({10, 10, 0}), true, false},
        {_part.FeatureAt({60, 30, 15}), true, false},
        {_hole, true, false},
        {wireframe->CreateAxisSystem({}), true, false},
        {_part.MainBody(), false, true},
        {wireframe->CreatePlane({}), false, false},
        {_part.FaceAt({10, 10, 0}), false, false},
        {nullptr, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        bool isPartFeature = false, isBody = false, isAny = false;
        EXPECT_EQ(Services::IsHighLevelPartFeature(row.element, &isPartFeature),
                  row.isPartFeature ? S_OK : E_FAIL);
        Services::IsHighLevelBodyFeature(row.element, &isBody);
        Services::IsHighLevelFeature(row.element, &isAny);
        EXPECT_EQ(isPartFeature, row.isPartFeature);
        EXPECT_EQ(isBody, row.isBody);
        EXPECT_EQ(isAny, row.isPartFeature || row.isBody);
    }
}

TEST_F(HighLevel, AnImportedSolidIsOneWhenItsSourceIs)
{
    const Part first, second;
    const KOVISpecObject_var copy = KOVImportWithLink(_part.MainBody(), KOVDocument_var{first.Document()});
    const KOVISpecObject_var copyOfCopy = KOVImportWithLink(copy, KOVDocument_var{second.Document()});
    bool flag = false;
    EXPECT_EQ(Services::IsHighLevelSolidFeature(copyOfCopy, &flag), E_FAIL);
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
    EXPECT_EQ(Services::IsHighLevelFeature(_hole, &flag, &isUserFeature), E_FAIL);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(isUserFeature);
}

TEST_F(HighLevel, OneRGEOnAFeatureMakesATTRSHighLevel)
{
    const KOVITTRS_var face = SupportAt(_part, {10, 10, 20});
    bool flag = true;
    EXPECT_EQ(Services::IsHighLevelTTRS(face, &flag), S_OK);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Services::IsHighLevelTTRS(Node({face, _hole}), &flag), S_OK);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Services::IsHighLevelTTRS(nullptr, &flag), E_INVALIDARG);
}

} // namespace
