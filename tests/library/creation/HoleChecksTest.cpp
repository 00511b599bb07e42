/*
 * Checks how the creation services recognise holes in a selection of faces, and how they gather
 * faces into one support. The main check groups walls into closed rings and reports them as
 * positions in the selection, along with a count and a result code. Two narrower checks answer
 * only whether planes could bound a rectangular hole, or flats and ends an elongated one. The
 * tests vary the order of selection, add faces that do not belong, and pass sources with other
 * structures.
 */
#include "Assembly.h"
#include "CanonicalShapes.h"
#include "KOVDictionary.h"
#include "KOVIContainer.h"
#include "KOVISpecAttrAccess.h"
#include "KOVMmrTTRSImpl.h"
#include "KOVOsmEarlyEmulator.h"
#include "KOVStartUp.h"
#include "KOVTTRSCreationServices.h"
#include "KOVTTRSNames.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs the check on construction and keeps its outputs. They start with values that no answer here
// would give, so a refusal has to clear them to match AreRefusedWith.
struct Holes {
    std::vector<KOVRawCollint> groups{{99}};
    KOVRawCollint indices{99};
    int count = 99;
    // Members are initialised in order of declaration. The result must stay last, because its
    // initialiser passes the three outputs above by reference.
    HRESULT result;

    explicit Holes(const KOVITTRS_var& ttrs, bool oneRGEPerSupport = true)
        : result{KOVTTRSCreationServices{ttrs}.CheckNonCylindericalHoleTTRS(true, groups, indices, count,
                                                                            oneRGEPerSupport)}
    {}
};

MATCHER_P(AreRefusedWith, code, "")
{
    return arg.result == code && arg.count == 0 && arg.groups.empty() && arg.indices.IsEmpty();
}

Points Join(Points first, const Points& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Faces of the two holes are mixed: positions 0 to 5 in the list of walls belong to the first, 6
// to 11 to the second. Reported indices count from 1 in the selection, so wall 0 is reported as 1
// and its neighbour, wall 1, as 5.
TEST(HoleCheck, ListsTheWallsOfEachHoleInOrderRoundIt)
{
    const Part part = Plate().WithHexagonalHole(25, 30, 20).WithHexagonalHole(65, 30, 20);
    const Points walls = Join(HexagonWalls(25, 30), HexagonWalls(65, 30));
    Points picked;
    for (const std::size_t i : {0U, 8U, 3U, 11U, 1U, 6U, 5U, 9U, 2U, 7U, 4U, 10U})
        picked.push_back(walls[i]);

    const Holes holes{NodeOfFaces(part, picked)};
    ASSERT_EQ(holes.result, S_OK);
    ASSERT_EQ(holes.count, 2);
    KOVRawCollint all;
    for (const KOVRawCollint& hole : holes.groups) {
        ASSERT_EQ(hole.Size(), 6);
        // The middles of neighbouring walls are 10 apart.
        for (int i = 1; i <= 6; ++i)
            EXPECT_NEAR(picked.at(hole[i] - 1).DistanceTo(picked.at(hole[i % 6 + 1] - 1)), 10, 1e-6);
        all.AppendAll(hole);
    }
    // The flat list is the groups one after another.
    EXPECT_EQ(holes.indices, all);
}

TEST(HoleCheck, OverlooksWindowsInTheWalls)
{
    // One cross hole opens in the middle of a wall, the other across the corner of two.
    const Part part = Plate()
                          .WithHexagonalHole(50, 30, 20)
                          .WithCrossHole({50, 30, 4}, {0, 1, 0}, 3)
                          .WithCrossHole({50, 30, 4}, {1, 0, 0}, 3);
    EXPECT_EQ(Holes{NodeOfFaces(part, HexagonWalls(50, 30))}.count, 1);
}

// A pocket's walls are refused with its floor or with an outer side of the plate added. The wall
// of the countersink and an edge are refused as well, even with the last argument false.
TEST(HoleCheck, RefusesWhatIsNoTubeWithTwoOpenEnds)
{
    const Part part =
        Plate().WithPocket({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, 15).WithCountersunkHole(70, 30, 6, 12);
    const Points walls{{20, 10, 10}, {30, 20, 10}, {20, 30, 10}, {10, 20, 10}};
    const KOVITTRS_var bore = SupportAt(part, {73, 30, 5});

    EXPECT_THAT(Holes{nullptr}, AreRefusedWith(E_INVALIDARG));
    EXPECT_THAT(Holes{NodeOfFaces(part, Join(walls, {{20, 20, 5}}))}, AreRefusedWith(E_FAIL));
    EXPECT_THAT(Holes{NodeOfFaces(part, Join(walls, {{0, 30, 10}}))}, AreRefusedWith(E_FAIL));
    EXPECT_THAT(Holes(SupportAt(part, {75, 30, 19}), false), AreRefusedWith(E_FAIL));
    EXPECT_THAT(Holes(Support(part.EdgeAt({50, 0, 0})), false), AreRefusedWith(E_FAIL));
    // A support taken alone is refused by default and counts as one hole when several RGEs in a
    // support are allowed.
    for (const KOVITTRS_var& support : {bore, SupportOfFaces(part, walls)}) {
        EXPECT_THAT(Holes{support}, AreRefusedWith(E_FAIL));
        EXPECT_EQ(Holes(support, false).count, 1);
    }
}

// A support TTRS of another implementation, which cannot tell its class.
class Unclassed : public KOVMmrTTRSImpl {
public:
    HRESULT GetTTRSClass(KOVMmrTTRSClass&) override { return E_NOTIMPL; }
};
// This object is built before main runs, so the type is declared by the time a test creates a
// feature of it.
const KOVStartUp kUnclassed{{.type = "UnclassedTTRS", .superType = KOVLateType::kTTRS}};
KOV_EXTENSION(Unclassed, "UnclassedTTRS", KOVITTRS);

// A TTRS of the type, with its attributes, holding components and nothing else.
KOVITTRS_var Holding(std::string_view type, const Picks& components, KOVMmrTTRSNature nature,
                     const Part& part)
{
    const KOVIContainer_var container{part.Container()};
    const KOVISpecObject_var feature = KOVCreateEarlySpec("Held", type, container);
    KOVOsmEarlyEmulator::Find(KOVLateType::kTTRS)->AfterCreation(feature, container);
    KOVISpecAttrAccess_var(feature)->SetInteger(KOVAttr::kNature, nature, 1);
    const KOVITTRS_var ttrs{feature};
    for (const KOVBaseUnknown_var& component : components) {
        KOVITTRS_var twin;
        EXPECT_EQ(ttrs->AddComponent(component, twin), S_OK);
    }
    return ttrs;
}

// The node's first component answers the class query and the second returns E_NOTIMPL. That code
// must reach the caller unchanged, not turned into E_FAIL.
TEST(HoleCheck, PassesOnTheFailureOfAClassQuery)
{
    const Part part = Plate().WithHexagonalHole(25, 30, 20);
    const Points walls = HexagonWalls(25, 30);
    const KOVITTRS_var unclassed =
        Holding("UnclassedTTRS", {RGEOf(part.FaceAt(walls[1]))}, KOVMmrSupportTTRS, part);
    EXPECT_THAT(
        Holes(Holding(KOVLateType::kTTRS, {SupportAt(part, walls[0]), unclassed}, KOVMmrNodeTTRS, part),
              false),
        AreRefusedWith(E_NOTIMPL));
}

// S_FALSE comes with a count of 1 but no groups, so a caller must not read the groups on this
// result.
TEST(HoleCheck, AnswersAtOnceForFourWallsOfAKnownShape)
{
    const ElongatedHole hole;
    const Holes holes{NodeOfFaces(hole.part, Join(ElongatedHole::EndFaces(), ElongatedHole::FlatFaces()))};
    EXPECT_EQ(holes.result, S_FALSE);
    EXPECT_EQ(holes.count, 1);
    EXPECT_THAT(holes.groups, IsEmpty());
}

// The faces are the outer sides of a plate, so this check looks at planes and not at whether they
// enclose a hole. Front and top are perpendicular, which leaves one pair short.
TEST(HolePossibility, OfARectangleTakesThePlanesTwoByTwo)
{
    const auto possible = [](const Points& faces) {
        const Part part = Plate();
        return KOVTTRSCreationServices{NodeOfFaces(part, faces)}.CheckPossibilityOfRectangularPinHole();
    };
    const KOVMathPoint left{0, 30, 10}, right{100, 30, 10}, front{50, 0, 10}, back{50, 60, 10},
        top{50, 30, 20};
    EXPECT_TRUE(possible({left, right, front, back}));
    EXPECT_TRUE(possible({left, front, right, back}));
    EXPECT_FALSE(possible({left, right, front, top}));
    EXPECT_FALSE(possible({left, right, front}));
}

// The flats are at y = 25 and y = 35, 10 apart, so an end must have a diameter of 10. The hole of
// 10.5 is too wide, and its wall is met at x = 20 + 5.25.
TEST(HolePossibility, OfAnElongatedHoleWantsTwoEndsAsWideAsTheFlats)
{
    const auto possible = [](const Points& faces) {
        const Part part = ElongatedHole{}.part.WithElongatedHole(70, 85, 30, 5).WithHole(20, 10, 10.5);
        return KOVTTRSCreationServices{SupportOfFaces(part, faces)}.CheckPossibilityOfElongatedPinHole();
    };
    const KOVMathPoint near{40, 25, 10}, far{40, 35, 10}, nextNear{80, 25, 10}, wider{25.25, 10, 10};
    const Points ends = ElongatedHole::EndFaces();
    EXPECT_TRUE(possible({far, ends[0], near, ends[1]}));
    // The flat of the next hole lies in the same plane as the near one, and the two count as one
    // side.
    EXPECT_TRUE(possible(Join({near, nextNear, far}, ends)));
    // Both faces lie in the plane y = 25, so the opposite side is missing.
    EXPECT_FALSE(possible(Join({near, nextNear}, ends)));
    EXPECT_FALSE(possible({near, far, wider, ends[0]}));
    EXPECT_FALSE(possible(Join({near, far, {90, 30, 10}}, ends)));
}

// The tree is walked member by member, flats before ends, and the support holds the RGEs
// themselves rather than the supports in between.
TEST(CreationServices, GatherTheRGEsOfATreeInOrderIntoOneSupport)
{
    const ElongatedHole hole;
    KOVTTRSCreationServices services{hole.Whole()};
    const Points faces = Join(ElongatedHole::FlatFaces(), ElongatedHole::EndFaces());
    const auto rge = [&](std::size_t i) { return RGEOf(hole.part.FaceAt(faces[i])); };
    KOVListValKOVBaseUnknown_var rges;
    EXPECT_EQ(services.CreateRGEList(rges), S_OK);
    EXPECT_THAT(rges, ElementsAre(rge(0), rge(1), rge(2), rge(3)));

    KOVITTRS_var support;
    ASSERT_EQ(services.CreateSupportTTRS(&support), S_OK);
    EXPECT_EQ(support, SupportOfFaces(hole.part, faces));
    EXPECT_EQ(services.CreateSupportTTRS(nullptr), E_FAIL);
    EXPECT_EQ(KOVTTRSCreationServices{nullptr}.CreateSupportTTRS(&support), E_FAIL);
}

// Each wall is imported separately into a part that has no solid, and the two products are placed
// apart. That the walls adjoin can be seen only in the source part.
TEST(HoleCheck, JoinsImportedFacesInThePartTheyComeFrom)
{
    const Part source = Plate().WithHexagonalHole(50, 30, 20), skeleton;
    Assembly root{"R"};
    const KOVOccurrence_var from = root.Add(source, "A.1"), into = root.Add(skeleton, "N.1", At(5, 6, 7));
    Picks walls;
    for (const KOVMathPoint& wall : HexagonWalls(50, 30))
        walls.emplace_back(FaceOf(KOVImportInContext(PathIn(from, source.FaceAt(wall)), into)));
    EXPECT_EQ(Holes{Node(walls)}.count, 1);
}

} // namespace
