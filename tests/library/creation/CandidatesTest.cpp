// The TTRSs that the creation services derive from a source.
#include "CanonicalShapes.h"
#include "KOVISpecAttrAccess.h"
#include "KOVTTRSCreationServices.h"
#include "KOVTTRSQueries.h"

#include <gmock/gmock.h>

namespace {

using namespace testing;
using Services = KOVTTRSCreationServices;
using Range = std::array<KOVITTRS_var, Services::kRangeSize>;

// The result code is checked with EXPECT and not ASSERT, because a fatal assertion can only stand
// in a function that returns void. After an unexpected code the array is still returned and the
// caller's own checks run on it.
Range RangeOf(const KOVITTRS_var& source, HRESULT expected = S_OK)
{
    // An entry for which the source gives no candidate is read back as null, so the tests tell "no
    // such pattern" by testing the entry.
    Range range;
    EXPECT_EQ(Services{source}.CreateAllTTRSRangeForFTCompute(range.data(), Services::kRangeSize), expected);
    return range;
}

// The first list is taken by value and extended, so the caller's lists stay as they are. The order
// of the operands matters: it becomes the order in which the faces are selected, which several
// derivations depend on.
Points operator+(Points a, const Points& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The components come in their stored order. Tests that use ElementsAre on the result therefore
// check the order of the members as well as their identity.
std::vector<KOVITTRS_var> Members(const KOVITTRS_var& node)
{
    return ComponentsOf<KOVITTRS>(node);
}

// The walls of a rectangular hole, as opposite pairs: left and right, front and back.
Points Sides(double fromX, double fromY, double toX, double toY)
{
    // Each point is the middle of a wall, at half the height of the plate. Sides(20, 20, 50, 40)
    // gives (20, 30), (50, 30), (35, 20) and (35, 40), so indices 0 and 1 are one opposite pair
    // and 2 and 3 the other.
    const double x = (fromX + toX) / 2, y = (fromY + toY) / 2;
    return {{fromX, y, 10}, {toX, y, 10}, {x, fromY, 10}, {x, toY, 10}};
}

Points Corners(double fromX, double fromY, double toX, double toY, double radius)
{
    // The middle of a rounded corner lies on the arc at 45 degrees, so it is inset from both sides
    // by radius - radius * cos 45. A radius of 3 gives 0.88, which puts the first corner of a hole
    // from (20, 20) at (20.88, 20.88).
    const double in = radius * (1 - std::numbers::sqrt2 / 2);
    return {{fromX + in, fromY + in, 10},
            {toX - in, fromY + in, 10},
            {toX - in, toY - in, 10},
            {fromX + in, toY - in, 10}};
}

// The two flats, then the two ends, of an elongated hole from x = 30 to x = 50.
Points ElongatedWalls(double y, double radius)
{
    // For y = 15 and a radius of 5 these are (40, 10), (40, 20), (25, 15) and (55, 15). Callers
    // rely on indices 0 and 1 being the flats and 2 and 3 the ends.
    return {{40, y - radius, 10}, {40, y + radius, 10}, {30 - radius, y, 10}, {50 + radius, y, 10}};
}

// The two faces of an imported hole of diameter 8, wherever the cuts between them lie.
Points HalvesAt(double x, double y)
{
    // The offset is 2.83 in both x and y, so each point is at distance 4 from the axis. The two
    // points are diametrically opposite.
    const double r = 4 / std::numbers::sqrt2;
    return {{x + r, y + r, 10}, {x - r, y - r, 10}};
}

// The calls separate three outcomes: a null source fails, a missing or too short array is an
// invalid argument, and a source of a single face is answered with S_FALSE.
TEST(CandidateRange, NeedsASourceOfSeveralFacesAndRoomForEveryEntry)
{
    const Part part = Plate();
    const KOVITTRS_var top = SupportAt(part, {50, 30, 20});
    // The first entry starts as a real TTRS, so the last check shows that the array is cleared and
    // not merely left untouched.
    Range range{top};
    EXPECT_EQ(Services{nullptr}.CreateAllTTRSRangeForFTCompute(range.data(), 8), E_FAIL);
    EXPECT_EQ(Services{top}.CreateAllTTRSRangeForFTCompute(nullptr, 8), E_INVALIDARG);
    EXPECT_EQ(Services{top}.CreateAllTTRSRangeForFTCompute(range.data(), 7), E_INVALIDARG);
    EXPECT_EQ(Services{top}.CreateAllTTRSRangeForFTCompute(range.data(), 8), S_FALSE);
    EXPECT_THAT(range, Each(Eq(nullptr)));
}

// The selection is deliberately out of order: rounded corners come first and the sides alternate
// between the two pairs. The order of the members must therefore come from the geometry. The hole
// measures 30 by 20, so the pair 30 apart leads, and the corners, if there are any, close the
// list.
TEST(DerivedHole, HasItsWiderSidesFirstAndItsRoundPartsLast)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        for (const double radius : {0.0, 3.0}) {
            RectangularHole shape{radius};
            shape.part.Placed(placement);
            const Points sides = Sides(20, 20, 50, 40),
                         corners = radius > 0 ? Corners(20, 20, 50, 40, radius) : Points{};
            KOVITTRS_var hole;
            ASSERT_EQ(
                Services{NodeOfFaces(shape.part, corners + Points{sides[2], sides[0], sides[3], sides[1]})}
                    .CreateHoleTTRS(&hole),
                S_OK);
            EXPECT_EQ(CanonicityOf(hole), radius > 0 ? 17 : 16);
            // The derivation must give the same TTRS as the shape's own node, since asking for a
            // node with known components finds the existing one.
            EXPECT_EQ(hole, shape.Whole());
            EXPECT_EQ(Members(hole).front(), shape.Length());
            EXPECT_EQ(Members(hole).back(), radius > 0 ? shape.Corners() : shape.Width());
        }

        ElongatedHole shape;
        shape.part.Placed(placement);
        // The ends are selected before the flats here, yet the hole lists the flats first.
        const KOVITTRS_var hole =
            RangeOf(NodeOfFaces(shape.part, shape.EndFaces() + shape.FlatFaces()))[Services::kHole];
        EXPECT_EQ(CanonicityOf(hole), 15);
        EXPECT_THAT(Members(hole), ElementsAre(shape.Flats(), shape.Ends()));
    });
}

// The source is one support that holds all six walls. The result is a node with a support for each
// wall, so the derivation has to split the source.
TEST(DerivedHole, OfAnyOtherOutlineIsTheNodeOfItsWalls)
{
    const Part part = Plate().WithHexagonalHole(30, 30, 20);
    KOVITTRS_var hole;
    ASSERT_EQ(Services{SupportOfFaces(part, HexagonWalls(30, 30))}.CreateHoleTTRS(&hole), S_OK);
    EXPECT_EQ(hole, NodeOfFaces(part, HexagonWalls(30, 30)));
    EXPECT_EQ(CanonicityOf(hole), 9);
}

// The failing sources are built so that a part of each could be paired. In the first, two walls
// are 30 apart and the other two belong to a slot that runs from x = 5 to x = 95.
TEST(Derivation, ThatFailsLeavesTheSetAsItWas)
{
    // Two sides of one hole, and two of another that reach far beyond them.
    const Part part = Plate().WithRectangularHole(20, 20, 50, 40).WithRectangularHole(5, 48, 95, 56);
    const KOVITTRS_var source =
        SupportOfFaces(part, {{20, 30, 10}, {50, 30, 10}, {50, 48, 10}, {50, 56, 10}});
    // The pair that opens the mixed source is put in the set beforehand. A derivation that uses it
    // and then fails must not take it away.
    NodeOfFaces(part, {{20, 30, 10}, {50, 30, 10}});
    // The first two faces are opposite each other, but the last two are a front and a side of the
    // plate, which are perpendicular and cannot make a tab or a slot.
    const KOVITTRS_var mixed = NodeOfFaces(part, {{20, 30, 10}, {50, 30, 10}, {50, 0, 5}, {100, 30, 5}});
    // This snapshot has to follow the creation of both sources and precede the first derivation,
    // or the comparison at the end would report the test's own TTRSs.
    const std::vector<KOVITTRS_var> before = TTRSsIn(part);

    KOVITTRS_var derived;
    EXPECT_EQ(Services{source}.CreateHoleTTRS(&derived), E_FAIL);
    EXPECT_EQ(Services{mixed}.CreatePatternOfTabsSlotsTTRS(&derived, false), E_FAIL);
    EXPECT_EQ(Services{mixed}.CreatePatternOfTabsSlotsTTRS(&derived, true), E_FAIL);
    EXPECT_FALSE(derived);
    EXPECT_EQ(TTRSsIn(part), before);
}

// The first hole is 30 along x and 20 along y, the second 20 along x and 30 along y. The members
// are matched by size and not by direction, so the wider pair is the left and right walls in one
// hole and the front and back walls in the other.
TEST(HolePattern, OfRectangularHolesAcceptsOneThatIsTurned)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const Part part =
            Plate().WithRectangularHole(10, 20, 40, 40).WithRectangularHole(60, 15, 80, 45).Placed(placement);
        const Points a = Sides(10, 20, 40, 40), b = Sides(60, 15, 80, 45);
        const Range range = RangeOf(NodeOfFaces(part, a + b));

        // These pairs are requested after the derivation, so they name the nodes it has made.
        const KOVITTRS_var longA = NodeOfFaces(part, {a[0], a[1]}), shortA = NodeOfFaces(part, {a[2], a[3]});
        const KOVITTRS_var longB = NodeOfFaces(part, {b[2], b[3]}), shortB = NodeOfFaces(part, {b[0], b[1]});
        EXPECT_THAT(Members(range[Services::kHolePattern]),
                    ElementsAre(Node({longA, shortA}), Node({longB, shortB})));
        EXPECT_THAT(Members(range[Services::kFirstMembersOfHoles]), ElementsAre(longA, longB));
        EXPECT_THAT(Members(range[Services::kSecondMembersOfHoles]), ElementsAre(shortA, shortB));
        // The pairs of the selection are those of the holes: the one pattern must not be removed as its own
        // rival.
        EXPECT_THAT(Members(range[Services::kTabSlotPattern]),
                    UnorderedElementsAre(longA, shortA, longB, shortB));
    });
}

// Both holes are 30 by 20. Neighbours in the selection come from different holes, such as the wall
// at x = 10 and the one at x = 90, which are parallel too. Pairing by position alone would give
// slots that span two holes.
TEST(HolePattern, PairsSidesThatWereSelectedAcrossTwoHoles)
{
    const Part part = Plate().WithRectangularHole(10, 20, 40, 40).WithRectangularHole(60, 10, 90, 30);
    const Points a = Sides(10, 20, 40, 40), b = Sides(60, 10, 90, 30);
    const Range range = RangeOf(NodeOfFaces(part, {a[0], b[1], b[0], a[1], a[2], b[3], b[2], a[3]}));
    EXPECT_THAT(Members(range[Services::kHolePattern]), SizeIs(2));
    // There are four pairs, two for each hole, and the walls at x = 10 and x = 40 of the first
    // hole are one of them.
    EXPECT_THAT(Members(range[Services::kTabSlotPattern]),
                AllOf(SizeIs(4), Contains(NodeOfFaces(part, {a[0], a[1]}))));

    // The user's own pairs give way to those of the holes, but stay in the part.
    const KOVITTRS_var selected = Node({NodeOfFaces(part, {a[0], b[1]}), NodeOfFaces(part, {b[0], a[1]}),
                                        NodeOfFaces(part, {a[2], b[3]}), NodeOfFaces(part, {b[2], a[3]})});
    const Range fromPairs = RangeOf(selected);
    EXPECT_FALSE(selected->IsNull());
    EXPECT_THAT(TTRSsIn(part), Contains(selected));
    EXPECT_THAT(Members(fromPairs[Services::kTabSlotPattern]), Contains(NodeOfFaces(part, {a[0], a[1]})));
}

// All eight flat sides are listed before all eight corners, so neither hole is a run of the
// selection. Each must be found as a closed ring of four sides and four corners, and 17 is the
// canonicity of a rounded rectangular hole in the test of single holes above.
TEST(HolePattern, ClosesRingsOfEightFaces)
{
    const Part part = Plate().WithRectangularHole(10, 20, 40, 40, 3).WithRectangularHole(60, 20, 90, 40, 3);
    const Points walls = Sides(10, 20, 40, 40) + Sides(60, 20, 90, 40) + Corners(10, 20, 40, 40, 3) +
                         Corners(60, 20, 90, 40, 3);
    EXPECT_THAT(Members(RangeOf(NodeOfFaces(part, walls))[Services::kHolePattern]),
                ElementsAre(ResultOf(CanonicityOf, 17), ResultOf(CanonicityOf, 17)));
}

// Two holes of radius 5 make a pattern, while a difference of 0.002 in one radius is enough to
// refuse it.
TEST(HolePattern, OfElongatedHolesNeedsEqualSizes)
{
    for (const double radius : {5.0, 5.002}) {
        const Part part = Plate().WithElongatedHole(30, 50, 15, 5).WithElongatedHole(30, 50, 45, radius);
        const Points a = ElongatedWalls(15, 5), b = ElongatedWalls(45, radius);
        // The flats of the first hole are paired before the derivation. That node must survive
        // whether the pattern is accepted or refused, and an accepted pattern must reuse it.
        const KOVITTRS_var older = NodeOfFaces(part, {a[0], a[1]});
        const Range range = RangeOf(NodeOfFaces(part, a + b));
        EXPECT_FALSE(older->IsNull());
        if (radius == 5) {
            EXPECT_THAT(Members(range[Services::kHolePattern]), SizeIs(2));
            // For elongated holes the ends are the first members and the flats the second, the
            // reverse of their order inside a single hole.
            EXPECT_THAT(Members(range[Services::kFirstMembersOfHoles]),
                        ElementsAre(NodeOfFaces(part, {a[2], a[3]}), NodeOfFaces(part, {b[2], b[3]})));
            EXPECT_EQ(Members(range[Services::kSecondMembersOfHoles]).at(0), older);
        } else {
            EXPECT_FALSE(range[Services::kFirstMembersOfHoles]);
        }
    }
}

// Round holes give S_FALSE and a single hexagon gives E_FAIL, and neither may write to the output.
// The second output pointer is required, while the last argument may be null.
TEST(HolePattern, OfOtherHolesComesFromTheAdvisor)
{
    const Part part = Plate()
                          .WithHexagonalHole(25, 30, 20)
                          .WithHexagonalHole(75, 30, 20)
                          .WithHole(50, 10, 8)
                          .WithHole(50, 50, 8);
    KOVITTRS_var pattern, first, second;
    // Each hole has a diameter of 8 and its axis at x = 50, so x = 54 lies on its wall.
    Services round{NodeOfFaces(part, {{54, 10, 10}, {54, 50, 10}})};
    EXPECT_EQ(round.CreatePatternOfHolesTTRS(&pattern, &first, &second, nullptr), S_FALSE);
    EXPECT_EQ(round.CreatePatternOfHolesTTRS(&pattern, nullptr, &second, nullptr), E_INVALIDARG);
    EXPECT_EQ(Services{NodeOfFaces(part, HexagonWalls(25, 30))}.CreatePatternOfHolesTTRS(&pattern, &first,
                                                                                         &second, nullptr),
              E_FAIL);
    EXPECT_FALSE(pattern);

    Services hexagonal{NodeOfFaces(part, HexagonWalls(25, 30) + HexagonWalls(75, 30))};
    ASSERT_EQ(hexagonal.CreatePatternOfHolesTTRS(&pattern, &first, &second, nullptr), S_OK);
    EXPECT_THAT(Members(pattern), ElementsAre(ResultOf(CanonicityOf, 9), ResultOf(CanonicityOf, 9)));
}

// The selection lists opposite sides next to each other, yet the pattern pairs perpendicular ones.
// Left and front meet at (20, 20), and right and back meet at (50, 40).
TEST(VSlotPattern, PairsTheSidesOfAHoleAtItsCorners)
{
    const RectangularHole shape;
    const Points sides = Sides(20, 20, 50, 40);
    const Range range = RangeOf(NodeOfFaces(shape.part, sides));
    EXPECT_EQ(range[Services::kHole], shape.Whole());
    EXPECT_THAT(Members(range[Services::kTabSlotPattern]),
                ElementsAre(NodeOfFaces(shape.part, {sides[0], sides[2]}),
                            NodeOfFaces(shape.part, {sides[1], sides[3]})));
}

// One source is derived twice. The first pass gives members of canonicity 10, as the grooves do,
// and the second, after the stored pattern has been changed, gives pairs of adjoining walls.
TEST(VSlotPattern, PairsNeighboursRoundAPatternStoredAsANonCylindricalHole)
{
    const Part part = Plate().WithHexagonalHole(30, 30, 20);
    const Points w = HexagonWalls(30, 30);
    const KOVITTRS_var source = NodeOfFaces(part, {w[0], w[3], w[1], w[4], w[2], w[5]});
    const KOVITTRS_var slots = RangeOf(source)[Services::kTabSlotPattern];
    EXPECT_THAT(Members(slots), Each(ResultOf(CanonicityOf, 10)));

    const KOVISpecAttrAccess_var attributes{slots};
    const KOVISpecObject_var feature{slots};
    // The canonicity is overwritten directly on the stored pattern and the feature is then marked
    // as up to date. The next derivation from the same source meets that value.
    attributes->SetInteger("SurfCan", KOVCanonicityNonCylindricalPinHole, kCurrentValue);
    feature->SetUpToDate(true);
    const std::vector<KOVITTRS_var> vees = Members(RangeOf(source)[Services::kTabSlotPattern]);
    ASSERT_THAT(vees, SizeIs(3));
    for (const KOVITTRS_var& vee : vees) {
        const std::vector<KOVIRGE_var> walls = RGEsOf(vee);
        // Two walls form a V only if they adjoin, so their faces must share exactly one edge.
        EXPECT_THAT(CellsOf(walls.at(0))[1]->GetCommonBorder(CellsOf(walls.at(1))[1], kEdgeDimension),
                    SizeIs(1));
    }
}

// Faces 1 and 2, 3 and 4, and 5 and 6 of the selection bound one groove each, so pairing by
// position gives three slots. The support candidate gathers all six walls in one TTRS.
TEST(TabSlotPattern, PairsFacesInTheOrderOfSelection)
{
    const Part part = Plate().WithGroove(10, 18).WithGroove(40, 48).WithGroove(70, 78);
    Points walls{{10, 30, 15}, {18, 30, 15}, {40, 30, 15}, {48, 30, 15}, {70, 30, 15}, {78, 30, 15}};
    const Range range = RangeOf(NodeOfFaces(part, walls));
    EXPECT_THAT(Members(range[Services::kTabSlotPattern]),
                AllOf(SizeIs(3), Each(ResultOf(CanonicityOf, 10))));
    EXPECT_EQ(range[Services::kSupport], SupportOfFaces(part, walls));
    EXPECT_FALSE(range[Services::kCylindricalTabSlotPattern]);

    // With five faces one is left without a partner, and there is no pattern at all rather than
    // one of two slots.
    walls.pop_back();
    EXPECT_FALSE(RangeOf(NodeOfFaces(part, walls))[Services::kTabSlotPattern]);
}

// The bore runs along x with its axis at z = 12 and a radius of 4, so it reaches down to z = 8.
// The groove goes 15 deep, to z = 5, and parts it completely. All four faces share axis and
// radius, so only their extent along the axis tells the left pieces from the right ones.
TEST(Recomposition, GroupsCoaxialFacesWhereTheyOverlap)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        // A groove cuts the bore in two, and the import cuts each piece into halves.
        const Part part = Plate()
                              .WithGroove(40, 60, 15)
                              .WithCrossHole({-1, 30, 12}, KOVMathI, 8)
                              .Placed(placement)
                              .AsImported();
        const double r = 4 / std::numbers::sqrt2;
        const Points left{{20, 30 + r, 12 + r}, {20, 30 - r, 12 - r}},
            right{{80, 30 + r, 12 + r}, {80, 30 - r, 12 - r}};

        const Range range = RangeOf(NodeOfFaces(part, {right[0], left[0], right[1], left[1]}));
        EXPECT_THAT(Members(range[Services::kRecomposedSource]),
                    UnorderedElementsAre(SupportOfFaces(part, left), SupportOfFaces(part, right)));
        // The range has eight entries, so seven nulls mean that the recomposed source is the only
        // candidate.
        EXPECT_THAT(range, Contains(Eq(nullptr)).Times(7));
        // When all faces join into one support, the candidate is that support itself and not a
        // node with a single member.
        EXPECT_EQ(RangeOf(NodeOfFaces(part, left))[Services::kRecomposedSource], SupportOfFaces(part, left));
    });
}

// The point (6, 8, 0) is at distance 10 from the centre, which is the radius of this sphere, and
// its opposite lies on the other half.
TEST(Recomposition, MakesOneSupportOfTheHalvesOfASphere)
{
    const Part part = Sphere(20).AsImported();
    const Points halves{{6, 8, 0}, {-6, -8, 0}};
    const KOVITTRS_var recomposed = RangeOf(NodeOfFaces(part, halves))[Services::kRecomposedSource];
    EXPECT_EQ(recomposed, SupportOfFaces(part, halves));
}

// Unlike coaxial faces, halves of separate holes are joined only with their neighbour in the
// selection.
TEST(Recomposition, JoinsImportedHalvesThatAreListedSideBySide)
{
    InEachPlacement([](const KOVMathTransformation& placement) {
        const Part part = Plate().WithHoleGrid(20, 30, 3, 1, 30, 0, 8).Placed(placement).AsImported();
        const Points a = HalvesAt(20, 30), b = HalvesAt(50, 30);
        const KOVITTRS_var pattern = RangeOf(NodeOfFaces(part, a + b))[Services::kRecomposedSource];
        EXPECT_THAT(Members(pattern), ElementsAre(SupportOfFaces(part, a), SupportOfFaces(part, b)));

        // A support that already holds both halves of its hole is kept as it is. It is selected
        // first but comes after the newly joined one in the result.
        const KOVITTRS_var whole = SupportOfFaces(part, HalvesAt(80, 30));
        EXPECT_THAT(Members(RangeOf(
                        Node({whole, part.FaceAt(a[0]), part.FaceAt(a[1])}))[Services::kRecomposedSource]),
                    ElementsAre(SupportOfFaces(part, a), whole));

        const Points c = HalvesAt(80, 30);
        // Here each half is followed by one of another hole, so nothing can be joined.
        EXPECT_FALSE(RangeOf(NodeOfFaces(part, {a[0], c[0], a[1], c[1]}))[Services::kRecomposedSource]);
        // The single half of the second hole has no partner, and that refuses the joining of the
        // first hole too.
        EXPECT_FALSE(RangeOf(NodeOfFaces(part, {a[0], a[1], b[0]}))[Services::kRecomposedSource]);
    });
}

// The pair that cannot be joined is selected first. The second pair could be joined by itself, but
// no support for it may be left in the part.
TEST(Recomposition, StopsAtTheFirstPairWhoseHalvesDoNotJoin)
{
    // A slit along the first hole parts its wall into two arcs, of one axis, radius and length, that do not
    // touch; the second hole is in two halves that do.
    const Part part = Plate()
                          .WithHoleGrid(20, 30, 2, 1, 30, 0, 8)
                          .WithPocket({{10, 29.5}, {30, 29.5}, {30, 30.5}, {10, 30.5}})
                          .AsImported();
    const Points arcs{{20, 34, 10}, {20, 26, 10}}, halves = HalvesAt(50, 30);
    const std::vector<KOVIRGE_var> joined{RGEOf(part.FaceAt(halves[0])), RGEOf(part.FaceAt(halves[1]))};
    // The RGEs are compared without regard to order, so a joined support would be found whichever
    // half it listed first.
    const auto isJoined = [&](const KOVITTRS_var& ttrs) {
        return std::ranges::is_permutation(ComponentsOf<KOVIRGE>(ttrs), joined);
    };

    const Range range = RangeOf(NodeOfFaces(part, arcs + halves));
    EXPECT_FALSE(range[Services::kRecomposedSource]);
    EXPECT_THAT(TTRSsIn(part), Not(Contains(Truly(isJoined))));
}

} // namespace
