#include "KOVISpecObject.h"
#include "KOVIWireframe.h"
#include "KOVTTRSNUVServices.h"
#include "MathMatchers.h"
#include "Shapes.h"

TEST(NUVServices, PutLinesAsLongAsTheirScaleAndPointsInThePartsTree)
{
    const Part part;
    const KOVINUVFactory_var factory{part.Container()};
    KOVISpecObject_var feature;
    for (const auto& [scale, length] : {std::pair{25.0, 25.0}, {0.0, 10.0}}) {
        KOVMathLine line{{1, 2, 3}, KOVMathK};
        line.SetLineScale(scale);
        ASSERT_EQ(KOVTTRSNUVServices::CreateLine(factory, line, feature), S_OK);
        const KOVIMfLine_var made{feature};
        EXPECT_THAT(made->GetLine().GetOrigin(), IsNear(KOVMathPoint{1, 2, 3}));
        EXPECT_NEAR(made->GetLine().GetScale(), length, 1e-9);
    }

    ASSERT_EQ(KOVTTRSNUVServices::CreatePoint(factory, {4, 5, 6}, feature), S_OK);
    const KOVIMfPoint_var point{feature};
    EXPECT_THAT(point->GetPoint(), IsNear(KOVMathPoint{4, 5, 6}));
    EXPECT_TRUE(feature->GetFather() && feature->IsUpToDate());
    EXPECT_EQ(KOVTTRSNUVServices::CreatePoint(nullptr, {}, feature), E_UNEXPECTED);
}
