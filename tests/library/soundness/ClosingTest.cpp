// Closing a document frees all that it held: features, the solid and its cells.
#include "KOVBody.h"
#include "KOVFeature.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

namespace {

// Collects weak references to every feature of a small toleranced part, to its solid and to the
// solid's vertices, edges and faces, then closes the document. The strong handles live in the
// inner block, so they are gone when the expiry checks run and cannot themselves keep an object
// alive.
TEST(Closing, FreesEveryFeatureAndAllGeometry)
{
    std::vector<KOVBaseUnknown_WR> features, geometry;
    {
        const Part part = Block(100, 60, 20).WithHole(30, 30, 10);
        Node({SupportAt(part, {50, 30, 20}), SupportAt(part, {35, 30, 10})});
        SupportOfFaces(part, {{50, 30, 0}, {0, 30, 10}});

        for (const KOVFeature_var& feature : part.Document()->ListFeatures())
            features.emplace_back(feature);
        const KOVBody_var solid = part.Solid();
        geometry.emplace_back(solid);
        for (int dimension : {kVertexDimension, kEdgeDimension, kFaceDimension}) {
            for (const KOVCell_var& cell : solid->GetCells(dimension))
                geometry.emplace_back(cell);
        }
        // An expiry check over an empty list would pass, so the part must first be seen to hold
        // features.
        ASSERT_GT(features.size(), 10u);
        part.Document()->Close();
    }
    EXPECT_TRUE(std::ranges::all_of(features, &KOVBaseUnknown_WR::IsExpired));
    EXPECT_TRUE(std::ranges::all_of(geometry, &KOVBaseUnknown_WR::IsExpired));
}

} // namespace
