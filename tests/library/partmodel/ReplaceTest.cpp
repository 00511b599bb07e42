/*
 * Replaces the geometry behind a tolerancing reference through KOVIReplace, either on an RGE with
 * an empty role or on a TTRS with the components role. Each test starts from a block with a hole,
 * a TTRS on its top face, the RGE under that TTRS and an annotation that records the replacements
 * it hears of. The tests then check the return code, the plane the TTRS reports, which objects
 * survive and what the annotation was told. TakeReplacements hands over the records and empties
 * them, so a second call shows just what came after the first.
 */
#include "KOVAnnotation.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiReplacableComponent.h"
#include "KOVIReplace.h"
#include "KOVPathElement.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"
#include "Wireframe.h"

namespace {

using testing::ElementsAre;

const KOVUnicodeString kComponentsRole{KOVAttr::kComponentsList};

// Takes the old value before the new one, whereas KOVIReplace::Replace wants the new element
// first. The swap happens here, so a test that calls the interface directly must use the other
// order.
HRESULT Replace(const KOVIRGE_var& rge, const KOVBaseUnknown_var& oldValue, const KOVBaseUnknown_var& element)
{
    const KOVIReplace_var replace{rge};
    return replace->Replace("", element, oldValue);
}

HRESULT ReplaceComponent(const KOVITTRS_var& ttrs, const KOVBaseUnknown_var& oldValue,
                         const KOVBaseUnknown_var& element)
{
    const KOVIReplace_var replace{ttrs};
    return replace->Replace(kComponentsRole, element, oldValue);
}

// Compares whole planes: a TTRS matches when its plane is the one through (0, 0, z) with normal K.
auto LiesAtHeight(double z)
{
    return testing::ResultOf([](const KOVITTRS_var& ttrs) { return PlaneOf(ttrs).value(); },
                             IsSamePlaneAs(KOVMathPlane({0, 0, z}, KOVMathK)));
}

// ElementsAre with a single matcher demands exactly one record, so an annotation that heard
// nothing, or heard the same replacement twice, fails as well.
auto Told(const KOVIRGE_var& rge, bool changed)
{
    using Replacement = KOVAnnotation::Replacement;
    return ElementsAre(testing::AllOf(testing::Field(&Replacement::changed, changed),
                                      testing::Field(&Replacement::rge, KOVBaseUnknown_WR{rge})));
}

class Replacement : public testing::Test {
protected:
    KOVIBRepAccess_var Top() const { return _part.FaceAt({50, 30, 20}); }
    KOVIBRepAccess_var Bottom() const { return _part.FaceAt({50, 30, 0}); }
    std::size_t FeatureCount() const { return _part.Document()->ListFeatures().size(); }

    // The members below are initialised in the order they are declared, and each one reads those
    // before it: Top() needs the part, the RGE comes from the TTRS, and the annotation is put on
    // the TTRS. Keep that order.
    Part _part = Block(100, 60, 20).WithHole(30, 30, 10);
    KOVITTRS_var _ttrs = Support(Top());
    KOVIRGE_var _rge = FirstComponentOf<KOVIRGE>(_ttrs);
    KOVAnnotation_var _annotation = KOVAnnotation::On({_ttrs});
};

TEST_F(Replacement, MovesTheTTRSToTheNewFaceAndBack)
{
    // Counted before the first replacement, so the check after the way back shows that moving
    // there and back neither adds nor loses a feature.
    const std::size_t features = FeatureCount();
    ASSERT_EQ(Replace(_rge, Top(), Bottom()), S_OK);
    EXPECT_THAT(_ttrs, LiesAtHeight(0));
    EXPECT_THAT(_annotation->TakeReplacements(), Told(_rge, true));
    // Asking for a support on the bottom face now finds the moved TTRS, so a lookup goes by the
    // present geometry and not by the face it was made on.
    EXPECT_EQ(Support(Bottom()), _ttrs);

    ASSERT_EQ(Replace(_rge, Bottom(), Top()), S_OK);
    EXPECT_THAT(_ttrs, LiesAtHeight(20));
    _part.Update();
    EXPECT_EQ(_ttrs->GetValidity(), KOVValidity::kValid);
    EXPECT_EQ(FeatureCount(), features);
    // Stands after the feature count is compared, because the bottom face no longer has this TTRS
    // and asking for its support yields another one.
    EXPECT_NE(Support(Bottom()), _ttrs);

    // The reference is to the face and not to the height 20 it had: when the block grows to 35,
    // the TTRS follows.
    _part.SetHeight(35);
    _part.Update();
    EXPECT_THAT(_ttrs, LiesAtHeight(35));
}

// A replacement by the same face is no error and is still announced, but with changed set to
// false.
TEST_F(Replacement, ByTheSameFaceTellsThatNothingChanged)
{
    ASSERT_EQ(Replace(_rge, Top(), Top()), S_OK);
    EXPECT_THAT(_annotation->TakeReplacements(), Told(_rge, false));
}

TEST_F(Replacement, TellsTheAnnotationsOfTTRSsThatRepresentEachOtherOnce)
{
    // The two TTRSs are linked in both directions and the annotation stands on both, so it can be
    // reached by two ways. Told accepts one record only.
    const KOVITTRS_var side = SupportAt(_part, {0, 30, 10});
    const KOVAnnotation_var onBoth = KOVAnnotation::On({_ttrs, side});
    ASSERT_EQ(side->SetRepresentedTTRS(_ttrs), S_OK);
    StoreRepresentedTTRS(_ttrs, side);

    ASSERT_EQ(Replace(_rge, Top(), Bottom()), S_OK);
    EXPECT_THAT(onBoth->TakeReplacements(), Told(_rge, true));
}

TEST_F(Replacement, MergesIntoTheRGEThatTheNewFaceHas)
{
    const KOVITTRS_var node = Node({_ttrs, _part.FaceAt({35, 30, 10})});
    // Gives the bottom face an RGE of its own before the replacement. That makes this a merge: the
    // replaced RGE ends up null and the TTRS takes over the one that was there.
    const KOVIRGE_var bottom = RGEOf(Bottom());

    ASSERT_EQ(Replace(_rge, Top(), Bottom()), S_OK);
    EXPECT_TRUE(_rge->IsNull());
    EXPECT_THAT(ComponentsOf<KOVIRGE>(_ttrs), ElementsAre(bottom));
    EXPECT_THAT(_ttrs, LiesAtHeight(0));
    // The hole has its axis at x = 30, y = 30, and its face is met at x = 35. With the plane moved
    // from 20 to 0, the axis meets it at (30, 30, 0), so the node has followed its component.
    EXPECT_THAT(*ElementsOf(node)->Point(), IsNear(KOVMathPoint{30, 30, 0}));
    EXPECT_THAT(_annotation->TakeReplacements(), testing::SizeIs(1));
    EXPECT_THAT(Support(Top()), LiesAtHeight(20));
}

TEST_F(Replacement, TakesOneFeatureForAnotherAndTheEdgeOfALineForAnEdge)
{
    const KOVISpecObject_var low = PlaneFeature(_part, 5), high = PlaneFeature(_part, 40);
    const KOVITTRS_var datum = Support(low);
    // The datum goes from height 5 to 40 and is then what a lookup on the new plane finds, while
    // the old plane gets a separate support that still lies at 5.
    ASSERT_EQ(Replace(RGEOf(low), low, high), S_OK);
    EXPECT_THAT(datum, LiesAtHeight(40));
    EXPECT_EQ(Support(high), datum);
    EXPECT_THAT(Support(low), LiesAtHeight(5));

    // The line lies on the edge, so that the geometry is the same though no cell is.
    const KOVINUVFactory_var shapes{_part.Container()};
    const KOVISpecObject_var line =
        InTree(shapes->CreateLine(KOVMathPoint{0, 0, 20}, KOVMathPoint{100, 0, 20}));
    const KOVIBRepAccess_var edge = _part.EdgeAt({50, 0, 20});
    const KOVIRGE_var rge = RGEOf(edge);
    const KOVAnnotation_var annotation = KOVAnnotation::On({Support(edge)});
    ASSERT_EQ(Replace(rge, edge, line), S_OK);
    const KOVIMfBRep_var designated{ReferencedGeometryOf(rge)};
    EXPECT_EQ(designated->GetFeature(), line);
    using Heard = KOVAnnotation::Replacement;
    // The element is new but the geometry is the same, so changed is false: it speaks of the
    // geometry and not of the identity of the element.
    EXPECT_THAT(annotation->TakeReplacements(),
                testing::Contains(testing::AllOf(testing::Field(&Heard::newElement, KOVBaseUnknown_WR{line}),
                                                 testing::Field(&Heard::changed, false))));

    // The RGE designates the line already, and the old value is given as a cell of that line. The
    // call succeeds and nothing is announced.
    EXPECT_EQ(Replace(rge, designated->GetBRepAccesses().front(), line), S_OK);
    EXPECT_THAT(annotation->TakeReplacements(), testing::IsEmpty());
}

TEST_F(Replacement, ServesRGEsWithoutALinkAndThoseThatOwnTheirElement)
{
    const KOVISpecAttrAccess_var unlinked{_rge};
    // Overwrites the stored type on an existing RGE, so the replacement has to work for this type
    // too, though the RGE was made from a face.
    unlinked->SetInteger(KOVAttr::kType, KOVMmrRGEUnlinkedBRep);
    ASSERT_EQ(Replace(_rge, Top(), Bottom()), S_OK);
    EXPECT_THAT(_ttrs, LiesAtHeight(0));

    KOVIRGE_var owner;
    RGEFactoryOf(_part)->CreateRGE(KOVMathPlanarRGE{{{0, 0, 7}, KOVMathK}}, owner);
    // This RGE was created from a bare plane at height 7, so the old value is whatever element it
    // references itself. Afterwards it stands on the top face at 20.
    ASSERT_EQ(Replace(owner, ReferencedGeometryOf(owner), Top()), S_OK);
    EXPECT_THAT(Support(owner), LiesAtHeight(20));
}

TEST_F(Replacement, RefusesWhatTheRouteWouldNotRead)
{
    const KOVISpecObject_var plane = PlaneFeature(_part, 5), free = PlaneFeature(_part, 40);
    const KOVIRGE_var onPlane = RGEOf(plane);
    const Part other = Block(10, 10, 10);
    // Counted after the planes and the RGE on one of them exist, so any difference later comes
    // from the refused calls.
    const std::size_t features = FeatureCount();

    EXPECT_EQ(Replace(_rge, Top(), free), E_FAIL);
    EXPECT_EQ(Replace(_rge, Top(), nullptr), E_FAIL);
    EXPECT_EQ(Replace(_rge, Top(), other.FaceAt({5, 5, 10})), E_FAIL);
    EXPECT_EQ(Replace(onPlane, plane, Bottom()), E_FAIL);

    // A refusal must leave no trace: no feature more or less, both RGEs still on their old
    // geometry, and no record for the annotation.
    EXPECT_EQ(FeatureCount(), features);
    EXPECT_EQ(RGEOf(Top()), _rge);
    EXPECT_EQ(ReferencedGeometryOf(onPlane), plane);
    EXPECT_THAT(_annotation->TakeReplacements(), testing::IsEmpty());
}

TEST_F(Replacement, IsOfferedOnlyInASet)
{
    const KOVISpecObject_var loose = KOVCreateEarlySpec("Loose", KOVLateType::kRGE, _part.Container());
    // Folds a failing call and a negative answer into one false, so the checks below don't tell
    // the two apart.
    const auto accepts = [](const KOVBaseUnknown_var& rge, const KOVBaseUnknown_var& candidate) {
        const KOVIMmiReplacableComponent_var component{rge};
        bool replacable = false;
        return component->IsReplacableBy(candidate, replacable) == S_OK && replacable;
    };
    EXPECT_TRUE(accepts(_rge, ReferencedGeometryOf(_rge)));
    // The candidate is the one just accepted for the other RGE, so the refusal depends on the RGE
    // asked. The loose one does accept a plane feature.
    EXPECT_FALSE(accepts(loose, ReferencedGeometryOf(_rge)));
    EXPECT_TRUE(accepts(loose, PlaneFeature(_part, 5)));
}

TEST_F(Replacement, AcceptsASelectionOfTheSameDimension)
{
    const KOVISpecObject_var point = PointFeature(_part, {1, 2, 3}), plane = PlaneFeature(_part, 5);
    const KOVIMfGeometryAccess_var ofPoint{point};
    const KOVIBRepAccess_var corner = _part.VertexAt({0, 0, 0}), edge = _part.EdgeAt({50, 0, 20});
    // An empty third column means that the selection is refused and nothing is handed back. A face
    // is not replaced by an edge or by itself, and picking the cell of a point feature yields the
    // feature, not the cell.
    const struct {
        KOVBaseUnknown_var replaced, selected, used;
    } cases[] = {{Top(), Bottom(), Bottom()},
                 {Top(), plane, plane},
                 {corner, ofPoint->GetBRepAccesses().front(), point},
                 {point, corner, corner},
                 {Top(), edge, nullptr},
                 {Top(), Top(), nullptr},
                 {_part.FeatureAt({50, 30, 20}), _part.MainBody(), nullptr}};

    const KOVIReplaceUI_var check{_rge};
    for (const auto& [replaced, selected, used] : cases) {
        // Declared inside the loop so that a result from one case can't stand in for a missing one
        // in the next.
        KOVBaseUnknown_var replacing;
        EXPECT_EQ(check->CheckReplacingElement("", PathOf(selected).get(), replaced, replacing),
                  used ? S_OK : E_FAIL);
        EXPECT_EQ(replacing, used);
    }
}

// Here the TTRS exchanges its component, so the old RGE stays on the top face. In a replacement on
// the RGE itself, the RGE would move.
TEST_F(Replacement, OfAComponentKeepsTheTTRSAndItsOldRGE)
{
    ASSERT_EQ(ReplaceComponent(_ttrs, _rge, Bottom()), S_OK);
    EXPECT_THAT(_ttrs, LiesAtHeight(0));
    EXPECT_EQ(Support(Bottom()), _ttrs);
    EXPECT_EQ(RGEOf(Top()), _rge);
}

TEST_F(Replacement, OfAComponentHandsEverythingToAnEqualTTRS)
{
    // A support on the bottom face exists beforehand, so after the exchange two TTRSs would be
    // equal. The fixture's one goes, and its annotation, position, node, represented TTRS and
    // secondary nature must all pass to this one.
    const KOVITTRS_var bottom = Support(Bottom()), side = SupportAt(_part, {0, 30, 10});
    const KOVITTRS_var node = Node({_ttrs, _part.FaceAt({35, 30, 10})});
    const KOVISpecAttrAccess_var position{_annotation->AddPosition(_ttrs)};
    _ttrs->SetRepresentedTTRS(side);
    _ttrs->SetSecondaryNature(3);
    const std::size_t features = FeatureCount();

    ASSERT_EQ(ReplaceComponent(_ttrs, _rge, Bottom()), S_OK);
    EXPECT_TRUE(_ttrs->IsNull());
    // One feature fewer in all: the TTRS that was given up.
    EXPECT_EQ(FeatureCount(), features - 1);
    EXPECT_THAT(_annotation->GetTTRSs(), ElementsAre(bottom));
    EXPECT_EQ(position->GetSpecObject(KOVAnnotationAttr::kPositionalReference), bottom);
    EXPECT_EQ(RepresentedTTRSOf(bottom), side);
    EXPECT_EQ(SecondaryNatureOf(bottom), 3);

    _part.Update();
    EXPECT_THAT(*ElementsOf(node)->Point(), IsNear(KOVMathPoint{30, 30, 0}));
}

TEST_F(Replacement, OfWhatIsNoComponentAddsTheNewOne)
{
    ASSERT_EQ(ReplaceComponent(_ttrs, nullptr, Bottom()), S_OK);
    // Read through the annotation rather than from the fixture's TTRS, so the check holds
    // whichever TTRS carries the two components.
    EXPECT_THAT(ComponentsOf<KOVIRGE>(_annotation->GetTTRSs().at(0)), ElementsAre(_rge, RGEOf(Bottom())));
}

TEST_F(Replacement, OfAComponentNeedsASupportAListAndGeometry)
{
    const KOVITTRS_var node = Node({_ttrs, _part.FaceAt({35, 30, 10})});
    const KOVIReplace_var replace{_ttrs};
    const std::size_t features = FeatureCount();
    // Three refusals: a node whose component is a TTRS, an element that is a container, and a role
    // other than the components list. Each leaves the features as they were.
    EXPECT_EQ(ReplaceComponent(node, _ttrs, Bottom()), E_FAIL);
    EXPECT_EQ(ReplaceComponent(_ttrs, _rge, _part.Container()), E_FAIL);
    EXPECT_EQ(replace->Replace("Nature", Bottom(), _rge), E_FAIL);
    EXPECT_EQ(FeatureCount(), features);
    EXPECT_EQ(FirstComponentOf<KOVITTRS>(node), _ttrs);

    const auto validityOf = [&](const KOVUnicodeString& role, const KOVBaseUnknown_var& element) {
        KOVUnicodeString message;
        // Starts at a value that is neither verdict, 0 or 1, so the last check can tell an
        // unanswered role from a rejected element.
        int validity = -1;
        replace->IsElementValidForReplace(role, element, message, validity);
        return validity;
    };
    EXPECT_EQ(validityOf(kComponentsRole, PlaneFeature(_part, 5)), 1);
    EXPECT_EQ(validityOf(kComponentsRole, Bottom()->GetCell()), 1);
    EXPECT_EQ(validityOf(kComponentsRole, _part.Root()), 0);
    EXPECT_EQ(validityOf("Nature", node), -1);
}

} // namespace
