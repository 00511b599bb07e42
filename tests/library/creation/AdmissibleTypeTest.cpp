/*
 * Computes the admissible type of single TTRSs and of nodes built from them, and compares it with
 * expected bit masks. The tests vary the kind of the components, their grouping and order, and the
 * stored surface canonicity, since each of these can change the result. Parts come from a common
 * plate with holes, on which faces are picked by a point.
 */
#include "CanonicalShapes.h"
#include "KOVITTRSPriv.h"
#include "KOVTTRSAdmissibleTypeComputer.h"

namespace {

int AdmissibleType(const KOVBaseUnknown_var& object)
{
    return KOVTTRSAdmissibleTypeComputer{object}.ComputeAdmissibleType();
}

TEST(AdmissibleType, FollowsWhatTheComponentsShare)
{
    const Part part = Plate().WithHoleGrid(20, 20, 4, 1, 20, 20, 8);
    // The hole centres lie at x = 20, 40, 60 and 80, and the radius is 4, so the wall of hole i is
    // met at x = 24 + 20 * i.
    const auto hole = [&](int i) { return SupportAt(part, {24.0 + 20 * i, 20, 10}); };
    const KOVITTRS_var top = SupportAt(part, {50, 50, 20}), bottom = SupportAt(part, {50, 50, 0});
    const KOVITTRS_var left = SupportAt(part, {0, 30, 10}), right = SupportAt(part, {100, 30, 10});

    EXPECT_EQ(AdmissibleType(nullptr), 0x2);
    EXPECT_EQ(AdmissibleType(hole(0)), 0x4000);
    EXPECT_EQ(AdmissibleType(Node({hole(0), hole(1)})), 0x2084);
    // A third hole takes the bit 0x2000 away: two holes give 0x2084, three give 0x84.
    EXPECT_EQ(AdmissibleType(Node({hole(0), hole(1), hole(2)})), 0x84);
    EXPECT_EQ(AdmissibleType(Node({hole(0), top, left})), 0x4);
    EXPECT_EQ(AdmissibleType(Node({part.VertexAt({0, 0, 0}), part.VertexAt({100, 0, 0})})), 0x2008);
    EXPECT_EQ(AdmissibleType(Node({part.EdgeAt({50, 0, 0}), part.EdgeAt({50, 60, 0})})), 0x2404);
    EXPECT_EQ(AdmissibleType(Node({part.EdgeAt({24, 20, 0}), part.EdgeAt({44, 20, 0})})), 0x3004);
    // The same four faces are used here and on the next line. Paired with their opposites they
    // give 0x2040, paired with a neighbour 0x2800, so the grouping counts and not just the faces.
    EXPECT_EQ(AdmissibleType(Node({Node({top, bottom}), Node({left, right})})), 0x2040);
    EXPECT_EQ(AdmissibleType(Node({Node({top, left}), Node({bottom, right})})), 0x2800);
    EXPECT_EQ(AdmissibleType(Node({Node({hole(0), hole(1)}), Node({hole(2), hole(3)})})), 0x12000);
    EXPECT_EQ(AdmissibleType(Node({Node({top, bottom}), hole(0), left})), 0x2);
}

TEST(AdmissibleType, MixesCylindersAndThreadsOnlyWhenTheFirstStandsAlone)
{
    const Part part = Plate().WithHoleGrid(20, 20, 3, 1, 20, 20, 8);
    const Points walls{{24, 20, 10}, {44, 20, 10}, {64, 20, 10}};
    const KOVITTRS_var node = NodeOfFaces(part, walls);
    const auto typeWith = [&](const std::array<int, 3>& canonicities) {
        std::vector<KOVITTRSPriv_var> holes;
        for (const KOVMathPoint& wall : walls)
            holes.emplace_back(SupportAt(part, wall));
        for (std::size_t i = 0; i < holes.size(); ++i)
            holes[i]->SetSurfaceCanonicity(static_cast<KOVMmrTTRSSurfaceCanonicity>(canonicities[i]));
        return AdmissibleType(node);
    };
    // The first hole differs from the other two, which agree with each other. With {8, 12, 8} the
    // odd one is in the middle and the bit 0x400 is lost, so the order of the components matters.
    EXPECT_EQ(typeWith({8, 12, 12}), 0x404);
    EXPECT_EQ(typeWith({12, 8, 8}), 0x404);
    EXPECT_EQ(typeWith({8, 12, 8}), 0x4);
    EXPECT_EQ(typeWith({12, 12, 12}), 0x204);
}

TEST(AdmissibleType, KnowsPatternsOfShapedHoles)
{
    const Part part = Plate()
                          .WithHexagonalHole(20, 30, 20)
                          .WithHexagonalHole(50, 30, 20)
                          .WithRectangularHole(70, 10, 90, 20)
                          .WithRectangularHole(70, 40, 90, 50);
    const KOVITTRS_var hexagon = NodeOfFaces(part, HexagonWalls(20, 30));
    EXPECT_EQ(AdmissibleType(Node({hexagon, NodeOfFaces(part, HexagonWalls(50, 30))})), 0x2100);
    EXPECT_EQ(AdmissibleType(Node({hexagon, SupportOfFaces(part, HexagonWalls(50, 30))})), 0x2100);

    // A rectangular hole is a node of two nodes, each holding two opposite walls. For y = 10 the
    // walls are met at (70, 15) and (90, 15), then at (80, 10) and (80, 20).
    const auto rectangle = [&](double y) {
        return Node({NodeOfFaces(part, {{70, y + 5, 10}, {90, y + 5, 10}}),
                     NodeOfFaces(part, {{80, y, 10}, {80, y + 10, 10}})});
    };
    EXPECT_EQ(AdmissibleType(Node({rectangle(10), rectangle(40)})), 0x22000);
    // Only the faces tell that these two are both holes.
    EXPECT_EQ(AdmissibleType(Node({hexagon, rectangle(10)})), 0x2100);
    EXPECT_EQ(AdmissibleType(Node({hexagon, SupportAt(part, {0, 30, 10})})), 0x2000);
}

} // namespace
