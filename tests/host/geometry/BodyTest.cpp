#include "GeometryFixture.h"
#include "KOVBodyText.h"
#include "KOVRep.h"
#include "KOVStep.h"
#include "KOVTessellation.h"
#include "KernelApproximation.h"
#include "Shapes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <Geom_Plane.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class Body : public GeometryFixture {};

TEST_F(Body, ABlockKnowsItsCellsAndHowTheyMeet)
{
    const KOVBody_var block = Box({0, 0, 0}, {100, 60, 20});
    EXPECT_THAT(block->GetCells(kVertexDimension), SizeIs(8));
    EXPECT_THAT(block->GetCells(kEdgeDimension), SizeIs(12));
    EXPECT_THAT(block->GetCells(kFaceDimension), SizeIs(6));
    EXPECT_EQ(block->GetDimension(), kVolumeDimension);
    EXPECT_THAT(block->GetBox().GetHigh(), IsAt(Point{100, 60, 20}));

    const KOVFace_var top = FaceAt(block, {50, 30, 20}), front = FaceAt(block, {50, 0, 10});
    const KOVEdge_var edge = EdgeAt(block, {50, 0, 20});
    EXPECT_NEAR(top->GetMeasure(), 6000, kClose);
    EXPECT_THAT(top->GetCentroid(), IsAt(Point{50, 30, 20}));
    EXPECT_THAT(top->GetInnerNormal(), PointsAlong(KOVMathK));
    EXPECT_THAT(top->GetCommonBorder(front, kEdgeDimension), ElementsAre(edge));
    EXPECT_THAT(top->GetCommonBorder(front, kVertexDimension), SizeIs(2));
    EXPECT_THAT(top->GetCommonBorder(FaceAt(block, {50, 30, 0}), kEdgeDimension), IsEmpty());
    EXPECT_THAT(block->GetNeighbours(edge), UnorderedElementsAre(top, front));
    EXPECT_THAT(block->GetNeighbours(top), ElementsAre(block->GetCells().front()));
    EXPECT_THAT(block->GetAdjacentCells(edge), SizeIs(4));
    EXPECT_EQ(block->GetFaceAcross(top, edge), front);
    EXPECT_EQ(block->GetFaceAcross(FaceAt(block, {50, 30, 0}), edge), nullptr);
    EXPECT_FALSE(block->IsBorderEdge(edge));
}

TEST_F(Body, AHoleAndABossAreHalvesWithOppositeMaterial)
{
    const KOVBody_var part = KOVUnite(DrilledBlock(), {Rod({70, 30, 20}, 8, 10)}).body;
    const auto mirrored = KOVMathTransformation::Reflection({Point{1, 2, 3}, Vector{1, 1, 0}});
    for (const KOVMathTransformation& t : {KOVMathTransformation{}, MovedAndTurned(), mirrored}) {
        const KOVBody_var body = KOVTransform(part, t).body;
        ExpectSoundSolid(body);

        struct Case {
            Point onWall;
            double radius, height;
            int product;
        };
        for (const Case& wall : {Case{{30, 35, 10}, 5, 20, +1}, Case{{70, 38, 25}, 8, 10, -1}}) {
            const KOVFace_var face = FaceAt(body, t * wall.onWall);
            const Cells halves = body->GetHalves(face);
            ASSERT_THAT(halves, SizeIs(2));
            EXPECT_EQ(halves[0]->GetGeometry(), halves[1]->GetGeometry());
            for (const KOVCell_var& half : halves)
                EXPECT_EQ(half->GetOrientation() * *body->GetShellSide(half), wall.product);
            for (const KOVCell_var& seam : halves[0]->GetCommonBorder(halves[1], kEdgeDimension))
                EXPECT_TRUE(body->IsSeamEdge(seam));

            const KOVCylinder_var cylinder{face->GetSurface()};
            const KOVMathLine axis{cylinder->GetAxis().GetOrigin(), cylinder->GetAxis().GetThirdDirection()};
            const Point point = face->GetInnerPoint();
            EXPECT_THAT(cylinder->EvalNormal(face->GetInnerParam()),
                        PointsAlong(point - axis.Project(point)));
            EXPECT_NEAR(cylinder->GetRadius(), wall.radius, kClose);
            EXPECT_NEAR(cylinder->GetEndHeight() - cylinder->GetStartHeight(), wall.height, kClose);
            EXPECT_NEAR(cylinder->GetLimits().u.GetLength(), 2 * KOVPI, kClose);
            EXPECT_NEAR(face->GetLimits().u.GetLength(), KOVPI, kClose);
        }
    }
}

TEST_F(Body, ClosedSurfacesLoseTheirSeamsAndPoles)
{
    const KOVBody_var ball = Ball(10), ring = Turned({Circle({20, 0, 0}, 4, KOVMathJ)});
    const KOVBody_var cone = Turned(Polygon({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}));
    for (const KOVBody_var& body : {ball, ring, cone})
        ExpectSoundSolid(body);

    EXPECT_THAT(FacesOn<KOVSphere>(ball), SizeIs(2));
    EXPECT_THAT(ball->GetCells(kEdgeDimension), SizeIs(2));
    const KOVSphere_var sphere{FacesOn<KOVSphere>(ball)[0]->GetSurface()};
    EXPECT_THAT(sphere->EvalNormal({0, KOVPI / 2}), PointsAlong(sphere->GetAxis().GetThirdDirection()));

    ASSERT_THAT(FacesOn<KOVTorus>(ring), SizeIs(4));
    const KOVTorus_var torus{FacesOn<KOVTorus>(ring)[0]->GetSurface()};
    EXPECT_NEAR(torus->GetTubeRadius(), 4, kClose);
    EXPECT_NEAR(torus->GetCenterCircleRadius(), 20, kClose);

    const KOVCone_var flank{FacesOn<KOVCone>(cone).at(0)->GetSurface()};
    EXPECT_NEAR(flank->GetHalfAngle(), KOVPI / 4, kClose);
    EXPECT_THAT(flank->GetApex(), IsAt(Point{0, 0, 10}));
}

// A spline copy of a rod of diameter 5 and length 10 measures as the rod: its wall pi x 5 x 10, each cap
// pi x 2.5 x 2.5, with the centroids of a cylinder's halves 2 r / pi from its axis.
TEST_F(Body, ASplineCylinderHasTheAreasAndCentroidsOfTheCylinder)
{
    const KOVMathTransformation place = MovedAndTurned();
    const KOVBody_var splines = KOVConvertToNurbs(KOVTransform(Rod({0, 0, 0}, 2.5, 10), place).body).body;
    const KOVMathLine axis{place * Point{0, 0, 0}, place * KOVMathK};
    const KOVFace_var bottom = FaceAt(splines, place * Point{0, 0, 0}),
                      top = FaceAt(splines, place * Point{0, 0, 10});
    for (const auto& [cap, centre] : {std::pair{bottom, Point{0, 0, 0}}, std::pair{top, Point{0, 0, 10}}}) {
        ASSERT_TRUE(KOVAnswers<KOVNurbsSurface>(cap->GetSurface()));
        EXPECT_NEAR(cap->GetMeasure(), 19.634954, kClose);
        EXPECT_THAT(cap->GetCentroid(), IsAt(place * centre));
    }

    double wall = 0;
    for (const KOVCell_var& half : splines->GetCells(kFaceDimension)) {
        if (half == bottom || half == top)
            continue;
        ASSERT_TRUE(KOVAnswers<KOVNurbsSurface>(half->GetGeometry()));
        EXPECT_NEAR(half->GetMeasure(), 157.079633 / 2, kClose);
        EXPECT_NEAR(axis.DistanceTo(half->GetCentroid()), 5 / KOVPI, kClose);
        EXPECT_NEAR(Dot(half->GetCentroid() - axis.GetOrigin(), axis.GetDirection()), 5, kClose);
        wall += half->GetMeasure();
        EXPECT_NEAR(KOVJEBComputeArea(KOVFace_var { half } -> GetSurface()), 157.079633, kClose);
    }
    EXPECT_NEAR(wall, 157.079633, kClose);

    // A spline ball has its poles in the domain of its parameters: 4 pi r r, about its centre.
    const KOVBody_var ball = KOVConvertToNurbs(KOVTransform(Ball(3), place).body).body;
    double area = 0;
    KOVMathVector moment;
    for (const KOVCell_var& face : ball->GetCells(kFaceDimension)) {
        area += face->GetMeasure();
        moment += face->GetMeasure() * (face->GetCentroid() - place * Point{0, 0, 0});
    }
    EXPECT_NEAR(area, 36 * KOVPI, kClose);
    EXPECT_NEAR(moment.Norm(), 0, kClose);
}

// Every surface and curve of a copy as a non-rational cubic spline with dense knots within a bound, as other
// systems write them: each face measures as the original within what that bound lets it stray, the surface
// moving by it along the face and the boundary across it, and its centroid within the bound. The block's top
// is a spline plane with the hole in it, the hole's wall a spline of many spans around and one along, and the
// ball's halves splines whose edges cross many knots.
TEST_F(Body, ADenseCubicApproximationHasTheAreasOfItsOriginal)
{
    constexpr double kWithin = 1e-4, kHoleRadius = 5, kBallRadius = 3;
    const ScratchFile file;
    const auto approximated = [&](const KOVBody_var& body) {
        KOVWriteStep(body, file.path);
        STEPControl_Reader reader;
        EXPECT_EQ(reader.ReadFile(file.path.c_str()), IFSelect_RetDone);
        reader.TransferRoots();
        STEPControl_Writer writer;
        writer.Transfer(ApproximatedByCubics(reader.OneShape(), kWithin), STEPControl_AsIs);
        EXPECT_EQ(writer.Write(file.path.c_str()), IFSelect_RetDone);
        return KOVReadStep(_factory, file.path);
    };
    const auto measure = [](const Cells& faces) {
        double area = 0;
        KOVMathVector moment;
        for (const KOVCell_var& face : faces) {
            area += face->GetMeasure();
            moment += face->GetMeasure() * (face->GetCentroid() - KOVMathO);
        }
        return std::pair{area, KOVMathO + moment / area};
    };

    for (const KOVMathTransformation& place : {KOVMathTransformation{}, MovedAndTurned()}) {
        const KOVBody_var block = approximated(KOVTransform(DrilledBlock(), place).body);
        const KOVFace_var top = FaceAt(block, place * Point{80, 30, 20});
        ASSERT_TRUE(KOVAnswers<KOVNurbsSurface>(top->GetSurface()));
        const double holeArea = KOVPI * kHoleRadius * kHoleRadius, topArea = 100 * 60 - holeArea;
        EXPECT_NEAR(top->GetMeasure(), topArea, kWithin * (2 * (100 + 60) + 2 * KOVPI * kHoleRadius));
        EXPECT_LT(
            top->GetCentroid().DistanceTo(place * Point{(100 * 60 * 50 - holeArea * 30) / topArea, 30, 20}),
            kWithin);
        // Its edges, the hole's circle as splines of many spans, have the lengths and centroid of the block's
        // sides and the circle, each within what the bound lets it stray.
        double rim = 0;
        KOVMathVector rimMoment;
        for (const KOVCell_var& edge : top->GetBoundary()) {
            rim += edge->GetMeasure();
            rimMoment += edge->GetMeasure() * (edge->GetCentroid() - KOVMathO);
        }
        const double circle = 2 * KOVPI * kHoleRadius, sides = 2 * (100 + 60), all = sides + circle;
        EXPECT_NEAR(rim, all, kWithin * (8 + 2 * KOVPI));
        EXPECT_LT((KOVMathO + rimMoment / rim)
                      .DistanceTo(place * Point{(16000 + 30 * circle) / all, (9600 + 30 * circle) / all, 20}),
                  kWithin);

        const Cells wall = block->GetHalves(FaceAt(block, place * Point{30 - kHoleRadius, 30, 10}));
        ASSERT_THAT(wall, SizeIs(2));
        const double wallArea = 2 * KOVPI * kHoleRadius * 20;
        const auto [wallMeasure, wallCentroid] = measure(wall);
        EXPECT_NEAR(wallMeasure, wallArea, kWithin * (4 * KOVPI * kHoleRadius + wallArea / kHoleRadius));
        EXPECT_LT(wallCentroid.DistanceTo(place * Point{30, 30, 10}), kWithin);

        const KOVBody_var ball = approximated(KOVTransform(Ball(kBallRadius), place).body);
        const double ballArea = 4 * KOVPI * kBallRadius * kBallRadius;
        const auto [ballMeasure, ballCentroid] = measure(ball->GetCells(kFaceDimension));
        EXPECT_NEAR(ballMeasure, ballArea, kWithin * 2 * ballArea / kBallRadius);
        EXPECT_LT(ballCentroid.DistanceTo(place * Point{0, 0, 0}), kWithin);
    }
}

// A face on a form is measured in closed form around its axis: patches of a cone, a sphere and a torus, and a
// quarter of a cylinder, each moved and turned, and mirrored, have the areas and centroids worked by hand.
TEST_F(Body, PatchesOfTheFormsHaveTheirAreasAndCentroids)
{
    struct Patch {
        TopoDS_Face face;
        double area;
        gp_Pnt centroid;
    };
    const gp_Ax3 frame{gp::XOY()};
    const double torusArea = KOVPI * (5 * KOVPI + 2), torusMoment = 102 * KOVPI + 80;
    const Patch patches[] = {
        // A frustum's side, radii 2 and 5 over a height of 4 (a slant of 5): pi (2 + 5) 5, its centroid
        // 4 (2 + 2 x 5) / 3 (2 + 5) above the small end.
        {BRepBuilderAPI_MakeFace{gp_Cone{frame, std::atan2(3.0, 4.0), 2}, 0, 2 * KOVPI, 0, 5}.Face(),
         35 * KOVPI,
         {0, 0, 16.0 / 7}},
        // A zone of a sphere of radius 3 from its equator to 30 degrees up: 2 pi r h for a height of 1.5, its
        // centroid half-way up.
        {BRepBuilderAPI_MakeFace{gp_Sphere{frame, 3}, 0, 2 * KOVPI, 0, KOVPI / 6}.Face(),
         9 * KOVPI,
         {0, 0, 0.75}},
        // A quarter turn of a torus of radii 10 and 2, over a quarter of its tube: r (R pi / 2 + r) pi / 2;
        // the first moments r (R R pi / 2 + 2 R r + r r pi / 4) across and r r pi / 2 (R + r / 2) up.
        {BRepBuilderAPI_MakeFace{gp_Torus{frame, 10, 2}, 0, KOVPI / 2, 0, KOVPI / 2}.Face(),
         torusArea,
         {torusMoment / torusArea, torusMoment / torusArea, 22 * KOVPI / torusArea}},
        // A quarter of a cylinder of radius 4 and height 6: 4 x pi / 2 x 6, its centroid 2 root 2 r / pi from
        // its axis, on the bisector.
        {BRepBuilderAPI_MakeFace{gp_Cylinder{frame, 4}, 0, KOVPI / 2, 0, 6}.Face(),
         12 * KOVPI,
         {8 / KOVPI, 8 / KOVPI, 3}},
    };
    gp_Trsf moved, mirrored;
    moved.SetRotation(gp_Ax1{gp::Origin(), gp_Dir{1, 2, 3}}, 0.9);
    moved.SetTranslationPart(gp_Vec{130, -70, 45});
    mirrored.SetMirror(gp_Ax2{gp_Pnt{5, -3, 2}, gp_Dir{1, 1, -2}});
    const ScratchFile file;
    for (const Patch& patch : patches) {
        for (const gp_Trsf& place : {gp_Trsf{}, moved, mirrored}) {
            STEPControl_Writer writer;
            writer.Transfer(BRepBuilderAPI_Transform{patch.face, place, /*copy*/ true}.Shape(),
                            STEPControl_AsIs);
            ASSERT_EQ(writer.Write(file.path.c_str()), IFSelect_RetDone);
            const KOVBody_var body = KOVReadStep(_factory, file.path);
            double area = 0;
            KOVMathVector moment;
            for (const KOVCell_var& face : body->GetCells(kFaceDimension)) {
                area += face->GetMeasure();
                moment += face->GetMeasure() * (face->GetCentroid() - KOVMathO);
            }
            EXPECT_NEAR(area, patch.area, 1e-9 * patch.area);
            const gp_Pnt centroid = patch.centroid.Transformed(place);
            EXPECT_THAT(KOVMathO + moment / area, IsAt(Point{centroid.X(), centroid.Y(), centroid.Z()}));
        }
    }
}

// The parameter curves of a face's edges may end apart within the tolerance of their vertex. A square
// 100 mm from the origin of its plane, one of whose curves stops 0.1 um short of its corner, has its area
// and centroid within that sliver of the square's: not 100 times it, as when the gap is taken from the
// origin of the plane.
TEST_F(Body, AFaceWhoseCurvesEndApartIsMeasuredWithinTheGap)
{
    constexpr double kGap = 1e-4, kVertexTolerance = 1e-3;
    const Handle(Geom_Surface) plane = new Geom_Plane{gp::XOY()};
    const gp_Pnt2d corners[] = {{100, 0}, {101, 0}, {101, 1}, {100, 1}};
    std::vector<TopoDS_Vertex> vertices;
    for (const gp_Pnt2d& corner : corners) {
        vertices.push_back(BRepBuilderAPI_MakeVertex{gp_Pnt{corner.X(), corner.Y(), 0}});
        BRep_Builder{}.UpdateVertex(vertices.back(), kVertexTolerance);
    }
    BRepBuilderAPI_MakeWire wire;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const std::size_t next = (i + 1) % vertices.size();
        // The right side stops short of the corner above it.
        const gp_Pnt2d end = i == 1 ? gp_Pnt2d{101, 1 - kGap} : corners[next];
        const Handle(Geom2d_TrimmedCurve) side = GCE2d_MakeSegment{corners[i], end}.Value();
        wire.Add(BRepBuilderAPI_MakeEdge{side, plane, vertices[i], vertices[next], side->FirstParameter(),
                                         side->LastParameter()}
                     .Edge());
    }
    TopoDS_Face square = BRepBuilderAPI_MakeFace{plane, wire.Wire(), /*onlyPlane*/ true};
    BRepLib::BuildCurves3d(square);
    std::ostringstream text;
    BRepTools::Write(square, text);

    const KOVCell_var face = KOVBodyFromText(_factory, text.str())->GetCells(kFaceDimension).front();
    EXPECT_NEAR(face->GetMeasure(), 1, 2 * kGap);
    EXPECT_LT(face->GetCentroid().DistanceTo(Point{100.5, 0.5, 0}), 2 * kGap);
}

TEST_F(Body, ASheetHasBordersAndLoopsThatTellAHoleFromADisc)
{
    for (const Vector& turning : {KOVMathK, -KOVMathK}) {
        const KOVBody_var washer = Sheet({Circle({0, 0, 0}, 4, turning), Circle({0, 0, 0}, 9, turning)}).body;
        const KOVFace_var face = FaceAt(washer, {6, 0, 0});
        EXPECT_NEAR(face->GetMeasure(), 65 * KOVPI, kClose);
        EXPECT_THAT(face->GetInnerNormal(), PointsAlong(KOVMathK));
        EXPECT_EQ(KOVJEBPositionInFace(face->GetInnerPoint(), face), KOVPointInside);
        EXPECT_EQ(washer->GetShellSide(face), 1);

        ASSERT_THAT(face->GetLoops(), SizeIs(2));
        EXPECT_EQ(face->GetLoops()[0].location, KOVLocationOuter);
        for (const KOVLoop& loop : face->GetLoops()) {
            ASSERT_THAT(loop.edges, SizeIs(2));
            EXPECT_EQ(loop.edges[0]->GetCurve(), loop.edges[1]->GetCurve());
            const KOVEdge_var& edge = loop.edges[0];
            EXPECT_TRUE(washer->IsBorderEdge(edge));
            EXPECT_EQ(KOVCircle_var(edge->GetCurve())->GetRadius(),
                      loop.location == KOVLocationOuter ? 9 : 4);
            EXPECT_EQ(face->GetOrientation() * edge->GetOrientation() * *face->GetSideOf(edge),
                      loop.location);
        }
    }
}

// The faces of a solid without the solid: closed, they still enclose its material, whichever way they look;
// open, they are a sheet.
TEST_F(Body, AClosedShellBoundsMaterialAsASolidDoes)
{
    const KOVBody_var block = DrilledBlock();
    const std::vector<KOVCell_var>& faces = block->GetCells(kFaceDimension);
    const KOVBody_var shell = KOVExtract(block, faces).body;
    ASSERT_EQ(shell->GetDimension(), kFaceDimension);
    ASSERT_THAT(shell->GetCells(kVolumeDimension), IsEmpty());

    const auto materialSide = [](const KOVBody_var& body, const KOVCell_var& face) {
        return face->GetOrientation() * body->GetShellSide(face).value();
    };
    const auto expectSidesOf = [&](const KOVBody_var& solid, const KOVBody_var& shells) {
        for (const KOVCell_var& cell : solid->GetCells(kFaceDimension)) {
            const KOVFace_var face{cell};
            SCOPED_TRACE(testing::PrintToString(face->GetInnerPoint()));
            EXPECT_EQ(materialSide(shells, FaceAt(shells, face->GetInnerPoint())), materialSide(solid, face));
        }
    };
    for (const KOVBody_var& body : {shell, KOVReverse(shell).body}) {
        expectSidesOf(block, body);
        // The hole's wall: its normal, away from the axis, enters the material.
        EXPECT_EQ(materialSide(body, FaceAt(body, {35, 30, 10})), 1);
    }

    // The shell of a void looks into it, out of the material around it.
    const KOVBody_var hollow =
        KOVSubtract(Box({0, 0, 0}, {100, 60, 20}), {Box({10, 10, 5}, {90, 50, 15})}).body;
    const KOVBody_var hollowShells = KOVExtract(hollow, hollow->GetCells(kFaceDimension)).body;
    ASSERT_THAT(hollowShells->GetDomains(), SizeIs(2));
    expectSidesOf(hollow, hollowShells);

    std::vector<KOVCell_var> withoutTop = faces;
    std::erase(withoutTop, FaceAt(block, {50, 10, 20}));
    const KOVBody_var open = KOVExtract(block, withoutTop).body;
    for (const KOVCell_var& face : open->GetCells(kFaceDimension))
        EXPECT_EQ(open->GetShellSide(face), 1);
}

TEST_F(Body, EdgeCurvesTellHowTheirFacesMeet)
{
    const KOVBody_var crossed = KOVSubtract(DrilledBlock(), {Rod({30, 0, 10}, 2, 60, KOVMathJ)}).body;
    ExpectSoundSolid(crossed);
    const auto typesOnSurfaces = [](const KOVEdge_var& edge) {
        std::vector<KOVPCurveType> types;
        for (const KOVCurve_var& curve : edge->GetCurve()->GetCurves())
            types.push_back(KOVPCurve_var(curve)->GetType());
        return types;
    };

    const KOVEdge_var rim = EdgeAt(crossed, {30, 35, 20});
    EXPECT_EQ(rim->GetCurve()->GetType(), KOVPlainEdgeCurveType);
    EXPECT_THAT(typesOnSurfaces(rim), UnorderedElementsAre(KOVPlanarConicType, KOVIsoLineType));
    EXPECT_EQ(rim->GetCurve()->GetCurves()[0]->GetMathCurve()->IsA(), "KOVMathCircle");
    EXPECT_EQ(EdgeAt(crossed, {35, 30, 3})->GetCurve()->GetType(), KOVSeamCurveType);
    EXPECT_EQ(EdgeAt(crossed, {30, 35, 12})->GetCurve()->GetType(), KOVIntersectionCurveType);
    EXPECT_EQ(EdgeAt(RoundedEllipticRod().body, {0, 8, 19})->GetCurve()->GetType(), KOVMergedCurveType);
}

TEST_F(Body, PiecesOfAFaceAreTheSameGeometryAndParallelFacesAreNot)
{
    const KOVBody_var grooved = KOVSubtract(DrilledBlock(), {Box({60, 0, 10}, {68, 60, 20})}).body;
    const KOVGeometry_var left = FaceAt(grooved, {5, 5, 20})->GetGeometry();
    EXPECT_TRUE(left->IsSameGeometry(FaceAt(grooved, {90, 5, 20})->GetGeometry()));
    EXPECT_FALSE(left->IsSameGeometry(FaceAt(grooved, {64, 5, 10})->GetGeometry()));
    EXPECT_TRUE(
        EdgeAt(grooved, {5, 0, 20})->GetCurve()->IsSameGeometry(EdgeAt(grooved, {90, 0, 20})->GetCurve()));
    EXPECT_FALSE(
        EdgeAt(grooved, {5, 0, 20})->GetCurve()->IsSameGeometry(EdgeAt(grooved, {5, 0, 0})->GetCurve()));
}

TEST_F(Body, ObjectsLiveByTheirHandlesAndTheContainerOnlyListsThem)
{
    KOVBody_var block = DrilledBlock();
    const KOVFace_var top = FaceAt(block, {5, 5, 20});
    const KOVWeak<KOVCell> bottom = FaceAt(block, {5, 5, 0});
    EXPECT_EQ(_factory->GetCount(), 1u);

    _factory->Remove(block);
    EXPECT_FALSE(_factory->Contains(block));
    EXPECT_FALSE(bottom.IsExpired());
    block = nullptr;
    EXPECT_TRUE(bottom.IsExpired());
    EXPECT_NEAR(top->GetMeasure(), 6000 - 25 * KOVPI, kClose);
}

TEST_F(Body, APlateOfManyHolesHasThemAll)
{
    constexpr int kRows = 16;
    Curves profile = Polygon({{0, 0, 0}, {170, 0, 0}, {170, 170, 0}, {0, 170, 0}});
    for (int i = 0; i < kRows * kRows; ++i)
        profile.push_back(Circle({10.0 * (1 + i / kRows), 10.0 * (1 + i % kRows), 0}, 2));

    const KOVBody_var plate = Prism(profile, {}, 5).body;
    const KOVFace_var top = FaceAt(plate, {1, 1, 5});
    EXPECT_THAT(top->GetLoops(), SizeIs(1 + kRows * kRows));
    ASSERT_THAT(FacesOn<KOVCylinder>(plate), SizeIs(2 * kRows * kRows));
    for (const KOVFace_var& wall : FacesOn<KOVCylinder>(plate))
        EXPECT_EQ(top->GetLocationOf(top->GetCommonBorder(wall, kEdgeDimension).at(0)), KOVLocationInner);

    const KOVFaceMesh mesh = KOVTessellateFace(top, 0.01, 0.5);
    double area = 0;
    for (const auto& [a, b, c] : mesh.triangles)
        area += Cross(mesh.points[b] - mesh.points[a], mesh.points[c] - mesh.points[a]).z / 2;
    EXPECT_NEAR(area / (170 * 170 - kRows * kRows * 4 * KOVPI), 1, 0.001);
}

TEST_F(Body, EveryKindOfGeometryCanBeShown)
{
    const KOVBody_var block = DrilledBlock();
    struct Case {
        KOVGeometry_var geometry;
        const char* primitive;
        std::size_t count;
        Point centre;
    };
    const Case cases[]{{block, "KOV3DFaceGP", 8, {50, 30, 10}},
                       {FaceAt(block, {5, 5, 20}), "KOV3DFaceGP", 1, {50, 30, 20}},
                       {FaceAt(block, {30, 35, 5})->GetSurface(), "KOV3DFaceGP", 2, {30, 30, 10}},
                       {EdgeAt(block, {50, 0, 0}), "KOV3DLineGP", 1, {50, 0, 0}},
                       {_factory->CreatePoint({1, 2, 3}), "KOV3DMarkerGP", 1, {1, 2, 3}}};
    for (const Case& c : cases) {
        const KOVHandle<KOVLeafRep> rep{KOVI3DGeoVisu_var(c.geometry)->BuildRep()};
        ASSERT_THAT(rep->GetItems(), SizeIs(c.count));
        KOVMathBox box;
        for (const auto& item : rep->GetItems()) {
            EXPECT_EQ(item.primitive->IsA(), c.primitive);
            box.AddInside(item.primitive->GetBox());
        }
        EXPECT_LT(box.GetCenter().DistanceTo(c.centre), 0.1);
    }
}
