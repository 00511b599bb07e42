// Propagation of a picked face or edge: its mode, its closed contour, and the walls of pins and holes.

#include "FreeForms.h"
#include "KOVGeoFactory.h"
#include "KOVIGeometricalElement.h"
#include "KOVISpecAttrAccess.h"
#include "KOVModeling.h"
#include "KOVPathElement.h"
#include "KOVRGEProjectedData.h"
#include "KOVSO.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSPropagationServices.h"
#include "MathMatchers.h"
#include "Sheets.h"
#include "Tolerancing.h"

namespace {

using namespace KOVPropagation;
using testing::ElementsAre;

// A sheet in z = 0 bounded by curves.
KOVISpecObject_var SheetOf(const Part& part, const std::vector<KOVCurve_var>& curves)
{
    return AddSheetFeature(part, KOVFill(KOVMakeWire(curves).body, {{0, 0, 0}, KOVMathK}).body);
}

// A plate 80 x 50 in z = 0, as a sheet, with an opening.
KOVISpecObject_var PlateWith(const Part& part,
                             const std::function<std::vector<KOVCurve_var>(KOVGeoFactory&)>& opening)
{
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const KOVMathPoint corners[] = {{0, 0, 0}, {80, 0, 0}, {80, 50, 0}, {0, 50, 0}};
    std::vector<KOVCurve_var> curves = opening(*factory);
    for (int i = 0; i < 4; ++i)
        curves.push_back(factory->CreateLine(corners[i], corners[(i + 1) % 4]));
    return SheetOf(part, curves);
}

// The same plate with corners rounded to a radius of 5, so that its border is smooth all round.
KOVISpecObject_var RoundedPlate(const Part& part)
{
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const double r = 5, bend = r * (1 - std::sqrt(0.5));
    return SheetOf(part, {factory->CreateLine({r, 0, 0}, {80 - r, 0, 0}),
                          factory->CreateArc({80 - r, 0, 0}, {80 - bend, bend, 0}, {80, r, 0}),
                          factory->CreateLine({80, r, 0}, {80, 50 - r, 0}),
                          factory->CreateArc({80, 50 - r, 0}, {80 - bend, 50 - bend, 0}, {80 - r, 50, 0}),
                          factory->CreateLine({80 - r, 50, 0}, {r, 50, 0}),
                          factory->CreateArc({r, 50, 0}, {bend, 50 - bend, 0}, {0, 50 - r, 0}),
                          factory->CreateLine({0, 50 - r, 0}, {0, r, 0}),
                          factory->CreateArc({0, r, 0}, {bend, bend, 0}, {r, 0, 0})});
}

// With a hole of diameter 8 at its middle.
class PlanarSheet : public testing::Test {
protected:
    KOVIREdgeAccess_var BorderAt(const KOVMathPoint& point) const
    {
        return KOVIREdgeAccess_var{EdgeNear(_sheet, point)};
    }

    Part _part;
    KOVISpecObject_var _sheet = PlateWith(_part, [](KOVGeoFactory& factory) {
        return std::vector<KOVCurve_var>{factory.CreateCircle({{40, 25, 0}, KOVMathK}, 4)};
    });
};

TEST_F(PlanarSheet, BordersAreStoredAsThePlaneOrCylinderThatTheySweep)
{
    const KOVIRGE_var straight = RGEOf(BorderAt({40, 0, 0}));
    EXPECT_EQ(StoredClass(straight), KOVMmrPlanarTTRSClass);
    const std::vector<double> plane = KOVISpecAttrAccess_var(straight)->GetDoubles(KOVAttr::kNUVCurve);
    ASSERT_EQ(plane.size(), 19u);
    EXPECT_THAT(KOVRGEProjectedData{plane}.Plane().value(),
                IsSamePlaneAs(KOVMathPlane{{40, 0, 0}, KOVMathJ}));

    const KOVIRGE_var round = RGEOf(BorderAt({44, 25, 0}));
    EXPECT_EQ(StoredClass(round), KOVMmrCylindricalTTRSClass);
    const std::vector<double> cylinder = KOVISpecAttrAccess_var(round)->GetDoubles(KOVAttr::kNUVCurve);
    ASSERT_EQ(cylinder.size(), 20u);
    EXPECT_NEAR(2 * KOVRGEProjectedData{cylinder}.CylinderRadius().value(), 8, kTestPrecision);
}

TEST_F(PlanarSheet, ClosedContourRunsRoundTheBorderFromThePickedEdge)
{
    const KOVIREdgeAccess_var picked = BorderAt({40, 0, 0});
    KOVListValKOVBaseUnknown_var edges;
    ASSERT_EQ(KOVTTRSPropagationServices::GetPropagtedClosedContourEdges(picked, edges), S_OK);
    ASSERT_EQ(edges.Size(), 4);
    EXPECT_EQ(KOVCell_var{edges[1]}, picked->GetCell());
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(KOVCell_var(edges[i])->GetCommonBorder(KOVCell_var{edges[i + 1]}, kVertexDimension).size(),
                  1u);

    // The two halves of the hole's edge close on each other.
    ASSERT_EQ(KOVTTRSPropagationServices::GetPropagtedClosedContourEdges(BorderAt({44, 25, 0}), edges), S_OK);
    EXPECT_EQ(edges.Size(), 2);
    EXPECT_EQ(KOVTTRSPropagationServices::GetPropagtedClosedContourEdges(nullptr, edges), E_INVALIDARG);
}

TEST_F(PlanarSheet, BordersOfAPlanarSheetPropagateAsPlanesAndCylinders)
{
    const auto modeOf = [](const KOVBaseUnknown_var& pick, const KOVBaseUnknown_var& previous = nullptr) {
        const KOVPathElement_var path = KOVNew<KOVPathElement>(pick),
                                 before = previous ? KOVNew<KOVPathElement>(previous) : nullptr;
        return KOVTTRSPropagationServices::GetSelectionPropagationMode(path.get(), before.get(), 0);
    };
    EXPECT_EQ(modeOf(BorderAt({40, 0, 0})), kEdgeOfFaces | kCylinder);
    EXPECT_EQ(modeOf(BorderAt({44, 25, 0})), kEdgeOfFaces | kCylinder);
    // A border that does not touch the previous one may be followed by tangency; a touching one not.
    EXPECT_EQ(modeOf(BorderAt({40, 0, 0}), BorderAt({40, 50, 0})), kEdgeOfFaces | kCylinder | kTangency);
    EXPECT_EQ(modeOf(BorderAt({40, 0, 0}), BorderAt({0, 25, 0})), kEdgeOfFaces | kCylinder);
    EXPECT_EQ(KOVTTRSPropagationServices::GetSelectionPropagationMode(nullptr, nullptr, 1), 0u);

    // Asking leaves nothing behind in the part.
    const std::size_t features = _part.Document()->ListFeatures().size();
    modeOf(BorderAt({40, 0, 0}));
    EXPECT_EQ(_part.Document()->ListFeatures().size(), features);
}

TEST_F(PlanarSheet, ContoursOfElongatedAndRectangularOpeningsAreTheirBorders)
{
    _sheet = PlateWith(_part, [](KOVGeoFactory& factory) {
        return std::vector<KOVCurve_var>{factory.CreateLine({30, 20, 0}, {50, 20, 0}),
                                         factory.CreateArc({50, 20, 0}, {55, 25, 0}, {50, 30, 0}),
                                         factory.CreateLine({50, 30, 0}, {30, 30, 0}),
                                         factory.CreateArc({30, 30, 0}, {25, 25, 0}, {30, 20, 0})};
    });
    const KOVIREdgeAccess_var flat = BorderAt({40, 20, 0});
    KOVListValKOVBaseUnknown_var edges;
    ASSERT_EQ(KOVTTRSPropagationServices::GetPropagtedElongatedRectPinHoleEdges(flat, edges), S_OK);
    ASSERT_EQ(edges.Size(), 4);
    EXPECT_EQ(KOVCell_var{edges[1]}, flat->GetCell());

    // The outline of the plate is a rectangle too; a triangle is no pin or hole.
    EXPECT_EQ(KOVTTRSPropagationServices::GetPropagtedElongatedRectPinHoleEdges(BorderAt({80, 25, 0}), edges),
              S_OK);
    EXPECT_EQ(edges.Size(), 4);
    _sheet = PlateWith(_part, [](KOVGeoFactory& factory) {
        return std::vector<KOVCurve_var>{factory.CreateLine({30, 20, 0}, {50, 20, 0}),
                                         factory.CreateLine({50, 20, 0}, {40, 30, 0}),
                                         factory.CreateLine({40, 30, 0}, {30, 20, 0})};
    });
    EXPECT_EQ(KOVTTRSPropagationServices::GetPropagtedElongatedRectPinHoleEdges(BorderAt({40, 20, 0}), edges),
              E_FAIL);
    EXPECT_TRUE(edges.IsEmpty());
}

TEST_F(PlanarSheet, TangentChainRunsBetweenTheLastTwoPicksAwayFromTheOneBefore)
{
    _sheet = RoundedPlate(_part);
    const auto chain = [&](const std::vector<KOVMathPoint>& picks, KOVListValKOVBaseUnknown_var& edges) {
        KOVSO selection;
        for (const KOVMathPoint& pick : picks)
            selection.AddElement(KOVNew<KOVPathElement>(BorderAt(pick)));
        return KOVTTRSPropagationServices::GetPropagtedTangentContinuityEdges(selection, edges);
    };
    const KOVMathPoint bottom{40, 0, 0}, top{40, 50, 0}, bottomLeftCorner{1.5, 1.5, 0},
        bottomRightCorner{78.5, 1.5, 0};

    KOVListValKOVBaseUnknown_var edges;
    ASSERT_EQ(chain({bottom, top}, edges), S_OK);
    ASSERT_EQ(edges.Size(), 5);
    EXPECT_EQ(KOVCell_var{edges[1]}, BorderAt(bottom)->GetCell());
    EXPECT_EQ(KOVCell_var{edges[5]}, BorderAt(top)->GetCell());
    EXPECT_NEAR(KOVCell_var(edges[3])->GetCentroid().x, 0, kTestPrecision);

    // Picked after a corner next to the first edge, the chain goes round the other side.
    ASSERT_EQ(chain({bottomLeftCorner, bottom, top}, edges), S_OK);
    ASSERT_EQ(edges.Size(), 5);
    EXPECT_NEAR(KOVCell_var(edges[3])->GetCentroid().x, 80, kTestPrecision);

    // Picked next to each other, the two are the whole chain.
    ASSERT_EQ(chain({bottomLeftCorner, bottom, bottomRightCorner}, edges), S_OK);
    ASSERT_EQ(edges.Size(), 2);
    EXPECT_EQ(KOVCell_var{edges[1]}, BorderAt(bottom)->GetCell());
    EXPECT_EQ(KOVCell_var{edges[2]}, BorderAt(bottomRightCorner)->GetCell());

    // When the pick before the last two touches the last one, the chain starts from the last one, away from
    // it.
    ASSERT_EQ(chain({bottomRightCorner, top, bottom}, edges), S_OK);
    ASSERT_EQ(edges.Size(), 5);
    EXPECT_EQ(KOVCell_var{edges[1]}, BorderAt(bottom)->GetCell());
    EXPECT_NEAR(KOVCell_var(edges[3])->GetCentroid().x, 0, kTestPrecision);
    EXPECT_EQ(KOVCell_var{edges[5]}, BorderAt(top)->GetCell());

    // Sharp corners stop it; reversed, the two picks are given back, last first.
    _sheet = PlateWith(_part, [](KOVGeoFactory&) { return std::vector<KOVCurve_var>{}; });
    EXPECT_EQ(chain({bottom, top}, edges), E_FAIL);
    EXPECT_TRUE(edges.IsEmpty());
    EXPECT_EQ(chain({bottom}, edges), E_FAIL);
    const KOVMathPoint left{0, 25, 0}, right{80, 25, 0};
    ASSERT_EQ(chain({right, left, bottom}, edges), S_FALSE);
    ASSERT_EQ(edges.Size(), 2);
    EXPECT_EQ(KOVCell_var{edges[1]}, BorderAt(bottom)->GetCell());
    EXPECT_EQ(KOVCell_var{edges[2]}, BorderAt(left)->GetCell());
}

// The border of the rounded plate is closed and smooth, so that both ways round lead from one pick to the
// other.
TEST_F(PlanarSheet, TangentChainRoundAClosedBorderTakesTheShorterWay)
{
    _sheet = RoundedPlate(_part);
    // Its eight edges in turn, from the bottom anticlockwise.
    const KOVMathPoint round[] = {{40, 0, 0},  {78.5, 1.5, 0}, {80, 25, 0}, {78.5, 48.5, 0},
                                  {40, 50, 0}, {1.5, 48.5, 0}, {0, 25, 0},  {1.5, 1.5, 0}};
    const auto chain = [&](const KOVMathPoint& from, const KOVMathPoint& to) {
        KOVSO selection;
        for (const KOVMathPoint& pick : {from, to})
            selection.AddElement(KOVNew<KOVPathElement>(BorderAt(pick)));
        KOVListValKOVBaseUnknown_var edges;
        EXPECT_EQ(KOVTTRSPropagationServices::GetPropagtedTangentContinuityEdges(selection, edges), S_OK);
        std::vector<KOVCell_var> cells;
        for (const KOVBaseUnknown_var& edge : edges)
            cells.emplace_back(edge);
        return cells;
    };
    const auto cellAt = [&](int position) { return BorderAt(round[position % 8])->GetCell(); };

    for (int position = 0; position < 8; ++position) {
        SCOPED_TRACE(position);
        // Next to each other, in either order: the two picks alone.
        EXPECT_THAT(chain(round[position], round[(position + 1) % 8]),
                    ElementsAre(cellAt(position), cellAt(position + 1)));
        EXPECT_THAT(chain(round[(position + 1) % 8], round[position]),
                    ElementsAre(cellAt(position + 1), cellAt(position)));
        // Two apart: the edge between them, not the five round the other way.
        EXPECT_THAT(chain(round[position], round[(position + 2) % 8]),
                    ElementsAre(cellAt(position), cellAt(position + 1), cellAt(position + 2)));
    }
}

// Rounded at three corners and sharp at the top left, with a hole of diameter 8: from the bottom, the chain
// round the left side stops at the sharp corner after two edges, the one round the right after four.
TEST_F(PlanarSheet, TangentChainThatNeverReachesTheLastPickIsTheLongestClosedByIt)
{
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const double r = 5, bend = r * (1 - std::sqrt(0.5));
    _sheet = SheetOf(_part, {factory->CreateLine({r, 0, 0}, {80 - r, 0, 0}),
                             factory->CreateArc({80 - r, 0, 0}, {80 - bend, bend, 0}, {80, r, 0}),
                             factory->CreateLine({80, r, 0}, {80, 50 - r, 0}),
                             factory->CreateArc({80, 50 - r, 0}, {80 - bend, 50 - bend, 0}, {80 - r, 50, 0}),
                             factory->CreateLine({80 - r, 50, 0}, {0, 50, 0}),
                             factory->CreateLine({0, 50, 0}, {0, r, 0}),
                             factory->CreateArc({0, r, 0}, {bend, bend, 0}, {r, 0, 0}),
                             factory->CreateCircle({{40, 25, 0}, KOVMathK}, 4)});
    const KOVMathPoint bottom{40, 0, 0}, hole{44, 25, 0};
    KOVSO selection;
    for (const KOVMathPoint& pick : {bottom, hole})
        selection.AddElement(KOVNew<KOVPathElement>(BorderAt(pick)));
    KOVListValKOVBaseUnknown_var edges;
    ASSERT_EQ(KOVTTRSPropagationServices::GetPropagtedTangentContinuityEdges(selection, edges), S_OK);
    ASSERT_EQ(edges.Size(), 6);
    EXPECT_EQ(KOVCell_var{edges[1]}, BorderAt(bottom)->GetCell());
    for (const auto& [position, centre] :
         {std::pair{3, KOVMathPoint{80, 25, 0}}, {5, KOVMathPoint{37.5, 50, 0}}})
        EXPECT_THAT(KOVCell_var(edges[position])->GetCentroid(), IsNear(centre)) << position;
    EXPECT_EQ(KOVCell_var{edges[6]}, BorderAt(hole)->GetCell());
}

TEST(PropagationMode, OfTheBorderOfACurvedSheetComesFromItsCurve)
{
    const Part part;
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const KOVBody_var arc = KOVMakeWire({factory->CreateArc({5, 0, 0}, {0, 5, 0}, {-5, 0, 0})}).body;
    const KOVISpecObject_var shell = AddSheetFeature(part, KOVExtrude(arc, KOVMathK, 0, 10).body);
    const auto modeOf = [&](const KOVMathPoint& point) {
        const KOVPathElement_var path = KOVNew<KOVPathElement>(EdgeNear(shell, point));
        return KOVTTRSPropagationServices::GetSelectionPropagationMode(path.get(), nullptr, 0);
    };
    EXPECT_EQ(modeOf({0, 5, 10}), kEdgeOfFaces | kCircularEdge);
    EXPECT_EQ(modeOf({5, 0, 5}), kEdgeOfFaces);
}

// The two switches are read once per process, so each run takes a process of its own.
class PlanarSheetDeathTest : public PlanarSheet {};

TEST_F(PlanarSheetDeathTest, SwitchesLimitTheContourAndLeaveOutTheTangency)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [&] {
        setenv("KOV_WEP_CLOSED_CONTOUR_LIMIT", "3", 1);
        setenv("KOV_WEP_PROPAGATE_WITHOUT_TANGENCY", "1", 1);
        KOVListValKOVBaseUnknown_var edges;
        const bool limited =
            KOVTTRSPropagationServices::GetPropagtedClosedContourEdges(BorderAt({40, 0, 0}), edges) ==
                E_FAIL &&
            KOVTTRSPropagationServices::GetPropagtedClosedContourEdges(BorderAt({44, 25, 0}), edges) == S_OK;
        KOVSO selection;
        selection.AddElement(KOVNew<KOVPathElement>(BorderAt({40, 0, 0})));
        selection.AddElement(KOVNew<KOVPathElement>(BorderAt({40, 50, 0})));
        const bool sharp =
            KOVTTRSPropagationServices::GetPropagtedTangentContinuityEdges(selection, edges) == S_OK &&
            edges.Size() == 3;
        std::exit(limited && sharp ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST(PropagationMode, OfAFaceFollowsItsSurface)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithFillet({100, 30, 20}, 4);
    const auto modeOf = [&](const KOVMathPoint& point) {
        const KOVPathElement_var path = KOVNew<KOVPathElement>(part.FaceAt(point));
        return KOVTTRSPropagationServices::GetSelectionPropagationMode(path.get(), nullptr, 0);
    };
    EXPECT_EQ(modeOf({50, 30, 0}), kPlane);
    EXPECT_EQ(modeOf({35, 30, 10}), kCylinder);
    EXPECT_EQ(modeOf({100 - 4 + 4 * std::cos(KOVPI / 4), 30, 16 + 4 * std::sin(KOVPI / 4)}), kCylinder);

    // Of a vertex, only when asked.
    const KOVPathElement_var corner = KOVNew<KOVPathElement>(part.VertexAt({0, 0, 0}));
    EXPECT_EQ(KOVTTRSPropagationServices::GetSelectionPropagationMode(corner.get(), nullptr, 0), 0u);
    EXPECT_EQ(KOVTTRSPropagationServices::GetSelectionPropagationMode(corner.get(), nullptr, 1), kOther);
}

// A spline face answers as the form that it fits, a revolution of a straight line as its cylinder, and a
// free-form extrusion has no mode.
TEST(PropagationMode, OfAFreeFormOrProceduralFaceIsThatOfItsForm)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const KOVBody_var line =
        KOVMakeWire({factory->CreateSpline({{10, 0, 0}, {10, 0, 10}, {10, 0, 20}})}).body;
    const struct {
        const char* name;
        KOVCell_var face;
        KOVTTRSPropagationMode mode;
        double radius; // of the cylinder given back, if one is
    } faces[] = {
        {"SplineHole", AsSpline(part.FaceAt({35, 30, 10})), kCylinder, 5},
        {"SplineTop", AsSpline(part.FaceAt({50, 50, 20})), kPlane, 0},
        {"TurnedLine", KOVRevolve(line, {KOVMathO, KOVMathK}, KOVPI).body->GetCells(kFaceDimension).front(),
         kCylinder, 10},
        {"Wave", ExtrudedSpline(false), 0, 0},
    };
    for (const auto& [name, face, mode, radius] : faces) {
        SCOPED_TRACE(name);
        KOVSurface_var surface;
        KOVTTRSPropagationMode found = kOther;
        EXPECT_EQ(KOVTTRSPropagationServices::GetPropagationMode(KOVFace_var{face}, surface, found), S_OK);
        EXPECT_EQ(found, mode);
        const KOVCylinder_var cylinder{surface};
        ASSERT_EQ(cylinder != nullptr, radius > 0);
        if (cylinder) {
            EXPECT_NEAR(cylinder->GetRadius(), radius, 1e-3);
        }
    }
}

// Circles are alike within a ten-thousandth of their radii; by the shape-design reading, a circular border
// is a cylinder, like a cylindrical face or another border of its radius.
TEST_F(PlanarSheet, EdgesAreOfOneCanonicityWithEqualCirclesOrCylinders)
{
    const auto isSame = [](const KOVBaseUnknown_var& selected, const KOVCell_var& other,
                           const KOVBaseUnknown_var& element, bool byShapeDesign) {
        unsigned char same = 7;
        EXPECT_EQ(KOVTTRSPropagationServices::IsEdgeSameCanonicity(
                      selected.get(), other.get(), KOVIGeometricalElement_var{element}, same, byShapeDesign),
                  S_OK);
        return same == 1;
    };
    for (const auto& [diameter, same] : {std::pair{10.0001, true}, {10.0004, false}}) {
        const Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithHole(70, 30, diameter);
        EXPECT_EQ(isSame(part.EdgeAt({35, 30, 20}), part.EdgeAt({70 + diameter / 2, 30, 20})->GetCell(),
                         part.MainBody(), false),
                  same)
            << diameter;
    }

    const KOVIREdgeAccess_var circle = BorderAt({44, 25, 0});
    for (const auto& [diameter, same] : {std::pair{8.0, true}, {10.0, false}}) {
        const Part part = Block(100, 60, 20).WithHole(30, 30, diameter);
        EXPECT_EQ(isSame(circle, part.FaceAt({30 + diameter / 2, 30, 10})->GetCell(), _sheet, true), same)
            << diameter;
    }
    const KOVISpecObject_var holes = PlateWith(_part, [](KOVGeoFactory& factory) {
        return std::vector<KOVCurve_var>{factory.CreateCircle({{20, 25, 0}, KOVMathK}, 4),
                                         factory.CreateCircle({{60, 25, 0}, KOVMathK}, 4),
                                         factory.CreateCircle({{40, 40, 0}, KOVMathK}, 3)};
    });
    const auto borderOf = [&](const KOVMathPoint& point) {
        return KOVIBRepAccess_var{EdgeNear(holes, point)};
    };
    const std::pair<KOVMathPoint, bool> others[] = {
        {{64, 25, 0}, true}, {{43, 40, 0}, false}, {{40, 0, 0}, false}};
    for (const auto& [onOther, same] : others)
        EXPECT_EQ(isSame(borderOf({24, 25, 0}), borderOf(onOther)->GetCell(), holes, true), same)
            << onOther.x;

    unsigned char untouched = 7;
    EXPECT_EQ(KOVTTRSPropagationServices::IsEdgeSameCanonicity(nullptr, nullptr, nullptr, untouched, 0),
              E_INVALIDARG);
    EXPECT_EQ(untouched, 7);
}

TEST(ClosedContour, BetweenFacesFollowsTangentEdgesOnly)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    KOVListValKOVBaseUnknown_var edges;
    // The two halves of the hole's rim are tangent where they meet, at both ends.
    ASSERT_EQ(KOVTTRSPropagationServices::GetPropagtedClosedContourEdges(
                  KOVIREdgeAccess_var{part.EdgeAt({35, 30, 20})}, edges),
              S_OK);
    EXPECT_EQ(edges.Size(), 2);
    EXPECT_EQ(KOVTTRSPropagationServices::GetPropagtedClosedContourEdges(
                  KOVIREdgeAccess_var{part.EdgeAt({50, 0, 20})}, edges),
              E_FAIL);
    EXPECT_TRUE(edges.IsEmpty());
}

struct PinHoleCase {
    const char* name;
    Part part;
    KOVMathPoint pick;
    int faces;          // 0 when it is no elongated or rectangular pin or hole
    double middle = 10; // the height of the middle of the wall
};

class PinHoleWalls : public testing::TestWithParam<PinHoleCase> {};

TEST_P(PinHoleWalls, AreAllTheFacesOfTheWallThePickedOneFirst)
{
    const PinHoleCase& shape = GetParam();
    const KOVIRSur_var picked{shape.part.FaceAt(shape.pick)};
    KOVListValKOVBaseUnknown_var walls;
    const HRESULT result =
        KOVTTRSPropagationServices::GetPropagtedElongatedRectPinHoleFaces(picked, nullptr, walls);
    if (shape.faces == 0) {
        EXPECT_EQ(result, E_FAIL);
        EXPECT_TRUE(walls.IsEmpty());
        return;
    }
    ASSERT_EQ(result, S_OK);
    ASSERT_EQ(walls.Size(), shape.faces);
    EXPECT_EQ(KOVCell_var{walls[1]}, picked->GetCell());
    for (const KOVBaseUnknown_var& wall : walls)
        EXPECT_NEAR(KOVCell_var(wall)->GetCentroid().z, shape.middle, kTestPrecision);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PinHoleWalls,
    testing::Values(
        PinHoleCase{
            "ElongatedFromAFlat", Block(100, 60, 20).WithElongatedHole(30, 60, 30, 5), {45, 25, 10}, 4},
        PinHoleCase{
            "ElongatedFromAnEnd", Block(100, 60, 20).WithElongatedHole(30, 60, 30, 5), {25, 30, 10}, 4},
        PinHoleCase{"Rectangular", Block(100, 60, 20).WithRectangularHole(20, 15, 70, 45), {45, 15, 10}, 4},
        PinHoleCase{
            "RoundCornered", Block(100, 60, 20).WithRectangularHole(20, 15, 70, 45, 5), {45, 15, 10}, 8},
        // A blind pocket has a floor and a pad a top: the wall is found round them, not across them.
        PinHoleCase{"ElongatedBlind",
                    Block(100, 60, 20).WithElongatedHole(30, 60, 30, 5, /*depth*/ 10),
                    {45, 25, 15},
                    4,
                    15},
        PinHoleCase{"RectangularPad",
                    Block(100, 60, 20).WithPad({{20, 15}, {70, 15}, {70, 45}, {20, 45}}, 10),
                    {45, 15, 25},
                    4,
                    25},
        PinHoleCase{"RoundCorneredPad",
                    Block(100, 60, 20).WithPad({{20, 15, 5}, {70, 15, 5}, {70, 45, 5}, {20, 45, 5}}, 10),
                    {45, 15, 25},
                    8,
                    25},
        PinHoleCase{"Round", Block(100, 60, 20).WithHole(50, 30, 10), {55, 30, 10}, 0},
        PinHoleCase{"Hexagonal", Block(100, 60, 20).WithHexagonalHole(50, 30, 20), {50, 40, 10}, 0},
        // Four flat walls, but the slanted ones are not square to the first.
        PinHoleCase{"Rhomboid",
                    Block(100, 60, 20).WithPocket({{20, 15}, {60, 15}, {70, 45}, {30, 45}}),
                    {40, 15, 10},
                    0}),
    [](const testing::TestParamInfo<PinHoleCase>& info) { return std::string{info.param.name}; });

// Sheets standing 20 high on an outline of three lines and a fourth curve: a straight fourth side closes a
// rectangle, a free-form one a wall that is neither plane nor cylinder, so no pin or hole.
TEST(PinHoleWalls, AreNoneWhenAWallIsFreeForm)
{
    const KOVGeoFactory_var factory = KOVCreateRMQContainer();
    const std::pair<KOVCurve_var, HRESULT> fourthSides[] = {
        {factory->CreateLine({60, 40, 0}, {20, 40, 0}), S_OK},
        {factory->CreateSpline({{60, 40, 0}, {45, 46, 0}, {30, 36, 0}, {20, 40, 0}}), E_FAIL}};
    for (const auto& [fourth, expected] : fourthSides) {
        const Part part;
        const KOVBody_var outline = KOVMakeWire({factory->CreateLine({20, 10, 0}, {60, 10, 0}),
                                                 factory->CreateLine({60, 10, 0}, {60, 40, 0}), fourth,
                                                 factory->CreateLine({20, 40, 0}, {20, 10, 0})})
                                        .body;
        const KOVISpecObject_var sheet = AddSheetFeature(part, KOVExtrude(outline, KOVMathK, 0, 20).body);
        const std::vector<KOVCell_var>& faces =
            KOVIGeometricalElement_var(sheet)->GetBodyResult()->GetCells(kFaceDimension);
        const auto front = std::ranges::find_if(faces, [](const KOVCell_var& face) {
            return face->GetCentroid().DistanceTo({40, 10, 10}) < kTestPrecision;
        });
        ASSERT_NE(front, faces.end());
        const KOVIRSur_var picked{KOVBRepDecode(*front, sheet)};
        KOVListValKOVBaseUnknown_var walls;
        EXPECT_EQ(KOVTTRSPropagationServices::GetPropagtedElongatedRectPinHoleFaces(picked, nullptr, walls),
                  expected);
        EXPECT_EQ(walls.Size(), expected == S_OK ? 4 : 0);
    }
}

TEST(PinHoleWalls, StartAcrossTheEdgeNextToTheContextFace)
{
    const Part part = Block(100, 60, 20).WithRectangularHole(20, 15, 70, 45);
    const KOVIRSur_var picked{part.FaceAt({45, 15, 10})};
    const KOVPathElement_var context = KOVNew<KOVPathElement>(part.FaceAt({20, 30, 10}));
    KOVListValKOVBaseUnknown_var walls;
    ASSERT_EQ(KOVTTRSPropagationServices::GetPropagtedElongatedRectPinHoleFaces(picked, context.get(), walls),
              S_OK);
    ASSERT_EQ(walls.Size(), 4);
    EXPECT_NEAR(KOVCell_var(walls[2])->GetCentroid().x, 20, kTestPrecision);
    EXPECT_EQ(KOVTTRSPropagationServices::GetPropagtedElongatedRectPinHoleFaces(nullptr, nullptr, walls),
              E_INVALIDARG);
}

} // namespace
