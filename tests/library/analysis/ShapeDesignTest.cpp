// Edges of shape-design sheets, read back through their history as the plane or cylinder that they sweep.

#include "KOVFeatureInterfaces.h"
#include "KOVGeoFactory.h"
#include "KOVGeometricOperators.h"
#include "KOVIBRepAccess.h"
#include "KOVIContainer.h"
#include "KOVIGeometricalElement.h"
#include "KOVINUVFeatures.h"
#include "KOVISpecAttrAccess.h"
#include "KOVModeling.h"
#include "KOVRGENUVGeometryAccess.h"
#include "KOVRGEProjectedData.h"
#include "KOVShapeDesign.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSTraces.h"
#include "MathMatchers.h"
#include "Sheets.h"
#include "Tolerancing.h"
#include "Wireframe.h"

namespace {

const KOVMathPlane kGround{{0, 0, 0}, KOVMathK};

// Sketches in the ground plane of a part, swept 20 up along their normal.
class ShapeDesign : public testing::Test {
protected:
    KOVISpecObject_var Extruded(const KOVPrtProfile& profile) const
    {
        return KOVAddExtrude(_part.Container(), KOVAddSketch(_part.Container(), profile), std::nullopt, 20);
    }
    // A wall standing on the segment from (0, 0) to (80, 0).
    KOVISpecObject_var Wall() const { return Extruded(KOVPrtProfile::Polygon(kGround, {{0, 0}, {80, 0}})); }
    // A tube of radius 5 around the z axis.
    KOVISpecObject_var Tube() const { return Extruded(KOVPrtProfile::Circle(kGround, 5)); }

    static KOVRGENUVGeometryAccess Analysed(const KOVBaseUnknown_var& edge)
    {
        KOVRGENUVGeometryAccess access;
        EXPECT_EQ(access.AnalyseGeometry(edge, nullptr), S_OK);
        return access;
    }

    Part _part;
};

TEST_F(ShapeDesign, AnExtrudedLineSweepsThePlaneThatHoldsItAndTheDirection)
{
    const KOVISpecObject_var wall = Wall();
    for (const double z : {0.0, 20.0}) {
        const KOVRGENUVGeometryAccess access = Analysed(EdgeNear(wall, {40, 0, z}));
        ASSERT_EQ(access.GetFoundType(), KOVRGEGeometry::kPlane);
        KOVMathPlane plane;
        ASSERT_EQ(access.GetPlane(plane), S_OK);
        EXPECT_THAT(plane, IsSamePlaneAs(KOVMathPlane{{40, 0, z}, KOVMathJ}));
        KOVMathPoint start, end;
        ASSERT_EQ(access.GetExtremities(start, end), S_OK);
        EXPECT_NEAR(start.DistanceTo(end), 80, kTestPrecision);
    }
    // A side was swept from a point, not from a curve: it is read as a border of a planar sheet, which sweeps
    // along the normal of the sheet.
    KOVMathPlane side;
    EXPECT_EQ(Analysed(EdgeNear(wall, {0, 0, 10})).GetPlane(side), S_OK);
    EXPECT_THAT(side, IsSamePlaneAs(KOVMathPlane{{0, 0, 10}, KOVMathI}));
}

// A line drawn outside a sketch and extruded along z sweeps its plane with z only when it crosses z at a
// right angle. A slanted one is read as a border of the flat sheet: its plane holds the line and the sheet's
// normal.
TEST_F(ShapeDesign, AProfileWithoutASketchSweepsOnlyAcrossTheGivenDirection)
{
    const struct {
        KOVMathVector along, normal;
    } lines[] = {{{1, 0, 0}, {0, 1, 0}}, {{1, 0, 1}, {-1, 0, 1}}};
    for (const auto& [along, normal] : lines) {
        const KOVISpecObject_var sheet =
            KOVAddExtrude(_part.Container(), LineFeature(_part, {{0, 0, 0}, along}), KOVMathK, 0.02);
        const KOVRGENUVGeometryAccess access =
            Analysed(EdgeNear(sheet, KOVMathO + 50 * KOVMathDirection{along}));
        EXPECT_EQ(access.GetFoundType(), KOVRGEGeometry::kPlane);
        KOVMathPlane plane;
        ASSERT_EQ(access.GetPlane(plane), S_OK);
        EXPECT_THAT(plane, IsSamePlaneAs(KOVMathPlane{{0, 0, 0}, normal})) << along.z;
    }
}

// The circle where the plane z = 10 cuts the tube is no sketch: extruded along z, square to it, it sweeps a
// cylinder of radius 5 about the z axis; along a slanted direction it sweeps none.
TEST_F(ShapeDesign, ACircleWithoutASketchSweepsACylinderOnlyAlongItsNormal)
{
    const KOVISpecObject_var circle = KOVAddIntersect(_part.Container(), Tube(), PlaneFeature(_part, 10));
    const KOVISpecObject_var sheet = KOVAddExtrude(_part.Container(), circle, KOVMathK, 0.02);
    const KOVRGENUVGeometryAccess access = Analysed(EdgeNear(sheet, {0, 5, 30}));
    ASSERT_EQ(access.GetFoundType(), KOVRGEGeometry::kCylinder);
    double radius = 0;
    KOVMathAxis axis;
    ASSERT_EQ(access.GetRadiusAndAxis(radius, axis), S_OK);
    EXPECT_NEAR(radius, 5, kTestPrecision);
    EXPECT_NEAR(axis.GetOrigin().x, 0, kTestPrecision);
    EXPECT_NEAR(axis.GetOrigin().y, 0, kTestPrecision);
    EXPECT_TRUE(axis.GetThirdDirection().IsParallel(KOVMathK));

    const KOVISpecObject_var slanted = KOVAddExtrude(_part.Container(), circle, KOVMathVector{1, 0, 1}, 0.02);
    KOVRGENUVGeometryAccess leaning;
    leaning.AnalyseGeometry(EdgeNear(slanted, {0, 5, 10}), nullptr);
    EXPECT_FALSE(leaning.GetFoundType() & KOVRGEGeometry::kCylinder);
}

TEST_F(ShapeDesign, AFeatureMetAgainInTheHistoryIsTracedAndPassedOver)
{
    // The same plane cuts twice: the walk meets it a second time before it reaches the wall.
    const KOVISpecObject_var plane = PlaneFeature(_part, {{40, 0, 0}, KOVMathI});
    const KOVISpecObject_var halves = KOVAddSplit(_part.Container(), Wall(), {plane, plane});
    KOVTrace::Activate("TTRS", true);
    KOVTTRSTraces::_trace_cst_level = 0;
    KOVMathPlane swept;
    EXPECT_EQ(Analysed(EdgeNear(halves, {20, 0, 0})).GetPlane(swept), S_OK);
    const std::string line = KOVTTRSTraces::_trace_cst.GetComposedLine();
    KOVTrace::Activate("TTRS", false);
    EXPECT_EQ(line, "     " + KOVIAlias_var(plane)->GetAlias());
    EXPECT_THAT(swept, IsSamePlaneAs(KOVMathPlane{{0, 0, 0}, KOVMathJ}));
}

TEST_F(ShapeDesign, AnExtrudedCircleSweepsACylinder)
{
    const KOVRGENUVGeometryAccess access = Analysed(EdgeNear(Tube(), {0, 5, 20}));
    ASSERT_EQ(access.GetFoundType(), KOVRGEGeometry::kCylinder);
    double radius = 0;
    KOVMathAxis axis;
    ASSERT_EQ(access.GetRadiusAndAxis(radius, axis), S_OK);
    EXPECT_NEAR(radius, 5, kTestPrecision);
    EXPECT_THAT(axis.GetOrigin(), IsNear(KOVMathPoint{0, 0, 20}));
    EXPECT_TRUE(axis.GetThirdDirection().IsParallel(KOVMathK));
}

// Distances and coordinates of a translation are lengths in metres, its points lie in millimetres.
TEST_F(ShapeDesign, ATranslationMovesTheAxisByItsVectorInEveryMode)
{
    const KOVISpecObject_var tube = Tube();
    for (const auto& [mode, first, second, distance] :
         {std::tuple{KOVINUVTranslate::kDirectionAndDistance, KOVMathVector{2, 0, 0}, KOVMathVector{}, 0.04},
          std::tuple{KOVINUVTranslate::kTwoPoints, KOVMathVector{10, 0, 0}, KOVMathVector{50, 0, 0}, 0.0},
          std::tuple{KOVINUVTranslate::kCoordinates, KOVMathVector{0.04, 0, 0}, KOVMathVector{}, 0.0}}) {
        const KOVISpecObject_var moved =
            KOVAddTranslate(_part.Container(), tube, mode, first, second, distance);
        const KOVRGENUVGeometryAccess access = Analysed(EdgeNear(moved, {40, 5, 20}));
        double radius = 0;
        KOVMathAxis axis;
        ASSERT_EQ(access.GetRadiusAndAxis(radius, axis), S_OK) << mode;
        EXPECT_THAT(axis.GetOrigin(), IsNear(KOVMathPoint{40, 0, 20})) << mode;
    }
}

TEST_F(ShapeDesign, SplitsAssembliesProjectionsAndIntersectionsLeadBackToTheDrawnLine)
{
    const KOVIContainer_var container = _part.Container();
    const auto planeOf = [](const KOVBaseUnknown_var& edge, double length) {
        const KOVRGENUVGeometryAccess access = Analysed(edge);
        KOVMathPlane plane;
        KOVMathPoint start, end;
        EXPECT_EQ(access.GetExtremities(start, end), S_OK);
        EXPECT_NEAR(start.DistanceTo(end), length, kTestPrecision);
        return SUCCEEDED(access.GetPlane(plane)) ? std::optional{plane} : std::nullopt;
    };
    const KOVISpecObject_var wall = Wall();

    // The pieces of a split edge keep its name, which designates them all.
    const KOVISpecObject_var halves =
        KOVAddSplit(container, wall, {PlaneFeature(_part, {{40, 0, 0}, KOVMathI})});
    EXPECT_THAT(planeOf(EdgeNear(halves, {20, 0, 0}), 80).value(),
                IsSamePlaneAs(KOVMathPlane{{0, 0, 0}, KOVMathJ}));

    const KOVISpecObject_var corner =
        KOVAddAssemble(container, {wall, Extruded(KOVPrtProfile::Polygon(kGround, {{80, 0}, {80, 50}}))});
    EXPECT_THAT(planeOf(EdgeNear(corner, {80, 25, 0}), 50).value(),
                IsSamePlaneAs(KOVMathPlane{{80, 0, 0}, KOVMathI}));

    // An offset keeps the edges it moved, and the line they were drawn from.
    const KOVISpecObject_var moved = KOVAddOffset(container, wall, 0.005);
    const KOVMathPoint offsetEdge = EdgeNear(moved, {40, 5, 0})->GetCell()->GetCentroid();
    EXPECT_NEAR(std::abs(offsetEdge.y), 5, kTestPrecision);
    EXPECT_THAT(planeOf(EdgeNear(moved, offsetEdge), 80).value(),
                IsSamePlaneAs(KOVMathPlane{offsetEdge, KOVMathJ}));

    // A wire has no border: only its history tells what it sweeps.
    const KOVISpecObject_var sketch =
        KOVAddSketch(container, KOVPrtProfile::Polygon(kGround, {{0, 10}, {80, 10}}));
    const KOVISpecObject_var thrown =
        KOVAddProjection(container, sketch, PlaneFeature(_part, {{0, 0, 10}, KOVMathK}), std::nullopt);
    EXPECT_THAT(planeOf(EdgeNear(thrown, {40, 10, 10}), 80).value(),
                IsSamePlaneAs(KOVMathPlane{{0, 10, 0}, KOVMathJ}));

    const KOVISpecObject_var crossing =
        KOVAddIntersect(container, wall, Extruded(KOVPrtProfile::Polygon(kGround, {{40, -10}, {40, 10}})));
    EXPECT_THAT(planeOf(EdgeNear(crossing, {40, 0, 10}), 20).value(),
                IsSamePlaneAs(KOVMathPlane{{0, 0, 0}, KOVMathJ}));
}

// The far edge of a sweep is a copy of its profile, here a line thrown on the plane z = 10 along its normal.
TEST_F(ShapeDesign, ASweepLeadsBackToTheLineOfItsProfile)
{
    const KOVIContainer_var container = _part.Container();
    const KOVISpecObject_var thrown = KOVAddProjection(
        container, KOVAddSketch(container, KOVPrtProfile::Polygon(kGround, {{0, 10}, {80, 10}})),
        PlaneFeature(_part, {{0, 0, 10}, KOVMathK}), std::nullopt);
    const KOVMathPlane raised{{0, 0, 10}, KOVMathK};
    const KOVISpecObject_var sweep = KOVAddSweep(
        container, thrown, KOVAddSketch(container, KOVPrtProfile::Polygon(raised, {{0, 10}, {0, 40}})));
    EXPECT_EQ(KOVISweep_var(sweep)->GetProfileElement(), thrown);

    const KOVRGENUVGeometryAccess access = Analysed(EdgeNear(sweep, {40, 40, 10}));
    KOVMathPlane plane;
    ASSERT_EQ(access.GetPlane(plane), S_OK);
    EXPECT_THAT(plane, IsSamePlaneAs(KOVMathPlane{{40, 40, 10}, KOVMathJ}));
    KOVMathPoint start, end;
    ASSERT_EQ(access.GetExtremities(start, end), S_OK);
    EXPECT_NEAR(start.DistanceTo(end), 80, kTestPrecision);

    // Its RGE keeps the plane: two ends, origin and three directions, and a thickness of 0.
    const std::vector<double> values =
        KOVISpecAttrAccess_var(RGEOf(EdgeNear(sweep, {40, 40, 10})))->GetDoubles(KOVAttr::kNUVCurve);
    ASSERT_EQ(values.size(), 19u);
    EXPECT_NEAR(values[18], 0, kTestPrecision);
}

// A wall on y = 0 from x = 0 to 80 (its normal -y) and one on x = 40 from y = -30 to 30 (its normal +x), both
// 20 high. Each keeps its pieces on one side of the other; their edges lead back to the wall they came from.
TEST_F(ShapeDesign, ATrimKeepsOneSideOfEachSheetAndLeadsBackToIt)
{
    struct Case {
        int sense;
        KOVMathPoint onFirst, onSecond;
    };
    for (const auto& [sense, onFirst, onSecond] :
         {Case{1, {60, 0, 0}, {40, -15, 0}}, Case{-1, {20, 0, 0}, {40, 15, 0}}}) {
        const KOVISpecObject_var trim =
            KOVAddTrim(_part.Container(), Wall(),
                       Extruded(KOVPrtProfile::Polygon(kGround, {{40, -30}, {40, 30}})), sense, sense);
        const KOVBody_var result = KOVIGeometricalElement_var(trim)->GetBodyResult();
        double area = 0;
        for (const KOVCell_var& face : result->GetCells(kFaceDimension))
            area += face->GetMeasure();
        EXPECT_NEAR(area, 40 * 20 + 30 * 20, kTestPrecision) << sense;

        for (const auto& [point, length, plane] :
             {std::tuple{onFirst, 40.0, KOVMathPlane{{0, 0, 0}, KOVMathJ}},
              std::tuple{onSecond, 30.0, KOVMathPlane{{40, 0, 0}, KOVMathI}}}) {
            const KOVIBRepAccess_var edge = EdgeNear(trim, point);
            ASSERT_LT(edge->GetCell()->GetCentroid().DistanceTo(point), kTestPrecision) << sense;
            const KOVRGENUVGeometryAccess access = Analysed(edge);
            KOVMathPlane found;
            KOVMathPoint start, end;
            ASSERT_EQ(access.GetPlane(found), S_OK) << sense;
            EXPECT_THAT(found, IsSamePlaneAs(plane)) << sense;
            ASSERT_EQ(access.GetExtremities(start, end), S_OK);
            EXPECT_NEAR(start.DistanceTo(end), length, kTestPrecision) << sense;
        }
    }
}

// Where the axis of the tube's top edge goes, and its radius, after a transformation of the tube.
struct MovedTube {
    const char* name;
    std::function<KOVISpecObject_var(const Part&, const KOVISpecObject_var&)> move;
    KOVMathPoint onTopEdge, axisOrigin;
    double radius = 5;
};

class TransformedTube : public ShapeDesign, public testing::WithParamInterface<MovedTube> {};

TEST_P(TransformedTube, CarriesTheAxisOfTheDrawnCircle)
{
    const MovedTube& moved = GetParam();
    // The moved tube lies where its edge is looked for.
    const KOVIBRepAccess_var edge = EdgeNear(moved.move(_part, Tube()), moved.onTopEdge);
    EXPECT_THAT(KOVJEBNearestPoint(
                    moved.onTopEdge, KOVEdge_var { edge->GetCell() } -> GetCurve()),
                IsNear(moved.onTopEdge));
    const KOVRGENUVGeometryAccess access = Analysed(edge);
    double radius = 0;
    KOVMathAxis axis;
    ASSERT_EQ(access.GetRadiusAndAxis(radius, axis), S_OK);
    EXPECT_NEAR(radius, moved.radius, kTestPrecision);
    EXPECT_THAT(axis.GetOrigin(), IsNear(moved.axisOrigin));
    EXPECT_TRUE(axis.GetThirdDirection().IsParallel(KOVMathK));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TransformedTube,
    testing::Values(
        MovedTube{"ScaledTwiceAboutAPoint",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      return KOVAddScaling(part.Container(), tube, PointFeature(part, {0, 0, 0}), 2);
                  },
                  {0, 10, 40},
                  {0, 0, 40},
                  10},
        MovedTube{"MirroredThroughAPoint",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      return KOVAddSymmetry(part.Container(), tube, PointFeature(part, {20, 0, 0}));
                  },
                  {40, -5, -20},
                  {40, 0, -20}},
        MovedTube{"MirroredTwiceInOnePlane",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      const KOVISpecObject_var mirror = PlaneFeature(part, {{20, 0, 0}, KOVMathI});
                      return KOVAddSymmetry(part.Container(), KOVAddSymmetry(part.Container(), tube, mirror),
                                            mirror);
                  },
                  {0, 5, 20},
                  {0, 0, 20}},
        MovedTube{"TurnedAboutAnUpright",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      return KOVAddRotate(part.Container(), tube, LineFeature(part, {{20, 0, 0}, KOVMathK}),
                                          KOVPI / 2);
                  },
                  {15, -20, 20},
                  {20, -20, 20}},
        MovedTube{"CarriedOntoAnotherAxisSystem",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      const KOVINUVFactory_var factory{part.Container()};
                      return KOVAddAxisToAxis(
                          part.Container(), tube, factory->CreateAxisSystem({}),
                          factory->CreateAxisSystem({{10, 10, 0}, KOVMathJ, -KOVMathI, KOVMathK}));
                  },
                  {5, 10, 20},
                  {10, 10, 20}},
        // References that are B-rep elements of other features: a vertex, a straight and a curved edge, a
        // face.
        MovedTube{"ScaledTwiceAboutAVertex",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      const KOVISpecObject_var vertex =
                          AddSheetFeature(part, KOVMakeBody(KOVCreateRMQContainer()->CreatePoint({0, 0, 0})));
                      return KOVAddScaling(part.Container(), tube, vertex, 2);
                  },
                  {0, 10, 40},
                  {0, 0, 40},
                  10},
        MovedTube{"TurnedAboutAStraightEdge",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      const KOVISpecObject_var upright = AddSheetFeature(
                          part, KOVMakeBody(KOVCreateRMQContainer()->CreateLine({20, 0, 0}, {20, 0, 10})));
                      return KOVAddRotate(part.Container(), tube, upright, KOVPI / 2);
                  },
                  {15, -20, 20},
                  {20, -20, 20}},
        // Half a turn about the tangent at the middle of an arc, which runs along y through (25, 0, 0).
        MovedTube{"MirroredInTheTangentOfAnArc",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      const KOVISpecObject_var arc =
                          AddSheetFeature(part, KOVMakeBody(KOVCreateRMQContainer()->CreateArc(
                                                    {20, -5, 0}, {25, 0, 0}, {20, 5, 0})));
                      return KOVAddSymmetry(part.Container(), tube, arc);
                  },
                  {50, 5, -20},
                  {50, 0, -20}},
        MovedTube{"MirroredInAFace",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      const KOVISpecObject_var face = AddSheetFeature(
                          part, KOVMakeBody(KOVCreateRMQContainer()->CreatePlane({{0, 20, 0}, KOVMathJ})));
                      return KOVAddSymmetry(part.Container(), tube, face);
                  },
                  {0, 35, 20},
                  {0, 40, 20}},
        // Turned over, the face mirrors just the same: a reflection knows no side.
        MovedTube{"MirroredInAReversedFace",
                  [](const Part& part, const KOVISpecObject_var& tube) {
                      const KOVBody_var sheet =
                          KOVReverse(
                              KOVMakeBody(KOVCreateRMQContainer()->CreatePlane({{0, 20, 0}, KOVMathJ})))
                              .body;
                      return KOVAddSymmetry(part.Container(), tube, AddSheetFeature(part, sheet));
                  },
                  {0, 35, 20},
                  {0, 40, 20}}),
    [](const testing::TestParamInfo<MovedTube>& info) { return std::string{info.param.name}; });

// A scaling about a plane stretches across it alone, so it is uneven too.
TEST_F(ShapeDesign, ACircleUnderAnUnevenAffinityIsNoCylinder)
{
    const KOVINUVFactory_var factory{_part.Container()};
    const struct {
        KOVISpecObject_var stretched;
        KOVMathPoint onTopEdge;
    } cases[] = {
        {KOVAddAffinity(_part.Container(), Tube(), factory->CreateAxisSystem({}), {1, 2, 1}), {0, 10, 20}},
        {KOVAddScaling(_part.Container(), Tube(), PlaneFeature(_part, 10), 2), {0, 5, 30}},
        {KOVAddScaling(_part.Container(), Tube(),
                       AddSheetFeature(_part, KOVMakeBody(KOVCreateRMQContainer()->CreatePlane(kGround))), 2),
         {0, 5, 40}},
    };
    for (const auto& [stretched, onTopEdge] : cases) {
        const KOVIBRepAccess_var edge = EdgeNear(stretched, onTopEdge);
        ASSERT_NEAR(edge->GetCell()->GetCentroid().z, onTopEdge.z, kTestPrecision); // the stretched top
        KOVRGENUVGeometryAccess access;
        EXPECT_EQ(access.AnalyseGeometry(edge, nullptr), S_OK);
        EXPECT_EQ(access.GetFoundType(), 0u);
    }
}

TEST_F(ShapeDesign, AThicknessAddsItsOffsetsInMillimetres)
{
    const KOVISpecObject_var thin = KOVAddThickness(_part.Container(), Wall(), -0.002, 0.001);
    double thickness = 0;
    EXPECT_EQ(Analysed(EdgeNear(thin, {40, 0, 0})).GetThickness(thickness), S_OK);
    EXPECT_NEAR(thickness, 3, kTestPrecision);

    // The RGE of the edge keeps the plane and its thickness.
    const KOVIRGE_var rge = RGEOf(EdgeNear(thin, {40, 0, 20}));
    EXPECT_EQ(StoredClass(rge), KOVMmrPlanarTTRSClass);
    const std::vector<double> values = KOVISpecAttrAccess_var(rge)->GetDoubles(KOVAttr::kNUVCurve);
    ASSERT_EQ(values.size(), 19u);
    EXPECT_NEAR(values[18], 3, kTestPrecision);
}

} // namespace
