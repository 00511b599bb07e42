/*
 * Checks the static questions that KOVTTRSUtility answers about supports and raw geometry: equal
 * size and gender, relations of planes and lines, dimensions of tabs, slots and rounded holes, and
 * thread designations. Supports are picked from small parts by points on their faces, and the
 * dimension calls return a status with their results in output arguments. The utility is used
 * without an instance, so what carries over from one call to the next is held by the supports,
 * such as stored coverage values or a canonicity, which some tests change between two calls.
 */
#include "KOVTTRSUtility.h"

#include "KOVISpecAttrAccess.h"
#include "KOVITTRSRespecQuantDataManager.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

namespace {

using Utility = KOVTTRSUtility;

TEST(SameSize, IsReadFromTheEndOfTheListAsFarAsItCanBeMeasured)
{
    // The second hole is 0.0016 wider in diameter, 0.0008 in radius, and still counts as equal;
    // the third is 0.005 larger in radius and does not.
    const Part part = Block(100, 60, 20)
                          .WithHole(20, 30, 10)
                          .WithHole(40, 30, 10.0016)
                          .WithHole(60, 30, 10.01)
                          .WithBoss(80, 30, 10);
    const auto hole = SupportAt(part, {25, 30, 10}), twin = SupportAt(part, {45, 30, 10}),
               wider = SupportAt(part, {65, 30, 10});
    const auto boss = SupportAt(part, {85, 30, 25}), plane = SupportAt(part, {0, 30, 10});

    EXPECT_TRUE(Utility::AreCylindersWithSameDiameter({hole, twin, boss}));
    EXPECT_FALSE(Utility::AreCylindersWithSameDiameter({hole, wider}));
    // Reading starts at the last entry and stops at the plane, which has no diameter, so the wider
    // hole is not reached. With the plane last, as in the next call, nothing has been measured and
    // the answer is false, as for an empty list.
    EXPECT_TRUE(Utility::AreCylindersWithSameDiameter({wider, plane, hole}));
    EXPECT_FALSE(Utility::AreCylindersWithSameDiameter({hole, plane}));
    EXPECT_FALSE(Utility::AreCylindersWithSameDiameter({}));

    // The offset (3, 4) from the hole centre lies sqrt(9 + 16) = 5 away, on the rim of a hole of
    // diameter 10.
    const auto rim = [&](double x) { return Support(part.EdgeAt({x + 3, 34, 0})); };
    EXPECT_TRUE(Utility::AreCirclesWithSameDiameter({rim(20), rim(40)}));
    EXPECT_FALSE(Utility::AreCirclesWithSameDiameter({rim(20), rim(60)}));

    const Part ball = Sphere(20), same = Sphere(20), smaller = Sphere(10);
    EXPECT_TRUE(Utility::AreSpheresWithSameRadius({SupportAt(ball, {6, 8, 0}), SupportAt(same, {6, 8, 0})}));
    EXPECT_FALSE(
        Utility::AreSpheresWithSameRadius({SupportAt(ball, {6, 8, 0}), SupportAt(smaller, {3, 4, 0})}));

    // Gender ignores size: two holes of different diameters agree, while a hole and a boss of
    // equal diameter do not.
    EXPECT_TRUE(Utility::AreSameGender({hole, wider}));
    EXPECT_FALSE(Utility::AreSameGender({hole, boss}));
    EXPECT_FALSE(Utility::AreSameGender({part.MainBody(), hole}));
    EXPECT_TRUE(Utility::AreSameGender({part.MainBody()}));
}

TEST(SameSize, ToriMustAlsoCoverMoreThanHalf)
{
    // The picks show the arguments to be radii: 20 + 4 = 24 is the outermost point of the first
    // ring. It shares its large radius with the thinner ring and its small one with the wider
    // ring.
    const Part ring = Torus(20, 4), thinner = Torus(20, 3), wider = Torus(30, 4);
    const auto a = SupportAt(ring, {0, 24, 0}), b = SupportAt(thinner, {0, 23, 0}),
               c = SupportAt(wider, {0, 34, 0});
    EXPECT_TRUE(Utility::AreToriWithSameHighDiameter({a, b}, false));
    EXPECT_FALSE(Utility::AreToriWithSameHighDiameter({a, c}, false));
    EXPECT_TRUE(Utility::AreToriWithSameMinorDiameter({a, c}, false));
    EXPECT_FALSE(Utility::AreToriWithSameMinorDiameter({a, b}, false));

    // The coverage is reached through the same support, so each value set here changes what the
    // following calls answer for it.
    const KOVITTRSRespecQuantDataManager_var coverage{a};
    coverage->SetFoSAnglesB(90, 90, 90, 183);
    coverage->SetFoSAngles5to6(10, 184);
    coverage->SetFoSAreasPair(51, 100);
    EXPECT_TRUE(Utility::AreToriWithSameMinorDiameter({a}, false));
    // Exactly half is not enough: 51 of 100 passed above, 50 of 100 fails.
    coverage->SetFoSAreasPair(50, 100);
    EXPECT_FALSE(Utility::AreToriWithSameMinorDiameter({a}, false));
    // The second argument is more than a flag: from the same stored values, 1 passes and 2 fails.
    EXPECT_TRUE(Utility::AreToriWithSameMinorDiameter({a}, 1));
    EXPECT_FALSE(Utility::AreToriWithSameMinorDiameter({a}, 2));
    EXPECT_TRUE(Utility::AreToriWithSameHighDiameter({a}, false));
    coverage->SetFoSAngles5to6(10, 183);
    EXPECT_TRUE(Utility::AreToriWithSameHighDiameter({a}, 1));
    EXPECT_FALSE(Utility::AreToriWithSameHighDiameter({a}, 2));
}

TEST(Relations, UseAnAbsoluteTolerance)
{
    const KOVMathPlane floor;
    // An offset of 0.0005 is within tolerance and the opposed normal does not matter, so the
    // planes coincide.
    EXPECT_EQ(Utility::GetRelation(floor, {{50, 0, 0.0005}, -KOVMathK}), KOVTTRSCoincidentPlanes);
    EXPECT_EQ(Utility::GetRelation(floor, {{0, 0, -1}, KOVMathK}), KOVTTRSParallelPlanes);
    EXPECT_EQ(Utility::GetRelation(floor, {KOVMathO, KOVMathI}), KOVTTRSSecantPlanes);

    const KOVMathVector nearlyI{1, 0.02, 0};
    EXPECT_TRUE(Utility::IsParallel(-KOVMathI, nearlyI));
    // The vectors are not brought to unit length, so the direction that passed at length 1 fails
    // at length 100.
    EXPECT_FALSE(Utility::IsParallel(100 * KOVMathI, nearlyI));
    EXPECT_TRUE(Utility::IsPerpendicular(100 * KOVMathK, nearlyI));
    EXPECT_FALSE(Utility::IsPerpendicular(KOVMathJ, nearlyI));
    // A zero vector has a zero product with any vector, so it has to be ruled out explicitly.
    EXPECT_FALSE(Utility::IsPerpendicular({}, KOVMathI));

    const KOVMathLine z{KOVMathO, KOVMathK};
    EXPECT_TRUE(Utility::IsCoaxial(z, {{0, 0, 40}, -KOVMathK}));
    EXPECT_FALSE(Utility::IsCoaxial(z, {{1, 0, 40}, KOVMathK}));
    // Sharing a point is not enough; the directions must be parallel too.
    EXPECT_FALSE(Utility::IsCoaxial(z, {KOVMathO, KOVMathI}));
}

TEST(RawMathRGEs, AreDeletedOnceEach)
{
    KOVMathSphericalRGE kept{KOVMathO};
    KOVMathRGE* twice = new KOVMathPlanarRGE{{}};
    // The list holds one object on the stack, which must not be deleted, a null, and one heap
    // object twice, which must be deleted once. The call takes over the heap object and leaves the
    // list empty.
    KOVList<KOVMathRGE*> list{twice, &kept, nullptr, twice};
    Utility::DeleteMathRGE(list, &kept);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TabsAndSlots, HaveTheSameWidthInEitherOrder)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part =
            Block(100, 60, 20).WithGroove(20, 28).WithGroove(60, 68).WithHole(45, 30, 10).Placed(placement);
        double width = 0, angle = 0;
        std::array<KOVMathPlane, 2> planes;
        // The first groove is read from low to high and the second from high to low; the width
        // stays at 8 and the first plane returned belongs to the first component.
        for (const auto& [from, to] : {std::pair{20.0, 28.0}, std::pair{68.0, 60.0}}) {
            ASSERT_EQ(Utility::GetDimensionOfTabSlotTTRS(NodeOfFaces(part, {{from, 30, 15}, {to, 30, 15}}),
                                                         width, &planes),
                      S_OK);
            EXPECT_NEAR(width, 8, kTestPrecision);
            EXPECT_THAT(planes[0], IsSamePlaneAs(placement * KOVMathPlane({from, 0, 0}, KOVMathI)));
        }
        ASSERT_EQ(
            Utility::GetDimensionOfAngularTabSlotTTRS(NodeOfFaces(part, {{0, 30, 5}, {50, 5, 0}}), angle),
            S_OK);
        EXPECT_NEAR(angle, KOVPI / 2, kTestPrecision);

        // The point at x = 50 lies on the hole centred at 45 with radius 5, so this is a plane
        // paired with a cylinder.
        EXPECT_EQ(Utility::GetDimensionOfTabSlotTTRS(NodeOfFaces(part, {{0, 30, 5}, {50, 30, 5}}), width),
                  E_FAIL);
        // Three parallel planes give no single width, so they are refused although each pair of
        // them has a distance.
        EXPECT_EQ(Utility::GetDimensionOfTabSlotTTRS(
                      NodeOfFaces(part, {{0, 30, 5}, {20, 30, 15}, {28, 30, 15}}), width),
                  E_FAIL);
    }
}

TEST(TabsAndSlots, ACylindricalOneNeedsItsSecondCylinderOnlyForTheAxes)
{
    const Part part = Block(100, 60, 20).WithElongatedHole(30, 50, 30, 5);
    double radius = 0;
    std::array<KOVMathAxis, 2> axes;
    ASSERT_EQ(Utility::GetRadiusOfCylindricalTabSlotTTRS(NodeOfFaces(part, {{25, 30, 10}, {55, 30, 10}}),
                                                         radius, &axes),
              S_OK);
    EXPECT_NEAR(radius, 5, kTestPrecision);
    EXPECT_NEAR(axes[0].GetOrigin().x, 30, kTestPrecision);
    EXPECT_NEAR(axes[1].GetOrigin().x, 50, kTestPrecision);

    // One round end at x = 25 and the flat at y = 35: the first cylinder is enough for a radius,
    // but two axes need two cylinders.
    const KOVITTRS_var mixed = NodeOfFaces(part, {{25, 30, 10}, {40, 35, 10}});
    EXPECT_EQ(Utility::GetRadiusOfCylindricalTabSlotTTRS(mixed, radius), S_OK);
    EXPECT_EQ(Utility::GetRadiusOfCylindricalTabSlotTTRS(mixed, radius, &axes), E_FAIL);
}

TEST(RoundedRectangularHole, GivesAllThreeDimensionsOrFails)
{
    const Part part = Block(100, 60, 20).WithRectangularHole(20, 20, 50, 40, /*cornerRadius*/ 5);
    const KOVITTRS_var along = NodeOfFaces(part, {{20, 30, 10}, {50, 30, 10}}),
                       across = NodeOfFaces(part, {{35, 20, 10}, {35, 40, 10}});
    // A corner of radius 5 is centred at (25, 25), and (22, 21) lies 3 and 4 away from it, thus on
    // the arc.
    const KOVITTRS_var rounds = NodeOfFaces(part, {{22, 21, 10}, {48, 21, 10}, {48, 39, 10}, {22, 39, 10}});
    const KOVITTRS_var hole = Node({along, across, rounds});

    double radius = 0, length = 0, width = 0;
    KOVITTRS_var corners, first, second;
    const auto measure = [&](const KOVITTRS_var& ttrs) {
        return Utility::GetDimOfRectRoundPinHoleTTRS(ttrs, radius, length, width, corners, first, second);
    };
    ASSERT_EQ(measure(hole), S_OK);
    // The three numbers are packed into a vector only to compare them with one tolerance.
    EXPECT_THAT((KOVMathVector{radius, length, width}), IsNear(KOVMathVector(5, 30, 20)));
    EXPECT_THAT((std::array{corners, first, second}), testing::ElementsAre(rounds, along, across));
    EXPECT_EQ(measure(Node({along, across})), E_FAIL);

    // The stored canonicity still says what it was, but one width can no longer be read.
    ASSERT_EQ(along->AddComponent(SupportAt(part, {0, 30, 10})), S_OK);
    KOVISpecAttrAccess_var(hole)->SetInteger("SurfCan", KOVCanonicityRoundedRectangularPinHole,
                                             kCurrentValue);
    EXPECT_EQ(measure(hole), E_FAIL);
}

TEST(Threads, AreDesignatedBySizePitchAndHand)
{
    KOVUnicodeString designation, nature;
    // The first argument chooses between thread and tap, and the fifth gives RH for 1 and LH for
    // 0. Whole sizes are written without decimals.
    Utility::ComputeThreadDesignationAndNature(false, "M", 10, 1.5, 1, designation, &nature);
    EXPECT_EQ(designation + " " + nature, "M10x1.5-RH thread");
    Utility::ComputeThreadDesignationAndNature(true, "M", 8, 1.25, 0, designation, &nature);
    EXPECT_EQ(designation + " " + nature, "M8x1.25-LH tap");

    const Part pin = Pin(10, 20);
    // The stale text shows that a plain pin, which has no thread, clears the designation instead
    // of leaving the previous one.
    ThreadCGInfo info{.designation = "stale"};
    EXPECT_EQ(Utility::GetThreadDimCharacteristics(SupportAt(pin, {5, 0, 10}), info), S_FALSE);
    EXPECT_EQ(info.designation, "");
    EXPECT_EQ(Utility::GetThreadDimCharacteristics(nullptr, info), E_INVALIDARG);
}

} // namespace
