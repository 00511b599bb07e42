/*
 * Drives KOVRGEGeometryServices over small solids, free-form bodies and bare geometry, and checks
 * which kinds it finds and what its getters then measure. The path is the same in most tests: an
 * RGE is made for a face, edge, vertex or geometry, a mask of kinds is set, the search runs, and
 * getters read what it left in the services object. Because that object keeps its state, the order
 * of calls matters: a getter answers for the latest analysis and fails when that analysis found
 * another kind. Where an RGE is seen through a transformation, the expected values are written in
 * the coordinates of the part and then moved. The last two tests call static helpers, for edge
 * contours and for the access from an RGE to its solid.
 */
#include "KOVRGEGeometryServices.h"

#include "FreeForms.h"
#include "KOVError.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVISpecAttrAccess.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "LooseRGE.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

using namespace KOVRGEGeometry;

namespace {

// Holds one services object for the whole test, so a second search meets the results of the first.
// The measures are fields that several getters write in turn; a value is worth checking only after
// the getter that fills it has succeeded.
class RGEGeometry : public testing::Test {
protected:
    // The type found, which is 0 exactly when the search fails.
    KOVRGEGeometrySearchType Search(const KOVIRGE_var& rge, KOVRGEGeometrySearchType mask = kAll)
    {
        // SearchGeometry takes no mask here, so it must be set first. It stays in the object, and
        // a later direct call to SearchGeometry works with the mask of the last Search.
        geometry.SetSearchedType(mask);
        const HRESULT result = geometry.SearchGeometry(rge);
        // Every search made through this helper also checks that the returned code and the found
        // type agree, so tests that compare the type alone cover the code too.
        EXPECT_EQ(result, geometry.GetFoundType() != 0 ? S_OK : E_FAIL);
        return geometry.GetFoundType();
    }

    KOVRGEGeometryServices geometry;
    double radius = 0, second = 0, angle = 0;
    KOVMathPoint point;
    KOVMathAxis axis;
    KOVMathPlane start, middle, end;
};

// Reduces an axis to its origin and third direction, since the first two directions around a
// surface of revolution are of no interest to the tests.
KOVMathLine ThirdLine(const KOVMathAxis& axis)
{
    return {axis.GetOrigin(), axis.GetThirdDirection()};
}

TEST_F(RGEGeometry, FindsOnlyTheKindsSearched)
{
    // The picked points follow from the sizes, which are diameters for the hole and the ball. The
    // wall is at x = 30 + 5, the ball point (6, 8, 0) is 10 from the centre, and the ring point is
    // at 20 + 4.
    const Part block = Block(100, 60, 20).WithCountersunkHole(30, 30, 10, 16), ball = Sphere(20),
               ring = Torus(20, 4);
    // The sink widens from radius 5 at z = 17 to 8 at z = 20, so at z = 18.5 its radius is 6.5 and
    // x is 36.5. The rim point is 3 and 4 away from the hole's centre, hence 5 from it.
    const auto wall = block.FaceAt({35, 30, 5}), sink = block.FaceAt({36.5, 30, 18.5}),
               rim = block.EdgeAt({33, 34, 0});
    // The found type is limited to the mask: a cylindrical wall answers as cylinder and as
    // circular sweep, or as the one of them that is asked for. For the rim, kClosed comes back
    // when the mask names it and not with kAll alone; a straight edge does not get it even when
    // asked.
    const struct {
        KOVIBRepAccess_var pick;
        KOVRGEGeometrySearchType mask, found;
    } cases[] = {
        {block.FaceAt({80, 30, 20}), kAll, kPlane},
        {block.FaceAt({80, 30, 20}), kCylinder, 0},
        {wall, kAll, kCylinder | kCircularSweep},
        {wall, kCylinder, kCylinder},
        {wall, kCircularSweep, kCircularSweep},
        {sink, kAll, kCone},
        {sink, kCylinder, 0},
        {ball.FaceAt({6, 8, 0}), kAll, kSphere},
        {ring.FaceAt({0, 24, 0}), kAll, kTorus | kCircularSweep},
        {block.EdgeAt({50, 0, 0}), kAll | kClosed, kLine},
        {rim, kAll, kCircle},
        {rim, kAll | kClosed, kCircle | kClosed},
        {rim, kLine, 0},
        {block.VertexAt({0, 0, 0}), kAll, kPoint},
        {block.VertexAt({0, 0, 0}), kPlane, 0},
    };
    for (const auto& [pick, mask, found] : cases)
        EXPECT_EQ(Search(RGEOf(pick), mask), found) << pick->GetBRepName() << " searched with " << mask;
}

TEST_F(RGEGeometry, RefusesANullRGEOrAnEmptyMaskAndKeepsWhatItHad)
{
    const Part pin = Pin(10, 20);
    const KOVIRGE_var wall = RGEOf(pin.FaceAt({5, 0, 10}));
    Search(wall, kCylinder);
    // A refused call must leave the earlier result alone. After both refusals, the null RGE and
    // the empty mask, the radius of the first search can still be read.
    EXPECT_EQ(geometry.SearchGeometry(nullptr), E_FAIL);
    geometry.SetSearchedType(0);
    EXPECT_EQ(geometry.SearchGeometry(wall), E_FAIL);
    EXPECT_EQ(geometry.GetCylinderRadius(radius), S_OK);

    // A valid search that finds nothing does drop the earlier result, so the same getter now
    // fails. Search also replaces the empty mask set above.
    Search(wall, kPlane);
    EXPECT_EQ(geometry.GetCylinderRadius(radius), E_FAIL);
}

TEST_F(RGEGeometry, MeasuresWhereTheRGEIsSeen)
{
    // The RGEs are built on the same cells but seen through this transformation. Positions and
    // directions are expected to move with it, while radii and angles keep their values.
    const KOVMathTransformation seen = MovedAndTurned();
    const Part block = Block(100, 60, 20).WithCountersunkHole(30, 30, 10, 16), ball = Sphere(20),
               ring = Torus(20, 4);
    // Drops the found type on purpose: the getter asserted after each call shows whether the right
    // kind was found.
    const auto find = [&](const KOVIBRepAccess_var& pick) { Search(RGEOnCells(pick->GetCells(), seen)); };

    find(block.FaceAt({80, 30, 20}));
    ASSERT_EQ(geometry.GetPlaneAxis(start), S_OK);
    EXPECT_THAT(start, IsSamePlaneAs(seen * KOVMathPlane({0, 0, 20}, KOVMathK)));
    EXPECT_EQ(geometry.GetCylinderRadius(radius), E_FAIL);

    find(block.FaceAt({35, 30, 5}));
    ASSERT_EQ(geometry.GetCylinderRadius(radius), S_OK);
    ASSERT_EQ(geometry.GetSurfaceAxis(axis), S_OK);
    EXPECT_NEAR(radius, 5, kTestPrecision);
    EXPECT_THAT(ThirdLine(axis), IsSameLineAs(seen * KOVMathLine({30, 30, 0}, KOVMathK)));
    // The search with every kind finds this wall as a cylinder too, and then no sweep data are
    // given, even with the last argument true. The rod test below obtains them by searching for
    // kCircularSweep alone.
    EXPECT_EQ(geometry.GetCircularSweepData(radius, second, start, middle, end, true), E_FAIL);

    find(block.FaceAt({36.5, 30, 18.5}));
    // The sink loses 3 of radius over 3 of height, which makes a half angle of 45 degrees. From
    // radius 8 at z = 20 the cone closes 8 lower, so its apex is at z = 12.
    ASSERT_EQ(geometry.GetConeAngleAndApex(second, point, angle), S_OK);
    EXPECT_NEAR(angle, KOVPI / 4, kTestPrecision);
    EXPECT_THAT(point, IsNear(seen * KOVMathPoint(30, 30, 12)));

    // The point is 4.8 and 6.4 from the centre of the hole, so 8 from it: this is the outer rim of
    // the sink, not the edge of the wall.
    find(block.EdgeAt({34.8, 36.4, 20}));
    ASSERT_EQ(geometry.GetCircleRadiusAndOrigin(radius, point), S_OK);
    EXPECT_NEAR(radius, 8, kTestPrecision);
    EXPECT_THAT(point, IsNear(seen * KOVMathPoint(30, 30, 20)));

    find(ball.FaceAt({6, 8, 0}));
    ASSERT_EQ(geometry.GetSphereRadius(radius), S_OK);
    EXPECT_NEAR(radius, 10, kTestPrecision);

    find(ring.FaceAt({0, 24, 0}));
    // The small radius comes first and the large one second, the reverse of the order in which the
    // ring was given its sizes. The angle of a whole ring is a full turn.
    ASSERT_EQ(geometry.GetTorusRadiiAndAxis(radius, second, axis, angle), S_OK);
    EXPECT_NEAR(radius, 4, kTestPrecision);
    EXPECT_NEAR(second, 20, kTestPrecision);
    EXPECT_NEAR(angle, 2 * KOVPI, kTestPrecision);
    EXPECT_THAT(axis.GetOrigin(), IsNear(seen * KOVMathO));
    EXPECT_EQ(geometry.GetCylinderRadius(radius), E_FAIL);
}

// The two ends in the order of their x, so that the sense of the surface does not count.
void ExpectEnds(KOVMathPlane a, KOVMathPlane b, const KOVMathPlane& first, const KOVMathPlane& last,
                double tolerance = kTestPrecision)
{
    // The ends need different x for this to order them, as they have in each use here: 0 and 20,
    // 20 and 35, 0 and 60. Ends that are seen moved must be brought back before the call.
    if (a.GetOrigin().x > b.GetOrigin().x)
        std::swap(a, b);
    for (const auto& [found, expected] : {std::pair{a, first}, std::pair{b, last}}) {
        // Comparing origins is stricter than comparing planes: each end plane must have its origin
        // on the centre line of the tube, not just somewhere in the section.
        EXPECT_TRUE(found.GetOrigin().IsSame(expected.GetOrigin(), tolerance)) << found;
        EXPECT_TRUE(found.GetNormal().IsParallel(expected.GetNormal(), tolerance)) << found;
    }
}

TEST_F(RGEGeometry, ReadsTheStraightsAndBendsOfARodAsSweeps)
{
    // A rod of radius 3 whose corner at (35, 0) is rounded with radius 15. The first straight thus
    // ends at x = 35 - 15 = 20, and the bend turns about (20, 15) until (35, 15).
    const Part rod = Rod(6, {{0, 0}, {35, 0, 15}, {35, 35}});
    double area = 0;

    Search(RGEOf(rod.FaceAt({10, 0, 3})), kCircularSweep);
    // The last argument decides whether a straight cylinder may pass for a sweep: with false it is
    // refused, with true it is measured like a bend.
    EXPECT_EQ(geometry.GetCircularSweepData(radius, area, start, middle, end, false), E_FAIL);
    ASSERT_EQ(geometry.GetCircularSweepData(radius, area, start, middle, end, true), S_OK);
    // The area is the circumference times the length of the centre line, here 6 pi times 20, about
    // 377.
    EXPECT_NEAR(area, 2 * KOVPI * 3 * 20, kTestPrecision);
    ExpectEnds(start, end, {{0, 0, 0}, KOVMathI}, {{20, 0, 0}, KOVMathI});

    // The top of the rod half-way through the bend, at 45 degrees on the arc about (20, 15).
    Search(RGEOf(rod.FaceAt({20 + 15 * std::sqrt(0.5), 15 - 15 * std::sqrt(0.5), 3})), kCircularSweep);
    ASSERT_EQ(geometry.GetCircularSweepData(radius, area, start, middle, end, true), S_OK);
    // The radius is that of the section, 3, and not the 15 of the bend.
    EXPECT_NEAR(radius, 3, kTestPrecision);
    // The centre line is a quarter circle of radius 15, about 23.56 long; times 6 pi this gives
    // about 444.
    EXPECT_NEAR(area, 2 * KOVPI * 3 * 15 * KOVPI / 2, kTestPrecision);
    ExpectEnds(start, end, {{20, 0, 0}, KOVMathI}, {{35, 15, 0}, KOVMathJ});
}

TEST_F(RGEGeometry, RecognisesATubeAlongASpline)
{
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const KOVCurve_var path = factory->CreateSpline({{0, 0, 0}, {20, 4, 0}, {40, 15, 0}, {60, 18, 0}});
    // The tangent of the path serves as the normal of each end plane. The profile circle is drawn
    // in the first of them, so it stands square to the path.
    const KOVMathPlane first{path->GetStartPoint(), path->EvalFirstDeriv(path->GetLimits().low)};
    const KOVMathPlane last{path->GetEndPoint(), path->EvalFirstDeriv(path->GetLimits().high)};
    const KOVBody_var spine = KOVMakeWire({path}).body;
    const KOVBody_var tube = KOVSweep(KOVMakeWire({factory->CreateCircle(first, 2)}).body, spine).body;

    ASSERT_EQ(Search(RGEOnCells(tube->GetCells(kFaceDimension))), kCircularSweep);
    double area = 0;
    // A tube along a spline is no cylinder, so it is measured although the last argument is false.
    ASSERT_EQ(geometry.GetCircularSweepData(radius, area, start, middle, end, false), S_OK);
    EXPECT_NEAR(radius, 2, 0.001);
    // The tolerance is wide because the lengths are: the ends of the path are over 62 apart, which
    // puts the area above 787.
    EXPECT_NEAR(area, 2 * KOVPI * 2 * spine->GetCells(kEdgeDimension).front()->GetMeasure(), 0.5);
    ExpectEnds(start, end, first, last, 0.001);
    // The middle section must lie between the second and third points of the path, which tells it
    // from either end.
    EXPECT_GT(middle.GetOrigin().x, 20);
    EXPECT_LT(middle.GetOrigin().x, 40);
}

// A tube along a spline and a profile extruded along z, seen moved and turned: their sections and the axis of
// the profile move with them, as every other measure does.
TEST_F(RGEGeometry, MeasuresFreeTubesAndProfilesWhereTheRGEIsSeen)
{
    const KOVMathTransformation seen = MovedAndTurned();
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const KOVCurve_var path = factory->CreateSpline({{0, 0, 0}, {20, 4, 0}, {40, 15, 0}, {60, 18, 0}});
    const KOVMathPlane first{path->GetStartPoint(), path->EvalFirstDeriv(path->GetLimits().low)};
    const KOVMathPlane last{path->GetEndPoint(), path->EvalFirstDeriv(path->GetLimits().high)};
    const KOVBody_var tube =
        KOVSweep(KOVMakeWire({factory->CreateCircle(first, 2)}).body, KOVMakeWire({path}).body).body;

    ASSERT_EQ(Search(RGEOnCells(tube->GetCells(kFaceDimension), seen)), kCircularSweep);
    double area = 0;
    ASSERT_EQ(geometry.GetCircularSweepData(radius, area, start, middle, end, false), S_OK);
    EXPECT_NEAR(radius, 2, 0.001);
    // The sections are carried back before they are compared, because ExpectEnds orders them by x
    // and a turn could change that order.
    const KOVMathTransformation back = seen.ComputeInverse();
    ExpectEnds(back * start, back * end, first, last, 0.001);
    EXPECT_GT((back * middle).GetOrigin().x, 20);
    EXPECT_LT((back * middle).GetOrigin().x, 40);

    ASSERT_EQ(Search(RGEOnCells({ExtrudedSpline(false)}, seen)), kPrismatic);
    ASSERT_EQ(geometry.GetSurfaceAxis(axis), S_OK);
    EXPECT_TRUE(axis.GetThirdDirection().IsParallel(seen * KOVMathVector{KOVMathK}));
    // Of the origin, just the height is checked: the axis starts at z = 5 of the profile, and
    // where it lies across the profile is left open.
    EXPECT_NEAR((back * axis.GetOrigin()).z, 5, 0.001);
}

TEST_F(RGEGeometry, MeasuresAFilletAlongAFreeCurveAndItsOffset)
{
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    // An ellipse keeps the blend free-form. Along a circular rim the fillet would be part of a
    // torus, which is a kind of its own.
    const KOVBody_var outline = KOVMakeWire({factory->CreateEllipse({}, 30, 20)}).body;
    const KOVBody_var oval = KOVExtrude(KOVFill(outline, {}).body, KOVMathK, 0, 10).body;
    // Picks the top rim: an edge around the bottom has its centroid at z = 0, and an upright one
    // at z = 5.
    const auto rim = std::ranges::find_if(oval->GetCells(kEdgeDimension),
                                          [](const KOVCell_var& edge) { return edge->GetCentroid().z > 9; });
    const KOVBody_var rounded = KOVFillet(oval, {*rim}, 2).body;
    const auto blend = std::ranges::find_if(rounded->GetCells(kFaceDimension), [](const KOVCell_var& face) {
        return KOVRGEGeometryServices::IsConstantRadiusFillet(KOVSurface_var{face->GetGeometry()});
    });
    // The blend is dereferenced in the searches that follow, so the test must stop here when no
    // face passes as a fillet.
    ASSERT_NE(blend, rounded->GetCells(kFaceDimension).end());

    ASSERT_EQ(Search(RGEOnCells({*blend})), kConstantFillet);
    ASSERT_EQ(geometry.GetRadiusOfFillet(radius), S_OK);
    EXPECT_NEAR(radius, 2, kTestPrecision);
    // A fillet is not taken for a circular sweep, although it has a constant radius along a curve.
    EXPECT_EQ(Search(RGEOnCells({*blend}), kCircularSweep), 0u);

    // The blend is taken out as a sheet and offset by 0.5, which turns the radius of 2 into 2.5.
    // The result must still be recognised as a constant fillet.
    const KOVBody_var skin = KOVOffset(KOVExtract(rounded, {*blend}).body, 0.5).body;
    ASSERT_EQ(Search(RGEOnCells(skin->GetCells(kFaceDimension))), kConstantFillet);
    ASSERT_EQ(geometry.GetRadiusOfFillet(radius), S_OK);
    EXPECT_NEAR(radius, 2.5, kTestPrecision);
}

TEST_F(RGEGeometry, SeesThroughSplinesAndLeavesNoCopyBehind)
{
    const Part pin = Pin(10, 20);
    // The same wall and rim as splines, so their kinds can no longer be read from their types and
    // must be recognised. The radius is therefore compared with a tolerance of 0.001.
    const KOVCell_var wall = AsSpline(pin.FaceAt({5, 0, 10})), rim = AsSpline(pin.EdgeAt({3, 4, 20}));
    const KOVGeoFactory_var factory = wall->GetContainer();

    KOVSurface_var surface;
    ASSERT_EQ(Search(RGEOnCells({wall})), kCylinder | kCircularSweep);
    geometry.GetCylinderRadius(radius);
    geometry.GetSurface(&surface);
    EXPECT_NEAR(radius, 5, 0.001);
    // The recognised cylinder lives in the container of the wall for as long as it is the current
    // result.
    EXPECT_TRUE(factory->Contains(surface));

    KOVCurve_var curve;
    // The next search removes the surface that the previous one created; the handle is kept just
    // to ask the container about it.
    ASSERT_EQ(Search(RGEOnCells({rim})), kCircle);
    geometry.GetCurve(&curve);
    EXPECT_FALSE(factory->Contains(surface));

    // A search that finds nothing cleans up as well: the circle recognised for the rim is gone
    // after it.
    EXPECT_EQ(Search(RGEOnCells({wall}), kPlane), 0u);
    EXPECT_FALSE(factory->Contains(curve));
    EXPECT_EQ(Search(RGEOnGeometry(Bump())), 0u);
}

TEST_F(RGEGeometry, ReadsAnExtrudedProfileAsPrismaticForAPrismaticRGEOnly)
{
    const KOVCell_var wave = ExtrudedSpline(false);
    // A closed profile adds kClosed to the found type, here with the default mask.
    EXPECT_EQ(Search(RGEOnCells({ExtrudedSpline(true)})), kPrismatic | kClosed);
    EXPECT_EQ(Search(RGEOnCells({wave}), kCylinder | kPlane), 0u);
    // The same surface is refused when it is passed with the complex class, so the class given
    // along with the surface decides whether it may be prismatic.
    EXPECT_EQ(
        geometry.AnalyseSurface(KOVSurface_var{wave->GetGeometry()}, kAll, nullptr, KOVMmrComplexTTRSClass),
        E_FAIL);

    ASSERT_EQ(Search(RGEOnCells({wave})), kPrismatic);
    ASSERT_EQ(geometry.GetSurfaceAxis(axis), S_OK);
    EXPECT_TRUE(axis.GetThirdDirection().IsParallel(KOVMathK));
    EXPECT_NEAR(axis.GetOrigin().z, 5, 0.001);
}

// A surface of which the modeler can tell nothing: asking what it is raises the platform's error.
class UnreadableSurface : public KOVSurface {
public:
    KOVGeoFactory_var GetContainer() const override { return nullptr; }
    std::uint32_t GetPersistentTag() const override { return 1; }
    KOVMathBox GetBox() const override { return {}; }
    KOVSurLimits GetLimits() const override { return {}; }
    KOVMathPoint EvalPoint(const KOVSurParam&) const override { return {}; }
    KOVMathVector EvalFirstDerivU(const KOVSurParam&) const override { return {}; }
    KOVMathDirection EvalNormal(const KOVSurParam&) const override { return {}; }
    // The override that matters: it throws as soon as the surface is asked for its equivalent. The
    // others return empty values so that the class can be instantiated.
    KOVSurface_var GetEquivalentSurface() const override { KOVThrow("The surface cannot be read."); }
};

TEST_F(RGEGeometry, PrefersAFaceAndFallsBackOnTheReferencedGeometry)
{
    const Part block = Block(100, 60, 20);
    // The vertex stands first in the list, yet the plane of the face is found: the order of the
    // cells does not decide.
    EXPECT_EQ(
        Search(RGEOnCells({block.VertexAt({0, 0, 0})->GetCell(), block.FaceAt({50, 30, 0})->GetCell()})),
        kPlane);

    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    EXPECT_EQ(Search(RGEOnGeometry(factory->CreatePoint({1, 2, 3}))), kPoint);
    EXPECT_EQ(Search(RGEOnGeometry(factory->CreateEllipse({}, 3, 2))), kEllipse);
    // The three points lie on one line at uneven distances, so the spline is straight and is
    // reported as a line.
    EXPECT_EQ(Search(RGEOnGeometry(factory->CreateSpline({{0, 0, 0}, {1, 1, 0}, {3, 3, 0}}))), kLine);
    EXPECT_EQ(Search(RGEOnGeometry(factory->CreatePlane({}))), kPlane);
    // The exception raised by the surface must not leave the search, which reports it as nothing
    // found.
    EXPECT_EQ(Search(RGEOnGeometry(KOVNew<UnreadableSurface>())), 0u);
    // A reference to no geometry at all does let an exception out, unlike the unreadable surface.
    // SearchGeometry is called directly because there is no result to compare.
    EXPECT_THROW(geometry.SearchGeometry(RGEOnGeometry(nullptr)), KOVException);
}

TEST_F(RGEGeometry, AnalysesACurveOrASurfaceOfNoRGE)
{
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const Part pin = Pin(10, 20);
    KOVCurve_var curve;

    // AnalyseSurface and AnalyseCurve take the mask as an argument and feed the same getters as a
    // search on an RGE.
    ASSERT_EQ(
        geometry.AnalyseSurface(KOVSurface_var{pin.FaceAt({5, 0, 10})->GetCell()->GetGeometry()}, kCylinder),
        S_OK);
    EXPECT_EQ(geometry.GetFoundType(), kCylinder);
    ASSERT_EQ(geometry.GetCylinderRadius(radius), S_OK);
    EXPECT_NEAR(radius, 5, kTestPrecision);

    ASSERT_EQ(geometry.AnalyseCurve(factory->CreateSpline({{0, 0, 0}, {1, 1, 0}, {3, 3, 0}}), kLine), S_OK);
    EXPECT_EQ(geometry.GetFoundType(), kLine);
    ASSERT_EQ(geometry.GetCurve(&curve), S_OK);
    // The curve handed back is the recognised line, not the spline that was passed in. The
    // cylinder of the previous analysis is forgotten at the same time.
    EXPECT_TRUE(KOVAnswers<KOVLine>(curve));
    EXPECT_EQ(geometry.GetCylinderRadius(radius), E_FAIL);

    // An analysis that fails clears the type and the curve found before it, so the line above can
    // no longer be read.
    EXPECT_EQ(geometry.AnalyseCurve(factory->CreateEllipse({}, 3, 2), kCircle), E_FAIL);
    EXPECT_EQ(geometry.GetFoundType(), 0u);
    EXPECT_EQ(geometry.GetCurve(&curve), E_FAIL);
}

TEST_F(RGEGeometry, PutsProjectedDataBeforeTheCells)
{
    const Part pin = Pin(10, 20);
    const KOVIRGE_var rge = RGEOf(pin.FaceAt({5, 0, 10}));
    // The RGE has no projected data yet. Limited to such data, the search fails although the cells
    // would give a cylinder.
    EXPECT_EQ(geometry.SearchGeometry(rge, /*onlyProjected*/ true), E_FAIL);

    // Two end points, an origin, three directions, a radius and a thickness: 6 + 3 + 9 + 1 + 1 =
    // 20 numbers. The third direction is the x axis, and the radius of 4 differs from the 5 of the
    // wall, so the test can tell where the result came from.
    std::vector<double> data{
        1, 2, 3, 4, 5, 6, /*origin*/ 7, 8, 9, 0, 1, 0, 0, 0, 1, 1, 0, 0, /*radius*/ 4, /*thickness*/ 1.5};
    const KOVISpecAttrAccess_var attributes{rge};
    // The attribute must exist on the RGE before values can be stored under its name.
    KOVISpecObject_var(rge)->AddAttribute(
        {std::string{KOVAttr::kNUVCurve}, KOVAttrType::Double, KOVAttrShape::List});
    attributes->SetDoubles(KOVAttr::kNUVCurve, data);

    // The cells would answer with a circular sweep as well; the cylinder alone shows that the
    // stored data were used.
    ASSERT_EQ(Search(rge), kCylinder);
    KOVMathPoint last;
    geometry.GetCylinderRadius(radius);
    geometry.GetSurfaceThicknessForNUVGeom(second);
    geometry.GetSurfaceAxis(axis);
    geometry.GetNUVGeometryExtremities(point, last);
    EXPECT_EQ(radius, 4);
    EXPECT_EQ(second, 1.5);
    EXPECT_THAT(ThirdLine(axis), IsSameLineAs(KOVMathLine({7, 8, 9}, KOVMathI)));
    EXPECT_EQ(last, KOVMathPoint(4, 5, 6));

    // Data of another kind stay, and the search goes on to the cells.
    EXPECT_EQ(Search(rge, kCircularSweep), kCircularSweep);
    // The sweep came from the cells, yet the geometry still counts as projected because the data
    // remain on the RGE.
    EXPECT_TRUE(geometry.IsProjectedNUVGeometry());

    // Cuts off the radius and the thickness. The kind is still found, but asking for the radius
    // fails instead of giving that of the wall.
    data.resize(18);
    attributes->SetDoubles(KOVAttr::kNUVCurve, data);
    ASSERT_EQ(Search(rge), kCylinder);
    EXPECT_EQ(geometry.GetCylinderRadius(radius), E_FAIL);
}

TEST(EdgeContour, IsClosedOnlyWhenItChainsEndToEnd)
{
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    // Each edge is a body of its own, so neighbours share no vertex and the contour can be judged
    // just by where the ends lie.
    const auto edge = [&](const KOVMathPoint& from, const KOVMathPoint& to) {
        return KOVMakeBody(factory->CreateLine(from, to))->GetCells(kEdgeDimension).front();
    };
    const KOVMathPoint a{0, 0, 0}, b{10, 0, 0}, c{0, 10, 0};
    const auto isClosed = KOVRGEGeometryServices::IsEdgeContourClosed;

    // Edges may run against the direction of the contour: the second goes from c to b but is
    // passed from b to c. In the next case it is the first edge that must be turned.
    EXPECT_TRUE(isClosed({edge(a, b), edge(c, b), edge(c, a)}));
    EXPECT_TRUE(isClosed({edge(b, a), edge(b, c), edge(c, a)}));
    EXPECT_FALSE(isClosed({edge(a, b), edge(a, c)}));
    // The last edge stops 0.002 short of the start, which is already too far to count as closed.
    EXPECT_FALSE(isClosed({edge(a, b), edge(b, c), edge(c, {0, 0.002, 0})}));
    // The two real edges would close on their own, but a null among them makes the answer false,
    // as does an empty list.
    EXPECT_FALSE(isClosed({edge(a, b), nullptr, edge(b, a)}));
    EXPECT_FALSE(isClosed({}));
}

TEST(GeometryAccess, LeadsToTheCellsOfTheFinishedSolidAndOutlivesThem)
{
    // The boss comes after the hole, so the finished solid is no longer the result of the feature
    // that made the wall.
    Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithBoss(70, 30, 10);
    const KOVIBRepAccess_var wall = part.FaceAt({35, 30, 10});
    const KOVIMmiGeometryAccess_var access{ReferencedGeometryOf(RGEOf(wall))};

    KOVBody_var body;
    KOVListValKOVBaseUnknown_var cells;
    KOVIBRepAccess_var decoded;
    KOVBaseUnknown_var last;
    EXPECT_EQ(KOVRGEGeometryServices::Get_GeomAccess_Body(access, body), S_OK);
    EXPECT_EQ(KOVRGEGeometryServices::Get_GeomAccess_Cells(access, cells), S_OK);
    EXPECT_EQ(KOVRGEGeometryServices::GetCorrespondingBRepAccess(access, decoded), S_OK);
    // Starting from the hole, this leads to the boss, the last feature of the part.
    EXPECT_EQ(KOVRGEGeometryServices::GetLastSingleChildren(wall->GetFeature(), last), S_OK);
    EXPECT_EQ(body, part.Solid());
    EXPECT_THAT(cells, testing::ElementsAreArray(wall->GetCells()));
    EXPECT_TRUE(decoded->IsSameName(wall));
    EXPECT_EQ(last, part.FeatureAt({70, 30, 30}));

    // The access was obtained before the hole is deleted and is used again after the update. The
    // list of cells, filled by the earlier call, must come back empty, while the B-rep access can
    // still be obtained.
    part.Delete(wall->GetFeature());
    part.Update();
    KOVRGEGeometryServices::Get_GeomAccess_Cells(access, cells);
    EXPECT_TRUE(cells.IsEmpty());
    EXPECT_EQ(KOVRGEGeometryServices::GetCorrespondingBRepAccess(access, decoded), S_OK);
    EXPECT_EQ(KOVRGEGeometryServices::Get_GeomAccess_Cells(nullptr, cells), E_INVALIDARG);
}

} // namespace
