/*
 * Checks which local constraint codes a toleranced surface or group offers. They are asked for by
 * feature type, by canonicity, or through the clearance interface, which also gives their texts.
 * Single holes, bosses and planes set the reference lists; groups are then expected to fall back
 * on the list of the kind their members share.
 */
#include "KOVTTRSLocalConstraints.h"
#include "KOVTTRSQueries.h"
#include "Specimens.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class LocalConstraints : public testing::Test {
protected:
    // The holes have diameter 10 and centres at x = 10, 30 and 50, so their walls are met at x =
    // 15, 35 and 55. The boss about x = 80 is met at x = 85, above the top of the block at z = 20.
    Part _part = Block(100, 60, 20).WithHoleGrid(10, 30, 3, 1, 20, 0, 10).WithBoss(80, 30, 10);
    KOVITTRS_var _hole = SupportAt(_part, {35, 30, 10});
    KOVITTRS_var _boss = SupportAt(_part, {85, 30, 25});
};

TEST_F(LocalConstraints, OfAFeatureTypeDependOnTheGender)
{
    using namespace KOVFeatureType;
    // ElementsAre also checks the order, which is not numeric here: 14 comes before 8. The hole
    // has 7, 14, 8 and 18 in addition to what the boss gets.
    EXPECT_THAT(ConstraintsByFeatureType(_hole, kCylinder),
                ElementsAre(1, 2, 3, 4, 5, 6, 7, 14, 8, 18, 9, 10, 11, 19));
    EXPECT_THAT(ConstraintsByFeatureType(_boss, kCylinders), ElementsAre(1, 2, 3, 4, 5, 6, 9, 10, 11, 19));
    EXPECT_THAT(ConstraintsByFeatureType(_hole, kThread), ElementsAre(12, 13));
    EXPECT_THAT(ConstraintsByFeatureType(_boss, kThread), ElementsAre(12));
    for (int type = 0; type <= kLast; ++type) {
        // Leaves the types 20 to 41, 45 to 61 and 84 to 86 as those with constraints.
        const bool hasNone =
            type < 20 || type > 86 || (type >= 42 && type <= 44) || (type >= 62 && type <= 83);
        EXPECT_EQ(ConstraintsByFeatureType(_hole, type).empty(), hasNone) << type;
    }
}

TEST_F(LocalConstraints, OfACanonicityDependOnTheMaterialSide)
{
    // The same codes as by feature type, but in ascending order and without 19. The pattern of
    // three holes below gets the list of a single hole.
    const std::vector<int> ofAHole{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18};
    EXPECT_EQ(ConstraintsByCanonicity(_hole), ofAHole);
    EXPECT_EQ(ConstraintsByCanonicity(NodeOfFaces(_part, {{15, 30, 10}, {35, 30, 10}, {55, 30, 10}})),
              ofAHole);
    EXPECT_THAT(ConstraintsByCanonicity(_boss), ElementsAre(1, 2, 3, 4, 5, 6, 9, 10, 11));
    // One plane and a pair of opposite planes get different lists, with no code in common.
    EXPECT_THAT(ConstraintsByCanonicity(SupportAt(_part, {10, 10, 20})), ElementsAre(0, 15, 16, 17));
    EXPECT_THAT(ConstraintsByCanonicity(NodeOfFaces(_part, {{10, 10, 20}, {10, 10, 0}})),
                ElementsAre(1, 3, 4, 6));
}

// A group without canonicity takes that of the kind its members share, by its admissible type.
TEST(LocalConstraintsOfAGroup, AreThoseOfWhatItsMembersShare)
{
    // The tangent of 22.5 degrees gives the corner where the vertical tangent and the 45 degree
    // tangent of a circle about the origin meet: (10, 4.14) for radius 10. Rounding that corner
    // with the same radius puts the arc on the circle.
    const double t = std::tan(KOVPI / 8);
    const struct {
        const char* name;
        std::function<Part()> draw;
        std::function<KOVITTRS_var(const Part&)> pick;
        std::vector<int> codes;
    } groups[] = {
        // Spheres about the origin with radii 10 and 8, as a sphere.
        {"Spheres",
         [t] {
             return Revolution(
                 {{8, -2}, {10, -2}, {10, 10 * t, 10}, {4, 10 * t + 6}, {2, 8 * t + 6}, {8, 8 * t, 8}});
         },
         Faces({{0, 8, 6}, {0, 6.4, 4.8}}),
         {0, 1, 2, 3, 4, 6, 15}},
        // Cones of 45 degrees and of another angle, as a revolution of cones.
        {"Cones",
         [] {
             return Revolution({{0, 0}, {30, 0}, {20, 10}, {5, 10}, {5, 15}, {15, 15}, {12, 20}, {0, 20}});
         },
         Faces({{0, 25, 5}, {0, 13.5, 17.5}}),
         {0, 1, 2, 3, 4, 6, 15}},
        {"CirclesOfTwoCentres",
         [] {
             return Revolution({{0, 0}, {10, 0}, {10, 30}, {0, 30}});
         },
         Edges({{0, 10, 0}, {0, 10, 30}}),
         {0, 1, 3, 4, 15}},
        {"TopAndUnderside",
         [] {
             return Plate().WithGroove(0, 40).WithCutAlongY({{60, -1}, {101, -1}, {101, 10}, {60, 10}});
         },
         Faces({{10, 30, 10}, {90, 30, 10}}),
         {0, 15, 16, 17}},
        {"TwoSlots",
         [] { return Plate().WithGroove(20, 28).WithGroove(50, 60); },
         [](const Part& part) {
             // The slots are 8 and 10 wide. Each pair of walls forms its own node, and the group
             // gets the list of a single pair.
             return Node({NodeOfFaces(part, {{20, 30, 15}, {28, 30, 15}}),
                          NodeOfFaces(part, {{50, 30, 15}, {60, 30, 15}})});
         },
         {1, 3, 4, 6}},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group.name);
        const Part part = group.draw();
        const KOVITTRS_var ttrs = group.pick(part);
        // Guards the purpose of the table: a group with a canonicity of its own would not reach
        // the fallback.
        ASSERT_EQ(CanonicityOf(ttrs), KOVCanonicityNone);
        EXPECT_EQ(ConstraintsByCanonicity(ttrs), group.codes);
    }
}

TEST_F(LocalConstraints, ComeWithTheirTexts)
{
    const KOVITTRSClearance_var clearance{_hole};
    KOVRawCollint codes{99};
    KOVListValKOVUnicodeString texts{"stale"};
    int status = 0;
    ASSERT_EQ(clearance->GetLocalInterfaceConstraints(codes, status, &texts), S_OK);
    EXPECT_EQ(status, 1);
    EXPECT_THAT(codes, testing::IsSupersetOf({1, 7, 14, 18}));
    EXPECT_EQ(texts.Size(), codes.Size());
    EXPECT_THAT(texts, testing::Each(testing::Not(IsEmpty())));

    // The result replaces the previous codes. The unknown 99 and the second 0 are dropped, and the
    // rest come in the service's order, neither that of the input nor ascending, as 15 precedes 8.
    // Texts keep step with the codes.
    ASSERT_EQ(clearance->FilterLocalInterfaceConstraints({19, 0, 8, 15, 99, 0}, codes, &texts), S_OK);
    EXPECT_THAT(codes, ElementsAre(0, 15, 8, 19));
    EXPECT_THAT(texts, ElementsAre("Free contact", "Bonded contact", "Counterbored head", "User defined"));
}

// Vertices are spheres of no size, and so is a support of faces that have nothing in common. Two equal
// holes are a cylindrical slot whose members are cylinders, and take the constraints of a pattern of holes.
TEST(LocalConstraintsOfAGroup, OfVerticesPiecesAndEqualHoles)
{
    const Part part = Plate().WithHole(30, 30, 10).WithHole(60, 30, 10);
    const KOVITTRS_var vertices = Node({part.VertexAt({0, 0, 0}), part.VertexAt({100, 0, 0})}),
                       pieces = SupportOfFaces(part, {{10, 10, 20}, {35, 30, 10}}),
                       holes = NodeOfFaces(part, {{35, 30, 10}, {65, 30, 10}});
    ASSERT_EQ(CanonicityOf(vertices), KOVCanonicityNone);
    EXPECT_THAT(ConstraintsByCanonicity(vertices), ElementsAre(0, 15));
    ASSERT_EQ(CanonicityOf(pieces), KOVCanonicityNone);
    EXPECT_THAT(ConstraintsByCanonicity(pieces), ElementsAre(0, 15));
    // Unlike the groups above, this one has a canonicity, yet its codes are those of a hole and
    // not the 1, 3, 4, 6 of two parallel planes.
    ASSERT_EQ(CanonicityOf(holes), KOVCanonicityCylindricalTabSlot);
    EXPECT_EQ(ConstraintsByCanonicity(holes), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18}));
}

} // namespace
