/*
 * Draws small parts, picks faces, edges or vertices on them as TTRSs and checks which surface
 * canonicity each gets. The code is read from the stored "SurfCan" attribute, and the dimensions
 * come from a KOVTTRSSurfCanonicity built on the same TTRS. One table holds the geometric cases,
 * and a parameterised test runs every row in several placements. Separate tests cover sets marked
 * with an old model level, threads, and input that is no TTRS.
 */
#include "KOVDictionary.h"
#include "KOVIEarlySpec.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVPartDesign.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSSurfCanonicity.h"
#include "KOVThreadInterfaces.h"
#include "MathMatchers.h"
#include "Specimens.h"

#include <functional>

namespace {

using testing::DoubleNear;
using testing::Pointwise;

// One row of the table. Drawing and picking are stored as functions, so no part is modelled before
// a test runs, and the pick can be made on the part once it is placed. Empty values mean that the
// canonicity has no dimensions.
struct Shape {
    const char* name;
    std::function<Part()> draw;
    std::function<KOVITTRS_var(const Part&)> pick;
    int canonicity;
    std::vector<double> values{};
};

// GoogleTest finds this by the namespace of Shape and prints the name of a failing row instead of
// its raw bytes.
void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.name;
}

Part Grooved()
{
    // The walls stand at x = 20 and x = 28, which gives the slot its 8. The floor at z = 10 lies
    // 10 below the top at z = 20, which gives the step its 10.
    return Plate().WithGroove(20, 28);
}

// Two holes of diameter 6 on different levels, whose axes are 20 apart.
Part SteppedHoles()
{
    // The groove lowers the plate to z = 10 around the first hole only. The expected length of 26
    // is the distance of 20 between the axes plus one diameter of 6.
    return Plate().WithGroove(0, 40).WithHole(30, 30, 6).WithCrossHole({50, 30, 35}, {0, 0, -1}, 6);
}

// Diameter 20, with an undercut of diameter 14 in its middle.
Part Shaft()
{
    // Each pair is a radius and a height. The undercut between heights 10 and 20 splits the outer
    // cylinder into two faces of radius 10, and its own wall has radius 7.
    return Revolution({{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 20}, {10, 20}, {10, 30}, {0, 30}});
}

// A pin of diameter 20 under a bore of the same diameter.
Part PinUnderBore()
{
    // Below height 10 the material lies inside radius 10; from 20 to 30 it lies outside. The two
    // faces share axis and radius and differ only in the side of the material.
    return Revolution({{0, 0}, {10, 0}, {10, 10}, {15, 10}, {15, 30}, {10, 30}, {10, 20}, {0, 20}});
}

// A cone of 45 degrees, cut in two by a groove.
Part GroovedCone()
{
    // On both slanted pieces the radius is 30 minus the height: 30 at 0, 20 at 10, 15 at 15 and 10
    // at 20. They therefore share the apex at height 30.
    return Revolution({{0, 0}, {30, 0}, {20, 10}, {5, 10}, {5, 15}, {15, 15}, {10, 20}, {0, 20}});
}

Part ChamferedPin()
{
    // The chamfer runs from radius 10 at height 20 to radius 6 at height 24, so a pick at radius 8
    // and height 22 hits its middle.
    return Revolution({{0, 0}, {10, 0}, {10, 20}, {6, 24}, {0, 24}});
}

// The plane z = 10 is a top on the left and an underside on the right.
Part Crank()
{
    // The groove leaves a top at z = 10 up to x = 40, and the cut leaves an underside at z = 10
    // from x = 60. The cut starts at z = -1 and ends at x = 101 to pass clean through the bottom
    // and the end of the plate.
    return Plate().WithGroove(0, 40).WithCutAlongY({{60, -1}, {101, -1}, {101, 10}, {60, 10}});
}

Part Hexagonal()
{
    return Plate().WithHexagonalHole(50, 30, 20);
}

Points FiveWalls()
{
    // Leaving out one wall is enough to lose the hexagon: all six give 9, five give 1.
    Points walls = HexagonWalls(50, 30);
    walls.pop_back();
    return walls;
}

// A row gives name, part, pick, expected code and expected dimensions. Round shapes are measured
// by diameter: the torus with radii 20 and 4 expects 8 and 40. Cones expect the half angle, here a
// quarter of pi. The names become test names, so they must be unique and hold only letters and
// digits.
const Shape kShapes[] = {
    {"Sphere", [] { return Sphere(10); }, Faces({{3, 4, 0}}), 2, {10}},
    {"Vertex",
     Plate,
     [](const Part& part) {
         // A vertex does have a dimension, 0, so its row expects S_OK where the straight edge
         // expects S_FALSE.
         return Support(part.VertexAt({0, 0, 0}));
     },
     19,
     {0}},
    {"StraightEdge", Plate, Edges({{50, 0, 0}}), 20},
    {"Cylinder", Shaft, Faces({{0, 10, 5}}), 8, {20}},
    {"CoaxialEqualCylinders", Shaft, Faces({{0, 10, 5}, {0, 10, 25}}), 8, {20}},
    {"CoaxialUnequalCylinders", Shaft, Faces({{0, 10, 5}, {0, 7, 15}}), 1},
    {"PinAndBoreOfOneDiameter", PinUnderBore, Faces({{0, 10, 5}, {0, 10, 25}}), 1},
    {"Circle", Shaft, Edges({{0, 10, 0}}), 3, {20}},
    {"CirclesOfTwoCentres", Shaft, Edges({{0, 10, 0}, {0, 10, 30}}), 1},
    {"Torus", [] { return Torus(20, 4); }, Faces({{12, 16, 4}}), 4, {8, 40}},
    {"ConesOfOneApex", GroovedCone, Faces({{0, 25, 5}, {0, 12, 18}}), 5, {KOVPI / 4}},
    {"ConeAndCylinder", ChamferedPin, Faces({{0, 8, 22}, {0, 10, 5}}), 6},
    {"ConeAndPlane", ChamferedPin, Faces({{0, 8, 22}, {0, 1, 0}}), 1},
    {"ConeAndCircle", ChamferedPin,
     [](const Part& part) {
         // The circle lies on the axis of the cone, yet this pair gives 1, where the cone with the
         // cylinder gives 6.
         return Node({part.FaceAt({0, 8, 22}), part.EdgeAt({0, 10, 0})});
     },
     1},
    {"CoplanarTops", [] { return Plate().WithGroove(0, 20).WithGroove(80, 100); },
     Faces({{10, 30, 10}, {90, 30, 10}}), 7},
    {"CoplanarTopAndUnderside", Crank, Faces({{10, 30, 10}, {90, 30, 10}}), 1},
    {"Slot", Grooved, Faces({{20, 30, 15}, {28, 30, 15}}), 10, {8}},
    {"SlotInOneSupport", Grooved, OneSupport({{20, 30, 15}, {28, 30, 15}}), 1},
    {"Step", Grooved, Faces({{24, 30, 10}, {50, 30, 20}}), 10, {10}},
    {"Corner", Plate, Faces({{50, 30, 20}, {0, 30, 10}}), 11, {KOVPI / 2}},
    {"HolesOnTwoLevels", SteppedHoles, Faces({{33, 30, 5}, {53, 30, 5}}), 14, {26}},
    {"HoleAndBoss", [] { return Plate().WithHole(30, 30, 6).WithBoss(50, 30, 6); },
     Faces({{33, 30, 5}, {53, 30, 25}}), 1},
    {"HexagonalHole", Hexagonal, Faces(HexagonWalls(50, 30)), 9},
    {"HexagonalHoleInOneSupport", Hexagonal, OneSupport(HexagonWalls(50, 30)), 9},
    {"FiveWallsOfSix", Hexagonal, Faces(FiveWalls()), 1},
    {"ElongatedHole",
     [] { return ElongatedHole{}.part; },
     [](const Part& part) { return ElongatedHole{part}.Whole(); },
     15,
     {30, 10}},
    {"ElongatedHoleEndsFirst",
     [] { return ElongatedHole{}.part; },
     [](const Part& part) {
         // The same hole with its components swapped must give the same code and dimensions as
         // Whole().
         return Node({ElongatedHole{part}.Ends(), ElongatedHole{part}.Flats()});
     },
     15,
     {30, 10}},
    {"EndsBetweenOtherFlats", [] { return ElongatedHole{}.part; },
     [](const Part& part) {
         // These flats are the outer sides of the plate at y = 0 and y = 60. They are parallel,
         // but do not meet the ends of the hole.
         return Node({NodeOfFaces(part, {{50, 0, 10}, {50, 60, 10}}), ElongatedHole{part}.Ends()});
     },
     1},
    {"RectangularHole",
     [] { return RectangularHole{}.part; },
     [](const Part& part) {
         return RectangularHole{0, part}.Whole();
     },
     16,
     {30, 20}},
    {"RoundedRectangularHole",
     [] { return RectangularHole{3}.part; },
     [](const Part& part) {
         // The 3 must match the one in the draw function, or the picks would not fit the part. It
         // comes back doubled, as the third dimension of 6.
         return RectangularHole{3, part}.Whole();
     },
     17,
     {30, 20, 6}},
    {"CornersClearOfTheSides", [] { return RectangularHole{3}.part; },
     [](const Part& part) {
         const RectangularHole hole{3, part};
         // One pair of sides is replaced by the outer sides of the plate, which the rounded
         // corners do not touch.
         return Node({hole.Length(), NodeOfFaces(part, {{50, 0, 10}, {50, 60, 10}}), hole.Corners()});
     },
     1},
    {"BentRod", [] { return BentRod{}.part; }, OneSupport(BentRod::Faces()), 21},
    {"RodWithoutItsBend", [] { return BentRod{}.part; },
     OneSupport({BentRod::Faces()[0], BentRod::Faces()[2]}), 1},
};

class SurfaceCanonicity : public testing::TestWithParam<Shape> {};

TEST_P(SurfaceCanonicity, IsFoundWithItsDimensionsWhereverThePartLies)
{
    const Shape& shape = GetParam();
    // The part is drawn anew for every placement and picked after it is placed, so the TTRS is
    // created on the moved geometry.
    InEachPlacement([&](const KOVMathTransformation& placement) {
        const Part part = shape.draw().Placed(placement);
        const KOVITTRS_var ttrs = shape.pick(part);
        EXPECT_EQ(Stored(ttrs, "SurfCan"), shape.canonicity);

        KOVRawColldouble values;
        EXPECT_EQ(KOVTTRSSurfCanonicity{ttrs}.GetGeometricalCharacteristics(values),
                  shape.values.empty() ? S_FALSE : S_OK);
        // Pointwise also fails when the lengths differ, so a missing or surplus dimension is
        // caught.
        EXPECT_THAT(std::vector(values.begin(), values.end()),
                    Pointwise(DoubleNear(kTestPrecision), shape.values));
    });
}

INSTANTIATE_TEST_SUITE_P(, SurfaceCanonicity, testing::ValuesIn(kShapes),
                         [](const auto& test) { return test.param.name; });

TEST(SurfaceCanonicityOfAnOldSet, IgnoresTheMaterialAndWantsEqualRadii)
{
    // The set is marked before the pick, so that the TTRS is already created under the old level.
    // SetInteger writes to the attribute that Select has just chosen.
    const auto inOldSet = [](const Part& part, const std::function<KOVITTRS_var(const Part&)>& pick) {
        constexpr int kWithoutModelLevel = 52000;
        const KOVIEarlySpec_var set{SetOf(part)};
        set->Select("ZENTARelease");
        set->SetInteger(1, kWithoutModelLevel);
        return Stored(pick(part), "SurfCan");
    };
    // The table expects 1 for this pair and for the pin and bore below, where the material lies on
    // opposite sides. Here the shared plane or cylinder is enough.
    EXPECT_EQ(inOldSet(Crank(), Faces({{10, 30, 10}, {90, 30, 10}})), KOVCanonicityPlane);
    EXPECT_EQ(inOldSet(PinUnderBore(), Faces({{0, 10, 5}, {0, 10, 25}})), KOVCanonicityCylinder);
    EXPECT_EQ(inOldSet(GroovedCone(), Faces({{0, 25, 5}, {0, 12, 18}})), KOVCanonicityCone);
    EXPECT_EQ(inOldSet(ChamferedPin(), Faces({{0, 8, 22}, {0, 10, 5}})), KOVCanonicityMixedRevolution);

    // Imported, a torus and a circle come in halves, each taken for the kind of the first. Circles that
    // differ leave the mixed revolution that the first of an old set always marks.
    EXPECT_EQ(inOldSet(Torus(20, 4).AsImported(), Faces({{0, 24, 0}, {0, -24, 0}})), KOVCanonicityTorus);
    // Both picks lie on one circle of radius 10, on opposite halves.
    EXPECT_EQ(inOldSet(Shaft().AsImported(), Edges({{0, 10, 0}, {0, -10, 0}})), KOVCanonicityCircle);
    // The second circle has radius 7 and lies 10 higher.
    EXPECT_EQ(inOldSet(Shaft().AsImported(), Edges({{0, 10, 0}, {0, -7, 10}})), KOVCanonicityMixedRevolution);

    // Each call draws a new part, so the old level set on the first does not reach the one used
    // for comparison. The walls are picked at x = 30 + 3 and x = 50 + 4, for diameters 6 and 8.
    const auto unequal = [] { return Plate().WithHole(30, 30, 6).WithHole(50, 30, 8); };
    const Points walls{{33, 30, 5}, {54, 30, 5}};
    EXPECT_EQ(inOldSet(unequal(), Faces(walls)), KOVCanonicityNone);
    const Part current = unequal();
    EXPECT_EQ(Stored(NodeOfFaces(current, walls), "SurfCan"), KOVCanonicityCylindricalTabSlot);
}

// The thread that the TTRS factory makes for a threaded face.
KOVITTRS_var ThreadOf(const KOVIBRepAccess_var& face)
{
    KOVITTRSFactoryTTRS_var factory;
    KOVInstantiateComponent(kTTRSFactoryComponent, factory);
    KOVITTRS_var whole, thread;
    int count = 0;
    // The selection's own TTRS arrives in whole and is not needed; the thread comes through the
    // last two arguments.
    factory->CreateTTRSFromSelection(KOVListValKOVBaseUnknown_var{Picks{face}}, whole, nullptr, 0,
                                     KOVTTRSNodeOfSupports, nullptr, false, &thread, &count);
    return thread;
}

TEST(SurfaceCanonicityOfThreads, NeedsOneDesignationForAll)
{
    // M6x1 tapped from one end of a fork, and an M6 of the given pitch from the other, on the same axis.
    const auto onOneAxis = [](double secondPitch) {
        const Part fork = Block(100, 60, 20).WithGroove(30, 70);
        // The first hole enters at x = 0 along +X, the second at x = 100 along -X, so the senses
        // are opposed while the axis is the same. Only the second pitch varies.
        for (const auto& [x, sense, pitch] :
             {std::tuple{0.0, 1.0, 1.0}, std::tuple{100.0, -1.0, secondPitch}}) {
            const KOVIPrtThreadDefinition_var hole{
                KOVAddHole(fork.MainBody(), {{x, 30, 15}, sense * KOVMathI, 5, 40})};
            hole->SetThread(KOVPrtThread{{"M", 6, 12, pitch}});
        }
        // The groove from x = 30 to 70 separates the two walls, so x = 15 and x = 85 pick one
        // each. The y of 32.5 is the axis at 30 plus half the hole diameter of 5.
        const KOVITTRS_var node =
            Node({ThreadOf(fork.FaceAt({15, 32.5, 15})), ThreadOf(fork.FaceAt({85, 32.5, 15}))});
        // The class is cylindrical for either pitch, so a different canonicity can come only from
        // the designation, not from the geometry.
        EXPECT_EQ(ClassOf(node), KOVMmrCylindricalTTRSClass);
        return Stored(node, "SurfCan");
    };
    EXPECT_EQ(onOneAxis(1), KOVCanonicityThread);
    EXPECT_EQ(onOneAxis(0.75), KOVCanonicityNone);
}

TEST(SurfaceCanonicityWithoutTTRS, IsUnknown)
{
    const Part part = Plate();
    // Without a TTRS the answer is Unknown, not None. The same holds for the bare RGE below,
    // although its face is a simple plane.
    EXPECT_EQ(KOVTTRSSurfCanonicity{nullptr}.GetSurfCanonicity(0), KOVCanonicityUnknown);
    EXPECT_EQ(KOVTTRSSurfCanonicity{RGEOf(part.FaceAt({50, 30, 20}))}.GetSurfCanonicity(0),
              KOVCanonicityUnknown);
}

} // namespace
