/*
 * Checks that the name read from a face, edge or corner of a part still finds the same cells after
 * the part is edited, moved or reopened, and finds nothing once they are gone. The tests share one
 * path: build a part with known dimensions, read a name at a point, change the part through its
 * features or their definitions, then look the name up with CellsNamed and compare centres, areas
 * or counts. Names are held as plain strings, so they outlast the cells they were read from. Test
 * points lie away from the borders of the cell they pick, and expected positions follow from the
 * dimensions by hand.
 */
#include "KOVFeature.h"
#include "PartTesting.h"

#include <random>
#include <set>

using namespace testing;

namespace {

std::string FaceName(const Part& part, const KOVMathPoint& point)
{
    return part.FaceAt(point)->GetBRepName();
}

std::string EdgeName(const Part& part, const KOVMathPoint& point)
{
    return part.EdgeAt(point)->GetBRepName();
}

// Matches a whole list of cells by its common centre, so a wall made of two halves is compared
// with a point on its axis and not with one on its surface.
auto IsAt(const KOVMathPoint& centre)
{
    return ResultOf(CentreOf, IsNear(centre));
}

TEST(Naming, AClosedWallIsTwoCellsWithOneNameAndOneSurface)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithBoss(70, 30, 10).Placed(placement);
        // The first point is on the wall of the hole, at 30 + 5, and the second on the wall of the
        // boss, at 70 + 5 and above the block's top at 20.
        for (const auto& [point, side] : {std::pair{KOVMathPoint{35, 30, 10}, +1}, {{75, 30, 25}, -1}}) {
            const std::vector<KOVIBRepAccess_var> halves = part.FaceAt(point)->GetBRepAccesses();
            ASSERT_THAT(halves, SizeIs(2));
            const KOVCell_var first = halves[0]->GetCell(), second = halves[1]->GetCell();
            EXPECT_NE(first, second);
            EXPECT_TRUE(halves[0]->IsSameName(halves[1]));
            EXPECT_EQ(first->GetGeometry(), second->GetGeometry());
            // A half's orientation and its shell side may each differ, but their product must be
            // the same for both halves: +1 for the hollow wall and -1 for the solid one.
            for (const KOVCell_var& half : {first, second})
                EXPECT_EQ(half->GetOrientation() * *part.Solid()->GetShellSide(half), side);
        }
    }
}

// The parameter says whether the document is saved and reopened after each edit.
class NamesThroughEdits : public TestWithParam<bool> {
protected:
    // Reopens before each lookup when the parameter is true, so cells and features fetched earlier
    // must not be carried across a call; names and ids may be.
    std::vector<KOVCell_var> Cells(const std::string& name)
    {
        if (GetParam())
            part.Reopen();
        return CellsNamed(part, name);
    }

    // Must stay the first member: the names below are initialised in order of declaration and are
    // read from this part before any edit.
    Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithHole(70, 30, 10).WithBoss(50, 30, 8);
    const std::string top = FaceName(part, {5, 5, 20}), front = FaceName(part, {50, 0, 10});
    const std::string left = FaceName(part, {35, 30, 10}), right = FaceName(part, {75, 30, 10});
    const std::string bossTop = FaceName(part, {50, 30, 30});
    const std::string rim = EdgeName(part, {35, 30, 20}), frontEdge = EdgeName(part, {50, 0, 20});
    const std::string corner = part.VertexAt({100, 60, 20})->GetBRepName();
};

TEST_P(NamesThroughEdits, FollowTheirCellsWhenParametersChange)
{
    // The block grows from 20 to 35, so middles of full-height walls move from z = 10 to 17.5, and
    // the boss, 10 high, now ends at 45 instead of 30.
    part.SetHeight(35);
    // The hole from x = 30 passes the one at x = 70, so names given by order along x would be
    // swapped here.
    part.MoveHole(part.FeatureAt({35, 30, 10}), 90, 10); // now to the right of the other hole

    EXPECT_NEAR(CentreOf(Cells(top)).z, 35, kTestPrecision);
    EXPECT_THAT(Cells(front), IsAt({50, 0, 17.5}));
    EXPECT_THAT(Cells(left), IsAt({90, 10, 17.5}));
    EXPECT_THAT(Cells(right), IsAt({70, 30, 17.5}));
    EXPECT_THAT(Cells(bossTop), IsAt({50, 30, 45}));
    EXPECT_THAT(Cells(rim), IsAt({90, 10, 35}));
    EXPECT_THAT(Cells(corner).at(0)->GetCentroid(), IsNear(KOVMathPoint{100, 60, 35}));
}

TEST_P(NamesThroughEdits, SurviveAPocketEarlierInTheHistory)
{
    const auto outline = KOVPrtProfile::Polygon(LevelAt(20), {{10, 45}, {90, 45}, {90, 55}, {10, 55}});
    // Position 2 puts the pocket ahead of features that already exist, so these are replayed on a
    // changed solid and a name that counted steps of the history would shift.
    KOVAddPocket(part.MainBody(), {outline, 5}, /*position*/ 2);

    // The pocket takes 80 * 10 = 800 from the top, the holes of radius 5 take 25 pi each and the
    // boss of radius 4 covers 16 pi. None of these overlap, so the areas simply subtract.
    EXPECT_NEAR(MeasureOf(Cells(top)), 6000 - 800 - (25 + 25 + 16) * KOVPI, 1e-3);
    EXPECT_THAT(Cells(left), IsAt({30, 30, 10}));
    EXPECT_THAT(Cells(right), IsAt({70, 30, 10}));
    EXPECT_THAT(Cells(rim), IsAt({30, 30, 20}));
}

TEST_P(NamesThroughEdits, GiveAllThePiecesOfWhatIsCut)
{
    // The groove runs from x = 10 to 18 and parts the top into 0 to 10 and 18 to 100. Both pieces
    // answer to the old name, and the front edge keeps 100 - 8 = 92 of its length.
    part.WithGroove(10, 18);
    EXPECT_THAT(Cells(top), SizeIs(2));
    EXPECT_EQ(FaceName(part, {5, 5, 20}), top);
    EXPECT_EQ(FaceName(part, {95, 5, 20}), top);
    EXPECT_NEAR(MeasureOf(Cells(frontEdge)), 92, kTestPrecision);

    // The point is on the floor of the groove, halfway down the block. Without the groove the two
    // pieces are one face again.
    part.Delete(part.FeatureAt({14, 30, 10}));
    EXPECT_THAT(Cells(top), SizeIs(1));
}

TEST_P(NamesThroughEdits, GiveNothingOnceTheirFeatureIsDeletedEvenIfItIsMadeAgain)
{
    part.Delete(part.FeatureAt({75, 30, 10}));
    part.Delete(part.FeatureAt({50, 30, 30}));
    EXPECT_THAT(Cells(right), IsEmpty());

    // The new features have the same shape and place as the deleted ones, so a name based on
    // geometry alone would match them. The names belong to the deleted features and must stay
    // empty.
    part.WithHole(70, 30, 10).WithBoss(50, 30, 8);
    EXPECT_THAT(Cells(right), IsEmpty());
    EXPECT_THAT(Cells(bossTop), IsEmpty());
    EXPECT_THAT(Cells(left), IsAt({30, 30, 10}));
}

TEST_P(NamesThroughEdits, ComeBackWithTheirCells)
{
    // The id is kept instead of the feature, because Cells may reopen the document; the feature is
    // then looked up again in the current one.
    const int hole = KOVFeature_var(part.FeatureAt({35, 30, 10}))->GetId();
    // At x = -50 a hole of radius 5 misses the block, so the wall has no cells although its
    // feature still exists. That is why the name can work again after the next move, unlike the
    // name of a deleted feature.
    part.MoveHole(part.Document()->FindFeature(hole), -50, 30);
    EXPECT_THAT(Cells(left), IsEmpty());

    part.MoveHole(part.Document()->FindFeature(hole), 20, 20);
    EXPECT_THAT(Cells(left), IsAt({20, 20, 10}));
}

INSTANTIATE_TEST_SUITE_P(Reopened, NamesThroughEdits, Bool());

TEST(Naming, SidesLoseTheirNamesWhenTheProfileGetsOtherSegments)
{
    const Part part = Block(100, 60, 20);
    const std::string top = FaceName(part, {5, 5, 20}), right = FaceName(part, {100, 30, 10});
    const KOVIPrtPrism_var pad{part.FeatureAt({5, 5, 20})};

    pad->SetDefinition({KOVPrtProfile::Polygon(LevelAt(0), {{0, 0}, {120, 0}, {120, 60}, {0, 60}}), 20});
    EXPECT_THAT(CellsNamed(part, right), IsAt({120, 30, 10}));

    // An added corner at (50, -9) makes five segments out of four. The right side still lies at x
    // = 120, yet its name is given up, while the top, which does not come from a segment, keeps
    // its own.
    pad->SetDefinition(
        {KOVPrtProfile::Polygon(LevelAt(0), {{0, 0}, {50, -9}, {120, 0}, {120, 60}, {0, 60}}), 20});
    EXPECT_THAT(CellsNamed(part, right), IsEmpty());
    EXPECT_THAT(CellsNamed(part, top), SizeIs(1));
}

// Equal segment counts are not enough to match sides. The named side runs from (40, 0) to (60,
// 30), the second segment; in the first redrawn outline the second segment runs from (60, 30) to
// (40, 60), so matching by index would name a different side.
TEST(Naming, SidesLoseTheirNamesWhenTheSameNumberOfSegmentsIsDrawnInAnotherOrder)
{
    using Outline = std::vector<KOVPrtVertex>;
    const Outline hexagon{{0, 0}, {40, 0}, {60, 30}, {40, 60}, {0, 60}, {-20, 30}};
    const std::vector<Outline> redrawn{
        {{40, 0}, {60, 30}, {40, 60}, {0, 60}, {-20, 30}, {0, 0}},  // from the next corner
        {{44, 0}, {66, 33}, {44, 66}, {0, 66}, {-22, 33}, {0, 0}},  // and larger
        {{0, 0}, {-20, 30}, {0, 60}, {40, 60}, {60, 30}, {40, 0}},  // the other way round
        {{0, 0}, {60, 30}, {55, 50}, {40, 60}, {0, 60}, {-20, 30}}, // one corner gone, another added
    };
    for (const Outline& outline : redrawn) {
        // Each outline gets a fresh part, so every comparison starts from the hexagon and not from
        // the outline before it.
        const Part part;
        const KOVIPrtPrism_var pad{
            KOVAddPad(part.MainBody(), {KOVPrtProfile::Polygon(LevelAt(0), hexagon), 20})};
        const std::string side = FaceName(part, {50, 15, 10});

        pad->SetDefinition({KOVPrtProfile::Polygon(LevelAt(0), outline), 20});
        EXPECT_THAT(CellsNamed(part, side), IsEmpty());
    }
}

TEST(Naming, SidesKeepTheirNamesWhenTheProfileIsMovedOrACornerIsDragged)
{
    const Part part = Block(100, 60, 20);
    const std::string right = FaceName(part, {100, 30, 10});
    const KOVIPrtPrism_var pad{part.FeatureAt({5, 5, 20})};

    // The whole outline shifts by 100 in x, and the named side, from (200, 0) to (200, 60), moves
    // from x = 100 to 200.
    pad->SetDefinition({KOVPrtProfile::Polygon(LevelAt(0), {{100, 0}, {200, 0}, {200, 60}, {100, 60}}), 20});
    EXPECT_THAT(CellsNamed(part, right), IsAt({200, 30, 10}));
    // One corner moves from (200, 60) to (170, 80), which tilts the named side. Its middle is then
    // ((200 + 170) / 2, 80 / 2) = (185, 40).
    pad->SetDefinition({KOVPrtProfile::Polygon(LevelAt(0), {{100, 0}, {200, 0}, {170, 80}, {100, 60}}), 20});
    EXPECT_THAT(CellsNamed(part, right), IsAt({185, 40, 10}));
}

TEST(Naming, EdgesBetweenTheSameTwoFacesAreToldApart)
{
    // The notch meets the front in two lines.
    Part part = Block(100, 60, 20).WithHole(30, 0, 10);
    const std::string near = EdgeName(part, {25, 0, 10}), far = EdgeName(part, {35, 0, 10});
    const KOVISpecObject_var notch = part.FeatureAt({30, 5, 10});

    // With the axis 3 behind the front, the wall of radius 5 meets it sqrt(25 - 9) = 4 to either
    // side, at x = 66 and 74.
    part.MoveHole(notch, 70, 3);
    const KOVMathTransformation halfTurn = KOVMathTransformation::Rotation({KOVMathO, KOVMathK}, KOVPI);
    // The half turn reverses the order of the two lines along x, so they can't be told apart by
    // comparing world coordinates.
    part.Placed(halfTurn);
    EXPECT_THAT(CellsNamed(part, near), IsAt(halfTurn * KOVMathPoint{66, 0, 10}));
    EXPECT_THAT(CellsNamed(part, far), IsAt(halfTurn * KOVMathPoint{74, 0, 10}));

    // At the corner only one line is left, and neither name may claim it.
    part.MoveHole(notch, 100, 0);
    EXPECT_THAT(CellsNamed(part, near), IsEmpty());
    EXPECT_THAT(CellsNamed(part, far), IsEmpty());
}

TEST(Naming, AnEdgeOrACornerDoesNotPassToTheOtherSideOfAWall)
{
    // At either end of the front, the notch meets it in one line.
    Part part = Block(100, 60, 20).WithHole(0, 0, 10);
    const std::string edge = EdgeName(part, {5, 0, 10}), corner = part.VertexAt({5, 0, 20})->GetBRepName();
    const KOVISpecObject_var notch = part.FeatureAt({3, 4, 10});

    part.MoveHole(notch, 100, 0);
    // The notch first cut the front at x = 5 with material to the right; now it cuts at x = 95
    // with material to the left. It is again a single line between the same two faces, but on the
    // other side of the wall.
    EXPECT_THAT(CellsNamed(part, edge), IsEmpty());
    EXPECT_THAT(CellsNamed(part, corner), IsEmpty());

    // A head changes how the wall is made, but not its sides.
    const KOVIPrtHoleDefinition_var hole{notch};
    // The axis at (1, 3) gives the front line at x = 1 + sqrt(25 - 9) = 5. The counterbore takes
    // the top 4, so the line runs from z = 0 to 16 and its middle is at 8.
    hole->SetDefinition({{1, 3, 20}, -KOVMathK, 10, kThroughAll, KOVPrtHoleHead::Counterbore, 12, 4});
    EXPECT_THAT(CellsNamed(part, edge), IsAt({5, 0, 8}));
    // Mirrored to y = -3, the axis still gives x = 5. Without the head the narrow wall reaches the
    // top again, so the corner is back at z = 20.
    hole->SetDefinition({{1, -3, 20}, -KOVMathK, 10});
    EXPECT_THAT(CellsNamed(part, corner).at(0)->GetCentroid(), IsNear(KOVMathPoint{5, 0, 20}));
}

TEST(Naming, WhereAStudLeavesAShaftIsNotWhereItEntered)
{
    // Makes a round stud of radius 4 and length 20 that starts at the given y and runs along +y,
    // through the axis of the shaft at height 20.
    const auto studFrom = [](double y) {
        return KOVPrtPrism{KOVPrtProfile::Circle({{0, y, 20}, KOVMathJ}, 4), 20};
    };
    const Part part = Pin(20, 40);
    const KOVIPrtPrism_var stud{KOVAddPad(part.MainBody(), studFrom(-20))};
    const std::string entry = EdgeName(part, {0, -10, 24});

    // The shaft has radius 10. From -15 the stud ends at y = 5, still inside, so it only enters;
    // from 0 it ends at 20 and only leaves, through the opposite side, and that rim must not take
    // the entry's name.
    stud->SetDefinition(studFrom(-15));
    EXPECT_THAT(CellsNamed(part, entry), Not(IsEmpty()));
    stud->SetDefinition(studFrom(0));
    EXPECT_THAT(CellsNamed(part, entry), IsEmpty());
}

TEST(Naming, TheConcentricRimsOfARingGrooveAreToldApart)
{
    // A circle of radius 2 centred on the top plane and turned about the axis, which leaves rims
    // at radius - 2 and radius + 2 in the top.
    const auto ringOf = [](double radius) {
        const KOVMathPlane section{{radius, 0, 20}, KOVMathI, KOVMathK};
        return KOVPrtRevolution{KOVPrtProfile::Circle(section, 2), {KOVMathO, KOVMathK}};
    };
    const Part part = Pin(40, 20);
    const KOVIPrtRevolution_var groove{KOVAddGroove(part.MainBody(), ringOf(10))};
    const std::string inner = EdgeName(part, {0, 8, 20}), outer = EdgeName(part, {0, 12, 20});

    // The inner rim moves to radius 12, exactly where the outer one was, so a name tied to the old
    // position would pick the wrong rim. The lengths 2 * 12 pi and 2 * 16 pi tell them apart.
    groove->SetDefinition(ringOf(14));
    EXPECT_NEAR(MeasureOf(CellsNamed(part, inner)), 24 * KOVPI, kTestPrecision);
    EXPECT_NEAR(MeasureOf(CellsNamed(part, outer)), 32 * KOVPI, kTestPrecision);

    // Only the inner rim is left; then, around a bore, only the outer one.
    groove->SetDefinition(ringOf(20));
    const std::string last = EdgeName(part, {0, 18, 20});
    KOVAddHole(part.MainBody(), {{0, 0, 20}, -KOVMathK, 20});
    // The bore of radius 10 removes the inner rim at 8 and leaves the one at 12. There is one rim
    // before and one after, but the name of the inner must not pass to the outer.
    groove->SetDefinition(ringOf(10));
    EXPECT_THAT(CellsNamed(part, last), IsEmpty());
}

TEST(Naming, BlendsAreNamedAfterTheirEdges)
{
    Part part =
        Block(100, 60, 20).WithHole(30, 30, 10).WithChamfer({35, 30, 20}, 2).WithFillet({100, 30, 20}, 4);
    const std::string chamfer = FaceName(part, {36, 30, 19});
    // The fillet's centre line is at x = 96, z = 16. Halfway round its quarter arc, both offsets
    // are 4 / sqrt(2) = sqrt(8).
    const std::string fillet = FaceName(part, {96 + std::sqrt(8), 30, 16 + std::sqrt(8)});

    part.MoveHole(part.FeatureAt({35, 30, 10}), 50, 20);
    part.SetHeight(30);
    EXPECT_EQ(FaceName(part, {56, 20, 29}), chamfer);
    EXPECT_EQ(FaceName(part, {96 + std::sqrt(8), 30, 26 + std::sqrt(8)}), fillet);
}

TEST(Naming, AFaceMadeByTwoFeaturesAnswersToBoth)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithHole(70, 30, 10);
    const std::string first = FaceName(part, {35, 30, 10}), second = FaceName(part, {75, 30, 10});

    // The second hole now coincides with the first, so one wall stands for both. Either name finds
    // it, but the wall itself reports the name from the first hole.
    part.MoveHole(part.FeatureAt({75, 30, 10}), 30, 30);
    EXPECT_THAT(CellsNamed(part, second), IsAt({30, 30, 10}));
    EXPECT_THAT(CellsNamed(part, second), UnorderedElementsAreArray(CellsNamed(part, first)));
    EXPECT_EQ(FaceName(part, {35, 30, 10}), first);
}

TEST(Naming, EveryCellDecodesToANameThatGivesItBackWhereverThePartLies)
{
    const std::vector<Part> parts{Block(100, 60, 20)
                                      .WithCountersunkHole(20, 20, 6, 12)
                                      .WithElongatedHole(50, 70, 20, 5)
                                      .WithGroove(90, 100),
                                  Block(40, 40, 40).WithFillet({40, 20, 40}, 5).WithFillet({20, 0, 40}, 3),
                                  Pin(20, 40).WithCrossHole({0, -20, 20}, KOVMathJ, 8),
                                  Cone(20, 0, 30),
                                  Sphere(20),
                                  Torus(20, 5),
                                  Rod(6, {{0, 0}, {35, 0, 15}, {35, 35}}),
                                  Tube(20, 10, 5).AsImported()};

    for (Part part : parts) {
        SCOPED_TRACE(part.Faces().size());
        std::vector<std::set<std::string>> names;
        for (const KOVMathTransformation& placement : Placements()) {
            const KOVBody_var solid = part.Placed(placement).Solid();
            names.emplace_back();
            for (const int dimension : {kFaceDimension, kEdgeDimension, kVertexDimension}) {
                for (const KOVCell_var& cell : solid->GetCells(dimension)) {
                    const KOVIBRepAccess_var access = KOVBRepDecodeCellInBody(cell, solid);
                    ASSERT_TRUE(access);
                    EXPECT_EQ(access->GetCell(), cell);
                    // Seam edges are left out of the comparison with GetHalves; for them the round
                    // trip to the same cell is the whole check.
                    if (!solid->IsSeamEdge(cell)) {
                        EXPECT_THAT(access->GetCells(), UnorderedElementsAreArray(solid->GetHalves(cell)))
                            << access->GetBRepName();
                    }
                    // Cells that share a name, such as the two halves of a closed wall, collapse
                    // to one entry in the set.
                    names.back().insert(access->GetBRepName());
                }
            }
        }
        EXPECT_EQ(names.front(), names.back());
    }
}

TEST(Naming, NoEditEverGivesTheNameOfAWallToAnotherFace)
{
    struct Drilled {
        KOVISpecObject_var feature;
        std::string wall;
    };
    // The seed is fixed and the standard defines the sequence of mt19937, while it leaves the
    // results of its distributions to each library. Taking the remainder keeps the edits
    // repeatable. Both bounds are included: between(0, 5) takes the remainder by 6.
    std::mt19937 random{7};
    const auto between = [&](int low, int high) {
        return low + static_cast<int>(random() % (high - low + 1));
    };

    Part part = Block(60, 40, 10);
    std::vector<Drilled> holes;
    for (int i = 0; i < 6; ++i) {
        const KOVIBRepAccess_var wall = part.WithHole(5 + 10 * i, 20, 4).FaceAt({7.0 + 10 * i, 20, 5});
        holes.push_back({wall->GetFeature(), wall->GetBRepName()});
    }

    for (int edit = 1; edit <= 30; ++edit) {
        // Holes come to overlap each other, to break out of the sides and to miss the block.
        const KOVISpecObject_var hole = holes[between(0, 5)].feature;
        if (!hole->IsNull() && edit % 10 == 0) {
            part.Delete(hole);
        } else if (!hole->IsNull()) {
            // Centres fall at whole numbers + 0.3 in x, and radii at multiples of 0.5 plus 0.05,
            // so a wall never just touches a side of the block.
            part.MoveHole(hole, between(-5, 65) + 0.3, between(10, 30));
            part.SetDiameter(hole, between(4, 20) + 0.1);
        }

        // Looks at every hole after each edit, not just at the edited one, since a change to one
        // can cut or swallow the wall of another.
        for (const auto& [feature, wall] : holes) {
            for (const KOVCell_var& cell : CellsNamed(part, wall)) {
                ASSERT_FALSE(feature->IsNull());
                const KOVPrtHole drawn = KOVIPrtHoleDefinition_var(feature)->GetDefinition();
                const KOVMathLine axis{drawn.entry, drawn.direction};
                // Measures from a point inside the face to the hole's axis instead of comparing
                // centres, because a wall that is partly cut away has its centre elsewhere but
                // keeps its radius.
                EXPECT_NEAR(axis.DistanceTo(KOVFace_var(cell)->GetInnerPoint()), drawn.diameter / 2,
                            kTestPrecision);
            }
        }
    }
}

} // namespace
