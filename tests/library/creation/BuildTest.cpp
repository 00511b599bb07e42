// What the builds of TTRSs and RGEs find, and how it is stored.
#include "Assembly.h"
#include "KOVBody.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSPriv.h"
#include "KOVRGEProjectedData.h"
#include "KOVRGEProjectedDataWriter.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "PlacedElement.h"
#include "Tolerancing.h"
#include "Wireframe.h"

using namespace KOVValidity;

namespace {

class Build : public testing::Test {
protected:
    // Marks the TTRS as out of date first, so that the update builds it even if none of its inputs
    // changed. The validity returned is that of this build, and flags from an earlier one are gone
    // if their cause is.
    KOVMmrTTRSValidity Rebuilt(const KOVITTRS_var& ttrs)
    {
        KOVISpecObject_var(ttrs)->SetUpToDate(false);
        part.Update();
        return ttrs->GetValidity();
    }

    Part part = Block(100, 60, 20).WithHole(20, 20, 10);
    KOVITTRS_var top = SupportAt(part, {50, 30, 20});
    KOVITTRS_var bottom = SupportAt(part, {50, 30, 0});
};

TEST_F(Build, AChangeOfClassIsFlaggedForOneBuild)
{
    const KOVISpecObject_var plane = PlaneFeature(part, 40);
    const KOVITTRS_var node = Node({top, plane});
    // The plane was parallel to the top and now leans. It holds the points with x + z = 40, so it
    // meets the top at z = 20 in the line x = 20 along J, which is the line expected below.
    KOVIMfPlane_var(plane)->SetPlane({{0, 0, 40}, KOVMathVector{1, 0, 1}});
    part.Update();

    EXPECT_EQ(node->GetValidity() & ~kModifiedFeatureOfSize,
              kModifiedClass | kModifiedAssociationCase | kModifiedCanonicity);
    EXPECT_EQ(Stored(node, "TTRSClass"), KOVMmrPrismaticTTRSClass);
    EXPECT_EQ(Stored(node, "TTRSClass", kPreviousValue), KOVMmrPlanarTTRSClass);
    EXPECT_THAT(ElementsOf(node)->Line().value(), IsSameLineAs(KOVMathLine{{20, 0, 20}, KOVMathJ}));
    // A second build finds the class already stored, so the change is not reported again.
    EXPECT_EQ(Rebuilt(node), kValid);
}

TEST_F(Build, AnEmptySupportIsDestroyedButAnEmptyNodeOnlyLosesItsClass)
{
    const KOVITTRS_var node = Node({top, bottom});
    // Only these four flags are compared, whatever else the build may report. 0x30 is the change
    // of class (0x10) and of association case (0x20); the emptied support has 0x8 on top of these.
    const KOVMmrTTRSValidity structural =
        kDestroyedComponent | kInvalidComponent | kModifiedClass | kModifiedAssociationCase;
    KOVISpecAttrAccess_var(node)->ResetList("Components");
    KOVISpecAttrAccess_var(top)->ResetList("Components");
    EXPECT_EQ(Rebuilt(node) & structural, 0x30);
    EXPECT_EQ(Rebuilt(top) & structural, 0x38);

    const KOVISpecAttrAccess_var classless{bottom};
    classless->ResetList("Components");
    classless->SetInteger("TTRSClass", KOVMmrNoTTRSClass);
    EXPECT_EQ(Rebuilt(bottom) & structural, 0x8) << "a TTRS without class has none to lose";
}

TEST_F(Build, AComponentThatComesTwiceIsInvalid)
{
    const KOVITTRS_var node = Node({top, bottom});
    // The node already has two components, so position 3 adds the top a second time behind them.
    KOVISpecAttrAccess_var(node)->SetSpecObject("Components", KOVISpecObject_var{top}, 3);
    EXPECT_TRUE(Rebuilt(node) & kInvalidComponent);

    const KOVIBRepAccess_var face = part.FaceAt({50, 30, 20});
    KOVBaseUnknown_var bRep = KOVIFeaturize_var(face)->Featurize();
    KOVIRGE_var twin;
    // The twin is a different RGE on the same face. The support is still invalid, so a repeated
    // component is recognised by its geometry and not by the identity of the feature.
    RGEFactoryOf(part)->CreateRGE(bRep, twin);
    EXPECT_EQ(Support({FirstComponentOf<KOVIRGE>(top), twin})->GetValidity(), kInvalidComponent);
}

TEST_F(Build, TheSameFaceInTwoProductsIsTwoFaces)
{
    const KOVIBRepAccess_var face = part.FaceAt({50, 30, 20});
    const auto left = KOVNew<BareProduct>(), right = KOVNew<BareProduct>();
    const auto seenIn = [&](const KOVBaseUnknown_var& product) {
        return RGEThroughConnector(part, face, {}, product);
    };
    // The face is the same in both RGEs, and only the product through which it is seen differs.
    // Seen twice through the left product, it counts as a repetition.
    EXPECT_FALSE(Support({seenIn(left), seenIn(right)})->GetValidity() & kInvalidComponent);
    EXPECT_TRUE(Support({seenIn(left), seenIn(left)})->GetValidity() & kInvalidComponent);
}

TEST_F(Build, ARepresentationMustMatchASoundTTRS)
{
    const KOVITTRS_var wall = SupportAt(part, {25, 20, 10});
    const KOVITTRS_var side = SupportAt(part, {0, 30, 10});

    bottom->SetRepresentedTTRS(top);
    EXPECT_EQ(Rebuilt(bottom), kValid);
    // The build of the representing TTRS also leaves its mark on the one it represents.
    EXPECT_EQ(SecondaryNatureOf(top), 1);

    side->SetRepresentedTTRS(top);
    EXPECT_EQ(Rebuilt(side), kInvalidRepresentedTTRS) << "two planes at an angle are no plane";
    side->SetSecondaryNature(0);
    EXPECT_EQ(Rebuilt(side), kValid);

    // With secondary nature 2 the cylindrical wall can be represented by a plane. Deleting the
    // hole afterwards leaves the link in place but takes the geometry from the wall, and the
    // representation turns invalid.
    wall->SetSecondaryNature(2);
    bottom->SetRepresentedTTRS(wall);
    EXPECT_EQ(Rebuilt(bottom), kValid);
    part.Delete(part.FeatureAt({25, 20, 10}));
    EXPECT_EQ(Rebuilt(bottom), kInvalidRepresentedTTRS);
}

TEST_F(Build, LeavesAloneWhatALaterMajorVersionWrote)
{
    const KOVIRGE_var rge = FirstComponentOf<KOVIRGE>(top);
    for (const KOVISpecObject_var& feature : {KOVISpecObject_var{top}, KOVISpecObject_var{rge}}) {
        feature->AddAttribute({"MajorVersion", KOVAttrType::Integer});
        KOVISpecAttrAccess_var(feature)->SetInteger("MajorVersion", 1);
    }
    // A wrong class is planted and the height is raised from 20 to 35, so that a build would show
    // in two places: the plane would move to z = 35 and the class would become planar again.
    // Neither happens while the major version is 1.
    KOVISpecAttrAccess_var(rge)->SetInteger("TTRSClass", KOVMmrComplexTTRSClass);
    part.SetHeight(35);
    part.Update();
    EXPECT_THAT(ElementsOf(top)->Plane().value(), IsSamePlaneAs(KOVMathPlane{{0, 0, 20}, KOVMathK}));
    EXPECT_EQ(StoredClass(rge), KOVMmrComplexTTRSClass);

    // Only the RGE goes back to version 0, and the next update corrects its planted class.
    KOVISpecAttrAccess_var(rge)->SetInteger("MajorVersion", 0);
    part.Update();
    EXPECT_EQ(StoredClass(rge), KOVMmrPlanarTTRSClass);
}

TEST_F(Build, ProjectedDataGoesWithTheGeometryThatGaveIt)
{
    const KOVIRGE_var rge = RGEOf(part.FaceAt({25, 20, 10}));
    const KOVISpecAttrAccess_var attributes{rge};
    EXPECT_FALSE(attributes->Carries("NUVCurve"));

    StoreProjectedData(rge, {0, 0, 0, 1, 1, 1});
    EXPECT_EQ(attributes->GetDoubles("NUVCurve").size(), 6u);
    // Deleting the hole takes away the geometry of the RGE, and the build then empties the six
    // stored values.
    part.Delete(part.FeatureAt({25, 20, 10}));
    part.Update();
    EXPECT_TRUE(attributes->GetDoubles("NUVCurve").empty());
}

// A border of a sheet stands for what it sweeps along the sheet's normal: a plane for a straight one, a
// cylinder for a round one. The sheet is the top of a block with a hole, copied from a moved and turned
// occurrence, so that every value lies where the placement puts it.
TEST(RGEBuild, RecordsWhatTheBordersOfASheetSweep)
{
    const Part block = Block(100, 60, 20).WithHole(30, 30, 10), skeleton;
    const KOVMathTransformation placement = MovedAndTurned();
    Assembly root{"R"};
    const KOVOccurrence_var source = root.Add(block, "A.1", placement), into = root.Add(skeleton, "N.1");
    const KOVISpecObject_var sheet = KOVImportInContext(PathIn(source, block.FaceAt({50, 30, 20})), into);
    const KOVBody_var body = KOVIGeometricalElement_var(sheet)->GetBodyResult();
    // Finds a border by its length, which does not depend on the placement. Two borders are 100
    // long and the first one found is taken, so the checks below use only what holds for both. A
    // length that matches nothing throws, since there is no RGE to return.
    const auto border = [&](double length) {
        for (const KOVCell_var& edge : body->GetCells(kEdgeDimension)) {
            if (std::abs(edge->GetMeasure() - length) < kTestPrecision)
                return RGEOf(KOVBRepDecode(edge, sheet));
        }
        throw std::invalid_argument{"no border of that length"};
    };
    // Takes a point back into the coordinates of the block, where the sheet lies at z = 20
    // whatever the placement is.
    const auto local = [&](const KOVMathPoint& point) { return placement.ComputeInverse() * point; };
    const auto measured = [](const KOVIRGE_var& rge) {
        const KOVISpecAttrAccess_var attributes{rge};
        return attributes->GetDoubles("NUVCurve");
    };

    const KOVIRGE_var straight = border(100);
    const std::vector<double> side = measured(straight);
    ASSERT_EQ(side.size(), 19u) << "two ends, the plane, and a thickness";
    const auto [start, end] = KOVRGEProjectedData{side}.Extremities().value();
    EXPECT_NEAR(local(start).z, 20, kTestPrecision);
    EXPECT_NEAR((local(end) - local(start)).Norm(), 100, kTestPrecision);
    const KOVMathPlane swept = KOVRGEProjectedData{side}.Plane().value();
    EXPECT_TRUE(swept.GetFirstDirection().IsParallel(placement * KOVMathI));
    EXPECT_TRUE(swept.GetSecondDirection().IsParallel(placement * KOVMathK));
    // The origin of the swept plane is the middle of the border, half the way from start to end.
    EXPECT_THAT(swept.GetOrigin(), IsNear(start + 0.5 * KOVMathDirection{end - start}));
    EXPECT_EQ(side.back(), 0);
    EXPECT_EQ(StoredClass(straight), KOVMmrPlanarTTRSClass);

    // The round border is half of the hole's rim: with radius 5, half the circumference is 5 * pi.
    const KOVIRGE_var round = border(5 * KOVPI);
    const std::vector<double> half = measured(round);
    ASSERT_EQ(half.size(), 20u) << "two ends, the axis, the radius and a thickness";
    const KOVMathAxis axis = KOVRGEProjectedData{half}.Axis().value();
    EXPECT_THAT(axis.GetOrigin(), IsNear(placement * KOVMathPoint{30, 30, 20}));
    EXPECT_TRUE(axis.GetThirdDirection().IsParallel(placement * KOVMathK));
    EXPECT_NEAR(KOVRGEProjectedData{half}.CylinderRadius().value(), 5, kTestPrecision);
    EXPECT_EQ(KOVRGEProjectedData{half}.CylinderThickness(), 0);
    EXPECT_EQ(StoredClass(round), KOVMmrCylindricalTTRSClass);
}

TEST_F(Build, SettersKeepThePreviousValueAndMarkOnlyTheLastChange)
{
    const KOVITTRSPriv_var computed{top};
    // Each row gives an attribute, the value it ends up with, the validity bit expected and the
    // call that sets it. The four arguments of SetPMP are stored as the digits of one number,
    // 1223. It has no bit of its own, so the validity is expected to stay as it was set
    // beforehand.
    const std::tuple<const char*, int, KOVMmrTTRSValidity, std::function<void()>> setters[] = {
        {"TTRSClass", 5, 0x10, [&] { computed->SetTTRSClass(KOVMmrComplexTTRSClass); }},
        {"AssocCase", 331, 0x20, [&] { computed->SetAssociationCase(331); }},
        {"AdmisType", 0x8, 0x40, [&] { computed->SetAdmissibleType(KOVAdmissible::kSpheres); }},
        {"SurfCan", 4, 0x80, [&] { computed->SetSurfaceCanonicity(KOVCanonicityTorus); }},
        {"FoS", 1, 0x100, [&] { computed->SetFeatureOfSize(1); }},
        {"PMP", 1223, kUnresolved, [&] { computed->SetPMP(1, 2, 2, 3); }}};

    for (const auto& [attribute, value, bit, set] : setters) {
        SCOPED_TRACE(attribute);
        const int before = Stored(top, attribute);
        // Starts from a value other than valid to show that a setter replaces the validity by its
        // own bit and does not add the bit to what was there.
        computed->SetValidity(kUnresolved);
        set();
        EXPECT_EQ(Stored(top, attribute), value);
        EXPECT_EQ(Stored(top, attribute, kPreviousValue), before);
        EXPECT_EQ(Stored(top, "Validity"), bit);

        // The validity is cleared before the same value is set again. This time the previous value
        // catches up with the current one and no bit appears, since nothing changed.
        computed->SetValidity(kValid);
        set();
        EXPECT_EQ(Stored(top, attribute, kPreviousValue), value);
        EXPECT_EQ(Stored(top, "Validity"), kValid);
    }
}

TEST_F(Build, ReferenceElementsOfEveryClassReadBack)
{
    const KOVITTRSPriv_var computed{top};
    const KOVMathPoint point{10, 20, 30};
    const KOVMathLine line{point, KOVMathVector{1, 1, 0}};
    const KOVMathPlane plane{point, KOVMathK};
    EXPECT_EQ(computed->SetMRGE(nullptr), E_POINTER);

    // All three elements are offered for every class, but a class may keep only some of them. An
    // element that is missing after reading is replaced by the expected one in the checks below,
    // so only those that were kept are compared.
    for (int code = KOVMmrComplexTTRSClass; code >= KOVMmrSphericalTTRSClass; --code) {
        computed->SetMRGE(KOVMathRGE::Create(KOVTTRSClassOfCode(code), point, line, plane).get());
        std::unique_ptr<KOVMathRGE> read;
        ASSERT_EQ(computed->GetMRGE(read), S_OK);
        EXPECT_EQ(read->GetTTRSClass(), code);
        EXPECT_THAT(read->Point().value_or(point), IsNear(point));
        EXPECT_THAT(read->Line().value_or(line), IsSameLineAs(line));
    }

    const KOVISpecAttrAccess_var attributes{top};
    // With the point, line and plane all cleared there is nothing to read back: the call fails and
    // leaves the pointer empty.
    for (const char* element : {"MRGEPoint", "MRGELine", "MRGEPlane"})
        attributes->SetInteger(element, 0, kCurrentValue);
    std::unique_ptr<KOVMathRGE> none;
    EXPECT_EQ(computed->GetMRGE(none), E_FAIL);
    EXPECT_FALSE(none);
}

TEST_F(Build, TheValidityStateIsThatOfABuildInThisSession)
{
    // This overwrites the stored validity only. The validity state still tells what the last build
    // found, so the two differ until the next build.
    KOVITTRSPriv_var(top)->SetValidity(kUnresolved);
    EXPECT_EQ(KOVITTRSPriv_var(top)->GetValidityState(), kValid);
    EXPECT_EQ(Stored(top, "Validity"), kUnresolved);

    part.Reopen();
    // The TTRS has to be fetched again from the reopened part. Its build on reading replaces the
    // unresolved validity that was stored before.
    top = TTRSsIn(part).front();
    EXPECT_EQ(KOVITTRSPriv_var(top)->GetValidityState(), kValid);
    EXPECT_EQ(Stored(top, "Validity"), kValid) << "a TTRS that was read back is built first";
}

} // namespace
