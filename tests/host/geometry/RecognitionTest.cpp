// Faces written as exact splines, as some exchange files hold them, against the same faces analytic: each
// comes back as its canonical form, and its orientation is taken against that form.
#include "GeometryFixture.h"
#include "KOVStep.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>

#include <unistd.h>

namespace {

enum class Form { Plane, Cylinder, Cone, Sphere, Torus };

enum class Copy { Analytic, Splines, MirroredSplines };

// A face picked by a point of it, and what it is. The size is the radius, the tube's for a torus, or the
// cone's half-angle; the centre lies on the axis. The sign is that of orientation x shell side.
struct Case {
    const char* name;
    KOVMathPoint at;
    Form form;
    double size;
    KOVMathPoint centre;
    int sign;
    double major = 0; // of a torus
};

gp_Pnt ToKernel(const KOVMathPoint& point)
{
    return {point.x, point.y, point.z};
}

KOVMathPoint FromKernel(const gp_Pnt& point)
{
    return {point.X(), point.Y(), point.Z()};
}

} // namespace

class Recognition : public GeometryFixture {
protected:
    ~Recognition() override { std::filesystem::remove(_file); }

    // The body through a file that the kernel reads and writes again, as splines, and mirrored.
    KOVBody_var Copied(const KOVBody_var& body, Copy copy) const
    {
        if (copy == Copy::Analytic)
            return body;
        KOVWriteStep(body, _file);
        STEPControl_Reader reader;
        EXPECT_EQ(reader.ReadFile(_file.c_str()), IFSelect_RetDone);
        reader.TransferRoots();
        TopoDS_Shape shape = reader.OneShape();
        if (copy == Copy::MirroredSplines)
            shape = BRepBuilderAPI_Transform{shape, _mirror, /*copy*/ true}.Shape();
        return Written(BRepBuilderAPI_NurbsConvert{shape, /*copy*/ true}.Shape());
    }

    KOVBody_var Written(const TopoDS_Shape& shape) const
    {
        STEPControl_Writer writer;
        writer.Transfer(shape, STEPControl_AsIs);
        EXPECT_EQ(writer.Write(_file.c_str()), IFSelect_RetDone);
        return KOVReadStep(_factory, _file);
    }

    KOVMathPoint Placed(const KOVMathPoint& point, Copy copy) const
    {
        return copy == Copy::MirroredSplines ? FromKernel(ToKernel(point).Transformed(_mirror)) : point;
    }

    KOVSurface_var CanonicalFormOf(const KOVFace_var& face) const
    {
        return KOVJEBCreateSurfaceToCanonic(_factory, face->GetSurface(), 0.001, face->GetLimits());
    }

    // The direction away from the axis, or from the centre or centre circle, at a point.
    static Vector Away(const KOVElementarySurface_var& form, const Point& point)
    {
        const KOVMathLine axis{form->GetAxis().GetOrigin(), form->GetAxis().GetThirdDirection()};
        const Vector radial = point - axis.EvalPoint(axis.ParameterOf(point));
        if (KOVAnswers<KOVSphere>(form))
            return point - axis.GetOrigin();
        if (const KOVTorus_var torus{form})
            return point - (axis.EvalPoint(axis.ParameterOf(point)) +
                            torus->GetCenterCircleRadius() * KOVMathDirection{radial});
        return radial;
    }

    void ExpectCase(const KOVBody_var& body, const Case& expected, Copy copy) const
    {
        SCOPED_TRACE(expected.name);
        const KOVFace_var face = FaceAt(body, Placed(expected.at, copy));
        ASSERT_TRUE(face);
        const KOVSurface_var canonical = CanonicalFormOf(face);
        if (expected.form == Form::Plane) {
            EXPECT_TRUE(KOVAnswers<KOVPlane>(canonical));
            return;
        }
        const KOVElementarySurface_var form{canonical};
        ASSERT_TRUE(form);
        const Point centre = Placed(expected.centre, copy);
        const Point inner = face->GetInnerPoint();
        const KOVMathLine axis{form->GetAxis().GetOrigin(), form->GetAxis().GetThirdDirection()};
        constexpr double kResolution = 0.001;
        switch (expected.form) {
        case Form::Plane:
            break;
        case Form::Cylinder:
            ASSERT_TRUE(KOVAnswers<KOVCylinder>(form));
            EXPECT_NEAR(KOVCylinder_var(form)->GetRadius(), expected.size, kResolution);
            EXPECT_NEAR(axis.DistanceTo(centre), 0, kResolution);
            break;
        case Form::Cone:
            ASSERT_TRUE(KOVAnswers<KOVCone>(form));
            EXPECT_NEAR(KOVCone_var(form)->GetHalfAngle(), expected.size, 1e-6);
            EXPECT_THAT(KOVCone_var(form)->GetApex(), IsAt(centre));
            break;
        case Form::Sphere:
            ASSERT_TRUE(KOVAnswers<KOVSphere>(form));
            EXPECT_NEAR(KOVSphere_var(form)->GetRadius(), expected.size, kResolution);
            EXPECT_NEAR(form->GetAxis().GetOrigin().DistanceTo(centre), 0, kResolution);
            break;
        case Form::Torus:
            ASSERT_TRUE(KOVAnswers<KOVTorus>(form));
            EXPECT_NEAR(KOVTorus_var(form)->GetTubeRadius(), expected.size, kResolution);
            EXPECT_NEAR(KOVTorus_var(form)->GetCenterCircleRadius(), expected.major, kResolution);
            EXPECT_NEAR(form->GetAxis().GetOrigin().DistanceTo(centre), 0, kResolution);
            break;
        }

        EXPECT_GT(Dot(face->GetSurface()->EvalNormal(face->GetInnerParam()), Away(form, inner)), 0);
        EXPECT_EQ(face->GetOrientation() * *body->GetShellSide(face), expected.sign);
    }

    std::filesystem::path _file =
        std::filesystem::temp_directory_path() / ("kov-recognition-" + std::to_string(getpid()) + ".step");
    gp_Trsf _mirror = [] {
        gp_Trsf mirror;
        mirror.SetMirror(gp_Ax2{{1, 2, 3}, {1, 0.2, 0.1}});
        return mirror;
    }();
};

TEST_F(Recognition, HolesAndPinsAnswerAsTheirFormsWhicheverWayTheirSplinesRun)
{
    const double quarter = std::sqrt(0.5);
    const Vector aside{std::cos(0.3), std::sin(0.3), 0}; // off the seams of turned shapes

    // A Ø20 shaft 20 long, with a 2 x 45° chamfer at its top, and a ring with a 45° countersink in its bore.
    const KOVBody_var shaft = Turned(Polygon({{0, 0, 0}, {10, 0, 0}, {10, 0, 18}, {8, 0, 20}, {0, 0, 20}}));
    const KOVBody_var countersunk =
        Turned(Polygon({{5, 0, 0}, {20, 0, 0}, {20, 0, 10}, {7, 0, 10}, {5, 0, 8}}));
    // A chamfer so narrow that a sphere, too, passes within the tolerance.
    const KOVBody_var narrow =
        Turned(Polygon({{0, 0, 0}, {10, 0, 0}, {10, 0, 19.7}, {9.7, 0, 20}, {0, 0, 20}}));
    const KOVBody_var ring = Turned({Circle({20, 0, 3}, 4, KOVMathJ)});
    // A flange under a Ø10 shaft, with a fillet of radius 2 between them.
    const Point fillet{7 - 2 * quarter, 0, 7 - 2 * quarter};
    auto shoulder = Polyline({{5, 0, 20}, {0, 0, 20}, {0, 0, 0}, {20, 0, 0}, {20, 0, 5}, {7, 0, 5}});
    shoulder.push_back(_factory->CreateArc({7, 0, 5}, fillet, {5, 0, 7}));
    shoulder.push_back(_factory->CreateLine({5, 0, 7}, {5, 0, 20}));
    const KOVBody_var flange = Turned(shoulder);
    // A bar rounded along one edge, and an angle with a fillet inside, both of radius 2 and 5 deep.
    auto rounded = Polyline({{8, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 8, 0}});
    rounded.push_back(_factory->CreateArc({10, 8, 0}, {8 + 2 * quarter, 8 + 2 * quarter, 0}, {8, 10, 0}));
    const KOVBody_var bar = Prism(rounded, {}, 5).body;
    auto angle = Polyline({{5, 20, 0}, {0, 20, 0}, {0, 0, 0}, {20, 0, 0}, {20, 5, 0}, {7, 5, 0}});
    angle.push_back(_factory->CreateArc({7, 5, 0}, {7 - 2 * quarter, 7 - 2 * quarter, 0}, {5, 7, 0}));
    angle.push_back(_factory->CreateLine({5, 7, 0}, {5, 20, 0}));
    const KOVBody_var bent = Prism(angle, {}, 5).body;

    const std::pair<KOVBody_var, Case> cases[]{
        {DrilledBlock(), {"hole", {30, 35, 10}, Form::Cylinder, 5, {30, 30, 0}, +1}},
        {DrilledBlock(), {"top", {5, 5, 20}, Form::Plane, 0, {}, 0}},
        {Rod({0, 0, 0}, 5, 20), {"pin", {0, 5, 10}, Form::Cylinder, 5, {0, 0, 0}, -1}},
        {Ball(7), {"ball", {0, 7, 0}, Form::Sphere, 7, {0, 0, 0}, -1}},
        {shaft, {"chamfer", Point{0, 0, 19} + 9 * aside, Form::Cone, KOVPI / 4, {0, 0, 28}, -1}},
        {narrow,
         {"narrow chamfer", Point{0, 0, 19.85} + 9.85 * aside, Form::Cone, KOVPI / 4, {0, 0, 29.7}, -1}},
        {countersunk, {"countersink", Point{0, 0, 9} + 6 * aside, Form::Cone, KOVPI / 4, {0, 0, 3}, +1}},
        {countersunk, {"bore", Point{0, 0, 4} + 5 * aside, Form::Cylinder, 5, {0, 0, 0}, +1}},
        {ring, {"round torus", Point{0, 0, 3} + 24 * aside, Form::Torus, 4, {0, 0, 3}, -1, 20}},
        {flange,
         {"torus fillet", Point{0, 0, fillet.z} + fillet.x * aside, Form::Torus, 2, {0, 0, 7}, +1, 7}},
        {bar, {"quarter round", {8 + 2 * quarter, 8 + 2 * quarter, 2.5}, Form::Cylinder, 2, {8, 8, 0}, -1}},
        {bent,
         {"quarter fillet", {7 - 2 * quarter, 7 - 2 * quarter, 2.5}, Form::Cylinder, 2, {7, 7, 0}, +1}}};

    for (const Copy copy : {Copy::Analytic, Copy::Splines, Copy::MirroredSplines}) {
        SCOPED_TRACE(static_cast<int>(copy));
        for (const auto& [body, expected] : cases) {
            const KOVBody_var copied = Copied(body, copy);
            if (copy != Copy::Analytic) {
                EXPECT_TRUE(
                    KOVAnswers<KOVNurbsSurface>(FaceAt(copied, Placed(expected.at, copy))->GetSurface()));
            }
            ExpectCase(copied, expected, copy);
        }
    }
}

// A cone that tapers by 0.0015 over its length of 20 strays less than the tolerance from a cylinder, but it
// is a cone.
TEST_F(Recognition, AConeOfVerySmallAngleIsNoCylinder)
{
    const TopoDS_Shape taper = BRepPrimAPI_MakeCone{10, 9.9985, 20}.Shape();
    for (const Copy copy : {Copy::Analytic, Copy::Splines, Copy::MirroredSplines}) {
        const TopoDS_Shape placed =
            copy == Copy::MirroredSplines ? BRepBuilderAPI_Transform{taper, _mirror, true}.Shape() : taper;
        const KOVBody_var body =
            Written(copy == Copy::Analytic ? placed : BRepBuilderAPI_NurbsConvert{placed, true}.Shape());
        const KOVCone_var cone{CanonicalFormOf(FaceAt(body, Placed({0, 9.99925, 10}, copy)))};
        ASSERT_TRUE(cone);
        EXPECT_NEAR(cone->GetHalfAngle(), std::atan(0.0015 / 20), 1e-7);
    }
}

// A ridge 0.05 high runs round a Ø10 hole wall between two rows of any even grid of 24 x 24 samples.
TEST_F(Recognition, ARidgeBetweenSamplesKeepsAWallFromPassingAsACylinder)
{
    for (const double height : {0.0, 0.05}) {
        const Handle(Geom_BSplineSurface) wall =
            GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface{
                new Geom_CylindricalSurface{gp::XOY(), 5}, 0.0, 2 * KOVPI, 0.0, 20.0});
        ASSERT_EQ(wall->VDegree(), 1);
        for (const double v : {9.7, 10.0, 10.3})
            wall->InsertVKnot(v, 1, 1e-9);
        for (int i = 1; i <= wall->NbUPoles(); ++i) {
            const gp_Pnt pole = wall->Pole(i, 3);
            const double scale = (5 + height) / 5;
            wall->SetPole(i, 3, {pole.X() * scale, pole.Y() * scale, pole.Z()}, wall->Weight(i, 3));
        }

        const KOVBody_var sheet = Written(BRepBuilderAPI_MakeFace{wall, 1e-7}.Face());
        const KOVFace_var face = FaceAt(sheet, {0, 5 + height, 10});
        ASSERT_TRUE(face);
        const KOVSurface_var form = KOVJEBCreateSurfaceToCanonic(_factory, face->GetSurface(), 0.001);
        if (height == 0) {
            ASSERT_TRUE(KOVAnswers<KOVCylinder>(form));
            EXPECT_NEAR(KOVCylinder_var(form)->GetRadius(), 5, 0.001);
        } else {
            EXPECT_EQ(form, nullptr);
        }
    }
}

// Surfaces of revolution and of extrusion whose curve is a spline that is a line or a circle: they answer by
// their form, and not as sweeps.
TEST_F(Recognition, SweptSplineLinesAndCirclesAnswerAsTheirForms)
{
    const auto spline = [&](const KOVCurve_var& curve) { return KOVConvertToNurbs(KOVMakeBody(curve)).body; };
    const KOVMathLine axis{KOVMathO, KOVMathK};
    const auto formed = [](const KOVBody_var& body) {
        const KOVSurface_var surface = FacesOn<KOVProceduralSurface>(body).at(0)->GetSurface();
        EXPECT_FALSE(KOVAnswers<KOVRevolutionSurface>(surface) || KOVAnswers<KOVTabulatedCylinder>(surface));
        return surface;
    };
    const auto turned = [&](const KOVCurve_var& curve) {
        return formed(KOVRevolve(spline(curve), axis, KOVPI).body);
    };
    const auto drawn = [&](const KOVCurve_var& curve) {
        return formed(KOVExtrude(spline(curve), KOVMathK, 0, 9).body);
    };

    const KOVSurface_var plane = drawn(_factory->CreateLine({0, 0, 0}, {10, 5, 0}));
    const KOVSurface_var cylinder = turned(_factory->CreateLine({6, 0, 0}, {6, 0, 10}));
    const KOVSurface_var cone = turned(_factory->CreateLine({6, 0, 0}, {4, 0, 2}));
    const KOVSurface_var sphere = turned(_factory->CreateArc({0, 0, -5}, {5, 0, 0}, {0, 0, 5}));
    const KOVSurface_var torus = turned(_factory->CreateArc({20, 0, -3}, {23, 0, 0}, {20, 0, 3}));
    const KOVSurface_var wall = drawn(_factory->CreateArc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0}));

    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact);
        const auto formOf = [&](const KOVSurface_var& surface) {
            return exact ? surface->GetEquivalentSurface()
                         : KOVJEBCreateSurfaceToCanonic(_factory, surface, 0.001);
        };
        EXPECT_TRUE(KOVAnswers<KOVPlane>(formOf(plane)));
        EXPECT_NEAR(KOVCylinder_var(formOf(cylinder))->GetRadius(), 6, kClose);
        EXPECT_NEAR(KOVCone_var(formOf(cone))->GetHalfAngle(), KOVPI / 4, kClose);
        EXPECT_THAT(KOVCone_var(formOf(cone))->GetApex(), IsAt(Point{0, 0, 6}));
        EXPECT_NEAR(KOVSphere_var(formOf(sphere))->GetRadius(), 5, kClose);
        EXPECT_NEAR(KOVTorus_var(formOf(torus))->GetTubeRadius(), 3, kClose);
        EXPECT_NEAR(KOVTorus_var(formOf(torus))->GetCenterCircleRadius(), 20, kClose);
        EXPECT_NEAR(KOVCylinder_var(formOf(wall))->GetRadius(), 5, kClose);
    }
}

// A wide cone, of 120° as on the chamfer of a nut, turned from a line that counts its length from far before
// the cone: the kernel's projection, which searches an unbounded parameter near its origin only, must still
// find points of the cone's side on it, and not beyond its apex.
TEST_F(Recognition, AWideConeTurnedFromALineCountedFromFarAwayHoldsItsPoints)
{
    constexpr double kLineStart = 1e4, kHalfAngle = KOVPI / 3, kRadius = 5;
    const double kHeight = kRadius / std::tan(kHalfAngle);
    const gp_Pnt base{kRadius, 0, 0}, apex{0, 0, kHeight};
    // Widening as it goes, so that the other half of the cone lies towards where the line counts from; over
    // half a turn, which the kernel's face builder keeps as it is.
    const gp_Vec down{apex, base};
    const Handle(Geom_Surface) turned = new Geom_SurfaceOfRevolution{
        new Geom_Line{apex.Translated(-kLineStart * down.Normalized()), down}, gp::OZ()};
    const KOVBody_var body = Written(BRepBuilderAPI_MakeFace{
        turned, 0, KOVPI, kLineStart, kLineStart + down.Magnitude(), Precision::Confusion()}
                                         .Face());

    // Points of the side, from near its base to near its apex.
    const KOVFace_var face = FaceAt(body, Point{0, kRadius / 2, kHeight / 2});
    ASSERT_TRUE(face);
    constexpr int kTurns = 7, kHeights = 4;
    for (int turn = 0; turn < kTurns; ++turn) {
        for (int step = 1; step <= kHeights; ++step) {
            const double angle = KOVPI * (turn + 0.5) / kTurns, height = kHeight * step / (kHeights + 1);
            const double across = kRadius * (1 - height / kHeight);
            const Point onSide{across * std::cos(angle), across * std::sin(angle), height};
            EXPECT_EQ(KOVJEBPositionInFace(onSide, face), KOVPointInside) << angle << ", " << height;
        }
    }
    const KOVCone_var form{CanonicalFormOf(face)};
    ASSERT_TRUE(form);
    EXPECT_NEAR(form->GetHalfAngle(), kHalfAngle, 1e-6);
    EXPECT_THAT(form->GetApex(), IsAt(Point{0, 0, kHeight}));
}
