// The TTRS of a chamfer, and the rules that allow a chamfer dimension.
#include "Assembly.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSAdvisorServices.h"
#include "KOVPartDesign.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

using testing::DoubleNear;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// 2 x 45 degrees along the top front edge.
Part ChamferedBlock()
{
    return Block(100, 60, 20).WithChamfer({50, 0, 20}, 2);
}
// The bevel runs from z = 18 on the front to y = 2 on the top, so its middle is at y = 1 and z =
// 19.
const KOVMathPoint kBevel{50, 1, 19}, kTop{50, 30, 20}, kFront{50, 0, 10};

// 2 x 45 degrees around the top.
Part ChamferedPin()
{
    return Pin(20, 30).WithChamfer({0, 10, 30}, 2);
}
// The bevel narrows the radius from 10 at z = 28 to 8 at z = 30, which puts its middle at radius 9
// and z = 29. The point on the end lies off the axis.
const KOVMathPoint kCone{0, 9, 29}, kEnd{0, 1, 30}, kWall{0, 10, 10};

// Null when there is none.
KOVITTRS_var ChamferTTRSOf(const KOVITTRS_var& selected, const KOVPathElement_var& context = nullptr)
{
    KOVITTRSAdvisorServices_var advisor;
    CreateKOVITTRSAdvisorServices(advisor);
    KOVITTRS_var chamfer;
    const HRESULT result = advisor->GetChamferTTRS(selected, chamfer, context);
    // The result and the output have to agree: S_OK comes with a TTRS, and E_FAIL with null, even
    // when the input was null.
    EXPECT_EQ(result, chamfer ? S_OK : E_FAIL);
    return chamfer;
}

std::pair<HRESULT, bool> Verdict(const KOVITTRS_var& ttrs)
{
    // Starts as true, so that a false in the verdict must have been written by the call, also when
    // it fails.
    bool possible = true;
    const HRESULT result = KOVTTRSUtility::GetChamferDimUsingSelectionTTRS(ttrs, possible);
    return {result, possible};
}

// The result tells whether a rule applies and the flag what it says. A selection can be ruled out
// with S_OK, have no rule with S_FALSE or be refused with E_FAIL; only the first outcome allows
// the dimension.
const std::pair kPossible{S_OK, true}, kImpossible{S_OK, false}, kNoRule{S_FALSE, false},
    kRefused{E_FAIL, false};

TEST(ChamferTTRS, IsTheChamferAndTheTwoFacesThatItJoins)
{
    for (const KOVMathTransformation& placement : Placements()) {
        for (const auto& [part, chamfer, first, second] :
             {std::tuple{ChamferedBlock().WithHole(30, 30, 10).Placed(placement), kBevel, kTop, kFront},
              std::tuple{ChamferedPin().Placed(placement), kCone, kEnd, kWall}}) {
            const KOVITTRS_var node = ChamferTTRSOf(SupportAt(part, chamfer));
            const std::vector<KOVITTRS_var> faces = ComponentsOf<KOVITTRS>(node);
            ASSERT_THAT(faces, UnorderedElementsAre(SupportAt(part, chamfer), SupportAt(part, first),
                                                    SupportAt(part, second)));
            // The chamfer comes first among the components, whatever the order of the other two.
            // The rules for the dimension depend on this order as well.
            EXPECT_EQ(faces.front(), SupportAt(part, chamfer));
            // Three supports and their node. It is counted before the pairs below add nodes of
            // their own.
            EXPECT_EQ(TTRSsIn(part).size(), 4);

            // The chamfer with either neighbour leads to the same node as the chamfer alone, but
            // the finished node is not accepted as a selection.
            EXPECT_EQ(ChamferTTRSOf(NodeOfFaces(part, {chamfer, first})), node);
            EXPECT_EQ(ChamferTTRSOf(NodeOfFaces(part, {chamfer, second})), node);
            EXPECT_FALSE(ChamferTTRSOf(node));
        }
    }
}

TEST(ChamferTTRS, IsNotMadeOfOtherFaces)
{
    // The hole has radius 5 and is 5 deep, so (35, 30, 18) lies on its wall and gives a cylinder
    // that meets the top.
    const Part part = ChamferedBlock().WithHole(30, 30, 10, 5);
    EXPECT_FALSE(ChamferTTRSOf(SupportAt(part, kTop)));
    // Only the support made for the call is there, so the failed search has left nothing behind.
    EXPECT_EQ(TTRSsIn(part).size(), 1);

    EXPECT_FALSE(ChamferTTRSOf(nullptr));
    EXPECT_FALSE(ChamferTTRSOf(NodeOfFaces(part, {kBevel, {50, 30, 0}})));
    EXPECT_FALSE(ChamferTTRSOf(NodeOfFaces(part, {kTop, {35, 30, 18}})));
    // Both faces are right, but they form one support and not a node of two, so no chamfer is
    // recognised in it.
    EXPECT_FALSE(ChamferTTRSOf(SupportOfFaces(part, {kBevel, kTop})));
}

TEST(ChamferTTRS, OfAnImportedFaceIsMadeOfImportedFaces)
{
    const Part block = ChamferedBlock(), skeleton;
    Assembly root{"R"};
    const KOVOccurrence_var source = root.Add(block, "A.1", At(5, 6, 7));
    // The receiving part lies elsewhere than the source, so the imported faces match only if both
    // positions are taken into account.
    const KOVOccurrence_var into = root.Add(skeleton, "N.1", Placements().back());
    const auto imported = [&](const KOVMathPoint& point) {
        return Support(FaceOf(KOVImportInContext(PathIn(source, block.FaceAt(point)), into)));
    };
    const KOVITTRS_var bevel = imported(kBevel), top = imported(kTop);

    const KOVITTRS_var node = ChamferTTRSOf(bevel);
    EXPECT_EQ(AssociationCaseOf(node), KOVAssociation::kPlaneParallelToPrism);
    EXPECT_TRUE(Contains(ComponentsOf(node), top));
    EXPECT_EQ(ChamferTTRSOf(Node({bevel, top})), node);
    EXPECT_EQ(Verdict(bevel), kPossible);
    EXPECT_EQ(Verdict(Node({bevel, top})), kPossible);
    // Two faces were imported above, so the third RGE is that of the other neighbour, brought in
    // by the call. The source gets none.
    EXPECT_EQ(RGEsIn(skeleton).size(), 3);
    EXPECT_TRUE(RGEsIn(block).empty());

    // Copies with a link lie elsewhere, so the chamfer of one is made of its like.
    const KOVITTRS_var linked =
        Support(FaceOf(KOVImportWithLink(PathIn(source, block.FaceAt(kBevel)), skeleton.Document())));
    const KOVITTRS_var other = ChamferTTRSOf(linked, PathIn(into, skeleton.Root()));
    EXPECT_EQ(AssociationCaseOf(other), KOVAssociation::kPlaneParallelToPrism);
    // Three RGEs more than before: the linked chamfer gets neighbours of its own and does not
    // borrow those already imported at the other place.
    EXPECT_EQ(RGEsIn(skeleton).size(), 6);
}

TEST(ChamferDimension, HasTheModeAndValuesOfTheFeatureAfterReopening)
{
    Part pin = Pin(20, 30), block = ChamferedBlock();
    // Makes the chamfer by two lengths, so that the table below covers both modes.
    KOVAddChamfer(pin.MainBody(), {pin.EdgeAt({0, 10, 30})}, {KOVPrtChamferTwoLengths, 2, 2});
    for (const auto& [part, point, expectedMode, second] :
         {std::tuple{block.Reopen(), kBevel, KOVPrtChamferLengthAngle, KOVPI / 4},
          std::tuple{pin.Reopen(), kCone, KOVPrtChamferTwoLengths, 2.}}) {
        bool possible = false;
        int mode = -1;
        // The three old values have to vanish: the result holds exactly the two of the chamfer,
        // not five.
        KOVRawColldouble values{7, 8, 9};
        EXPECT_EQ(
            KOVTTRSUtility::GetChamferDimUsingSelectionTTRS(SupportAt(part, point), possible, &mode, &values),
            S_OK);
        EXPECT_TRUE(possible);
        EXPECT_EQ(mode, expectedMode);
        EXPECT_THAT(values, ElementsAre(2, DoubleNear(second, 1e-12)));
    }

    bool possible = true;
    int mode = 0;
    KOVRawColldouble values;
    // Pairs of this kind do allow the dimension when only the flag is asked for. Asking for the
    // mode and the values as well makes the call fail, since these are given for the chamfer face
    // by itself.
    for (const KOVITTRS_var& pair : {NodeOfFaces(block, {kBevel, kTop}), NodeOfFaces(pin, {kCone, kWall})})
        EXPECT_EQ(KOVTTRSUtility::GetChamferDimUsingSelectionTTRS(pair, possible, &mode, &values), E_FAIL);
    EXPECT_EQ(KOVTTRSUtility::GetChamferDimUsingSelectionTTRS(nullptr, possible), E_INVALIDARG);
}

TEST(ChamferDimension, IsDecidedByTheFacesAround)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas used as makers must not capture anything.
        Part (*make)();
        std::vector<KOVMathPoint> faces;
        std::pair<HRESULT, bool> verdict;
    };
    // The top slopes down to a step whose riser stands square to the slope.
    const auto notched = [] {
        return Extrusion({{0, 0}, {40, 0}, {40, 10}, {30, 20}, {25, 15}, {0, 15}}, 10);
    };
    // The radius shrinks from 10 to 5 over a height of 10, so it is 7.5 at z = 5. This cone is the
    // side of the part itself and lies between two planes.
    const auto taper = [] { return Cone(20, 10, 10); };
    const auto chamferedTaper = [] {
        const Part part = Cone(40, 20, 10);
        // The edge is at radius 10 and z = 10. A length of 1 along the end leads to (9, 10), and 1
        // down the 45 degree side to about (10.7071, 9.2929). The middle of the two is the point
        // (9.8535534, 9.6464466) used in the table.
        KOVAddChamfer(part.MainBody(), {part.EdgeAt({0, 10, 10})}, {KOVPrtChamferTwoLengths, 1, 1});
        return part;
    };
    const auto importedPin = [] { return ChamferedPin().AsImported(); };
    const auto chamferedFlat = [] {
        // The cut leaves a flat at x = 6, and the chamfer of 1 has its middle at x = 5.5 and z =
        // 29.5.
        return Pin(20, 30).WithCutAlongY({{6, 0}, {12, 0}, {12, 30}, {6, 30}}).WithChamfer({6, 0, 30}, 1);
    };
    // The order of the faces counts: the bevel before the top is possible, the top before the
    // bevel is not, and the wall before the cone has no rule.
    const Case cases[]{
        {"on a flat", chamferedFlat, {{5.5, 0, 29.5}}, kPossible},
        {"plain face", ChamferedBlock, {kTop}, kRefused},
        {"slot", ChamferedBlock, {kTop, {50, 30, 0}}, kNoRule},
        {"cylinder", ChamferedPin, {kWall}, kNoRule},
        {"bevel and top", ChamferedBlock, {kBevel, kTop}, kPossible},
        {"bevel and front", ChamferedBlock, {kBevel, kFront}, kPossible},
        {"top first", ChamferedBlock, {kTop, kBevel}, kImpossible},
        {"apart", ChamferedBlock, {kBevel, {50, 30, 0}}, kRefused},
        {"square beyond", notched, {{35, 15, 5}, {40, 5, 5}}, kImpossible},
        {"cone and end", ChamferedPin, {kCone, kEnd}, kPossible},
        {"cone and wall", ChamferedPin, {kCone, kWall}, kPossible},
        {"wall first", ChamferedPin, {kWall, kCone}, kNoRule},
        {"between planes", taper, {{0, 7.5, 5}, {0, 1, 10}}, kImpossible},
        {"between cone and plane", chamferedTaper, {{0, 9.8535534, 9.6464466}}, kPossible},
        {"without history", importedPin, {kCone}, kRefused},
    };
    for (const KOVMathTransformation& placement : Placements()) {
        for (const auto& [name, make, faces, verdict] : cases) {
            // The part is made anew for each placement, so no TTRS of an earlier round can
            // influence the verdict.
            const Part part = make().Placed(placement);
            EXPECT_EQ(Verdict(NodeOfFaces(part, faces)), verdict) << name;
        }
    }
}

// The edges of a cap follow its outline, and so run against each other.
TEST(ChamferDimension, TakesTheFarEdgeInEitherSense)
{
    const Part part = Block(40, 20, 10);
    // Half the length of the slope. Along the diagonal, 3.5355 is 2.5 in x and in z, so from
    // (37.5, 7.5) the cut reaches the top at x = 35 and the side at z = 5.
    const double half = std::sqrt(12.5);
    const KOVMathPlane slope{{37.5, 10, 7.5}, {-1, 0, 1}, KOVMathJ};
    const auto outline = KOVPrtProfile::Polygon(slope, {{-half, -10}, {half, -10}, {half, 10}, {-half, 10}});
    KOVAddPocket(part.MainBody(), {outline, 10});

    const auto senseAt = [&](const KOVMathPoint& point) {
        const KOVLine_var line{part.EdgeAt(point)->GetCell()->GetGeometry()};
        return line->GetMathLine().GetDirection().y;
    };
    // Makes sure that the two long edges of the slope really run in opposite directions. If they
    // did not, the verdict below would say nothing about the sense of an edge.
    ASSERT_LT(senseAt({35, 10, 10}) * senseAt({40, 10, 5}), 0);
    EXPECT_EQ(Verdict(NodeOfFaces(part, {{37.5, 10, 7.5}, {10, 10, 10}})), kPossible);
}

} // namespace
