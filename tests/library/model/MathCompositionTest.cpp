/*
 * Checks how two mathematical RGEs combine into one, and how a list is folded by repeating that
 * step. A table gives for each pair the association case, four counts and the resulting shape; it
 * is run in place and moved, and for unlike classes in both orders. Further tests probe the
 * tolerance between equal and merely close shapes. The last two cover the list overloads, which
 * differ in who owns the shapes.
 */
#include "KOVMathComputeRGE.h"
#include "MathMatchers.h"

#include <set>

namespace {

using Point = KOVMathPoint;
using Vector = KOVMathVector;
using Line = KOVMathLine;
using Plane = KOVMathPlane;

constexpr Vector X = KOVMathI, Y = KOVMathJ, Z = KOVMathK;

// A maths RGE that a table can hold and move.
struct Shape {
    // The class decides which of the three elements matter; the helpers below leave the others at
    // their defaults.
    KOVMmrTTRSClass ttrsClass;
    Point point;
    Line line;
    Plane plane;

    std::unique_ptr<KOVMathRGE> At(const KOVMathTransformation& t = {}) const
    {
        // All elements move together, so a shape keeps its inner arrangement. Each call makes a
        // new object that belongs to the caller.
        return KOVMathRGE::Create(ttrsClass, t * point, t * line, t * plane);
    }
};

Shape Sphere(Point centre)
{
    return {KOVMmrSphericalTTRSClass, centre, {}, {}};
}

Shape Flat(Point origin, Vector normal)
{
    return {KOVMmrPlanarTTRSClass, {}, {}, {origin, normal}};
}

Shape Cylinder(Point origin, Vector direction)
{
    return {KOVMmrCylindricalTTRSClass, {}, {origin, direction}, {}};
}

Shape Revolute(Point point, Line axis)
{
    return {KOVMmrRevoluteTTRSClass, point, axis, {}};
}

Shape Prism(Point origin, Vector direction, Vector normal)
{
    // The line and the plane share their origin, so the line lies in the plane as long as the
    // direction is perpendicular to the normal.
    return {KOVMmrPrismaticTTRSClass, {}, {origin, direction}, {origin, normal}};
}

Shape Complex(Point point, Line line, Plane plane)
{
    return {KOVMmrComplexTTRSClass, point, line, plane};
}

struct Case {
    Shape first, second;
    // The first two digits name the classes in ascending order: 1 sphere, 2 plane, 3 cylinder, 5
    // revolute, 6 prism, 7 complex. The last digit tells how the two lie: a plane and a cylinder
    // give 230 when oblique, 231 when the axis is in the plane, 232 when it is parallel at a
    // distance and 233 when it is perpendicular.
    int associationCase;
    std::array<int, 4> counts;
    Shape result;
};

// Elements that are parallel but apart meet halfway: planes at z = 0 and z = -20 give z = -10,
// axes at x = 0 and x = 1000 give x = 500. For axes that cross at a distance, the point is the
// middle of their common perpendicular: the z axis and a line through (0, 4, 2) along X give (0,
// 2, 2).
std::vector<Case> AllCases()
{
    const Point o;
    const Line zAxis{o, Z};
    // The point of the cone lies on its axis at z = 4. Composed with a coaxial one at z = 10 it
    // gives the middle, z = 7, whereas a sphere on the axis at z = 5 imposes its own centre.
    const Shape floor = Flat(o, Z), shaft = Cylinder(o, Z), cone = Revolute({0, 0, 4}, zAxis);
    // pinnedBar is the bar with a point added on its line, which makes it complex. It is the
    // result when the other shape stops the bar from sliding along Z, as the floor does.
    const Shape bar = Prism({6, 0, 1}, Z, X), pinnedBar = Complex({6, 0, 1}, bar.line, bar.plane);
    // A complex shape absorbs whatever it is composed with, so these rows expect it back
    // unchanged. Of two complex shapes the second is the result.
    const Shape lump = Complex({1, 2, 3}, {{1, 2, 3}, X}, {{1, 2, 3}, Y});
    const Shape otherLump = Complex({7, 8, 9}, {{7, 8, 9}, Y}, {{7, 8, 9}, Z});
    // Of unit length, since 0.36 + 0.64 = 1. Its bisector with Z is (0.6, 0, 1.8), or (1, 0, 3)
    // when scaled, which is the normal expected in the rows that combine the two directions.
    const Vector tilted{0.6, 0, 0.8};
    // clang-format off
    return {
        {Sphere(o), Sphere({0.00005, 0, 0}),     111, {3, 0, 0, 0}, Sphere(o)},
        {Sphere(o), Sphere({0, 0, 8}),           110, {1, 0, 1, 0}, cone},
        {Sphere({2, 0, -5}), floor,              120, {1, 0, 1, 0}, Revolute({2, 0, -5}, {{2, 0, 0}, Z})},
        {Sphere({2, 0, 0}), floor,               121, {1, 0, 0, 0}, Revolute({2, 0, 0}, {{2, 0, 0}, Z})},
        {Sphere({3, 0, 5}), shaft,               130, {1, 0, 1, 0}, Complex({0, 0, 5}, zAxis, {o, Y})},
        {Sphere({0, 0, 5}), shaft,               131, {2, 0, 0, 0}, Revolute({0, 0, 5}, zAxis)},
        {Sphere({3, 0, 5}), cone,                150, {2, 0, 2, 0}, Complex({0, 0, 5}, zAxis, {o, Y})},
        {Sphere({0, 0, 5}), cone,                151, {3, 0, 1, 0}, Revolute({0, 0, 5}, zAxis)},
        {Sphere({0, 0, 5}), bar,                 160, {2, 0, 2, 0}, Complex({6, 0, 5}, bar.line, bar.plane)},
        {Sphere(o), lump,                        170, {3, 0, 3, 0}, lump},

        {floor, Flat({5, 0, 0}, tilted),         220, {0, 1, 0, 1}, Prism({5, 0, 0}, Y, {1, 0, 3})},
        {floor, Flat({5, 5, 0}, -Z),             221, {1, 2, 0, 0}, floor},
        {floor, Flat({5, 5, -20}, -Z),           222, {1, 2, 1, 0}, Flat({0, 0, -10}, Z)},
        {floor, Flat({5, 5, 5}, X),              223, {0, 1, 0, 1}, Prism({5, 0, 0}, Y, X + Z)},
        {floor, Cylinder({0, 2, 1}, tilted),     230, {0, 1, 0, 1}, Complex({0, 2, 1}, {{0, 2, 1}, tilted}, {{0, 2, 0}, Y})},
        {floor, Cylinder({0, 2, 0}, X),          231, {1, 1, 0, 0}, Prism({0, 2, 0}, X, Z)},
        {floor, Cylinder({0, 2, -3}, X),         232, {1, 1, 1, 0}, Prism({0, 2, -3}, X, Z)},
        {floor, Cylinder({1, 2, 9}, -Z),         233, {0, 2, 0, 0}, Revolute({1, 2, 0}, {{1, 2, 0}, Z})},
        {Flat({2, 0, 0}, X), cone,               250, {1, 1, 1, 1}, Complex({2, 0, 0}, {{2, 0, 0}, Z}, {{2, 0, 0}, X})},
        {Flat({0, 0, 9}, Z), cone,               253, {1, 2, 1, 0}, Revolute(o, zAxis)},
        {Flat(o, tilted), bar,                   260, {0, 2, 0, 2}, pinnedBar},
        {Flat(o, Y), bar,                        262, {1, 2, 1, 1}, bar},
        {floor, bar,                             263, {0, 2, 0, 0}, pinnedBar},
        {floor, lump,                            270, {1, 2, 1, 2}, lump},

        {shaft, Cylinder({0, 4, 2}, tilted),     330, {1, 1, 1, 1}, Complex({0, 2, 2}, {{0, 0, 2}, Y}, {{0, 2, 2}, Vector{1, 0, 3}})},
        {Cylinder({100, 50, 0}, Z), Cylinder({100, 50, 30}, -Z),
                                                 331, {2, 2, 0, 0}, Cylinder({100, 50, 0}, Z)},
        {shaft, Cylinder({1000, 0, 7}, Z),       332, {1, 2, 1, 0}, Prism({500, 0, 0}, Z, Y)},
        {shaft, Cylinder({9, 4, 2}, X),          333, {1, 1, 1, 1}, Complex({0, 2, 2}, {{0, 0, 2}, Y}, {{0, 2, 2}, X + Z})},
        {shaft, Cylinder({3, 0, 6}, tilted),     334, {1, 1, 0, 1}, Complex({0, 0, 2}, {{0, 0, 2}, Y}, {{0, 0, 2}, Vector{1, 0, 3}})},
        {shaft, Cylinder({9, 0, 2}, X),          335, {1, 1, 0, 1}, Complex({0, 0, 2}, {{0, 0, 2}, Y}, {{0, 0, 2}, X + Z})},
        {Cylinder({9, 4, 2}, X), cone,           350, {2, 1, 2, 1}, Complex({0, 2, 2}, {{0, 0, 2}, Y}, {{0, 2, 2}, X + Z})},
        {Cylinder({0, 0, 30}, -Z), cone,         351, {2, 2, 0, 0}, cone},
        {Cylinder({8, 0, 3}, Z), cone,           352, {1, 2, 1, 0}, Complex({4, 0, 3}, {{4, 0, 0}, Z}, {o, Y})},
        {Cylinder(o, X), bar,                    360, {1, 2, 1, 2}, pinnedBar},
        {shaft, bar,                             362, {2, 2, 2, 0}, bar},
        {shaft, lump,                            370, {2, 2, 2, 2}, lump},

        {cone, Revolute({9, 4, 2}, {{9, 4, 2}, X}),
                                                 550, {3, 1, 3, 1}, Complex({0, 2, 2}, {{0, 0, 2}, Y}, {{0, 2, 2}, X - Z})},
        {cone, Revolute({0, 0, 10}, {o, -Z}),    551, {3, 2, 1, 0}, Revolute({0, 0, 7}, zAxis)},
        {cone, Revolute({8, 0, 0}, {{8, 0, 0}, Z}),
                                                 552, {2, 2, 2, 0}, Complex({4, 0, 2}, {{4, 0, 0}, Z}, {o, Y})},
        {Revolute(o, {o, X}), bar,               560, {2, 2, 2, 2}, pinnedBar},
        {cone, bar,                              562, {2, 2, 2, 2}, pinnedBar},
        {cone, lump,                             570, {3, 2, 3, 2}, lump},
        {bar, Prism({0, 4, 3}, X, Y),            660, {1, 3, 1, 3}, Complex({3, 2, 2}, {{3, 2, 2}, Y}, {{3, 2, 2}, X - Z})},
        {bar, Prism({0, 4, 3}, -Z, Y),           662, {2, 3, 2, 1}, Prism({3, 2, 2}, Z, X + Y)},
        {bar, Prism({0, 4, 3}, Z, -X),           662, {2, 3, 2, 1}, Prism({3, 2, 2}, Z, X)},
        {bar, lump,                              670, {2, 3, 2, 3}, lump},
        {lump, otherLump,                        770, {3, 3, 3, 3}, otherLump},
    };
    // clang-format on
}

void ExpectSame(const std::unique_ptr<KOVMathRGE>& actual, const std::unique_ptr<KOVMathRGE>& expected)
{
    // Leaves only this helper on failure, before a null is dereferenced; the calling test goes on.
    ASSERT_TRUE(actual);
    // Must precede the element checks: the class settles which elements exist, so those of the
    // actual shape can then be dereferenced wherever the expected one has them.
    ASSERT_EQ(actual->GetTTRSClass(), expected->GetTTRSClass());
    if (expected->Point()) {
        EXPECT_THAT(*actual->Point(), IsNear(*expected->Point()));
    }
    if (expected->Line()) {
        EXPECT_THAT(*actual->Line(), IsSameLineAs(*expected->Line()));
    }
    if (expected->Plane()) {
        EXPECT_THAT(*actual->Plane(), IsSamePlaneAs(*expected->Plane()));
    }
}

KOVMathRGEList ListOf(std::initializer_list<Shape> shapes)
{
    KOVMathRGEList list;
    // Filled in a loop because the shapes are held by unique pointers, which can't be copied out
    // of an initialiser list.
    for (const Shape& shape : shapes)
        list.push_back(shape.At());
    return list;
}

TEST(MathComposition, FindsEveryAssociationCaseWhereverThePairLies)
{
    std::set<int> seen;
    for (const Case& row : AllCases()) {
        SCOPED_TRACE(row.associationCase);
        seen.insert(row.associationCase);
        // Operands and expected result are moved by the same transformation, so the case and the
        // counts must not depend on where the pair lies.
        const auto check = [&](const Shape& first, const Shape& second, const KOVMathTransformation& t) {
            const KOVMathComposition found =
                KOVMathComputeRGE::Compose(first.At(t).get(), second.At(t).get());
            EXPECT_EQ(found.associationCase, row.associationCase);
            EXPECT_EQ(found.counts, row.counts);
            ExpectSame(found.rge, row.result.At(t));
        };
        for (const KOVMathTransformation& t : {KOVMathTransformation{}, MovedAndTurned()}) {
            check(row.first, row.second, t);
            // Pairs of one class are run only in the order given, because there the order can
            // matter: case 770 returns its second operand.
            if (row.first.ttrsClass != row.second.ttrsClass)
                check(row.second, row.first, t);
        }
    }
    // The table has 47 rows, but 662 occurs twice, for opposite and for equal directions. The set
    // counts it once.
    EXPECT_EQ(seen.size(), 46u);
}

TEST(MathComposition, TellsCloseFromSameAtATenthOfAMicron)
{
    const auto caseOf = [](const Shape& first, const Shape& second) {
        return KOVMathComputeRGE::Compose(first.At().get(), second.At().get()).associationCase;
    };
    // The limit lies between the two offsets used here: at 0.00005 spheres are still the same, as
    // in the row for 111, at 0.0002 they are two. Directions behave likewise, with 221 turning
    // into 220.
    EXPECT_EQ(caseOf(Sphere({}), Sphere({0.0002, 0, 0})), 110);
    EXPECT_EQ(caseOf(Flat({}, Z), Flat({}, {0.00005, 0, 1})), 221);
    EXPECT_EQ(caseOf(Flat({}, Z), Flat({}, {0.0002, 0, 1})), 220);
    EXPECT_EQ(caseOf(Cylinder({}, Z), Cylinder({0.0002, 0, 0}, Z)), 332);
    // Almost parallel, 100 apart: that they meet two kilometres away does not make them coaxial.
    EXPECT_EQ(caseOf(Cylinder({}, Z), Cylinder({100, 0, 0}, {0.00005, 0, 1})), 332);
}

TEST(MathComposition, FoldsAListAndReportsItsLastStep)
{
    KOVMmrTTRSAssociationCase associationCase = -1;
    int c1 = -1, c2 = -1, c3 = -1, c4 = -1;
    const auto fold = [&](KOVMathRGEList list) {
        return KOVMathComputeRGE::ComputeRGE(std::move(list), associationCase, c1, c2, c3, c4);
    };
    // The planes at x = 0 and x = 10 first give the one at x = 5. The cylinder at x = 0 is
    // parallel to it at a distance, hence 232 and its counts: the values reported are those of
    // this second step, not of the first.
    ExpectSame(fold(ListOf({Flat({}, X), Flat({10, 0, 0}, X), Cylinder({0, 3, 0}, Z)})),
               Prism({0, 3, 0}, Z, X).At());
    EXPECT_THAT((std::array{associationCase, c1, c2, c3, c4}), testing::ElementsAre(232, 1, 1, 1, 0));

    EXPECT_FALSE(
        KOVMathComputeRGE::ComputeRGE(Sphere({}).At().get(), nullptr, associationCase, c1, c2, c3, c4));
    // A null operand gives no result and leaves the outputs as they were, here still 232 from the
    // fold above.
    EXPECT_EQ(associationCase, 232);

    KOVMathRGEList single = ListOf({Sphere({})});
    // Noted before the list is moved away, to show that a single item is handed back itself and
    // not as a copy. No step takes place, so all the outputs are set to 0.
    const KOVMathRGE* item = single.front().get();
    EXPECT_EQ(fold(std::move(single)).get(), item);
    EXPECT_THAT((std::array{associationCase, c1, c2, c3, c4}), testing::Each(0));

    KOVMathRGEList gap = ListOf({Sphere({}), Sphere({}), Sphere({})});
    // One null among valid items voids the whole fold, and an empty list gives null as well.
    gap[1] = nullptr;
    EXPECT_FALSE(fold(std::move(gap)));
    EXPECT_FALSE(fold({}));
}

TEST(MathComposition, FoldsAListOfPointersThatStayTheCallers)
{
    const auto a = Flat({}, X).At(), b = Flat({10, 0, 0}, X).At(), c = Cylinder({0, 3, 0}, Z).At();
    KOVMmrTTRSAssociationCase associationCase = -1;
    int c1 = -1, c2 = -1, c3 = -1, c4 = -1;

    // Repeated pointers are removed from the caller's own list, which shrinks from five entries to
    // a, b, c in order of first appearance. The fold then matches that of the three shapes above.
    KOVRawCollPV list{a.get(), b.get(), c.get(), b.get(), a.get()};
    // With several distinct items the result is a new object, which the caller must delete.
    const std::unique_ptr<KOVMathRGE> folded{
        KOVMathComputeRGE::ComputeRGE(list, associationCase, c1, c2, c3, c4)};
    ExpectSame(folded, Prism({0, 3, 0}, Z, X).At());
    EXPECT_THAT((std::array{associationCase, c1, c2, c3, c4}), testing::ElementsAre(232, 1, 1, 1, 0));
    EXPECT_EQ(list, (KOVRawCollPV{a.get(), b.get(), c.get()}));

    KOVRawCollPV twice{c.get(), c.get()};
    // With one item left after duplicates are removed, the result is the caller's own object. It
    // is compared as a raw pointer: a second owner here would delete it twice.
    EXPECT_EQ(KOVMathComputeRGE::ComputeRGE(twice, associationCase, c1, c2, c3, c4), c.get());
    EXPECT_THAT((std::array{associationCase, c1, c2, c3, c4}), testing::Each(0));
    EXPECT_EQ(twice.Size(), 1);

    KOVRawCollPV gap{a.get(), nullptr, c.get()}, none;
    EXPECT_EQ(KOVMathComputeRGE::ComputeRGE(gap), nullptr);
    EXPECT_EQ(KOVMathComputeRGE::ComputeRGE(none), nullptr);
    // The inputs are still alive after all these folds, since this overload takes no ownership.
    EXPECT_EQ(a->GetTTRSClass(), KOVMmrPlanarTTRSClass);
}

} // namespace
