/*
 * Builds bodies from tolerancing supports, cell lists and planes, then intersects and extrudes
 * them and takes tangents. The results go into a container of their own, apart from the part's
 * solid. They are judged mainly by dimension, box and total measure, which follow from a block of
 * 100 x 60 x 20 whose top lies at z = 20 and whose front lies at y = 0.
 */
#include "KOVBody.h"
#include "KOVGeoFactory.h"
#include "KOVISpecAttrAccess.h"
#include "KOVISpecObject.h"
#include "KOVTTRSNames.h"
#include "KOVVAQRMQOperatorsToolBox.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

namespace {

using ToolBox = KOVVAQRMQOperatorsToolBox;

// Adds up only the cells of the body's own dimension: areas for a shell, lengths for a wire. The
// edges around a face therefore do not count.
double MeasureOf(const KOVBody_var& body)
{
    double measure = 0;
    for (const KOVCell_var& cell : body->GetCells(body->GetDimension()))
        measure += cell->GetMeasure();
    return measure;
}

class OperatorsToolBox : public testing::Test {
protected:
    Part part = Block(100, 60, 20);
    KOVITTRS_var top = SupportAt(part, {50, 30, 20}), front = SupportAt(part, {50, 0, 10});
    KOVGeoFactory_var container = KOVCreateRMQContainer();
    KOVBody_var body;
};

TEST_F(OperatorsToolBox, MergesTheFacesOfATTRSIntoOneShell)
{
    ASSERT_EQ(ToolBox::CreateBodyFromTTRS(container, Node({top, front}), body), S_OK);
    // Top and front share the edge at y = 0, z = 20, which lets them join in one domain of area
    // 6000 + 2000.
    EXPECT_EQ(body->GetDomains().size(), 1U);
    EXPECT_NEAR(MeasureOf(body), 100 * 60 + 100 * 20, kTestPrecision);
    // The faces must be copies, not cells of the part's solid.
    EXPECT_FALSE(part.Solid()->Contains(body->GetCells(kFaceDimension).front()));
}

TEST_F(OperatorsToolBox, FallsBackOnTheCellsWithoutTouchingTheCallersEarlierBody)
{
    ASSERT_EQ(ToolBox::CreateBodyFromTTRS(container, front, body), S_OK);
    // Keeps the first body reachable, since the next call overwrites body.
    const KOVBody_var earlier = body;
    ASSERT_EQ(ToolBox::CreateBodyFromTTRS(container, top, body, kVertexDimension), S_OK);
    EXPECT_NEAR(MeasureOf(body), 100 * 60, kTestPrecision);
    EXPECT_TRUE(container->Contains(earlier));
}

TEST_F(OperatorsToolBox, SweepsTheEdgeOfASheetAcrossTheThicknessOfThePlaneItStandsFor)
{
    // The top's front edge stands for the plane y = 0, whose second direction is z. The model's resolution is
    // 0.001, so a thickness below four resolutions sweeps by the resolution instead.
    const KOVITTRS_var edge = Support(part.EdgeAt({50, 0, 20}));
    // Taken from the same model edge as the support, so what is written to its attributes decides
    // how that edge is swept below.
    const KOVIRGE_var rge = RGEOf(part.EdgeAt({50, 0, 20}));
    const KOVISpecAttrAccess_var attributes{rge};
    KOVISpecObject_var(rge)->AddAttribute(
        {std::string{KOVAttr::kNUVCurve}, KOVAttrType::Double, KOVAttrShape::List});
    attributes->SetInteger(KOVAttr::kTTRSClass, KOVMmrPlanarTTRSClass, kCurrentValue);

    // The sweep reaches twice the thickness to either side: 0.2 gives z from 19.6 to 20.4 and an
    // area of 100 * 0.8 = 80. As 0.003 is below 4 * 0.001, the resolution is used and the reach is
    // 0.002.
    for (const auto& [thickness, reach] : {std::pair{0.2, 0.4}, {0.003, 0.002}}) {
        // In order: the two ends of the edge, the plane's origin, its first and second directions,
        // its normal and the thickness, 19 values in all.
        attributes->SetDoubles(KOVAttr::kNUVCurve, {0, 0, 20, 100, 0, 20, /*origin*/ 50, 0, 20, 1, 0, 0, 0, 0,
                                                    1, 0, -1, 0, thickness});
        ASSERT_EQ(ToolBox::CreateBodyFromTTRS(container, edge, body), S_OK);
        EXPECT_EQ(body->GetDimension(), kFaceDimension);
        EXPECT_NEAR(body->GetBox().GetLow().z, 20 - reach, 1e-6);
        EXPECT_NEAR(body->GetBox().GetHigh().z, 20 + reach, 1e-6);
        EXPECT_NEAR(MeasureOf(body), 100 * 2 * reach, 1e-6);
    }

    // The planar attributes are still set, but asking for the edge dimension gives the bare edge
    // without a sweep.
    ASSERT_EQ(ToolBox::CreateBodyFromTTRS(container, edge, body, kEdgeDimension), S_OK);
    EXPECT_EQ(body->GetDimension(), kEdgeDimension);
    EXPECT_NEAR(MeasureOf(body), 100, kTestPrecision);
}

TEST_F(OperatorsToolBox, CopiesASharedCellOnce)
{
    // This support already covers the top, so the node below reaches that face twice; two faces
    // must come out, not three.
    const KOVITTRS_var both = SupportOfFaces(part, {{50, 30, 20}, {50, 0, 10}});
    ASSERT_EQ(ToolBox::CreateBodyFromTTRSorRGE(container, Node({top, both}), body), S_OK);
    EXPECT_EQ(body->GetCells(kFaceDimension).size(), 2U);
    EXPECT_EQ(ToolBox::CreateBodyFromTTRSorRGE(container, part.MainBody(), body), E_FAIL);
    EXPECT_EQ(ToolBox::CreateBodyFromTTRSorRGE(nullptr, top, body), E_INVALIDARG);
}

TEST_F(OperatorsToolBox, CutsASectionAndSweepsIt)
{
    KOVBody_var face, sheet, section;
    ASSERT_EQ(ToolBox::CreateBodyFromCellList(container, {part.FaceAt({50, 30, 20})->GetCell()}, face), S_OK);
    ASSERT_EQ(ToolBox::CreateBodyFromPlane(container, top, {{40, 0, 0}, KOVMathI}, sheet), S_OK);
    EXPECT_NEAR(MeasureOf(sheet), 100 * 100 + 60 * 60, 0.01) << "a square whose side is the top's diagonal";

    ASSERT_EQ(ToolBox::GetIntersectionWireFrameBody(container, face, sheet, section), S_OK);
    // The plane x = 40 crosses the top from y = 0 to y = 60.
    EXPECT_NEAR(MeasureOf(section), 60, kTestPrecision);
    // A value of 0.5 reaches 1 to either side of z = 20, the same doubling as for the thickness
    // above.
    ASSERT_EQ(ToolBox::GetResultBodyAfterExtrude(container, section, KOVMathK, 0.5, body), S_OK);
    EXPECT_NEAR(body->GetBox().GetLow().z, 19, 1e-4);
    EXPECT_NEAR(body->GetBox().GetHigh().z, 21, 1e-4);

    // Starts along z, which cannot be the tangent of a section running along y, so a call that
    // writes nothing is noticed.
    KOVMathDirection tangent = KOVMathK;
    const KOVCell_var end = section->GetCells(kVertexDimension).back();
    EXPECT_EQ(ToolBox::GetTangent(container, section, section->GetCells(kEdgeDimension).front(), tangent),
              S_OK);
    EXPECT_EQ(ToolBox::GetTangent(container, face, end, tangent), E_FAIL);
    EXPECT_EQ(ToolBox::GetTangent(container, section, face->GetCells(kVertexDimension).front(), tangent),
              E_FAIL);
    // None of the three calls above may write the tangent, not even the one that is given an edge
    // and returns S_OK.
    EXPECT_THAT(tangent, IsNear(KOVMathK));
    EXPECT_EQ(ToolBox::GetTangent(container, section, end, tangent), S_OK);
    // Only the line of the tangent is checked; its sense along y is left open.
    EXPECT_TRUE(tangent.IsParallel(KOVMathJ));
}

} // namespace
