// The material side of faces of shape-design sheets: offsets, thicknesses and sweeps.
#include "KOVGeoFactory.h"
#include "KOVIGeometricalElement.h"
#include "KOVINUVFeatures.h"
#include "KOVIRGETopology.h"
#include "KOVIWEPManageRGEInfo.h"
#include "KOVIWEPTTRS.h"
#include "KOVModeling.h"
#include "KOVShapeDesign.h"
#include "KOVTTRSCodes.h"
#include "Sheets.h"
#include "Tolerancing.h"
#include "Wireframe.h"

namespace {

const KOVMathPlane kGround{{0, 0, 0}, KOVMathK};

class SheetSide : public testing::Test {
protected:
    // Its first face, as it stands in its own result.
    static KOVIBRepAccess_var FaceOf(const KOVISpecObject_var& sheet)
    {
        const KOVBody_var body = KOVIGeometricalElement_var(sheet)->GetBodyResult();
        return KOVBRepDecode(body->GetCells(kFaceDimension).front(), sheet);
    }

    static int SideIn(const KOVIRGE_var& rge, int mode)
    {
        int sign = 0;
        EXPECT_EQ(KOVIWEPRGETopology_var(rge)->GetTopologyStatus(mode, sign), S_OK);
        return sign;
    }

    static std::optional<bool> ExternalOf(const KOVITTRS_var& ttrs)
    {
        bool external = false;
        return KOVIWEPTTRS_var(ttrs)->GetSizeAnalysisFlag(external) == S_OK ? std::optional{external}
                                                                            : std::nullopt;
    }

    // A wall standing 20 high on the segment from (0, 0) to (80, 0).
    KOVISpecObject_var Wall() const
    {
        return KOVAddExtrude(
            _part.Container(),
            KOVAddSketch(_part.Container(), KOVPrtProfile::Polygon(kGround, {{0, 0}, {80, 0}})), std::nullopt,
            20);
    }

    // A circle of radius 2 swept along a curve that is neither straight nor circular.
    KOVISpecObject_var Hose() const
    {
        const KOVGeoFactory_var factory = KOVCreateRMQContainer();
        const KOVISpecObject_var guide = AddSheetFeature(
            _part,
            KOVMakeWire({factory->CreateSpline({{0, 0, 0}, {20, 5, 0}, {40, 0, 6}, {60, 8, 0}})}).body);
        return KOVAddSweep(_part.Container(), nullptr, guide, 0.002);
    }

    Part _part;
};

// An offset and a thickness keep the normals of the wall, and with them its side. Only an offset that no
// element guides is turned over, and only by the mode that asks for it.
TEST_F(SheetSide, OnlyAnUnguidedOffsetTurnsItsFaceOver)
{
    const KOVISpecObject_var wall = Wall();
    const int side = SideIn(RGEOf(FaceOf(wall)), 0);
    struct Case {
        const char* name;
        KOVISpecObject_var sheet;
        int reversed;
    };
    const KOVIContainer_var container = _part.Container();
    for (const auto& [name, sheet, reversed] :
         {Case{"wall", wall, +1}, Case{"offset", KOVAddOffset(container, wall, 0.005), -1},
          Case{"guided offset", KOVAddOffset(container, wall, 0.005, PlaneFeature(_part, 40)), +1},
          Case{"thickness", KOVAddThickness(container, wall, -0.002, 0.001), +1}}) {
        SCOPED_TRACE(name);
        const KOVIRGE_var rge = RGEOf(FaceOf(sheet));
        KOVBaseUnknown_var surface;
        EXPECT_EQ(KOVIWEPManageRGEInfo_var(rge)->GetBiDimResult(surface), S_OK);
        EXPECT_EQ(surface, sheet) << "the sheet whose face was picked, not the one it was made from";
        EXPECT_EQ(SideIn(rge, 0), side);
        EXPECT_EQ(SideIn(rge, kReverseOffsetsAndSweeps), reversed * side);
    }
}

// A thickness whose material lies against the normal of its sheet turns the side over, in either mode.
TEST_F(SheetSide, AThicknessTakesTheSideOfItsMaterial)
{
    const KOVISpecObject_var wall = Wall();
    const int side = SideIn(RGEOf(FaceOf(wall)), 0);
    for (const int sense : {+1, -1}) {
        SCOPED_TRACE(sense);
        const KOVISpecObject_var thin = KOVAddThickness(_part.Container(), wall, -0.002, 0.001, sense);
        int reported = 0;
        EXPECT_EQ(KOVINUVThickness_var(thin)->GetOrientation(reported), S_OK);
        EXPECT_EQ(reported, sense);
        const KOVIRGE_var rge = RGEOf(FaceOf(thin));
        EXPECT_EQ(SideIn(rge, 0), sense * side);
        EXPECT_EQ(SideIn(rge, kReverseOffsetsAndSweeps), sense * side);
    }
}

// The side of a circular sweep is read in the reversing mode: a sheet that is the sweep itself keeps its
// side, and an offset of it is turned over.
TEST_F(SheetSide, OfACircularSweepTurnsOverOnlyForAnOffset)
{
    const KOVISpecObject_var hose = Hose();
    EXPECT_FALSE(KOVISweep_var(hose)->GetProfileElement());
    const KOVIBRepAccess_var wall = FaceOf(hose);
    const KOVITTRS_var ttrs = Support(wall);
    ASSERT_EQ(Stored(ttrs, "SurfCan"), KOVCanonicityCircularSweep);
    const int side = SideIn(RGEOf(wall), 0);
    EXPECT_EQ(SideIn(RGEOf(wall), kReverseOffsetsAndSweeps), side);
    EXPECT_EQ(ExternalOf(ttrs), side > 0);

    const KOVIBRepAccess_var around = FaceOf(KOVAddOffset(_part.Container(), hose, 0.001));
    const KOVITTRS_var offset = Support(around);
    ASSERT_EQ(Stored(offset, "SurfCan"), KOVCanonicityCircularSweep);
    const int offsetSide = SideIn(RGEOf(around), 0);
    EXPECT_EQ(SideIn(RGEOf(around), kReverseOffsetsAndSweeps), -offsetSide);
    EXPECT_EQ(ExternalOf(offset), offsetSide < 0);
}

} // namespace
