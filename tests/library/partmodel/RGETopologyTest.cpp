// The cells, the place, the material side and the highlight path of an RGE.
#include "KOV4x4Matrix.h"
#include "KOVBody.h"
#include "KOVERGETopologyAdapt.h"
#include "KOVGeoFactory.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVINUVFeatures.h"
#include "KOVISpecAttrAccess.h"
#include "KOVIWEPManageRGEInfo.h"
#include "KOVModeling.h"
#include "KOVPathElement.h"
#include "KOVPrtFeature.h"
#include "KOVStartUp.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "PlacedElement.h"
#include "Wireframe.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

// Holes and bosses are given by diameter, so 10 at (20, 20) puts the wall at x = 25, and 10 at
// (80, 20) puts it at x = 85. The boss is picked at z = 25, above the top face at 20.
constexpr KOVMathPoint kTop{50, 30, 20}, kHoleWall{25, 20, 10}, kBossWall{85, 20, 25};

class RGETopology : public testing::Test {
protected:
    // The route of an RGE whose associative link failed, which finds its cells by the general search.
    static KOVIRGE_var Unlinked(const KOVIRGE_var& rge)
    {
        // This changes the stored RGE and returns the same handle. A test that needs the linked
        // route as well must use it before this call.
        KOVISpecAttrAccess_var(rge)->SetInteger("Type", KOVMmrRGEUnlinkedBRep);
        return rge;
    }

    static std::optional<int> SideOf(const KOVIRGE_var& rge)
    {
        int sign = 0;
        // A failure becomes an empty optional, so that a missing side cannot be mistaken for the
        // initial 0.
        return SUCCEEDED(KOVIRGETopology_var(rge)->GetTopologyStatus(sign)) ? std::optional{sign}
                                                                            : std::nullopt;
    }

    Part part = Block(100, 60, 20).WithHole(20, 20, 10).WithBoss(80, 20, 10);
};

TEST_F(RGETopology, EveryRouteFindsBothHalvesOfAHoleInTheFinishedSolid)
{
    const KOVIBRepAccess_var wall = part.FaceAt(kHoleWall);
    const auto expectWall = [&](const KOVIRGE_var& rge) {
        KOVListValKOVBaseUnknown_var cells, bodies;
        ASSERT_EQ(KOVIRGETopology_var(rge)->GetCellsAndBodies(cells, bodies), S_OK);
        EXPECT_EQ(Answering<KOVCell>(cells), wall->GetCells());
        // The two lists run in parallel, which is why the solid appears twice, once for each half.
        EXPECT_THAT(Answering<KOVBody>(bodies), ElementsAre(part.Solid(), part.Solid()));
    };
    expectWall(RGEOf(wall));
    // Comes after the linked case, because the RGE of the wall stays unlinked from here on.
    expectWall(Unlinked(RGEOf(wall)));
    expectWall(RGEOf(part.FeatureAt(kHoleWall)));
    expectWall(RGEThroughConnector(part, wall, {}));
}

TEST_F(RGETopology, GetCellsAppendsAndSucceedsEvenWithoutCells)
{
    const KOVIRGETopology_var top{RGEOf(part.FaceAt(kTop))}, wall{RGEOf(part.FaceAt(kHoleWall))};
    KOVListPtrKOVCell cells;
    EXPECT_EQ(top->GetCells(cells), S_OK);
    EXPECT_EQ(wall->GetCells(cells), S_OK);
    // One cell for the top and two for the wall: the second call has appended to the list and not
    // replaced it.
    EXPECT_EQ(cells.Size(), 3);

    part.Delete(part.FeatureAt(kHoleWall));
    part.Update();
    // The wall has no cells any more, yet the call succeeds and leaves the list as it was.
    EXPECT_EQ(wall->GetCells(cells), S_OK);
    EXPECT_EQ(cells.Size(), 3);

    // Both lists start with an entry, which shows that the failing GetCellsAndBodies empties them,
    // unlike GetCells.
    KOVListValKOVBaseUnknown_var left{part.Solid()}, bodies{part.Solid()};
    KOVMathTransformation place;
    short dimension = -1;
    EXPECT_EQ(wall->GetCellsAndBodies(left, bodies), E_FAIL);
    EXPECT_TRUE(left.IsEmpty() && bodies.IsEmpty());
    EXPECT_EQ(wall->GetTransformation(place), E_FAIL);
    EXPECT_EQ(KOVIWEPRGETopology_var(wall)->GetDimension(dimension), E_FAIL);
}

TEST_F(RGETopology, DimensionIsThatOfTheCells)
{
    short expected = 0;
    // The picks are ordered vertex, edge, face, so the expected dimension counts up through 0, 1
    // and 2.
    for (const KOVIBRepAccess_var& pick :
         {part.VertexAt({0, 0, 0}), part.EdgeAt({50, 0, 0}), part.FaceAt(kTop)}) {
        short dimension = -1;
        EXPECT_EQ(KOVIWEPRGETopology_var(RGEOf(pick))->GetDimension(dimension), S_OK);
        EXPECT_EQ(dimension, expected++);
    }
}

TEST_F(RGETopology, OnlyAConnectorPlacesTheGeometryElsewhere)
{
    const KOVIRGE_var own = RGEOf(part.FaceAt(kTop));
    // Starts as a real movement, so the identity checked below must have been written by the call.
    KOVMathTransformation place = MovedAndTurned();
    EXPECT_EQ(KOVIRGETopology_var(own)->GetTransformation(place), S_OK);
    EXPECT_TRUE(place.IsIdentity());

    KOVListValKOVBaseUnknown_var cells, bodies;
    EXPECT_TRUE(FAILED(KOVIWEPRGETopology_var(own)->GetCellsAndBodiesRecursive(cells, bodies)))
        << "nothing is imported";

    const KOVIRGE_var placed = RGEThroughConnector(part, part.FaceAt(kTop), MovedAndTurned());
    KOV4x4Matrix matrix;
    EXPECT_EQ(KOVIRGETopology_var(placed)->GetTransformation(place), S_OK);
    EXPECT_EQ(KOVIWEPRGETopology_var(placed)->GetMatrixFromRGETransfo(&place, matrix), S_OK);
    // Comparing the image of a point that is not the origin covers the turn as well as the shift
    // after the trip through the matrix.
    EXPECT_THAT(matrix.GetTransformation() * kTop, IsNear(MovedAndTurned() * kTop));
}

TEST_F(RGETopology, TheFirstCellOfHighestDimensionComesFirst)
{
    // The using declaration makes the method callable from the test.
    struct Adapter : KOVERGETopologyAdapt {
        using KOVERGETopologyAdapt::RangeCellsAndBodies;
    };
    const KOVCell_var edge = part.EdgeAt({50, 0, 0})->GetCell(), top = part.FaceAt(kTop)->GetCell(),
                      wall = part.FaceAt(kHoleWall)->GetCell();
    KOVListValKOVBaseUnknown_var cells{edge, top, wall}, companions = cells, tooFew{edge};

    // The companion list has one entry for three cells. With lengths that do not match, the order
    // is left alone.
    Adapter{}.RangeCellsAndBodies(&cells, &tooFew);
    EXPECT_THAT(Answering<KOVCell>(cells), ElementsAre(edge, top, wall));
    Adapter{}.RangeCellsAndBodies(&cells, &companions);
    // The top and the wall are both of dimension 2, and the earlier of them goes to the front.
    EXPECT_THAT(Answering<KOVCell>(cells), ElementsAre(top, edge, wall));
    // The companions began as a copy of the cells, so they are still equal only if they were
    // reordered in the same way.
    EXPECT_EQ(companions, cells);
}

TEST_F(RGETopology, TheSideTurnsASurfacesNormalOutOfTheMaterial)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part placed = Block(100, 60, 20).WithHole(20, 20, 10).WithBoss(80, 20, 10).Placed(placement);
        // The normal of a cylinder points away from its axis. On the wall of a hole that leads
        // into the material, so the side is -1; on a boss it leads out, so the side is +1.
        EXPECT_EQ(SideOf(RGEOf(placed.FaceAt(kHoleWall))), -1);
        EXPECT_EQ(SideOf(RGEOf(placed.FaceAt(kBossWall))), +1);

        const std::pair<KOVMathPoint, KOVMathVector> outwards[] = {
            {kTop, KOVMathK}, {{50, 30, 0}, -KOVMathK}, {{0, 30, 10}, -KOVMathI}, {{50, 60, 10}, KOVMathJ}};
        for (const auto& [point, outward] : outwards) {
            const KOVFace_var face{placed.FaceAt(point)->GetCell()};
            // The surface may face either way, so no fixed sign is expected for planes. What must
            // hold is that the side times the surface's own normal gives the outward direction.
            const KOVMathVector own = face->GetSurface()->EvalNormal(face->GetInnerParam());
            EXPECT_THAT(SideOf(RGEOf(placed.FaceAt(point))).value() * own, IsNear(placement * outward));
        }
    }
}

TEST_F(RGETopology, AWholeFeatureHasTheSideOfItsFirstFace)
{
    // The hole's first face is its wall, so the value equals that of the wall alone.
    EXPECT_EQ(SideOf(RGEOf(part.FeatureAt(kHoleWall))), -1);
}

TEST_F(RGETopology, AFaceOfASheetHasTheSideOfItsOwnNormal)
{
    const KOVISpecObject_var plane = PlaneFeature(part, 40);
    const KOVIRGE_var onFace = RGEOf(KOVIMfGeometryAccess_var(plane)->GetBRepAccesses().at(0));
    KOVBaseUnknown_var surface;
    EXPECT_EQ(KOVIWEPManageRGEInfo_var(onFace)->GetBiDimResult(surface), S_OK);
    EXPECT_EQ(surface, plane);
    EXPECT_EQ(SideOf(onFace), +1);
    // Done last, because it changes the RGE. The general search must also find the one face of the
    // sheet, which belongs to no solid.
    EXPECT_THAT(DesignatedCells(Unlinked(onFace)), SizeIs(1));
}

TEST_F(RGETopology, WithoutASideTheCallersValueStays)
{
    for (const KOVIRGE_var& rge :
         {RGEOf(part.EdgeAt({50, 0, 0})), RGEOf(part.VertexAt({0, 0, 0})), RGEOf(PlaneFeature(part, 40))}) {
        // 7 is not a side, so a write by the failing call would show.
        int sign = 7;
        EXPECT_EQ(KOVIWEPRGETopology_var(rge)->GetTopologyStatus(kReverseOffsetsAndSweeps, sign), E_FAIL);
        EXPECT_EQ(sign, 7);
    }
}

// A sheet 40 off the plane z = 0 along the plane's own normal, with no element to guide its side.
class OffsetSheet final : public KOVPrtShapeFeature, public KOVINUVOffset {
public:
    // Null means that no element guides the offset, which therefore goes along the normal of the
    // plane.
    KOVISpecObject_var GetDirectionElement() override { return nullptr; }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        KOVNamedBody named{KOVMakeBody(GetGeoFactory()->CreatePlane({{0, 0, 40}, KOVMathK}))};
        // The face needs a name of this feature, by which an access to it can be found again.
        named.Name({named.GetBody()->GetCells(kFaceDimension).front()}, GetId(), "offset");
        return named;
    }
};

const KOVStartUp kOffsetSheet{
    {.type = "TestOffsetSheet", .superType = kShapeFeatureType, .make = KOVMakeFeature<OffsetSheet>}};

TEST_F(RGETopology, AnOffsetAlongItsOwnNormalTurnsItsSideOnlyWhereThereIsOne)
{
    const KOVISpecObject_var offset = KOVCreatePrtFeature(part.Container(), "TestOffsetSheet");
    // The feature has no face until it has been computed, and the accesses below are read from the
    // result.
    offset->Update();
    InTree(offset);
    // The result code is dropped on purpose: where there is no side, the untouched 7 comes back
    // and tells as much.
    const auto sideIn = [](const KOVIRGE_var& rge, int mode) {
        int sign = 7;
        KOVIWEPRGETopology_var(rge)->GetTopologyStatus(mode, sign);
        return sign;
    };
    // The face of a sheet has the side of its normal, which the offset turns over.
    const KOVIRGE_var onFace = RGEOf(KOVIMfGeometryAccess_var(offset)->GetBRepAccesses().at(0));
    EXPECT_EQ(sideIn(onFace, 0), +1);
    EXPECT_EQ(sideIn(onFace, kReverseOffsetsAndSweeps), -1);
    // The whole feature has no side, and the caller's value is not turned either.
    EXPECT_EQ(sideIn(RGEOf(offset), kReverseOffsetsAndSweeps), 7);
}

TEST_F(RGETopology, TheEndOfAHistoryIsAskedAgainOnlyAfterAnUpdate)
{
    const KOVISpecObject_var pad = part.FeatureAt(kTop), boss = part.FeatureAt(kBossWall);
    const KOVIWEPManageRGEInfo_var info{RGEOf(part.FaceAt(kTop))};
    const auto lastAfter = [&](const KOVISpecObject_var& feature) {
        KOVBaseUnknown_var last;
        info->GetLastSingleChildren(feature, last);
        return last;
    };
    EXPECT_EQ(lastAfter(pad), boss);

    part.WithHole(50, 40, 6);
    // The hole already follows the boss, but the earlier answer is still given until the part is
    // updated.
    EXPECT_EQ(lastAfter(pad), boss);
    part.Update();
    // A hole of 6 at (50, 40) has its wall at x = 53.
    EXPECT_EQ(lastAfter(pad), part.FeatureAt({53, 40, 10}));

    KOVBaseUnknown_var none;
    EXPECT_EQ(info->GetLastSingleChildren(nullptr, none), E_INVALIDARG);
    // The top belongs to a solid, so there is no sheet to return.
    EXPECT_EQ(info->GetBiDimResult(none), E_FAIL);
}

TEST_F(RGETopology, HighlightingAnRGELightsAllItsCells)
{
    const std::vector<KOVIBRepAccess_var> halves = part.FaceAt(kHoleWall)->GetBRepAccesses();
    // Made from the second half on purpose: the path must lead to the first half all the same,
    // with the second as its brother.
    const KOVIRGE_var wall = RGEOf(halves.at(1));
    // The linked case has to run first, since Unlinked changes the RGE for good.
    for (const bool linked : {true, false}) {
        const KOVPathElement_var path = HighlightPathOf(linked ? wall : Unlinked(wall));
        ASSERT_TRUE(path);
        EXPECT_EQ(path->GetElements(), PathOf(halves[0])->GetElements());
        EXPECT_THAT(path->GetBrothers(), ElementsAre(halves[1]));
    }

    const KOVISpecObject_var plane = PlaneFeature(part, 40);
    EXPECT_EQ(HighlightPathOf(RGEOf(plane))->GetElements(), PathOf(plane)->GetElements());

    const KOVIRGE_var connected = RGEThroughConnector(part, halves[0], {});
    // Through a connector the path consists of the connector alone, without the elements that lead
    // to the face.
    EXPECT_THAT(HighlightPathOf(connected)->GetElements(), ElementsAre(ReferencedGeometryOf(connected)));

    part.Delete(part.FeatureAt(kHoleWall));
    part.Update();
    // Without cells there is nothing to light, and the result is null and not an empty path.
    EXPECT_FALSE(HighlightPathOf(wall));
}

} // namespace
