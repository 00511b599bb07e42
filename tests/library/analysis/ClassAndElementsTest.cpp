#include "KOVTTRSServices.h"

#include "FreeForms.h"
#include "KOVBody.h"
#include "KOVIConnector.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVISpecObject.h"
#include "KOVIWireframe.h"
#include "KOVProduct.h"
#include "KOVTTRSQueries.h"
#include "LooseRGE.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

namespace {

std::unique_ptr<KOVMathRGE> ElementsOfGeometry(const KOVGeometry_var& geometry)
{
    // A null geometry counts as success and leaves the pointer empty, so a caller that
    // dereferences the result has to pass real geometry.
    std::unique_ptr<KOVMathRGE> elements;
    EXPECT_EQ(KOVTTRSServices::GetMathRGE(geometry, elements), S_OK);
    return elements;
}

void ExpectElements(const KOVMathRGE& found, const KOVMathRGE& expected,
                    const KOVMathTransformation& placement)
{
    // The class decides which elements there are, so it is asserted first. A mismatch leaves only
    // this helper, and the calling test goes on. Elements that are found but not expected are not
    // compared.
    ASSERT_EQ(found.GetTTRSClass(), expected.GetTTRSClass());
    if (expected.Point()) {
        EXPECT_THAT(*found.Point(), IsNear(placement * *expected.Point()));
    }
    if (expected.Line()) {
        EXPECT_THAT(*found.Line(), IsSameLineAs(placement * *expected.Line()));
    }
    if (expected.Plane()) {
        EXPECT_THAT(*found.Plane(), IsSamePlaneAs(placement * *expected.Plane()));
    }
}

TEST(ClassAnalysis, GivesEachKindItsClassAndElementsAlsoAsASpline)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part block = Block(100, 60, 20).WithCountersunkHole(30, 30, 10, 16).Placed(placement);
        const Part ball = Sphere(20).Placed(placement), ring = Torus(20, 4).Placed(placement);
        // Expected elements are written for the unplaced shapes; ExpectElements moves them by the
        // placement, so they must not be moved here as well.
        const KOVMathLine holeAxis{{30, 30, 0}, KOVMathK};

        const auto expect = [&](const KOVIBRepAccess_var& pick, const KOVMathRGE& expected) {
            SCOPED_TRACE(pick->GetBRepName());
            EXPECT_EQ(KOVTTRSServices::GetRefGeomTTRSClass(pick, nullptr), expected.GetTTRSClass());
            ExpectElements(*ElementsOf(RGEOf(pick)), expected, placement);
            // The cell's own geometry must give what the RGE gave. The spline after it has the
            // same shape but no longer a type that names its kind, so the kind has to be
            // recognised from the shape. A vertex has no such form and is skipped.
            ExpectElements(*ElementsOfGeometry(pick->GetCell()), expected, placement);
            if (pick->GetDimension() != kVertexDimension)
                ExpectElements(*ElementsOfGeometry(AsSpline(pick)), expected, placement);
        };
        expect(block.FaceAt({80, 30, 20}), KOVMathPlanarRGE{{{0, 0, 20}, KOVMathK}});
        expect(block.FaceAt({35, 30, 5}), KOVMathCylindricalRGE{holeAxis});
        // The point of a cone is its apex. The countersink widens from radius 5 at z = 17 to 8 at
        // z = 20, so it would close at z = 17 - 5 = 12; the pick, 6.5 from the axis, lies at 12 +
        // 6.5 = 18.5.
        expect(block.FaceAt({36.5, 30, 18.5}), KOVMathRevoluteRGE{{30, 30, 12}, holeAxis});
        // The 20 is a diameter: {6, 8, 0} is 10 away from the centre.
        expect(ball.FaceAt({6, 8, 0}), KOVMathSphericalRGE{KOVMathO});
        expect(ring.FaceAt({0, 24, 0}), KOVMathRevoluteRGE{KOVMathO, {KOVMathO, KOVMathK}});
        // The upper rim of the countersink, where 4.8 and 6.4 off the axis make a radius of 8. A
        // circle has a centre as well as an axis, so it is revolute, whereas the straight edge
        // below has only its line and is cylindrical.
        expect(block.EdgeAt({34.8, 36.4, 20}), KOVMathRevoluteRGE{{30, 30, 20}, holeAxis});
        expect(block.EdgeAt({50, 60, 0}), KOVMathCylindricalRGE{{{0, 60, 0}, KOVMathI}});
        expect(block.VertexAt({100, 60, 20}), KOVMathSphericalRGE{{100, 60, 20}});
    }
}

TEST(ClassAnalysis, TakesTheElementsOfFreeFormsFromTheirMiddleOrTheirDirection)
{
    const auto bump = ElementsOfGeometry(Bump());
    ASSERT_EQ(bump->GetTTRSClass(), KOVMmrComplexTTRSClass);
    // The elements of a free form are found numerically, so they are compared within 0.01 and not
    // exactly.
    EXPECT_TRUE(bump->Point()->IsSame({10, 10, 3}, 0.01));
    EXPECT_TRUE(bump->Plane()->GetNormal().IsParallel(KOVMathK, 0.01));
    EXPECT_TRUE(bump->Line()->GetDirection().IsOrthogonal(bump->Plane()->GetNormal()));

    const auto wave = ElementsOfGeometry(ExtrudedSpline(false));
    ASSERT_EQ(wave->GetTTRSClass(), KOVMmrPrismaticTTRSClass);
    EXPECT_THAT(*wave->Line(), IsSameLineAs(KOVMathLine(KOVMathO, KOVMathK)));
    // For an extruded shape the line gives the direction of extrusion, and the plane has to
    // contain it. How the plane is turned about that line is left open.
    EXPECT_TRUE(wave->Plane()->GetNormal().IsOrthogonal(KOVMathK));

    // The points of this curve do not lie in one plane, so it has no simpler class. Its elements
    // pass through its first point, {1, 2, 3}, along directions of the coordinate axes.
    const KOVCurve_var curl =
        KOVCreateRMQContainer()->CreateSpline({{1, 2, 3}, {5, 9, 3}, {9, 2, 8}, {20, 0, 0}});
    ExpectElements(*ElementsOfGeometry(curl),
                   KOVMathComplexRGE{{1, 2, 3}, {{1, 2, 3}, KOVMathK}, {{1, 2, 3}, KOVMathJ}}, {});
    EXPECT_FALSE(ElementsOfGeometry(nullptr));
}

TEST(ClassAnalysis, ComposesTheFacesOfAWholeFeature)
{
    const Part part = Block(100, 60, 20)
                          .WithHole(20, 30, 10)
                          .WithHole(50, 30, 10, /*depth*/ 8)
                          .WithElongatedHole(70, 85, 30, 5);
    const auto classOf = [](const KOVBaseUnknown_var& element) {
        return KOVTTRSServices::GetRefGeomTTRSClass(element, nullptr);
    };
    // The wall of a through hole is one cylinder. The elongated hole adds flat walls, which leaves
    // only the common direction and makes it prismatic. Bodies and products come out as complex,
    // while a container or null has no class at all.
    EXPECT_EQ(classOf(part.FeatureAt({25, 30, 10})), KOVMmrCylindricalTTRSClass);
    EXPECT_EQ(classOf(part.FeatureAt({75, 35, 10})), KOVMmrPrismaticTTRSClass);
    EXPECT_EQ(classOf(part.MainBody()), KOVMmrComplexTTRSClass);
    EXPECT_EQ(classOf(KOVNew<KOVProductReference>("Frame")), KOVMmrComplexTTRSClass);
    EXPECT_EQ(classOf(part.Container()), KOVMmrNoTTRSClass);
    EXPECT_EQ(classOf(nullptr), KOVMmrNoTTRSClass);

    // No one cell can stand for the wall and the floor of a blind hole.
    const KOVIRGE_var blind = RGEOf(part.FeatureAt({55, 30, 15}));
    KOVMathPoint point;
    KOVMathLine line;
    KOVMathPlane plane;
    // This call looks for one kind of cell to stand for the whole and reports the ambiguity, while
    // the analysis below composes the cells instead.
    EXPECT_EQ(KOVTTRSServices::GetGeometries(blind, point, line, plane), kAmbiguousCells);
    // The wall gives the axis and the floor the point on it: a depth of 8 from the top at z = 20
    // puts it at z = 12.
    ExpectElements(*ElementsOf(blind), KOVMathRevoluteRGE{{50, 30, 12}, {{50, 30, 0}, KOVMathK}}, {});
}

TEST(ClassAnalysis, LetsTheCellOfHighestDimensionStandForAnRGEWhereItIsSeen)
{
    const Part part = Block(100, 60, 20).WithGroove(20, 28);
    // Two edges that lie on different lines, so neither can stand for both.
    std::vector<KOVCell_var> cells{part.EdgeAt({50, 0, 0})->GetCell(), part.EdgeAt({0, 30, 0})->GetCell()};
    KOVMathPoint point;
    KOVMathLine line;
    KOVMathPlane plane;
    EXPECT_EQ(KOVTTRSServices::GetGeometries(RGEOnCells(cells), point, line, plane), kAmbiguousCells);

    // Both pieces of the top lie on one plane.
    cells.insert(cells.end(), {part.FaceAt({10, 30, 20})->GetCell(), part.FaceAt({50, 30, 20})->GetCell()});
    // With faces among the cells the edges no longer count, and the ambiguity is gone. The result
    // is given where the RGE is placed, not where the cells were modelled.
    ASSERT_EQ(KOVTTRSServices::GetGeometries(RGEOnCells(cells, MovedAndTurned()), point, line, plane), S_OK);
    EXPECT_THAT(plane, IsSamePlaneAs(MovedAndTurned() * KOVMathPlane({0, 0, 20}, KOVMathK)));

    // A container is not geometry that could be reduced to elements, so this is a failure and not
    // an ambiguity.
    EXPECT_EQ(KOVTTRSServices::GetGeometries(RGEOnGeometry(part.Container()), point, line, plane), E_FAIL);
}

TEST(ClassAnalysis, LeavesTheGeometryOfAMeshWithoutClass)
{
    const Part block = Block(100, 60, 20).WithHole(30, 30, 10), mesh = block.AsMesh(0.05);
    // Holds the lookup to call on a part, the point to pass to it and the class expected of the
    // exact body. The same pick can so be made on the block and on its mesh.
    struct Pick {
        KOVIBRepAccess_var (Part::*at)(const KOVMathPoint&) const;
        KOVMathPoint point;
        KOVMmrTTRSClass exact;
    };
    const Pick picks[] = {{&Part::FaceAt, {1, 1, 20}, KOVMmrPlanarTTRSClass},
                          {&Part::EdgeAt, {1, 0, 20}, KOVMmrCylindricalTTRSClass},
                          {&Part::VertexAt, {100, 60, 20}, KOVMmrSphericalTTRSClass}};
    // A B-rep feature is the context of its own geometry.
    const auto classOf = [](const Part& part, const Pick& pick) {
        const KOVBaseUnknown_var feature = KOVIFeaturize_var((part.*pick.at)(pick.point))->Featurize();
        return KOVTTRSServices::GetRefGeomTTRSClass(feature, nullptr);
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(testing::Message() << pick.point);
        EXPECT_EQ(classOf(block, pick), pick.exact);
        EXPECT_EQ(classOf(mesh, pick), KOVMmrNoTTRSClass);
    }
    // The lack of a class has to survive storing: a reopened mesh must not be taken for an exact
    // body.
    EXPECT_EQ(classOf(block.AsMesh(0.05).Reopen(), picks[0]), KOVMmrNoTTRSClass);
    // Without a context the same facet is just a plane.
    EXPECT_EQ(KOVTTRSServices::GetTTRSClass(mesh.FaceAt({1, 1, 20})->GetCell()->GetGeometry()),
              KOVMmrPlanarTTRSClass);

    // So a selected facet makes no support.
    EXPECT_TRUE(Support(block.FaceAt({1, 1, 20})));
    // The point is the same as on the block, so it is the mesh alone that makes the difference.
    EXPECT_ANY_THROW(Support(mesh.FaceAt({1, 1, 20})));
}

// A connector that knows its element and nothing else. The services can get no product, placement
// or geometry from it and have to go on to the connected element.
class Connector : public KOVIConnector {
public:
    explicit Connector(KOVBaseUnknown_var element) : _element(std::move(element)) {}
    KOVBaseUnknown_var GetConnectedElement() override { return _element; }
    KOVBaseUnknown_var GetProduct() override { return nullptr; }
    std::optional<KOVMathTransformation> GetTransformation() override { return std::nullopt; }
    // Carrying no geometry is a normal answer, not a failure.
    std::vector<KOVBaseUnknown_var> ListGeometries(std::string_view, const KOVMathTransformation*) override
    {
        return {};
    }

private:
    KOVBaseUnknown_var _element;
};

TEST(Selection, ReducesEverySortOfElementToItsGeometry)
{
    const Part part = Block(100, 60, 20);
    const KOVIBRepAccess_var top = part.FaceAt({50, 30, 20});
    // A body made of the top face alone, and a datum in the same plane below. The elements in the
    // loop therefore share one expected answer, the plane at z = 20.
    const KOVBody_var sheet = KOVExtract(part.Solid(), {top->GetCell()}).body;
    const KOVISpecObject_var datum =
        KOVINUVFactory_var(part.Container())->CreatePlane({{0, 0, 20}, KOVMathK});

    for (const KOVBaseUnknown_var& element :
         Picks{top, ReferencedGeometryOf(RGEOf(top)), sheet, datum, KOVNew<Connector>(top),
               KOVNew<Connector>(sheet), KOVNew<Connector>(datum)}) {
        // Declared anew in each round, so that a result left over from the element before cannot
        // pass for a new one.
        KOVGeometry_var geometry;
        ASSERT_EQ(KOVTTRSServices::GetGeometry(element, geometry), S_OK) << element->IsA();
        EXPECT_EQ(KOVTTRSServices::GetRefGeomTTRSClass(element, nullptr), KOVMmrPlanarTTRSClass);
        EXPECT_THAT(*ElementsOfGeometry(geometry)->Plane(),
                    IsSamePlaneAs(KOVMathPlane({0, 0, 20}, KOVMathK)));
    }

    // The type of the output chooses the question. As a general object, something without geometry
    // is returned as itself; as geometry, the same root is refused.
    KOVBaseUnknown_var itself;
    KOVGeometry_var none;
    EXPECT_EQ(KOVTTRSServices::GetGeometry(part.Root(), itself), S_OK);
    EXPECT_EQ(itself, part.Root());
    EXPECT_EQ(KOVTTRSServices::GetGeometry(part.Root(), none), E_FAIL);
}

// The access of a cell that it reaches directly, without any list of the cells that bear its name.
class DirectAccess : public KOVIBRepAccess {
public:
    explicit DirectAccess(KOVIBRepAccess_var access) : _access(std::move(access)) {}

    const std::string& GetBRepName() const override { return _access->GetBRepName(); }
    int GetDimension() const override { return _access->GetDimension(); }
    KOVCell_var GetCell() override { return _access->GetCell(); }
    // The two lists are the only answers held back; the rest is passed on to the real access, so
    // that a failure can be put down to the missing lists.
    std::vector<KOVCell_var> GetCells() override { return {}; }
    std::vector<KOVIBRepAccess_var> GetBRepAccesses() override { return {}; }
    KOVBody_var GetBody() override { return _access->GetBody(); }
    KOVISpecObject_var GetFeature() override { return _access->GetFeature(); }
    KOVISpecObject_var GetSupport() override { return _access->GetSupport(); }
    KOVISpecObject_var GetSelectingFeature() override { return _access->GetSelectingFeature(); }
    std::vector<KOVISpecObject_var> GetFeatureList() override { return _access->GetFeatureList(); }
    std::vector<KOVIBRepAccess_var> DecodeIn(const KOVISpecObject_var& feature) override
    {
        return _access->DecodeIn(feature);
    }
    std::vector<KOVIBRepAccess_var> GetAdjacentFaces(const KOVISpecObject_var& feature) override
    {
        return _access->GetAdjacentFaces(feature);
    }
    bool IsSameName(const KOVIBRepAccess_var& other) override { return _access->IsSameName(other); }
    unsigned GetFeatureSupportMask() const override { return _access->GetFeatureSupportMask(); }
    HRESULT CreateBRepFeature(unsigned mask, const std::string& name, KOVBaseUnknown_var& feature) override
    {
        return _access->CreateBRepFeature(mask, name, feature);
    }

private:
    KOVIBRepAccess_var _access;
};

TEST(Selection, TakesTheCellThatAnAccessGivesDirectlyWhenItListsNone)
{
    const Part part = Block(100, 60, 20);
    const KOVIBRepAccess_var top = part.FaceAt({50, 30, 20});
    KOVBaseUnknown_var found;
    // What comes back is the geometry of the cell, not the cell itself, as the comparison below
    // requires.
    ASSERT_EQ(KOVTTRSServices::GetSelCellFromFeat(KOVNew<DirectAccess>(top), found), S_OK);
    EXPECT_EQ(found, top->GetCell()->GetGeometry());
}

TEST(Selection, TakesTheGeometryThatAConnectorCarries)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    const KOVIContainer_var container{part.Container()};
    const KOVINUVFactory_var wireframe{part.Container()};
    const KOVISpecObject_var datum = wireframe->CreatePlane({{0, 0, 20}, KOVMathK}),
                             point = wireframe->CreatePoint({1, 2, 3});
    // The surface under the datum's only face, kept to check that the connector hands out this
    // very object and not a copy.
    const KOVGeometry_var plane =
        KOVIGeometricalElement_var(datum)->GetBodyResult()->GetCells(kFaceDimension).front()->GetGeometry();
    const KOVIConnector_var onDatum = KOVCreateConnector(container, datum),
                            onPoint = KOVCreateConnector(container, point),
                            onHole = KOVCreateConnector(container, part.FeatureAt({35, 30, 10})),
                            onFace = KOVCreateConnector(container, part.FaceAt({50, 30, 20}));

    const KOVMathTransformation here;
    EXPECT_THAT(onDatum->ListGeometries("KOVGeometry", &here), testing::ElementsAre(plane));
    // The name asked for selects by type, and a base type counts: the plane is given both as
    // geometry and as a surface, but not as a curve, a face or under an empty name.
    EXPECT_THAT(onDatum->ListGeometries("KOVSurface", &here), testing::SizeIs(1));
    for (const std::string_view other : {"KOVCurve", "KOVFace", ""})
        EXPECT_THAT(onDatum->ListGeometries(other, &here), testing::IsEmpty()) << other;
    // Without a transformation nothing is listed, not even where the identity would give the
    // plane.
    EXPECT_THAT(onDatum->ListGeometries("KOVGeometry", nullptr), testing::IsEmpty());
    // Connectors on solid geometry, by feature or by face, list nothing. The services have to find
    // their geometry through the connected element, as for the hole at the end of this test.
    for (const KOVIConnector_var& solid : {onHole, onFace})
        EXPECT_THAT(solid->ListGeometries("KOVGeometry", &here), testing::IsEmpty());

    // The carried surface itself stands for the datum, not the face that bears it.
    KOVGeometry_var geometry;
    ASSERT_EQ(KOVTTRSServices::GetGeomFromCtx(onDatum, geometry), S_OK);
    EXPECT_EQ(geometry, plane);
    ASSERT_EQ(KOVTTRSServices::GetGeomFromCtx(onPoint, geometry), S_OK);
    EXPECT_THAT(KOVPoint_var(geometry)->GetMathPoint(), IsNear(KOVMathPoint{1, 2, 3}));
    EXPECT_EQ(KOVTTRSServices::GetRefGeomTTRSClass(onPoint, nullptr), KOVMmrSphericalTTRSClass);

    // Of the three planes of an axis system, the first carried: the one normal to its first direction.
    const KOVISpecObject_var axes = wireframe->CreateAxisSystem({});
    // The first entry decides, so the order in which the connector lists the three planes is part
    // of the result.
    ASSERT_EQ(KOVTTRSServices::GetGeomFromCtx(KOVCreateConnector(container, axes), geometry), S_OK);
    EXPECT_EQ(geometry, KOVIMf3DAxisSystem_var(axes)->GetAxisPlane(1)->GetCell()->GetGeometry());
    EXPECT_TRUE(KOVPlane_var(geometry)->GetMathPlane().GetNormal().IsParallel(KOVMathI));

    // A solid feature carries nothing, so what it made stands for it.
    ASSERT_EQ(KOVTTRSServices::GetGeomFromCtx(onHole, geometry), S_OK);
    EXPECT_TRUE(KOVAnswers<KOVCylinder>(geometry));
}

TEST(Selection, CountsTheHalvesOfAWallAsConnected)
{
    // The wall of a hole is made of two faces, the top of one. Both have to count as connected,
    // the wall because its halves meet.
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    bool connected = false;
    for (const KOVMathPoint& onFace : {KOVMathPoint{35, 30, 10}, KOVMathPoint{80, 30, 20}}) {
        EXPECT_EQ(
            KOVTTRSServices::AllCellsConnected(ReferencedGeometryOf(RGEOf(part.FaceAt(onFace))), connected),
            S_OK);
        EXPECT_TRUE(connected);
    }
    // The flag is still true from the loop, so the check after this one shows that a refused
    // element resets it.
    EXPECT_EQ(KOVTTRSServices::AllCellsConnected(part.MainBody(), connected), E_FAIL);
    EXPECT_FALSE(connected);
}

TEST(FeatureContext, TellsOrderedSetsFromPlainOnes)
{
    const Part part = Block(100, 60, 20);
    const KOVINUVFactory_var factory{part.Container()};
    const auto under = [&](bool ordered, const KOVISpecObject_var& feature) {
        // Each call makes a set of its own, so the features do not influence one another through a
        // shared parent.
        KOVINUVProceduralView_var(feature)->InsertInProceduralView(part.Root()->AddGeometricalSet(ordered));
        return feature;
    };
    const KOVISpecObject_var loose = under(false, factory->CreatePoint({1, 2, 3})),
                             ordered = under(true, factory->CreatePoint({1, 2, 3}));

    bool outside = false;
    // The HRESULT only says that the question could be answered; the answer is in the flag. Both
    // calls succeed with opposite flags.
    EXPECT_EQ(KOVTTRSServices::IsNotUnderAnOGSOrAnHybridBody(loose, &outside), S_OK);
    EXPECT_TRUE(outside);
    EXPECT_EQ(KOVTTRSServices::IsNotUnderAnOGSOrAnHybridBody(ordered, &outside), S_OK);
    EXPECT_FALSE(outside);

    // Here the HRESULT is itself the answer. Of the features tried, only the point in a plain set
    // gets S_OK; a point in an ordered set, a plane in a plain one and a body do not.
    EXPECT_EQ(KOVTTRSServices::IsRecusiveSearchOfDisplayedChildrenNeeded(loose), S_OK);
    for (const KOVISpecObject_var& other : {ordered, under(false, factory->CreatePlane({})), part.MainBody()})
        EXPECT_EQ(KOVTTRSServices::IsRecusiveSearchOfDisplayedChildrenNeeded(other), E_FAIL);

    KOVITTRSFactory_var ttrsFactory;
    KOVIRGEFactory_var rgeFactory;
    // Null is told apart by its own code. For a feature, the factories are those of the part that
    // holds it, the same objects the part's own helpers give.
    EXPECT_EQ(KOVTTRSServices::GetTTRSAndRGEFactory(nullptr, ttrsFactory, rgeFactory), E_UNEXPECTED);
    EXPECT_EQ(KOVTTRSServices::GetTTRSAndRGEFactory(loose, ttrsFactory, rgeFactory), S_OK);
    EXPECT_EQ(ttrsFactory, TTRSFactoryOf(part));
    EXPECT_EQ(rgeFactory, RGEFactoryOf(part));
}

TEST(TTRSQuestions, CommonCanonicityAndDirection)
{
    const Part part = Block(100, 60, 20).WithHole(20, 30, 10).WithHole(50, 30, 6);
    const auto first = SupportAt(part, {25, 30, 10}), second = SupportAt(part, {53, 30, 10}),
               side = SupportAt(part, {0, 30, 10});

    // Preset to a value that fits none of the supports, so that it shows whether the call writes
    // it. For a single support it succeeds and leaves the value alone.
    KOVMmrTTRSSurfaceCanonicity canonicity = KOVCanonicityThread;
    EXPECT_EQ(KOVTTRSServices::CheckAllSameCanonicitySupport(first, canonicity), S_OK);
    EXPECT_EQ(canonicity, KOVCanonicityThread);
    // Only direct supports are compared. The inner node holds a planar side, but it is passed
    // over, and the two cylinders around it agree.
    EXPECT_EQ(KOVTTRSServices::CheckAllSameCanonicitySupport(Node({first, Node({second, side}), second}),
                                                             canonicity),
              S_OK);
    EXPECT_EQ(canonicity, KOVCanonicityCylinder);
    // With the side as a direct component there is no common canonicity, and the cylinder found
    // before must not remain in the output.
    EXPECT_EQ(KOVTTRSServices::CheckAllSameCanonicitySupport(Node({first, side}), canonicity), E_FAIL);
    EXPECT_EQ(canonicity, KOVCanonicityUnknown);

    KOVMathVector axis, normal;
    ASSERT_EQ(KOVTTRSServices::GetDirectionVector(first, axis), S_OK);
    ASSERT_EQ(KOVTTRSServices::GetDirectionVector(side, normal), S_OK);
    // The sense of a direction is not fixed, so absolute values are compared: z for the hole's
    // axis, x for the normal of the side at x = 0.
    EXPECT_NEAR(std::abs(axis.z), 1, kTestPrecision);
    EXPECT_NEAR(std::abs(normal.x), 1, kTestPrecision);
    // A vertex has no direction to give, so the call fails.
    EXPECT_EQ(KOVTTRSServices::GetDirectionVector(Support(part.VertexAt({0, 0, 0})), axis), E_FAIL);
}

} // namespace
