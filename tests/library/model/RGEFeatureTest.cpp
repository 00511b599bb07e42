/*
 * Creates RGEs from mathematical elements, from a feature, or from a class and a route alone, then
 * checks what they answer about their elements, representations and referenced geometry. Each test
 * gets its RGE from a creation helper of the fixture, or takes the one of a face of a drilled
 * block, and reads it back through the interfaces that the same object carries. GoogleTest builds
 * a new fixture, and so a new part, for each test, which lets a test delete the hole or tie up a
 * feature without touching the others.
 */
#include "KOVCurve.h"
#include "KOVDraftingInterfaces.h"
#include "KOVIMfBRep.h"
#include "KOVISpecAttrAccess.h"
#include "KOVIWireframe.h"
#include "KOVSurface.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTraces.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

namespace {

class RGEFeature : public testing::Test {
protected:
    KOVIRGE_var Owning(const KOVMathRGE& elements)
    {
        KOVIRGE_var rge;
        // ASSERT_EQ cannot stand in a function that returns a value, so a failed creation is
        // recorded here and the test goes on with whatever the handle holds.
        EXPECT_EQ(RGEFactoryOf(_part)->CreateRGE(elements, rge), S_OK);
        return rge;
    }

    KOVIRGE_var Referencing(KOVBaseUnknown_var feature)
    {
        KOVIRGE_var rge;
        EXPECT_EQ(RGEFactoryOf(_part)->CreateRGE(feature, rge), S_OK);
        return rge;
    }

    // The route is a plain int so that tests can also pass numbers that they have no enumerator
    // for, such as 3 and 7.
    KOVIRGE_var Empty(KOVMmrTTRSClass ttrsClass, int route)
    {
        KOVIRGE_var rge;
        EXPECT_EQ(RGEFactoryOf(_part)->CreateRGEFeature(rge, ttrsClass, static_cast<KOVMmrRGEType>(route)),
                  S_OK);
        return rge;
    }

    // The hole runs along Z through (30, 30) and 10 is its diameter: the tests pick its wall at
    // (35, 30, 10), 5 away from the axis.
    Part _part = Block(100, 60, 20).WithHole(30, 30, 10);
    // Taken from the container of _part, so it must stay declared after it.
    KOVINUVFactory_var _wireframe{_part.Container()};
};

TEST_F(RGEFeature, GivesBackTheElementsThatItOwns)
{
    const KOVMathPoint point{7, 8, 9};
    // The direction has length 5, so the round trip also covers a line that is not given by a unit
    // vector.
    const KOVMathLine line{point, KOVMathVector{0, 3, 4}};
    const KOVMathPlane plane{point, KOVMathI};
    for (int code = KOVMmrSphericalTTRSClass; code <= KOVMmrComplexTTRSClass; ++code) {
        SCOPED_TRACE(code);
        const auto given = KOVMathRGE::Create(KOVTTRSClassOfCode(code), point, line, plane);
        const KOVIRGE_var rge = Owning(*given);
        const std::unique_ptr<KOVMathRGE> read = ElementsOf(rge);
        ASSERT_EQ(read->GetTTRSClass(), code);
        // An element that was not read back falls back to the expected one, so these three checks
        // compare only what is present. Which elements must be present is settled below, against
        // the given RGE.
        EXPECT_THAT(read->Point().value_or(point), IsNear(point));
        EXPECT_THAT(read->Line().value_or(line), IsSameLineAs(line));
        EXPECT_THAT(read->Plane().value_or(plane), IsSamePlaneAs(plane));

        KOVPoint_var ownPoint;
        KOVLine_var ownLine;
        KOVPlane_var ownPlane;
        EXPECT_EQ(rge->GetRepresentations(ownPoint, ownLine, ownPlane), S_OK);
        EXPECT_EQ(ownPoint != nullptr, given->Point().has_value());
        EXPECT_EQ(ownLine != nullptr, given->Line().has_value());
        EXPECT_EQ(ownPlane != nullptr, given->Plane().has_value());

        // Only an RGE of one element designates it.
        EXPECT_EQ(ReferencedGeometryOf(rge) != nullptr, code <= KOVMmrPlanarTTRSClass);
    }
}

TEST_F(RGEFeature, TellsARepresentationThatItCannotHaveFromOneThatItLacks)
{
    using Getter = HRESULT (KOVIRGEWEPServices::*)(KOVBaseUnknown_var&);
    constexpr Getter point = &KOVIRGEWEPServices::GetPointRepresentation;
    constexpr Getter line = &KOVIRGEWEPServices::GetLineRepresentation;
    const KOVMathPoint origin;
    const KOVIRGE_var prism = Owning(KOVMathPrismaticRGE{{origin, KOVMathI}, {origin, KOVMathK}});
    const KOVIRGE_var onFace = Empty(KOVMmrPlanarTTRSClass, KOVMmrRGELinkedBRep);
    const KOVIRGE_var onConnector = Empty(KOVMmrPlanarTTRSClass, 7);
    // The failing rows all return E_FAIL; only the trace tells them apart. The planar RGE on a
    // face fails silently for its plane, which its class allows, but leaves a trace for a point.
    const struct {
        KOVIRGE_var rge;
        Getter getter;
        HRESULT result;
        bool failureTraced;
    } cases[] = {
        {prism, line, S_OK, false},
        {prism, point, E_FAIL, true},
        {onFace, &KOVIRGEWEPServices::GetPlaneRepresentation, E_FAIL, false},
        {onFace, point, E_FAIL, true},
        {onConnector, &KOVIRGEWEPServices::GetPlaneRepresentation, E_FAIL, true},
    };

    // This must stay a reference: it shows the line composed last in each turn of the loop, where
    // a copy would keep its first text.
    const std::string& lastLine = KOVTTRSTraces::_trace_cst.GetComposedLine();
    KOVTrace::Activate("TTRS", true);
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        KOVBaseUnknown_var feature;
        // The untraced third row follows a traced one, so it passes only if its own call leaves a
        // different line behind.
        EXPECT_EQ((KOVIRGEWEPServices_var{row.rge}.get()->*row.getter)(feature), row.result);
        EXPECT_EQ(lastLine.ends_with("Representation => ECHEC"), row.failureTraced) << lastLine;
    }
    KOVTrace::Activate("TTRS", false);

    KOVBaseUnknown_var feature;
    KOVIRGEWEPServices_var(prism)->GetLineRepresentation(feature);
    EXPECT_TRUE(feature);
    // The getter hands out the stored feature itself, not an equal one made for the caller.
    EXPECT_EQ(feature, KOVISpecAttrAccess_var(prism)->GetSpecObject("AgregatedGeom", 3));
}

TEST_F(RGEFeature, OnAFaceHasElementsButNoRepresentations)
{
    const KOVIRGE_var rge = RGEOf(_part.FaceAt({35, 30, 10}));
    EXPECT_THAT(*ElementsOf(rge)->Line(), IsSameLineAs(KOVMathLine{{30, 30, 0}, KOVMathK}));
    KOVBaseUnknown_var feature;
    EXPECT_EQ(KOVIRGEWEPServices_var(rge)->GetLineRepresentation(feature), E_FAIL);

    // Starts as true, so that the check for false proves that the call wrote it.
    bool isStatic = true;
    EXPECT_EQ(KOVIRGEInternal_var(rge)->HasStaticBRepLinkInOrderedBody(isStatic), S_OK);
    EXPECT_FALSE(isStatic);
    // An RGE that owns its elements has no such link and answers S_FALSE, which is a success code:
    // callers must compare with S_OK.
    EXPECT_EQ(KOVIRGEInternal_var(Owning(KOVMathSphericalRGE{{}}))->HasStaticBRepLinkInOrderedBody(isStatic),
              S_FALSE);
}

TEST_F(RGEFeature, KeepsItsBRepFeatureWhenItsFaceIsGone)
{
    const KOVIRGE_var rge = RGEOf(_part.FaceAt({35, 30, 10}));
    const KOVIMfBRep_var brep{ReferencedGeometryOf(rge)};
    ASSERT_TRUE(brep);
    _part.Delete(_part.FeatureAt({35, 30, 10}));
    _part.Update();

    // Filled beforehand to show that this failure clears the argument. An RGE that never had
    // geometry fails too, but leaves the argument as it was, as the next test checks.
    KOVBaseUnknown_var element = rge;
    EXPECT_EQ(rge->GetReferencedGeometry(element), E_FAIL);
    EXPECT_FALSE(element);
    EXPECT_EQ(ReferencedObjectOf(rge), brep);
}

TEST_F(RGEFeature, WithoutGeometryDesignatesNothingAndLiesAtTheOrigin)
{
    const int unusedRoute = 3;
    for (const int route : {unusedRoute, int{KOVMmrRGEOccurrence}}) {
        const KOVIRGE_var rge = Empty(KOVMmrRevoluteTTRSClass, route);
        KOVBaseUnknown_var element = rge;
        EXPECT_EQ(rge->GetReferencedGeometry(element), E_FAIL);
        EXPECT_EQ(element, rge);
        EXPECT_EQ(ElementsOf(rge)->Point(), KOVMathO);
    }
    std::unique_ptr<KOVMathRGE> elements;
    EXPECT_EQ(Empty(KOVMmrNoTTRSClass, KOVMmrRGEReferenced)->GetMathRGE(elements), E_FAIL);
}

TEST_F(RGEFeature, TakesOnlyAnEquivalentElementInPlaceOfItsOwn)
{
    const auto plane = [&](double z, KOVMathVector normal) {
        return _wireframe->CreatePlane({{0, 0, z}, normal});
    };
    const auto line = [&](KOVMathPoint origin) { return _wireframe->CreateLine(origin, KOVMathK); };
    const auto point = [&](double x) { return _wireframe->CreatePoint({x, 0, 0}); };
    // Parallel to the current planes below, so that only the RGE already referencing it can be the
    // reason for its refusal.
    const KOVISpecObject_var taken = plane(7, KOVMathK);
    Referencing(taken);

    // Planes need only be parallel, whatever their offset or sense: z = 0 along K takes z = 40
    // along -K. Lines may slide along themselves but not sideways by 0.01, and points may differ
    // by 0.00005 but not by 0.01.
    const struct {
        KOVISpecObject_var current, candidate;
        bool accepted;
    } cases[] = {
        {plane(0, KOVMathK), plane(40, -KOVMathK), true},
        {plane(0, KOVMathK), plane(0, KOVMathI), false},
        {plane(0, KOVMathK), line({}), false},
        {plane(0, KOVMathK), taken, false},
        {plane(0, KOVMathK), nullptr, false},
        {line({1, 2, 0}), line({1, 2, 50}), true},
        {line({1, 2, 0}), line({1, 2.01, 0}), false},
        {point(5), point(5.00005), true},
        {point(5), point(5.01), false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        const KOVIRGE_var rge = Referencing(row.current);
        EXPECT_EQ(rge->SetReferencedGeometry(row.candidate), row.accepted ? S_OK : E_FAIL);
        // A refused candidate leaves the current element in place.
        EXPECT_EQ(ReferencedGeometryOf(rge), row.accepted ? row.candidate : row.current);
    }
}

TEST_F(RGEFeature, FailsToTakeAnElementWhereItHasNoPlaceForOne)
{
    // The candidate is a plane and the class is planar, so the refusal comes from the route and
    // not from a mismatch of classes.
    const KOVIRGE_var rge = Empty(KOVMmrPlanarTTRSClass, KOVMmrRGEOccurrence);
    EXPECT_EQ(rge->SetReferencedGeometry(_wireframe->CreatePlane({})), E_FAIL);
}

TEST_F(RGEFeature, AggregatesConnectors)
{
    const KOVIDrwConnectorAggregation_var rge{RGEOf(_part.FaceAt({50, 30, 20}))};
    const KOVISpecObject_var first = _wireframe->CreatePoint({}), second = _wireframe->CreatePoint({});
    EXPECT_EQ(rge->AggregateConnector(nullptr), E_INVALIDARG);
    EXPECT_EQ(rge->AggregateConnector(first), S_OK);
    EXPECT_EQ(rge->AggregateConnector(second), S_OK);
    // Aggregating makes the RGE the father of the connector, and the second one does not displace
    // the first.
    EXPECT_EQ(first->GetFather(), rge);
    EXPECT_EQ(second->GetFather(), rge);
}

} // namespace
