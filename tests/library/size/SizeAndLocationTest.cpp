/*
 * Checks the services that measure TTRSs, name their feature type and locate them against an axis
 * system, in distance along an axis or in angle about one. Most tests build a small solid, pick
 * TTRSs by points on its faces and compare both the result code and the output. Outputs are filled
 * beforehand with a marker or a stale value, which shows whether a failing call leaves them alone
 * or clears them. In the location tests S_FALSE stands for a location of zero, with nothing to
 * dimension. The last two tests cover the TTRSs that the services create for dimensions, frames
 * and paths.
 */
#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVIPrtPart.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSSizeAndLocationServices.h"
#include "KOVIUnknownList.h"
#include "KOVPathElement.h"
#include "KOVTTRSLocation.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"
#include "Wireframe.h"

namespace {

using testing::DoubleNear;
using testing::Pair;

// Put into an output before a call; finding it afterwards proves that the call did not write.
constexpr double kUnwritten = -999;
constexpr KOVMathVector i = KOVMathI, j = KOVMathJ, k = KOVMathK;

// The result code must match exactly, the value within the test precision. Paired with kUnwritten,
// it also checks that a failure left the output alone.
auto Is(HRESULT result, double value)
{
    return Pair(result, DoubleNear(value, kTestPrecision));
}

// Turns counterclockwise about an axis through the origin: i turned about k by 120 degrees gives
// (-0.5, 0.866, 0).
KOVMathVector Turned(const KOVMathVector& vector, const KOVMathVector& about, double degrees)
{
    return KOVMathTransformation::Rotation({KOVMathO, about}, KOVToRadians(degrees)) * vector;
}

struct SizeAndLocation : testing::Test {
    SizeAndLocation() { KOVInstantiateComponent("KOVTTRSSizeAndLocationServices", services); }

    // The axis system is created in the container of the part, so it belongs to the same document
    // as the TTRSs located against it. Without an axis it sits on the default one.
    static KOVIMf3DAxisSystem_var FrameIn(const Part& part, const KOVMathAxis& axis = {})
    {
        const KOVINUVFactory_var factory{part.Container()};
        return KOVIMf3DAxisSystem_var{factory->CreateAxisSystem(axis)};
    }

    // Returns code and value together, so that one matcher can judge both.
    std::pair<HRESULT, double> Location(const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType type,
                                        const KOVITTRS_var& ttrs) const
    {
        double value = kUnwritten;
        const HRESULT result = services->ComputeLocation(frame, type, ttrs, value);
        return {result, value};
    }

    KOVITTRSSizeAndLocationServices_var services;
};

TEST_F(SizeAndLocation, OnlyRoundTTRSsHaveADiameter)
{
    const Part plate = Block(100, 60, 20).WithHole(30, 30, 10).WithHole(70, 30, 6), ball = Sphere(4),
               cone = Cone(20, 10, 10);
    // The points follow from the solids: the second hole has radius 3, hence x = 73 on its wall
    // and (70, 33, 20) on its rim. The cone narrows from radius 10 to 5 over a height of 10, so
    // its radius is 7.5 at z = 5. A node of two unequal holes still gets one diameter, 6. A TTRS
    // without a diameter and a null one fail with different codes.
    const std::tuple<KOVITTRS_var, HRESULT, double> cases[] = {
        {SupportAt(plate, {35, 30, 10}), S_OK, 10},
        {Support(plate.EdgeAt({70, 33, 20})), S_OK, 6},
        {NodeOfFaces(plate, {{73, 30, 10}, {35, 30, 10}}), S_OK, 6},
        {SupportAt(ball, {0, 2, 0}), S_OK, 4},
        {SupportAt(plate, {50, 30, 20}), E_FAIL, kUnwritten},
        {SupportAt(cone, {0, 7.5, 5}), E_FAIL, kUnwritten},
        {nullptr, E_UNEXPECTED, kUnwritten}};
    for (const auto& [ttrs, result, expected] : cases) {
        // Reset for each row, or the diameter of the row before could pass for an untouched
        // output.
        double diameter = kUnwritten;
        EXPECT_EQ(services->GetDiameter(ttrs, diameter), result);
        EXPECT_NEAR(diameter, expected, kTestPrecision);
    }
}

TEST_F(SizeAndLocation, ChoosesAndNamesAFeatureType)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithHole(70, 30, 10);
    const KOVPathElement_var context = PathOf(part.Root());
    KOVListValKOVBaseUnknown_var selection{PathOf(part.FaceAt({35, 30, 10}))};
    KOVITTRS_var ttrs;
    // -1 is not a feature type, so the first call has to write one.
    KOVTTRSFeatureType type = -1;
    EXPECT_EQ(services->ChooseFeatureType(&selection, part.Root(), context, ttrs, type), S_OK);
    EXPECT_EQ(type, KOVFeatureType::kCylinder);
    EXPECT_EQ(ttrs, SupportAt(part, {35, 30, 10}));

    // The TTRS of the call before does not pass for a result.
    selection = {KOVNew<KOVPathElement>()};
    EXPECT_EQ(services->ChooseFeatureType(&selection, part.Root(), context, ttrs, type), E_FAIL);
    EXPECT_EQ(type, KOVFeatureType::kNone);
    // An empty selection is a wrong call, while a selection holding an empty path merely yields no
    // TTRS; the codes differ accordingly.
    selection = {};
    EXPECT_EQ(services->ChooseFeatureType(&selection, part.Root(), context, ttrs, type), E_UNEXPECTED);

    // The name follows the code passed in and not the geometry: the node of two holes is called "1
    // sphere" when asked about kSphere. kLast + 1 and -1 lie just outside the codes.
    const std::tuple<KOVTTRSFeatureType, HRESULT, const char*> names[] = {
        {KOVFeatureType::kCylinders, S_OK, "2 cylinders"},   {KOVFeatureType::kSphere, S_OK, "1 sphere"},
        {KOVFeatureType::kUnspecified, S_OK, "Unspecified"}, {KOVFeatureType::kNone, E_FAIL, ""},
        {KOVFeatureType::kLast + 1, E_UNEXPECTED, ""},       {-1, E_UNEXPECTED, ""}};
    for (const auto& [code, result, expected] : names) {
        KOVUnicodeString name;
        EXPECT_EQ(services->GetFeatureTypeName(NodeOfFaces(part, {{35, 30, 10}, {75, 30, 10}}), code, name),
                  result);
        EXPECT_EQ(name, expected);
    }
}

// The frame is moved together with the part, so the expected value does not depend on the
// placement. With side = 1 the groove runs from 20 to 28 and its middle is 24; with side = -1 it
// runs from -28 to -20 and the signed answer is -24.
TEST_F(SizeAndLocation, ASlotIsLocatedByItsMiddleInEitherOrder)
{
    for (const KOVMathTransformation& placement : Placements()) {
        for (const double side : {1, -1}) {
            const KOVMathPoint inner{20 * side, 30, 15}, outer{28 * side, 30, 15};
            for (const std::vector<KOVMathPoint>& walls : {std::vector{inner, outer}, {outer, inner}}) {
                // Built anew for each order of the walls, so that a node made in one order is not
                // there to be found for the other.
                const Part part = Extrusion({{-50, 0}, {50, 0}, {50, 60}, {-50, 60}}, 20)
                                      .WithGroove(24 * side - 4, 24 * side + 4)
                                      .Placed(placement);
                EXPECT_THAT(Location(FrameIn(part, placement * KOVMathAxis{}), KOVLocationAlongX,
                                     NodeOfFaces(part, walls)),
                            Is(S_OK, 24 * side));
            }
        }
    }
}

TEST_F(SizeAndLocation, EachClassIsLocatedByItsOwnElements)
{
    const Part part = Cone(20, 10, 10);
    // The frame is shifted to (-10, -5, 0), so that the origin of the part has different
    // coordinates along x and y: 10 and 5.
    const KOVIMf3DAxisSystem_var frame = FrameIn(part, {{-10, -5, 0}, k});
    const KOVITTRS_var point = Support(PointFeature(part, KOVMathO)), cone = SupportAt(part, {0, 7.5, 5}),
                       slanted = Support(LineFeature(part, {KOVMathO, Turned(i, k, 120)})),
                       backwards = Support(LineFeature(part, {KOVMathO, -i})),
                       tilted = Support(PlaneFeature(part, {KOVMathO, Turned(k, i, 30)}));
    // A zero location gives S_FALSE and writes 0; a location that has no meaning gives E_FAIL and
    // writes nothing. The cone is located by its apex, where the radius falls from 10 to 0 at z =
    // 20. A line has no sense: 120 degrees folds to 60 and a reversed x axis to 0. An angle about
    // z fails for the cone, whose axis is parallel to z, and for the flat top, whose normal is.
    const std::tuple<KOVITTRS_var, KOVTTRSLocationType, HRESULT, double> cases[] = {
        {point, KOVLocationAlongY, S_OK, 5},
        {point, KOVLocationAlongZ, S_FALSE, 0},
        {point, KOVLocationAboutY, S_FALSE, 0},
        {point, KOVTTRSLocationType{6}, E_FAIL, kUnwritten},
        {cone, KOVLocationAlongZ, S_OK, 20},
        {cone, KOVLocationAboutX, S_OK, KOVPI / 2},
        {cone, KOVLocationAboutZ, E_FAIL, kUnwritten},
        {slanted, KOVLocationAboutZ, S_OK, KOVToRadians(60)},
        {slanted, KOVLocationAboutX, S_FALSE, 0},
        {backwards, KOVLocationAlongX, S_FALSE, 0},
        {backwards, KOVLocationAboutZ, S_FALSE, 0},
        {tilted, KOVLocationAboutX, S_OK, KOVToRadians(30)},
        {SupportAt(part, {0, 0, 10}), KOVLocationAboutZ, E_FAIL, kUnwritten},
        {nullptr, KOVLocationAlongX, E_UNEXPECTED, kUnwritten}};
    for (const auto& row : cases) {
        // Traces the index of the row, as the rows have no names.
        SCOPED_TRACE(&row - cases);
        const auto& [ttrs, type, result, value] = row;
        EXPECT_THAT(Location(frame, type, ttrs), Is(result, value));
    }

    KOVMathPlane plane;
    KOVMathPoint located, reference;
    EXPECT_EQ(services->ComputeLinearLocation(frame, KOVLocationAlongZ, cone, plane, located, reference),
              S_OK);
    EXPECT_EQ(services->ComputeLinearLocation(frame, KOVLocationAlongX, backwards, plane, located, reference),
              S_FALSE);
    EXPECT_EQ(services->ComputeLinearLocation(frame, KOVLocationAboutX, cone, plane, located, reference),
              E_UNEXPECTED);
    // Compared after the S_FALSE and the refused calls too, so these must have kept what the cone
    // gave: its apex at z = 20 and the foot below it at z = 0.
    EXPECT_THAT(plane, IsSamePlaneAs(KOVMathPlane{{-10, 0, 0}, i}));
    EXPECT_THAT(located, IsNear(KOVMathPoint{0, 0, 20}));
    EXPECT_THAT(reference, IsNear(KOVMathO));

    KOVMathLine from, to;
    EXPECT_EQ(services->ComputeAngularLocation(frame, KOVLocationAboutZ, slanted, plane, from, to), S_OK);
    EXPECT_EQ(services->ComputeAngularLocation(frame, KOVLocationAlongZ, slanted, plane, from, to),
              E_UNEXPECTED);
    // The x axis of the frame runs at y = -5. The located line is reported in the sense that makes
    // the 60 degrees: 120 reversed is -60.
    EXPECT_THAT(from, IsSameLineAs(KOVMathLine{{0, -5, 0}, i}));
    EXPECT_THAT(to.GetDirection(), IsNear(Turned(i, k, -60)));
}

TEST_F(SizeAndLocation, ATTRSIsLocatedByTheRuleOfItsClassFromTheElementsOfThatClass)
{
    const Part part = Block(100, 60, 20);
    const KOVIMf3DAxisSystem_var frame = FrameIn(part);
    // The top at z = 20 and the side at x = 100 meet in a line along y, which is what locates this
    // prism.
    const KOVITTRS_var edge = Node({SupportAt(part, {50, 30, 20}), SupportAt(part, {100, 30, 10})});
    ASSERT_EQ(ClassOf(edge), KOVMmrPrismaticTTRSClass);
    EXPECT_THAT(Location(frame, KOVLocationAlongX, edge), Is(S_OK, 100));

    // A class stored apart from the elements: a cylinder takes the line alone, a sphere finds no point.
    const KOVISpecAttrAccess_var attributes{edge};
    // Only the stored class changes; the line and the plane stay as they are. The line along y
    // through x = 100, z = 20 then gives 20 along z and a right angle about z.
    attributes->SetInteger("TTRSClass", KOVMmrCylindricalTTRSClass, kCurrentValue);
    EXPECT_THAT(Location(frame, KOVLocationAlongZ, edge), Is(S_OK, 20));
    EXPECT_THAT(Location(frame, KOVLocationAboutZ, edge), Is(S_OK, KOVPI / 2));
    attributes->SetInteger("TTRSClass", KOVMmrSphericalTTRSClass, kCurrentValue);
    EXPECT_THAT(Location(frame, KOVLocationAlongX, edge), Is(E_UNEXPECTED, kUnwritten));
}

TEST(Orientation, OfAPrismOrAComplexSurfaceIsThreeSuccessiveTurns)
{
    const KOVMathPoint point{3, 4, 5};
    for (const std::array<double, 3>& degrees :
         {std::array<double, 3>{0, 0, 0}, {30, 0, 0}, {20, 35, 50}, {0, 90, 0}}) {
        // Turns about k, then j, then i, all fixed axes. This equals turning the frame about its x
        // axis first and then about its own moved y and z axes, which is how the three angles are
        // read back. In {0, 90, 0} the x and z turns share one axis and cannot be told apart; the
        // expected split gives both 0.
        const auto turned = [&](const KOVMathVector& vector) {
            return Turned(Turned(Turned(vector, k, degrees[2]), j, degrees[1]), i, degrees[0]);
        };
        for (const KOVMmrTTRSClass ttrsClass : {KOVMmrPrismaticTTRSClass, KOVMmrComplexTTRSClass}) {
            // Reversing both the line and the normal describes the same solid, so the angles must
            // not change.
            for (const double sense : {1, -1}) {
                const auto located = KOVMathRGE::Create(ttrsClass, point, {point, sense * turned(i)},
                                                        {point, sense * turned(k)});
                for (const KOVTTRSLocationType type :
                     {KOVLocationAboutX, KOVLocationAboutY, KOVLocationAboutZ}) {
                    // Relies on the three types of angle having consecutive values in the order x,
                    // y, z.
                    const double expected = degrees[type - KOVLocationAboutX];
                    KOVTTRSLocationGeometry geometry;
                    EXPECT_EQ(MeasureLocation({}, type, *located, geometry), expected == 0 ? S_FALSE : S_OK);
                    EXPECT_NEAR(KOVToDegrees(geometry.value), expected, kTestPrecision);
                    // The dimension line starts at the point of the elements where they have one,
                    // otherwise at the origin.
                    EXPECT_THAT(geometry.dimensionLines[0].GetOrigin(),
                                IsNear(located->Point().value_or(KOVMathO)));
                }
            }
        }
    }

    // The line of this prism runs along the normal of its plane and so cannot lie in it; such
    // elements are refused.
    KOVTTRSLocationGeometry geometry;
    EXPECT_EQ(MeasureLocation({}, KOVLocationAlongX, KOVMathPrismaticRGE{{point, k}, {point, k}}, geometry),
              E_UNEXPECTED);
}

TEST_F(SizeAndLocation, ADimensionGetsATTRSOfWhatItMeasures)
{
    const Part part = Block(100, 60, 20).WithHole(30, 25, 10).WithCutAlongY({{90, 20}, {100, 10}, {100, 20}});
    const KOVIMf3DAxisSystem_var frame = FrameIn(part);
    const KOVPathElement_var path = PathOf(part.Root());
    const KOVITTRS_var hole = SupportAt(part, {35, 25, 10}), bevel = SupportAt(part, {95, 30, 15}),
                       reference = SupportAt(part, {0, 30, 10});
    // Makes the dimension and checks that it represents the node of the located TTRS and the
    // reference. In the returned components, which count from 1, the first stands for the located
    // side and the second for the frame side.
    const auto measured = [&](KOVTTRSLocationType type, const KOVITTRS_var& located) {
        KOVMathPlane plane;
        KOVITTRS_var dimension;
        EXPECT_EQ(services->ComputeLocationForPath(frame, type, located, reference, path, plane, dimension),
                  S_OK);
        EXPECT_EQ(RepresentedTTRSOf(dimension), Node({located, reference}));
        return ComponentsOf(dimension);
    };

    for (const auto& [type, normal] : {std::pair{KOVLocationAlongX, i}, {KOVLocationAlongY, j}}) {
        // The hole is reduced to the point of its axis at z = 0, and the frame to its plane
        // through the origin normal to the measured axis.
        const KOVListValKOVBaseUnknown_var distance = measured(type, hole);
        EXPECT_THAT(ElementsOf(distance[1])->Point().value(), IsNear(KOVMathPoint{30, 25, 0}));
        EXPECT_THAT(PlaneOf(distance[2]).value(), IsSamePlaneAs(KOVMathPlane{KOVMathO, normal}));
    }

    const KOVListValKOVBaseUnknown_var angle = measured(KOVLocationAboutY, bevel);
    // The bevel falls from (90, 20) to (100, 10) in x and z; its cut with the plane y = 0 of the
    // frame is a line along i - k.
    EXPECT_THAT(LineOf(angle[1]).value(), IsSameLineAs(KOVMathLine{{90, 0, 20}, i - k}));
    EXPECT_THAT(LineOf(angle[2]).value(), IsSameLineAs(KOVMathLine{KOVMathO, i}));

    const KOVListValKOVBaseUnknown_var turn =
        measured(KOVLocationAboutY, Node({bevel, SupportAt(part, {50, 30, 0})}));
    // The bevel and the bottom together form a prism, whose turn about y is measured from the z
    // axis, where the bevel alone was measured from x.
    EXPECT_THAT(LineOf(turn[2]).value(), IsSameLineAs(KOVMathLine{KOVMathO, k}));

    // The top lies level with the frame about either axis, whichever sense its cut with the frame takes.
    const KOVITTRS_var top = SupportAt(part, {50, 30, 20});
    // Counted once the TTRS of the top exists, so that what is added afterwards would come from
    // the calls for zero locations.
    const std::size_t before = TTRSsIn(part).size();
    KOVMathPlane plane;
    // Starts as the hole, so that a null afterwards proves that the call cleared it.
    KOVITTRS_var none = hole;
    EXPECT_EQ(services->ComputeLocationForPath(frame, KOVLocationAlongZ, hole, reference, path, plane, none),
              S_FALSE);
    EXPECT_FALSE(none);
    for (const KOVTTRSLocationType type : {KOVLocationAboutX, KOVLocationAboutY}) {
        none = hole;
        EXPECT_EQ(services->ComputeLocationForPath(frame, type, top, reference, path, plane, none), S_FALSE);
        EXPECT_FALSE(none);
    }
    EXPECT_EQ(TTRSsIn(part).size(), before);
    EXPECT_EQ(services->ComputeLocationForPath(frame, KOVLocationAlongX, hole, reference,
                                               KOVNew<KOVPathElement>(), plane, none),
              E_UNEXPECTED);

    // A reference that makes no TTRS with the located one leaves the dimension without its meaning.
    KOVLog::Take();
    EXPECT_EQ(services->ComputeLocationForPath(frame, KOVLocationAlongX, hole, frame, path, plane, none),
              E_UNEXPECTED);
    EXPECT_FALSE(none);
    // The log was emptied right before the call, so its last entry belongs to this call.
    EXPECT_THAT(KOVLog::Take().back().text,
                testing::StartsWith(">> ASSERTION FAILED BOOL IS FALSE:  [File:"));
}

TEST_F(SizeAndLocation, MakesTTRSsOfGeometryOrSaysThatItCannot)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    const KOVIMf3DAxisSystem_var frame = FrameIn(part);
    const KOVPathElement_var path = PathOf(part.Root());
    KOVBaseUnknown_var made;
    EXPECT_EQ(services->CreateFrameReferenceTTRS(frame, KOVLocationAlongZ, path, made), S_OK);
    EXPECT_THAT(LineOf(made).value(), IsSameLineAs(KOVMathLine{KOVMathO, k}));
    EXPECT_EQ(services->CreateFrameReferenceTTRS(frame, KOVTTRSLocationType{6}, path, made), E_UNEXPECTED);
    EXPECT_FALSE(made);
    EXPECT_EQ(services->CreateTTRSFromGeometry(part.Root(), path, 0, made), E_FAIL);

    const KOVITTRS_var hole = SupportAt(part, {35, 30, 10});
    // The second branch pairs the top at z = 20 with the bottom at z = 0.
    const KOVITTRS_var tree = Node({hole, NodeOfFaces(part, {{80, 30, 20}, {80, 30, 0}})});
    KOVITTRS_var rebuilt;
    EXPECT_EQ(services->CreateTTRSFromPath(tree, path, path, part.Root(), rebuilt), S_OK);
    // The tree that already exists is found again; no twin is made.
    EXPECT_EQ(rebuilt, tree);

    KOVMathAxis axis;
    // The null entry is passed over. The tree then sets the height on the axis of the hole:
    // halfway between its two planes, at z = 10.
    const auto list = KOVNew<KOVIUnknownList>(Picks{nullptr, tree});
    EXPECT_EQ(services->GetTTRSAxis(hole, list, axis), S_OK);
    EXPECT_THAT(axis.GetOrigin(), IsNear(KOVMathPoint{30, 30, 10}));
    EXPECT_EQ(services->GetTTRSAxis(hole, KOVNew<KOVIUnknownList>(), axis), E_UNEXPECTED);

    // What is left of the tree is not the tree.
    part.Delete(part.FeatureAt({35, 30, 10}));
    part.Update();
    // The output still holds the tree from the earlier success and must be cleared by this
    // failure.
    EXPECT_EQ(services->CreateTTRSFromPath(tree, path, path, part.Root(), rebuilt), E_FAIL);
    EXPECT_FALSE(rebuilt);
}

} // namespace
