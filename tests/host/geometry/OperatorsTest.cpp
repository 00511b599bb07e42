/*
 * Checks the operators on surfaces, curves, faces and bodies: recognising canonical forms in
 * splines, projecting points, measuring walls, copying and sewing cells, walking wires and
 * building polyhedra. Many inputs are first placed by `_place`, a shift and a turn off the
 * coordinate axes, and the expected points and directions go through the same transformation
 * before they are compared. Where a test makes a second factory, the operators are handed that
 * one, and their results must belong to it rather than to the fixture's own.
 */
#include "GeometryFixture.h"
#include "KOVTessellation.h"
#include "KOVTopologicalOperators.h"
#include "KOVTransfoManager.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Operators : public GeometryFixture {
protected:
    // The canonical form of the face at a point, once the body is moved, turned and made of splines.
    template <class Kind>
    KOVHandle<Kind> Recognised(const KOVBody_var& body, const Point& point, bool overFaceOnly = false) const
    {
        // The body is placed before it is converted, so the splines keep no alignment with the
        // axes that recognition could lean on.
        const KOVBody_var splines = KOVConvertToNurbs(KOVTransform(body, _place).body).body;
        const KOVFace_var face = FaceAt(splines, _place * point);
        // Makes sure the conversion really removed the canonical form; otherwise finding it again
        // would prove nothing.
        EXPECT_FALSE(KOVAnswers<KOVPlane>(face->GetSurface()) ||
                     KOVAnswers<KOVElementarySurface>(face->GetSurface()));
        // Given limits confine the recognition to the face's own part of the surface. That is why
        // the cylinder test expects a range of pi for a half and 2 pi for the whole.
        const auto limits = overFaceOnly ? std::optional{face->GetLimits()} : std::nullopt;
        return KOVHandle<Kind>{KOVJEBCreateSurfaceToCanonic(_factory, face->GetSurface(), 0.001, limits)};
    }

    KOVSurface_var Dented(double depth) const
    {
        std::vector<std::vector<Point>> rows(5);
        // A 5 x 5 grid of points 10 apart, flat but for one: i = 7 is row 1, column 2, so the
        // point at (10, 20) is raised by the depth.
        for (int i = 0; i < 25; ++i)
            rows[i / 5].emplace_back(10 * (i / 5), 10 * (i % 5), i == 7 ? depth : 0);
        return _factory->CreateNurbsSurface(rows);
    }

    const KOVMathTransformation _place = MovedAndTurned();
};

TEST_F(Operators, SplineSurfacesGiveBackTheirCanonicalForms)
{
    for (const bool half : {false, true}) {
        const auto cylinder = Recognised<KOVCylinder>(DrilledBlock(), {30, 35, 10}, half);
        ASSERT_TRUE(cylinder);
        EXPECT_NEAR(cylinder->GetRadius(), 5, kClose);
        EXPECT_TRUE(cylinder->GetAxis().GetThirdDirection().IsParallel(_place * KOVMathK));
        EXPECT_NEAR(cylinder->GetEndHeight() - cylinder->GetStartHeight(), 20, kClose);
        EXPECT_NEAR(cylinder->GetLimits().u.GetLength(), half ? KOVPI : 2 * KOVPI, 1e-4);
    }

    const auto plane = Recognised<KOVPlane>(DrilledBlock(), {5, 5, 20});
    // The point lies in the plane of the top but 40 outside the block, so this tests the plane and
    // not the extent of the face.
    EXPECT_NEAR(plane->GetMathPlane().DistanceTo(_place * Point{-40, 3, 20}), 0, kClose);

    const auto sphere = Recognised<KOVSphere>(Ball(7), {0, 7, 0});
    EXPECT_NEAR(sphere->GetRadius(), 7, kClose);
    EXPECT_THAT(sphere->GetAxis().GetOrigin(), IsAt(_place * KOVMathO));

    for (const double angle : {2 * KOVPI, KOVPI / 6}) {
        // At 0.2 radians the direction falls inside the narrow turn of pi / 6, about 0.52, as well
        // as the full one, so the same point finds the face both times.
        const Vector radial{std::cos(0.2), std::sin(0.2), 0};
        // The slanted side falls from radius 10 at z = 0 to the apex at z = 20, so at z = 10 it is
        // 5 from the axis. The half angle is atan(10 / 20).
        const auto cone = Recognised<KOVCone>(Turned(Polygon({{0, 0, 0}, {10, 0, 0}, {0, 0, 20}}), angle),
                                              Point{0, 0, 10} + 5 * radial);
        ASSERT_TRUE(cone);
        EXPECT_NEAR(cone->GetHalfAngle(), std::atan(0.5), kClose);
        EXPECT_THAT(cone->GetApex(), IsAt(_place * Point{0, 0, 20}));

        // A circle of radius 4 about x = 20 reaches out to 24, which is where the face is picked.
        const auto torus = Recognised<KOVTorus>(Turned({Circle({20, 0, 3}, 4, KOVMathJ)}, angle),
                                                Point{0, 0, 3} + 24 * radial);
        ASSERT_TRUE(torus);
        EXPECT_NEAR(torus->GetTubeRadius(), 4, kClose);
        EXPECT_NEAR(torus->GetCenterCircleRadius(), 20, kClose);
        EXPECT_NEAR(torus->GetEndAngle() - torus->GetStartAngle(), angle, 1e-4);
        EXPECT_THAT(torus->GetAxis().GetOrigin(), IsAt(_place * Point{0, 0, 3}));
    }
}

TEST_F(Operators, ConversionKeepsToItsToleranceAndAlwaysMakesANewObject)
{
    // Flat, every form that fits strays as little, and the simplest wins; dented within the tolerance, some
    // form still fits.
    EXPECT_TRUE(KOVAnswers<KOVPlane>(KOVJEBCreateSurfaceToCanonic(_factory, Dented(0), 0.001)));
    EXPECT_TRUE(
        KOVAnswers<KOVElementarySurface>(KOVJEBCreateSurfaceToCanonic(_factory, Dented(0.0005), 0.001)));
    // Five times the tolerance is too deep a dent for any form, and the answer is null rather than
    // the surface given.
    EXPECT_EQ(KOVJEBCreateSurfaceToCanonic(_factory, Dented(0.005), 0.001), nullptr);
    EXPECT_EQ(KOVJEBCreateSurfaceToCanonic(_factory, Dented(4), 0.001), nullptr);
    // The closest circle to a 5.01 by 5 ellipse has radius 5.005 and strays by 0.005, still more
    // than the tolerance of 0.001, so no cylinder may be found.
    EXPECT_FALSE(
        Recognised<KOVSurface>(Prism({_factory->CreateEllipse({}, 5.01, 5)}, {}, 9).body, {0, 5, 4}));

    const KOVSurface_var plane = _factory->CreatePlane({});
    const KOVSurface_var copy = KOVJEBCreateSurfaceToCanonic(_factory, plane, 0.001);
    // A surface that is already canonical comes back as a copy in the factory, never as the same
    // object, so the result can be changed or removed on its own.
    EXPECT_NE(copy, plane);
    EXPECT_TRUE(copy->IsSameGeometry(plane));
    EXPECT_TRUE(_factory->Contains(copy));
}

TEST_F(Operators, AProceduralSurfaceHasAnEquivalentOnlyWhenItIsExactlyOne)
{
    // Turning the circle into a spline first means that the extrusion no longer knows it was
    // round, and the equivalent has to be found from the shape.
    const KOVBody_var circle = KOVConvertToNurbs(KOVMakeBody(Circle({3, 4, 0}, 5))).body;
    const KOVSurface_var drawn =
        FacesOn<KOVProceduralSurface>(KOVExtrude(circle, KOVMathK, 0, 9).body).at(0)->GetSurface();
    EXPECT_FALSE(KOVAnswers<KOVTabulatedCylinder>(drawn));
    EXPECT_NEAR(KOVCylinder_var(drawn->GetEquivalentSurface())->GetRadius(), 5, kClose);
    // Two calls must give the same object, not two equal ones.
    EXPECT_EQ(drawn->GetEquivalentSurface(), drawn->GetEquivalentSurface());

    // The axis is set 1 away from the origin, so an answer that merely assumes the Z axis would
    // fail.
    const KOVMathLine axis{Point{1, 0, 0}, KOVMathK};
    const KOVBody_var outline =
        KOVMakeBody(_factory->CreateSpline({{5, 0, 0}, {9, 0, 5}, {4, 0, 10}, {6, 0, 15}}));
    const KOVRevolutionSurface_var vase{
        FacesOn<KOVSurface>(KOVRevolve(outline, axis, 2 * KOVPI).body).at(0)->GetSurface()};
    EXPECT_EQ(vase->GetEquivalentSurface(), vase);
    // The origin may sit anywhere along the axis, so its distance from the line is compared and
    // not the point itself.
    EXPECT_NEAR(axis.DistanceTo(vase->GetAxis().GetOrigin()), 0, kClose);
    EXPECT_TRUE(vase->GetAxis().GetThirdDirection().IsParallel(KOVMathK));
}

// Spline faces that are no form but a sweep answer as that sweep, moved and turned with the body or copied
// so: an extruded ellipse with its direction and its profile, a turned spline with its axis.
TEST_F(Operators, SplineSweepsAnswerAsTheSweepsTheyAre)
{
    const auto splines = [&](const KOVBody_var& body) {
        return KOVConvertToNurbs(KOVTransform(body, _place).body).body;
    };
    const KOVBody_var prism = KOVConvertToNurbs(Prism({_factory->CreateEllipse({}, 8, 5)}, {}, 9).body).body;
    const KOVFace_var face = FacesOn<KOVTabulatedCylinder>(prism).at(0);
    // Here a single face is copied by the manager, while the turned spline below is moved as a
    // whole body: two routes that must both keep the sweep.
    const KOVTabulatedCylinder_var side{KOVFace_var{KOVTransfoManager{_place, _factory}.ComputeImage(face)}
                                        -> GetSurface()};
    ASSERT_TRUE(side);
    EXPECT_TRUE(side->GetDirection().IsParallel(_place * KOVMathK));
    const KOVCurve_var profile = side->GetProfile();
    for (const double ratio : {0.0, 0.3, 0.7}) {
        // Taken back by the inverse, the point is in the coordinates the ellipse was drawn in,
        // where (x / 8, y / 5) must have length 1.
        const KOVMathPoint at = _place.ComputeInverse() * profile->EvalPoint(profile->GetLimits().At(ratio));
        EXPECT_NEAR(std::hypot(at.x / 8, at.y / 5), 1, kClose);
        // The profile may be taken from either end of the prism, so z = 0 and z = 9 are both
        // right.
        EXPECT_TRUE(std::abs(at.z) < kClose || std::abs(at.z - 9) < kClose) << at.z;
    }

    const KOVMathLine axis{Point{1, 0, 0}, KOVMathK};
    const KOVBody_var outline =
        KOVMakeBody(_factory->CreateSpline({{5, 0, 0}, {9, 0, 5}, {4, 0, 10}, {6, 0, 15}}));
    const KOVBody_var vase = splines(KOVRevolve(outline, axis, 2 * KOVPI).body);
    const KOVRevolutionSurface_var turned{FacesOn<KOVRevolutionSurface>(vase).at(0)->GetSurface()};
    EXPECT_NEAR((_place * axis).DistanceTo(turned->GetAxis().GetOrigin()), 0, kClose);
    EXPECT_TRUE(turned->GetAxis().GetThirdDirection().IsParallel(_place * KOVMathK));
}

TEST_F(Operators, SplineCurvesGiveBackLinesAndCircles)
{
    const KOVBody_var splines = KOVConvertToNurbs(DrilledBlock()).body;
    const KOVCurve_var rim = EdgeAt(splines, {30, 35, 20})->GetCurve();
    // Having no mathematical curve shows that the rim really is a spline by now.
    ASSERT_EQ(rim->GetMathCurve(), nullptr);
    const KOVCircle_var circle{KOVJEBCreateCurveToCanonic(_factory, rim)};
    EXPECT_NEAR(circle->GetRadius(), 5, kClose);
    EXPECT_THAT(circle->GetPlane().GetOrigin(), IsAt(Point{30, 30, 20}));
    // The circle must begin where the spline does and run the same way, so the directions at the
    // two starts are compared.
    EXPECT_THAT(circle->EvalFirstDeriv(0), PointsAlong(rim->EvalFirstDeriv(rim->GetLimits().low)));
    EXPECT_TRUE(circle->IsClosed());

    EXPECT_TRUE(
        KOVAnswers<KOVLine>(KOVJEBCreateCurveToCanonic(_factory, EdgeAt(splines, {50, 0, 0})->GetCurve())));
    const KOVCurve_var wave = _factory->CreateSpline({{0, 0, 0}, {5, 2, 0}, {10, -2, 0}, {15, 0, 0}});
    // When no form fits, the curve itself comes back, unlike the surface operator, which answers
    // null.
    EXPECT_EQ(KOVJEBCreateCurveToCanonic(_factory, wave), wave);
}

TEST_F(Operators, ATubeIsRecognisedWithItsSectionsAcrossU)
{
    const KOVBody_var swept = FreeFormTube();
    ExpectSoundSolid(swept);
    const KOVBody_var splines = KOVConvertToNurbs(swept).body;
    // The same tube is tried as the sweep that was built and as its spline conversion, found again
    // through an inner point.
    for (const KOVFace_var& face : {FacesOn<KOVSweepSurface>(swept).at(0),
                                    FaceAt(splines, FacesOn<KOVSweepSurface>(swept)[0]->GetInnerPoint())}) {
        const KOVSurface_var surface = face->GetSurface();
        const std::optional<KOVTube> tube = KOVJEBRecognizeTube(surface, 0.01);
        ASSERT_TRUE(tube);
        EXPECT_NEAR(tube->radius, 2, 0.001);
        EXPECT_EQ(tube->circles, KOVIsoParameterU);

        // The surface runs along the spine either way, as its normal points away from the spine.
        double fromEnd = KOVdoubleMax;
        // Sections are cut at both ends, and the nearer centre counts, because either one may be
        // the far end of the path at (12, 10, 45).
        for (const double end : {0.0, 1.0}) {
            const KOVCurve_var last =
                KOVJEBCreateIsoCurve(surface, surface->GetLimits().At(end, 0.5), tube->circles);
            const KOVConic_var section{KOVJEBCreateCurveToCanonic(_factory, last)};
            fromEnd = std::min(fromEnd, section->GetPlane().GetOrigin().DistanceTo({12, 10, 45}));
        }
        EXPECT_LT(fromEnd, 0.001);

        // Pappus: the area is the circumference times the length, the volume the section times the length.
        EXPECT_NEAR(KOVJEBComputeArea(surface) / Volume(swept), 1, 0.005);
    }

    // Near misses that must be refused. The leaning prism has circles that are not square to its
    // direction, and the cone narrows from 5 to 4.
    const KOVBody_var leaning = KOVExtrude(KOVMakeBody(Circle({0, 0, 0}, 2)), {1, 0, 1}, 0, 10).body;
    const KOVBody_var cone = Turned(Polygon({{0, 0, 0}, {5, 0, 0}, {4, 0, 20}, {0, 0, 20}}));
    for (const KOVSurface_var& other :
         {Dented(4), FacesOn<KOVSurface>(leaning)[0]->GetSurface(), FacesOn<KOVCone>(cone)[0]->GetSurface()})
        EXPECT_FALSE(KOVJEBRecognizeTube(other, 0.01));
}

TEST_F(Operators, PointsAreProjectedAndPlacedOnFaces)
{
    const KOVBody_var block = DrilledBlock();
    const KOVFace_var top = FaceAt(block, {5, 5, 20}), wall = FaceAt(block, {30, 35, 10});
    // Gives the points of the face that lie straight below or beside the given one; there may be
    // none, unlike the nearest point, which always exists here.
    const auto feet = [](const Point& point, const KOVFace_var& face) {
        std::vector<Point> points;
        for (const KOVSurParam& param : KOVJEBCreateProjection(point, face))
            points.push_back(face->GetSurface()->EvalPoint(param));
        return points;
    };
    EXPECT_THAT(feet({10, 10, 50}, top), ElementsAre(IsAt(Point{10, 10, 20})));
    // Straight below this point is the hole, so the face has no foot there.
    EXPECT_THAT(feet({30, 31, 50}, top), IsEmpty());
    // The wall is one half of the bore. The opposite foot at (30, 25, 7) belongs to the other half
    // and must not be listed.
    EXPECT_THAT(feet({30, 31, 7}, wall), ElementsAre(IsAt(Point{30, 35, 7})));
    EXPECT_THAT(feet({30, 31, 27}, wall), IsEmpty());

    // On the face the answer stops at the rim, on its surface the hole does not count, and x = 120
    // is held to the surface's own limit at 100.
    EXPECT_THAT(KOVJEBNearestPoint({30, 31, 50}, top), IsAt(Point{30, 35, 20}));
    EXPECT_THAT(KOVJEBNearestPoint({30, 31, 50}, top->GetSurface()), IsAt(Point{30, 31, 20}));
    EXPECT_THAT(KOVJEBNearestPoint({120, 31, 50}, top->GetSurface()), IsAt(Point{100, 31, 20}));
    // The edge is the half through (30, 35, 20), but its curve is the whole circle, so the nearest
    // point may lie on the other half.
    EXPECT_THAT(KOVJEBNearestPoint({30, 29, 50}, EdgeAt(block, {30, 35, 20})->GetCurve()),
                IsAt(Point{30, 25, 20}));

    for (const double angle : {0.3, 1.0, 2.0, 4.1}) {
        // A point at distance r from the hole's centre: 0.01 further out is in the face, 0.01
        // further in is in the hole and so outside it.
        const auto at = [&](double r) {
            return Point{30 + r * std::cos(angle), 30 + r * std::sin(angle), 20};
        };
        EXPECT_EQ(KOVJEBPositionInFace(at(5.01), top), KOVPointInside);
        EXPECT_EQ(KOVJEBPositionInFace(at(5), top), KOVPointOnBoundary);
        EXPECT_EQ(KOVJEBPositionInFace(at(4.99), top), KOVPointOutside);
    }
    EXPECT_EQ(KOVJEBPositionInFace({5, 5, 21}, top), KOVPointOutside);
    EXPECT_EQ(KOVJEBPositionInFace({30, 25, 10}, wall), KOVPointOutside);
}

TEST_F(Operators, OnlyEvenWallsHaveAThickness)
{
    const auto tube = [&](double eccentricity) {
        // A bore of radius 8 in a rod of radius 10 leaves a wall of 2, and shifting the bore by as
        // little as 0.01 makes it uneven.
        return KOVSubtract(Rod({0, 0, 0}, 10, 20), {Rod({eccentricity, 0, 0}, 8, 20)}).body;
    };
    const KOVBody_var pocketed =
        KOVSubtract(Box({0, 0, 0}, {100, 60, 20}), {Box({3, 3, 1}, {5, 5, 20})}).body;
    // The far side rises from 3 to 3.01 over a length of 50, which is already too much for an even
    // wall.
    const KOVBody_var wedge = Prism(Polygon({{0, 0, 0}, {50, 0, 0}, {50, 3.01, 0}, {0, 3, 0}}), {}, 10).body;
    const KOVBody_var step = KOVUnite(Box({0, 0, 0}, {10, 10, 5}), {Box({10, 0, 0}, {20, 10, 8})}).body;

    struct Case {
        const char* name;
        KOVBody_var body;
        Point first, second;
        std::optional<double> thickness;
    };
    // Where the last entry is empty no thickness may be found. The treads, for example, are
    // parallel but face the same way, so there is no material between them.
    const Case cases[]{{"tube", tube(0), {0, 10, 5}, {0, 8, 5}, 2},
                       {"far half of the bore", tube(0), {0, 10, 5}, {0, -8, 5}, {}},
                       {"eccentric tube", tube(0.01), {0, 10, 5}, {0.01, 8, 5}, {}},
                       {"small floor", pocketed, {50, 30, 0}, {4, 4, 1}, 1},
                       {"corner", pocketed, {50, 30, 0}, {50, 0, 10}, {}},
                       {"wedge", wedge, {25, 0, 5}, {25, 3.005, 5}, {}},
                       {"treads", step, {5, 5, 5}, {15, 5, 8}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KOVBody_var body = KOVTransform(c.body, _place).body;
        const auto thickness =
            KOVJEBWallThickness(FaceAt(body, _place * c.first), FaceAt(body, _place * c.second));
        // An empty answer becomes -1 on both sides, so two empty ones agree, while an empty one
        // against 2 is off by 3.
        EXPECT_NEAR(thickness.value_or(-1), c.thickness.value_or(-1), kClose);
    }
}

TEST_F(Operators, AnEdgeIsTessellatedWithinTheSag)
{
    const KOVEdge_var half = EdgeAt(DrilledBlock(), {30, 35, 20});
    const std::vector<Point> points = KOVTessellateEdge(half, 0.01, KOVPI / 4);
    EXPECT_THAT(points.front(), IsAt(half->GetStartVertex()->GetMathPoint()));
    EXPECT_THAT(points.back(), IsAt(half->GetEndVertex()->GetMathPoint()));
    // A chord strays furthest from a circle at its middle, so with radius 5 and a sag of 0.01 the
    // middle may come no closer to the centre than 4.99.
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_GT(Midpoint(points[i - 1], points[i]).DistanceTo({30, 30, 20}), 4.99 - kClose);

    // The edge was a half, but its curve is the full circle, so the points must return to where
    // they began.
    const std::vector<Point> whole = KOVTessellateCurve(half->GetCurve(), 0.01, KOVPI / 4);
    EXPECT_THAT(whole.back(), IsAt(whole.front()));
}

TEST_F(Operators, CopiedFacesShareTheirEdgesAndGroupIntoShellsWithRims)
{
    const KOVBody_var part = KOVSubtract(DrilledBlock(), {Box({60, 20, 0}, {80, 30, 20})}).body;
    // Faces 0, 2, 3 and 5 are the walls of the rectangular cut, and 1 and 4 are the halves of the
    // bore. They are mixed on purpose for the grouping below.
    const Cells faces{FaceAt(part, {60, 25, 9}), FaceAt(part, {30, 35, 9}), FaceAt(part, {80, 25, 9}),
                      FaceAt(part, {70, 20, 9}), FaceAt(part, {30, 25, 9}), FaceAt(part, {70, 30, 9})};

    const KOVGeoFactory_var other = KOVCreateRMQContainer();
    const Cells images = KOVTransfoManager{_place, other}.ComputeImages(faces);
    // Both halves must lie on one copied cylinder. The images are made in a single call, so what
    // the faces shared they still share.
    EXPECT_EQ(images[1]->GetGeometry(), images[4]->GetGeometry());
    EXPECT_EQ(images[1]->GetContainer(), other);
    EXPECT_THAT(images[0]->GetCentroid(), IsAt(_place * Point{60, 25, 10}));
    EXPECT_THAT(KOVFace_var(images[0])->GetInnerNormal(), PointsAlong(_place * KOVMathI));

    const KOVBody_var walls = KOVJEBCreateTopCreateDomains(other, images);
    ASSERT_THAT(walls->GetDomains(), SizeIs(2));
    const Cells& ring = walls->GetDomains()[0].cells;
    // The walls follow each other round the cut, so the one at x = 80 comes third; which of the
    // two side walls comes second is left open.
    EXPECT_THAT(ring, ElementsAre(images[0], testing::_, images[2], testing::_));

    const KOVBody_var rims = KOVJEBCreateTopBoundary(other, walls);
    ASSERT_THAT(rims->GetDomains(), SizeIs(4));
    // Each shell has a rim at the top and one at the bottom: twice 2 * (20 + 10) for the cut and
    // twice 10 pi for the bore.
    EXPECT_NEAR(Measure(rims->GetCells(kEdgeDimension)), 120 + 20 * KOVPI, kClose);
    EXPECT_THAT(walls->GetNeighbours(rims->GetDomains()[0].cells[0]), SizeIs(1));

    // A scaling changes lengths, and the manager refuses it on construction.
    EXPECT_THROW(KOVTransfoManager(KOVMathTransformation::Scaling(KOVMathO, 2), other), KOVException);
}

TEST_F(Operators, TangencyTellsABlendFromACorner)
{
    const KOVBody_var block = Box({0, 0, 0}, {100, 60, 20});
    const KOVBody_var body = KOVFillet(block, {EdgeAt(block, {50, 0, 20})}, 4).body;
    const KOVFace_var top = FaceAt(body, {5, 30, 20}), end = FaceAt(body, {0, 30, 10}),
                      blend = FacesOn<KOVCylinder>(body)[0];
    const KOVCell_var arc = blend->GetCommonBorder(end, kEdgeDimension).at(0);
    // The blend of radius 4 meets the top at y = 4. Both edges end at the vertex (0, 4, 20): one
    // runs along the end face, the other along the blend.
    const KOVCell_var line = EdgeAt(body, {0, 30, 20}), across = EdgeAt(body, {50, 4, 20});
    const KOVCell_var vertex = CellAt(body, kVertexDimension, {0, 4, 20});

    const auto joint = [](const auto&... cells) {
        // Two faces are compared along an edge and two edges at a vertex; the kinds of the cells
        // choose the overload.
        return KOVJEBTopologicalBasic::CheckTangencyContinuity(cells...);
    };
    EXPECT_EQ(joint(top, blend, across), KOVTangentJoint);
    EXPECT_EQ(joint(end, blend, arc), KOVSharpJoint);
    // The arc bounds the blend and the end face but not the top, so through it the top is not
    // joined to the blend.
    EXPECT_EQ(joint(top, blend, arc), KOVNotJoined);
    EXPECT_EQ(joint(line, arc, vertex), KOVTangentJoint);
    EXPECT_EQ(joint(line, across, vertex), KOVSharpJoint);
}

TEST_F(Operators, SkinsAreCutSweptAndMergedInTheContainerGiven)
{
    const KOVGeoFactory_var other = KOVCreateRMQContainer();
    const KOVBody_var block = DrilledBlock();
    // The origin lies far from the block, to show that the skin is placed by the points given and
    // not by the plane's origin.
    const KOVPlane_var plane = _factory->CreatePlane({Point{500, 500, 8}, KOVMathK});
    EXPECT_EQ(KOVJEBCreateTopSkin(other, plane, {}), nullptr);
    // The points are taken onto the plane, whatever their height, and span 20 to 40 by 20 to 50,
    // so the centre is (30, 35, 8).
    const KOVBody_var skin = KOVJEBCreateTopSkin(other, plane, {{20, 20, 0}, {40, 50, 1}});
    EXPECT_THAT(skin->GetCells().front()->GetCentroid(), IsAt(Point{30, 35, 8}));

    const KOVBody_var section = KOVJEBCreateTopIntersect(other, block, skin);
    EXPECT_EQ(section->GetContainer(), other);
    // The skin lies inside the block but for the hole, so the section is the circle of radius 5
    // alone, without the skin's own border.
    EXPECT_NEAR(Measure(section->GetCells(kEdgeDimension)), 10 * KOVPI, kClose);
    // Bodies that do not meet give null, not an empty body.
    EXPECT_EQ(KOVJEBCreateTopIntersect(other, skin, Box({0, 0, 50}, {9, 9, 59})), nullptr);

    const KOVBody_var band = KOVJEBCreateTopPrism(other, section, KOVMathK, -2, 2);
    EXPECT_NEAR(Measure(band->GetCells(kFaceDimension)), 40 * KOVPI, kClose);

    const auto copyOf = [&](const Point& point) {
        // GetHalves adds the other half of the bore, so a point on one half copies the whole wall.
        return KOVJEBCreateTopCreateDomains(
            other, KOVCloneManager{other}.ComputeImages(block->GetHalves(FaceAt(block, point))));
    };
    const KOVBody_var merged =
        KOVJEBCreateCompatibleForRMQ(other, {copyOf({5, 5, 20}), copyOf({5, 0, 5}), copyOf({30, 35, 5})});
    EXPECT_THAT(merged->GetDomains(), SizeIs(1));
    // The top is 6000 - 25 pi, the front 2000 and the wall of the bore 10 pi * 20 = 200 pi.
    EXPECT_NEAR(Measure(merged->GetCells(kFaceDimension)), 8000 + 175 * KOVPI, 1e-3);
}

TEST_F(Operators, AWireIsWalkedAndTouchedTheWayItRuns)
{
    // The second line is drawn against the wire.
    const KOVBody_var wire = KOVMakeWire({_factory->CreateLine({0, 0, 0}, {10, 0, 0}),
                                          _factory->CreateLine({10, 8, 0}, {10, 0, 0})})
                                 .body;
    const KOVCell_var start = CellAt(wire, kVertexDimension, {0, 0, 0}),
                      end = CellAt(wire, kVertexDimension, {10, 8, 0});
    const auto walk = [&](const KOVCell_var& from, double length) {
        return KOVJEBCreateBodyFromLengthOnWire(_factory, wire, from, length);
    };
    // The walk answers with the point it reaches, so the centre of its box is that point. From the
    // start, 13 is the whole first line of 10 and 3 up the second.
    EXPECT_THAT(walk(start, 13)->GetBox().GetCenter(), IsAt(Point{10, 3, 0}));
    // A negative length goes back: 8 down the second line and 1 along the first.
    EXPECT_THAT(walk(end, -9)->GetBox().GetCenter(), IsAt(Point{9, 0, 0}));
    // The wire is 10 + 8 = 18 long. Walking beyond either length left gives null and does not stop
    // at the end.
    EXPECT_EQ(walk(start, 19), nullptr);
    EXPECT_EQ(walk(end, 1), nullptr);

    const KOVBody_var tangent = KOVJEBCreateTangentLine(_factory, walk(end, 0), wire, 10);
    // From (10, 8) the tangent goes on for 10 the way the wire runs, upward, although the line
    // there was drawn downward.
    EXPECT_THAT(KOVEdge_var(tangent->GetCells().front())->GetCurve()->GetEndPoint(), IsAt(Point{10, 18, 0}));
}

TEST_F(Operators, AMeshIsMadeOfFacetsAndStaysOneThroughModelling)
{
    const auto polyhedral = [](const Cells& cells) {
        return std::ranges::count_if(cells, &KOVJEBTopTools::IsARMQPolyhedralTopology);
    };
    const KOVBody_var block = Box({0, 0, 0}, {100, 60, 20});
    const KOVBody_var mesh = KOVJEBCreateTopPolyhedron(_factory, block, 0.1, 0.5);

    // Each side is two triangles, which share a diagonal.
    EXPECT_THAT(mesh->GetCells(kFaceDimension), SizeIs(12));
    // The 12 edges of the box and one diagonal on each of its 6 sides.
    EXPECT_THAT(mesh->GetCells(kEdgeDimension), SizeIs(18));
    EXPECT_THAT(mesh->GetCells(kVertexDimension), SizeIs(8));
    ASSERT_THAT(mesh->GetCells(kVolumeDimension), SizeIs(1));
    EXPECT_NEAR(mesh->GetCells(kVolumeDimension)[0]->GetMeasure(), 100 * 60 * 20, kClose);
    // The point (1, 1) is off both diagonals of the top, so it picks one triangle without doubt.
    const KOVFace_var top = FaceAt(mesh, {1, 1, 20});
    EXPECT_TRUE(KOVAnswers<KOVPlane>(top->GetSurface()));
    EXPECT_THAT(top->GetInnerNormal(), PointsAlong(KOVMathK));
    EXPECT_EQ(polyhedral(mesh->GetCells()), 12 + 18 + 8 + 1);
    EXPECT_EQ(polyhedral(block->GetCells()), 0);
    EXPECT_FALSE(KOVJEBTopTools::IsARMQPolyhedralTopology(nullptr));

    // The wall of the hole is facets within the sag, which leave a little more material than the cylinder.
    const KOVBody_var drilled = KOVJEBCreateTopPolyhedron(_factory, DrilledBlock(), 0.05, 0.5);
    EXPECT_THAT(FacesOn<KOVCylinder>(drilled), IsEmpty());
    const double volume = drilled->GetCells(kVolumeDimension)[0]->GetMeasure(), exact = 120000 - 500 * KOVPI;
    EXPECT_GT(volume, exact);
    // At most a layer as thick as the sag is left round the bore: circumference 10 pi, times 0.05,
    // times 20, which is about 31.4.
    EXPECT_LT(volume, exact + 2 * KOVPI * 5 * 0.05 * 20);
    EXPECT_EQ(polyhedral(drilled->GetCells()), std::ssize(drilled->GetCells()));

    // What modelling keeps of a mesh stays polyhedral; what it adds is exact, and so is where the two meet.
    const KOVBody_var cut = KOVSubtract(mesh, {Rod({30, 30, 0}, 5, 20)}).body;
    // The top keeps its facet though it is trimmed. The wall of the rod, the rim where it meets
    // the top and the solid as a whole are no longer polyhedral.
    EXPECT_TRUE(KOVJEBTopTools::IsARMQPolyhedralTopology(FaceAt(cut, {1, 1, 20})));
    EXPECT_FALSE(KOVJEBTopTools::IsARMQPolyhedralTopology(FaceAt(cut, {35, 30, 10})));
    EXPECT_FALSE(KOVJEBTopTools::IsARMQPolyhedralTopology(EdgeAt(cut, {35, 30, 20})));
    EXPECT_FALSE(KOVJEBTopTools::IsARMQPolyhedralTopology(cut->GetCells(kVolumeDimension)[0]));
    const KOVBody_var moved = KOVTransform(mesh, _place).body;
    EXPECT_EQ(polyhedral(moved->GetCells()), std::ssize(moved->GetCells()));

    // A sag of 0 could not be met by any number of facets on a curved face, and it is refused even
    // for this flat block.
    EXPECT_THROW(KOVJEBCreateTopPolyhedron(_factory, block, 0, 0.5), KOVException);
}
