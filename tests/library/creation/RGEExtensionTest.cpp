/*
 * Exercises an extension feature that reaches its geometry through a connector and so stands for a
 * face or border as one product occurrence places it. The fixture keeps a block, two occurrences
 * of it under one root, and a separate owner document with a container. Tests get their extensions
 * from On, already connected and updated, and read planes, axes, cells and classes back through
 * query helpers. Several then change the block, an occurrence or the document and check what the
 * extension still answers. Expected positions are the block's own coordinates, multiplied by
 * _placement for the occurrence that is moved.
 */
#include "Assembly.h"
#include "KOVBody.h"
#include "KOVFeature.h"
#include "KOVIConnector.h"
#include "KOVIGeometricalElement.h"
#include "KOVITTRS3DGeoVisu.h"
#include "KOVITTRSLocalAxisSystem.h"
#include "KOVITTRSSubscriber.h"
#include "KOVIWireframe.h"
#include "KOVNewFeature.h"
#include "KOVNewRGE.h"
#include "KOVPathElement.h"
#include "KOVRGEProjectedData.h"
#include "KOVRep.h"
#include "KOVSpecServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"
#include "Wireframe.h"

namespace {

// A block with a hole is placed twice, and a third part holds the extensions.
class RGEExtension : public testing::Test {
protected:
    // The connector is created in _container, in the owner's document, whichever occurrence is
    // given. One test passes no occurrence at all, so null has to stay acceptable here.
    KOVIConnector_var ConnectorOn(const KOVBaseUnknown_var& element,
                                  const KOVOccurrence_var& occurrence) const
    {
        return KOVCreateConnector(_container, element, occurrence);
    }

    // A refused connector only records a failure, since EXPECT_EQ goes on; the feature is then
    // still updated and returned.
    KOVFeature_var On(const KOVBaseUnknown_var& element, const KOVOccurrence_var& occurrence) const
    {
        const KOVFeature_var extension =
            KOVFeature::Create(KOVLateType::kRGEExtension, "Extension", _container);
        // The test of moves expects the display name of an extension to be that of this body.
        extension->SetSpecObject(kBaseObjectKey, _owner.MainBody());
        StampCreationLevel(extension, KOVModelLevel::kNone);
        const KOVIRGE_var rge{extension};
        EXPECT_EQ(rge->SetReferencedGeometry(ConnectorOn(element, occurrence)), S_OK);
        extension->Update();
        return extension;
    }

    // The hole covers x from 25 to 35 on the top, so x = 50 is clear of it.
    KOVIBRepAccess_var Top() const { return _block.FaceAt({50, 30, 20}); }
    // The hole has its axis at x = 30 and a radius of 5, so x = 35 lies on its wall, here at half
    // height.
    KOVIBRepAccess_var Wall() const { return _block.FaceAt({35, 30, 10}); }

    // The first border of a sheet that has a length.
    static KOVIBRepAccess_var BorderOf(const KOVISpecObject_var& sheet, double length)
    {
        const KOVIGeometricalElement_var element{sheet};
        // The length alone picks the edge. The top has two borders of length 100, either of which
        // will do, and half the rim of the hole measures 5 * pi.
        for (const KOVCell_var& edge : element->GetBodyResult()->GetCells(kEdgeDimension)) {
            if (std::abs(edge->GetMeasure() - length) < kTestPrecision)
                return KOVBRepDecode(edge, sheet);
        }
        throw std::invalid_argument{"no border of that length"};
    }

    // Joins status and sign in one value, so that a failed call cannot be taken for a sign of 0.
    static std::optional<int> SignOf(const KOVBaseUnknown_var& rge)
    {
        const KOVIRGETopology_var topology{rge};
        int sign = 0;
        return topology->GetTopologyStatus(sign) == S_OK ? std::optional{sign} : std::nullopt;
    }

    // Members are initialised in the order of declaration: _block, _root and _placement have to
    // come before the occurrences, and _owner before _container.
    Part _block = Block(100, 60, 20).WithHole(30, 30, 10), _owner;
    Assembly _root{"R"};
    const KOVMathTransformation _placement = MovedAndTurned();
    KOVOccurrence_var _plain = _root.Add(_block, "A.1"), _placed = _root.Add(_block, "A.2", _placement);
    KOVIContainer_var _container = _owner.Document()->AddContainer("Tolerancing", KOVLateType::kContainer);
};

TEST_F(RGEExtension, ShowsItsGeometryWhereTheProductIs)
{
    const KOVFeature_var top = On(Top(), _placed), wall = On(Wall(), _placed);
    EXPECT_EQ(ClassOf(top), KOVMmrPlanarTTRSClass);
    EXPECT_THAT(PlaneOf(top).value(), IsSamePlaneAs(_placement * KOVMathPlane({0, 0, 20}, KOVMathK)));
    EXPECT_THAT(LineOf(wall).value(), IsSameLineAs(_placement * KOVMathLine({30, 30, 0}, KOVMathK)));

    const KOVIRGETopology_var topology{wall};
    KOVListValKOVBaseUnknown_var cells, bodies;
    ASSERT_EQ(topology->GetCellsAndBodies(cells, bodies), S_OK);
    EXPECT_THAT(cells, testing::ElementsAreArray(Wall()->GetCells()));
    // The bodies run parallel to the cells. The wall has two cells, so the same solid is listed
    // twice.
    EXPECT_THAT(bodies, testing::ElementsAre(_block.Solid(), _block.Solid()));
    EXPECT_THAT(CellsOf(wall), testing::ElementsAreArray(Wall()->GetCells()));
    EXPECT_EQ(SignOf(wall), -1);

    const KOVPathElement_var path = HighlightPathOf(top);
    EXPECT_EQ(path->GetElements(), PathIn(_placed, Top())->GetElements());

    const KOVITTRS3DGeoVisu_var display{top};
    const KOV3DBagRep_var rep = display->GetRepDefault();
    // The top measures 100 by 60, so its middle (50, 30, 20) is the centre of the sphere around
    // it.
    EXPECT_LT(rep->GetBoundingSphere().GetCenter().DistanceTo(_placement * KOVMathPoint{50, 30, 20}), 1e-3);

    const KOVITTRSLocalAxisSystem_var local{top};
    KOVMathAxis axis;
    ASSERT_EQ(local->GetAxisSystem(&axis, nullptr), S_OK);
    EXPECT_TRUE(axis.GetSecondDirection().IsParallel(_placement * KOVMathK));
    EXPECT_NEAR(PlaneOf(top)->UnsignedDistanceTo(axis.GetOrigin()), 0, kTestPrecision);
}

TEST_F(RGEExtension, FollowsEditsAndSurvivesReopening)
{
    On(Top(), _placed);
    _owner.Reopen();
    _block.SetHeight(35);
    // After reopening, the extension is looked up again from _owner, not through _container, which
    // was obtained before.
    const KOVFeature_var top{_owner.Document()->GetContainer("Tolerancing")->ListMembers<KOVIRGE>().at(0)};
    // A change of the block leaves the extension out of date, and the new height shows after its
    // own Update.
    EXPECT_FALSE(top->IsUpToDate());
    top->Update();
    EXPECT_THAT(PlaneOf(top).value(), IsSamePlaneAs(_placement * KOVMathPlane({0, 0, 35}, KOVMathK)));
}

TEST_F(RGEExtension, PlacesTheSurfaceThatABorderSweeps)
{
    const Part skeleton;
    _root.Add(skeleton, "N.1");
    // _plain and N.1 are added without a placement, so the sheet keeps the block's coordinates and
    // _placement alone leads from them to N.2.
    const KOVISpecObject_var sheet = KOVImportInContext(PathIn(_plain, Top()), _root["N.1"]);
    const KOVOccurrence_var placed = _root.Add(skeleton, "N.2", _placement);

    const KOVFeature_var straight = On(BorderOf(sheet, 100), placed);
    const std::vector<double> values = straight->GetDoubles(KOVAttr::kNUVCurve);
    ASSERT_EQ(values.size(), 18);
    // The border runs along x and is swept along z, which gives a plane with its normal along y.
    EXPECT_TRUE(KOVRGEProjectedData{values}.Plane()->GetNormal().IsParallel(_placement * KOVMathJ));
    // Taken back through the inverse placement, an end of the border lies at the height of the
    // top, z = 20.
    EXPECT_NEAR((_placement.ComputeInverse() * KOVRGEProjectedData{values}.Extremities()->first).z, 20,
                kTestPrecision);

    const KOVFeature_var round = On(BorderOf(sheet, 5 * KOVPI), placed);
    const KOVRGEProjectedData cylinder{round->GetDoubles(KOVAttr::kNUVCurve)};
    EXPECT_NEAR(cylinder.CylinderRadius().value(), 5, kTestPrecision);
    EXPECT_FALSE(cylinder.CylinderThickness());
    round->SetInteger(KOVAttr::kTTRSClass, KOVMmrCylindricalTTRSClass);
    EXPECT_THAT(LineOf(round).value(), IsSameLineAs(_placement * KOVMathLine({30, 30, 0}, KOVMathK)));

    // A second connector leaves it without an element.
    const KOVIConnection_var connection{round};
    connection->Connect("Other", ConnectorOn(Top(), _plain));
    round->Update();
    EXPECT_TRUE(round->GetDoubles(KOVAttr::kNUVCurve).empty());
    // The update empties the stored curve but keeps the class that was set by hand above.
    EXPECT_EQ(ClassOf(round), KOVMmrCylindricalTTRSClass);
}

TEST_F(RGEExtension, TakesOnlyAConnectorForItsGeometry)
{
    const KOVFeature_var extension = On(Top(), _plain);
    const KOVIRGE_var rge{extension};
    // A face without a connector is refused, and the refusal must leave the earlier reference to
    // the top in place.
    EXPECT_EQ(rge->SetReferencedGeometry(Wall()), E_FAIL);
    EXPECT_THAT(CellsOf(rge), testing::ElementsAre(Top()->GetCell()));

    const KOVIConnector_var connector = ConnectorOn(Wall(), _plain);
    EXPECT_EQ(rge->SetReferencedGeometry(connector), S_OK);
    // Setting the same connector again succeeds and changes nothing.
    EXPECT_EQ(rge->SetReferencedGeometry(connector), S_OK);
    EXPECT_EQ(ReferencedGeometryOf(rge), connector);
    extension->Update();
    EXPECT_EQ(ClassOf(rge), KOVMmrCylindricalTTRSClass);

    extension->SetInteger(KOVAttr::kTTRSClass, 17);
    // A stored 17 reads as no class, and no mathematical elements come of it, so callers have to
    // expect null.
    EXPECT_EQ(ClassOf(rge), KOVMmrNoTTRSClass);
    EXPECT_EQ(MathRGEOf(rge), nullptr);
}

TEST_F(RGEExtension, FollowsTheMovesOfItsProductUntilItIsRemoved)
{
    const KOVFeature_var removed = On(Top(), _plain), closed = On(Wall(), _plain);
    // The two extensions end in different ways below: one is removed as a feature, the other goes
    // with its document.
    for (const KOVITTRSSubscriber_var& subscriber :
         Answering<KOVITTRSSubscriber>(std::array{removed, closed}))
        ASSERT_EQ(subscriber->Subscribe(/*record*/ false), S_OK);
    EXPECT_EQ(removed->GetDisplayName(), _owner.MainBody()->GetDisplayName());

    _plain->SetPosition(At(0, 0, 5));
    // No Update is called between the move and this reading: 20 + 5 = 25.
    EXPECT_THAT(PlaneOf(removed).value(), IsSamePlaneAs(KOVMathPlane({0, 0, 25}, KOVMathK)));

    KOVRemoveFeature(removed);
    _owner.Document()->Close();
    EXPECT_TRUE(removed->IsNull() && closed->IsNull());
    // The occurrence outlives both subscribers, and moving it must still succeed once they are
    // gone.
    EXPECT_EQ(_plain->SetPosition(At(0, 0, 9)), S_OK);
}

TEST_F(RGEExtension, HasAContainerThatMarksItsDocumentAndItsRGEs)
{
    const KOVIProjectFlag_var flag{_container};
    EXPECT_THAT(flag->GetFlags2(), testing::ElementsAre("KOVTTRSCont W3R7"));
    EXPECT_EQ(KOVNewRGE(On(Top(), _plain)), 1);
    EXPECT_EQ(KOVNewRGE(_container), 1);
    EXPECT_EQ(KOVNewRGE(nullptr), 0);

    const KOVFeature_var ordinary{RGEOf(Top())};
    // The attribute alone does not make an ordinary RGE count; the answer turns to 1 when it links
    // to a connector.
    ordinary->AddAttribute({std::string{KOVAttr::kGeomLink}, KOVAttrType::SpecObject});
    EXPECT_EQ(KOVNewRGE(ordinary), 0);
    ordinary->SetSpecObject(KOVAttr::kGeomLink, KOVISpecObject_var{ConnectorOn(Top(), _plain)});
    EXPECT_EQ(KOVNewRGE(ordinary), 1);
}

TEST_F(RGEExtension, SharesItsKindOfConnectorWithOrdinaryRGEs)
{
    KOVIRGE_var rge;
    ASSERT_EQ(RGEFactoryOf(_owner)->CreateRGEOnObject(ConnectorOn(Wall(), _plain), rge), S_OK);
    EXPECT_THAT(CellsOf(rge), testing::ElementsAreArray(Wall()->GetCells()));
    EXPECT_THAT(LineOf(rge).value(), IsSameLineAs(KOVMathLine({30, 30, 0}, KOVMathK)));
}

TEST_F(RGEExtension, NeedsItsProductForCellsAloneAndItsElementForEverything)
{
    const KOVIRGETopology_var topology{On(Wall(), _placed)};
    _root.Remove("A.2");
    KOVListPtrKOVCell cellsAlone;
    KOVListValKOVBaseUnknown_var cells, bodies;
    KOVMathTransformation transformation;
    EXPECT_EQ(topology->GetTransformation(transformation), E_FAIL);
    EXPECT_EQ(topology->GetCells(cellsAlone), E_FAIL);
    // Cells with their bodies are still found through the element, though the occurrence that gave
    // the transformation is gone.
    EXPECT_EQ(topology->GetCellsAndBodies(cells, bodies), S_OK);

    // Deleting the hole takes the wall away, and with it the element that the connector refers to.
    _block.Delete(_block.FeatureAt({35, 30, 10}));
    _block.Update();
    EXPECT_EQ(topology->GetCellsAndBodies(cells, bodies), E_FAIL);
    // Both lists were filled by the successful call above, so the failing call has to empty them.
    EXPECT_TRUE(cells.IsEmpty() && bodies.IsEmpty());
    EXPECT_EQ(SignOf(topology), std::nullopt);
}

TEST_F(RGEExtension, HasTheMaterialSideOfAnRGEOnTheSameFace)
{
    const KOVINUVFactory_var shapes{_block.Container()};
    const KOVISpecObject_var plane = InTree(shapes->CreatePlane({{0, 0, 40}, KOVMathK}));
    // The top and the bottom face opposite ways, and the plane is a face of its own outside the
    // block. Calling value() makes a missing sign fail the test, where two empty results would
    // compare equal.
    for (const KOVIBRepAccess_var& face : {Top(), _block.FaceAt({50, 30, 0}), FaceOf(plane)})
        EXPECT_EQ(SignOf(On(face, nullptr)).value(), SignOf(RGEOf(face)).value());
}

TEST_F(RGEExtension, MakesASupportOfOneFaceInTwoProducts)
{
    const auto supportOf = [&](const KOVOccurrence_var& first, const KOVOccurrence_var& second) {
        KOVListValKOVBaseUnknown_var rges{On(Top(), first), On(Top(), second)};
        KOVITTRS_var ttrs;
        EXPECT_EQ(TTRSFactoryOf(_owner)->CreateTTRS(rges, ttrs), S_OK);
        return ttrs;
    };
    const KOVITTRS_var wedge = supportOf(_plain, _placed);
    // The second occurrence is turned, so the two planes meet in a line, which makes the pair
    // prismatic.
    EXPECT_EQ(ClassOf(wedge), KOVMmrPrismaticTTRSClass);
    EXPECT_EQ(wedge->GetValidity(), KOVValidity::kValid);
    // With one occurrence given twice, both RGEs lie on the same plane. The support is still
    // created, but it is not valid.
    EXPECT_NE(supportOf(_placed, _placed)->GetValidity(), KOVValidity::kValid);
}

} // namespace
