// From a part to its TTRSs, through edits, removals, and a save and reopening.
#include "KOVIPrtPart.h"
#include "KOVIRGETopology.h"
#include "KOVISpecObject.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVSpecServices.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Tolerancing.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// The first three points are the middles of faces of the block that is 20 high. The last is on the
// wall of the hole at (20, 20) with diameter 10, hence x = 25.
constexpr KOVMathPoint kTop{50, 30, 20}, kBottom{50, 30, 0}, kSide{0, 30, 10}, kHoleWall{25, 20, 10};

KOVMathPlane Level(double z)
{
    return {{0, 0, z}, KOVMathK};
}

// The model level of a feature, after checking that the running level created it.
int StampedModelLevel(const KOVBaseUnknown_var& feature)
{
    KOVITTRSVersionningServices_var versions;
    CreateKOVITTRSVersionningServices(versions);
    int version = 0, release = 0, servicePack = 0, modelLevel = -1;
    // The model level starts at -1, so a call that does not write it cannot pass for the level 0
    // that RGEs carry.
    versions->GetReleaseInfo(feature, version, release, servicePack, &modelLevel);
    // The extra parentheses are needed: the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_THAT((std::array{version, release, servicePack}), ElementsAre(8, 250, 2));
    return modelLevel;
}

// The set of the part, and whether this request made it.
std::pair<KOVITTRSSet_var, bool> RequestSet(const Part& part)
{
    KOVITTRSSetManagementServices_var sets;
    EXPECT_EQ(CreateKOVITTRSSetManagementServices(sets), S_OK);
    KOVITTRSSet_var set;
    bool created = false;
    EXPECT_EQ(sets->GetTTRSSet(part.Root(), KOVTTRSSetMode::FindOrCreate, set, &created), S_OK);
    return {set, created};
}

// The set, a TTRS and an RGE each carry a model level of their own, so the three stamps differ.
TEST(MainRoad, FirstRequestCreatesTheSetAndTheSecondFindsIt)
{
    const Part part = Block(100, 60, 20);
    const auto [first, created] = RequestSet(part);
    EXPECT_TRUE(created);
    const auto [second, createdAgain] = RequestSet(part);
    EXPECT_FALSE(createdAgain);
    EXPECT_EQ(first, second);

    EXPECT_EQ(StampedModelLevel(first), 15);
    EXPECT_EQ(StampedModelLevel(SupportAt(part, kTop)), 21);
    EXPECT_EQ(StampedModelLevel(RGEOf(part.FaceAt(kTop))), 0);
}

// Two points on the same face must lead to one RGE, and the part must hold no second one.
TEST(MainRoad, AFaceHasOneLinkedRGE)
{
    const Part part = Block(100, 60, 20);
    const KOVIRGE_var top = RGEOf(part.FaceAt(kTop));
    EXPECT_EQ(Stored(top, "TTRSClass"), 2);
    EXPECT_EQ(Stored(top, "Type"), 5);
    EXPECT_EQ(RGEOf(part.FaceAt({10, 10, 20})), top);
    EXPECT_THAT(RGEsIn(part), ElementsAre(top));
}

// The class follows from the motions that leave the element unchanged. A circle gives a revolute
// class with its centre and axis, a straight edge a cylindrical one with its line, and a vertex a
// spherical one with its point. The expected elements are moved with the part.
TEST(MainRoad, FacesEdgesAndVerticesGiveTheirReferenceElements)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part = Block(100, 60, 20).WithHole(20, 20, 10).Placed(placement);
        const KOVMathLine holeAxis = placement * KOVMathLine{{20, 20, 0}, KOVMathK};

        const KOVITTRS_var wall = SupportAt(part, kHoleWall);
        EXPECT_EQ(StoredClass(wall), KOVMmrCylindricalTTRSClass);
        EXPECT_THAT(ElementsOf(wall)->Line().value(), IsSameLineAs(holeAxis));

        const KOVITTRS_var rim = Support(part.EdgeAt({20, 25, 20}));
        EXPECT_EQ(StoredClass(rim), KOVMmrRevoluteTTRSClass);
        EXPECT_THAT(ElementsOf(rim)->Point().value(), IsNear(placement * KOVMathPoint{20, 20, 20}));
        EXPECT_THAT(ElementsOf(rim)->Line().value(), IsSameLineAs(holeAxis));

        const KOVITTRS_var edge = Support(part.EdgeAt({50, 0, 20}));
        EXPECT_EQ(StoredClass(edge), KOVMmrCylindricalTTRSClass);
        EXPECT_THAT(ElementsOf(edge)->Line().value(),
                    IsSameLineAs(placement * KOVMathLine{{0, 0, 20}, KOVMathI}));

        const KOVITTRS_var corner = Support(part.VertexAt({100, 60, 20}));
        EXPECT_EQ(StoredClass(corner), KOVMmrSphericalTTRSClass);
        EXPECT_THAT(ElementsOf(corner)->Point().value(), IsNear(placement * KOVMathPoint{100, 60, 20}));

        for (const KOVITTRS_var& ttrs : TTRSsIn(part))
            EXPECT_EQ(ttrs->GetValidity(), 0);
    }
}

TEST(MainRoad, NodesComposeTheirComponents)
{
    for (const KOVMathTransformation& placement : Placements()) {
        const Part part = Block(100, 60, 20).Placed(placement);
        const KOVITTRS_var top = SupportAt(part, kTop), bottom = SupportAt(part, kBottom);

        // Top and bottom are at z = 20 and z = 0, so the tab is represented by the plane midway,
        // at z = 10.
        const KOVITTRS_var tab = Node({top, bottom});
        EXPECT_EQ(Stored(tab, "TTRSClass"), 2);
        EXPECT_EQ(Stored(tab, "AssocCase"), 222);
        EXPECT_EQ(Stored(tab, "PMP"), 1210);
        EXPECT_THAT(ElementsOf(tab)->Plane().value(), IsSamePlaneAs(placement * Level(10)));
        EXPECT_EQ(tab->GetValidity(), 0);

        // Components are matched as a set: the reverse order must find the same node and say that
        // it existed.
        KOVListValKOVBaseUnknown_var reversed{bottom, top};
        KOVITTRS_var found;
        int existed = 0;
        EXPECT_EQ(TTRSFactoryOf(part)->CreateTTRS(reversed, found, &existed), S_OK);
        EXPECT_EQ(found, tab);
        EXPECT_EQ(existed, 1);

        const KOVITTRS_var corner = Node({top, SupportAt(part, kSide)});
        EXPECT_EQ(Stored(corner, "TTRSClass"), 3);
        EXPECT_EQ(Stored(corner, "AssocCase"), 223);
    }
}

// Whatever holds in the session that made the TTRSs must hold in one that read them back.
class Edits : public testing::TestWithParam<bool> {
protected:
    // Handles do not outlive a reopening, so the TTRSs are found again by their place in the set.
    std::vector<KOVITTRS_var> Settle()
    {
        // Any handle taken before this call is stale after a reopening. Tests must create what
        // they need, call this, and use only the handles it returns.
        if (GetParam())
            part.Reopen();
        return TTRSsIn(part);
    }

    // A new fixture is built for each test, so edits to the part do not carry over.
    Part part = Block(100, 60, 20).WithHole(20, 20, 10);
};

INSTANTIATE_TEST_SUITE_P(MainRoad, Edits, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterReopening" : "InOneSession"; });

// The five TTRSs are listed in order of creation: top, bottom, tab, side and corner. The second
// node reuses the support of the top, which is why there are five and not six, with three RGEs.
TEST_P(Edits, SetRGEsAndNodesReadBack)
{
    NodeOfFaces(part, {kTop, kBottom});
    NodeOfFaces(part, {kTop, kSide});
    const std::vector<KOVITTRS_var> ttrss = Settle();
    ASSERT_THAT(ttrss, SizeIs(5));

    const auto [set, created] = RequestSet(part);
    EXPECT_FALSE(created);
    EXPECT_EQ(StampedModelLevel(set), 15);
    EXPECT_EQ(StampedModelLevel(ttrss[0]), 21);

    const std::vector<KOVIRGE_var> rges = RGEsIn(part);
    ASSERT_THAT(rges, SizeIs(3));
    const KOVIRGE_var top = rges[0];
    EXPECT_EQ(Stored(top, "TTRSClass"), 2);
    EXPECT_EQ(Stored(top, "Type"), 5);
    EXPECT_EQ(RGEOf(part.FaceAt({10, 10, 20})), top);

    const KOVITTRS_var tab = ttrss[2], corner = ttrss[4];
    EXPECT_EQ(Stored(tab, "TTRSClass"), 2);
    EXPECT_EQ(Stored(tab, "AssocCase"), 222);
    EXPECT_EQ(Stored(tab, "PMP"), 1210);
    EXPECT_THAT(ElementsOf(tab)->Plane().value(), IsSamePlaneAs(Level(10)));
    EXPECT_EQ(tab->GetValidity(), 0);
    EXPECT_EQ(Stored(corner, "TTRSClass"), 3);
    EXPECT_EQ(Stored(corner, "AssocCase"), 223);

    KOVListValKOVBaseUnknown_var reversed{ttrss[1], ttrss[0]};
    KOVITTRS_var found;
    int existed = 0;
    // Looking up existing components after a reopening must find the old node. The counts at the
    // end show that no lookup created anything.
    EXPECT_EQ(TTRSFactoryOf(part)->CreateTTRS(reversed, found, &existed), S_OK);
    EXPECT_EQ(found, tab);
    EXPECT_EQ(existed, 1);
    EXPECT_EQ(SupportAt(part, kSide), ttrss[3]);
    EXPECT_THAT(TTRSsIn(part), SizeIs(5));
    EXPECT_THAT(RGEsIn(part), SizeIs(3));
}

// The bottom stays at z = 0, so raising the top from 20 to 35 moves the middle plane from 10 to
// 17.5.
TEST_P(Edits, TTRSsFollowANewHeight)
{
    NodeOfFaces(part, {kTop, kBottom});
    const std::vector<KOVITTRS_var> ttrss = Settle();
    ASSERT_THAT(ttrss, SizeIs(3));
    const KOVITTRS_var top = ttrss[0], tab = ttrss[2];
    EXPECT_EQ(tab->GetValidity(), 0);
    EXPECT_EQ(Stored(tab, "AssocCase"), 222);
    EXPECT_EQ(Stored(tab, "PMP"), 1210);
    EXPECT_THAT(ElementsOf(tab)->Plane().value(), IsSamePlaneAs(Level(10)));
    EXPECT_EQ(NodeOfFaces(part, {kBottom, kTop}), tab);

    part.SetHeight(35);
    // Changing the height only marks the TTRS as not built. The new geometry can be read after the
    // update.
    EXPECT_EQ(tab->GetValidity(), KOVValidity::kNotBuilt);
    part.Update();
    EXPECT_THAT(ElementsOf(top)->Plane().value(), IsSamePlaneAs(Level(35)));
    EXPECT_THAT(ElementsOf(tab)->Plane().value(), IsSamePlaneAs(Level(17.5)));
    EXPECT_EQ(top->GetValidity(), 0);
    EXPECT_EQ(tab->GetValidity(), 0);
    // The top face is now found at its new height and still leads to the same support.
    EXPECT_EQ(SupportAt(part, {50, 30, 35}), top);
}

// The invalid mark spreads from the wall to the node that uses it, while the top stays valid. The
// RGE loses its cells but keeps the class it had.
TEST_P(Edits, DeletedHoleLeavesAnInvalidTTRS)
{
    NodeOfFaces(part, {kHoleWall, kTop});
    const std::vector<KOVITTRS_var> ttrss = Settle();
    const KOVITTRS_var wall = ttrss.at(0), top = ttrss.at(1), both = ttrss.at(2);
    const KOVIRGE_var rge = FirstComponentOf<KOVIRGE>(wall);
    // The wall of the hole consists of two faces, both designated by one RGE.
    EXPECT_THAT(DesignatedCells(rge), SizeIs(2));

    part.Delete(part.FeatureAt(kHoleWall));
    part.Update();
    // Validity is a set of flags, so only the one of interest is tested.
    EXPECT_TRUE(wall->GetValidity() & KOVValidity::kInvalidComponent);
    EXPECT_TRUE(both->GetValidity() & KOVValidity::kInvalidComponent);
    EXPECT_EQ(top->GetValidity(), 0);
    EXPECT_THAT(DesignatedCells(rge), IsEmpty());
    EXPECT_EQ(StoredClass(rge), KOVMmrCylindricalTTRSClass);

    // Another hole in the same place is another face.
    part.WithHole(20, 20, 10).Update();
    EXPECT_NE(SupportAt(part, kHoleWall), wall);
    // In the reopening variant the part is saved and read a second time here. The broken TTRS must
    // still be first in the set and still invalid.
    EXPECT_TRUE(Settle().at(0)->GetValidity() & KOVValidity::kInvalidComponent);
}

// The groove from x = 60 to x = 70 parts the top face. The RGE then designates both pieces, so a
// pick at x = 90, beyond the groove, still finds the first support.
TEST_P(Edits, FaceCutInTwoKeepsItsTTRS)
{
    SupportAt(part, kTop);
    const KOVITTRS_var top = Settle().at(0);
    part.WithGroove(60, 70).Update();
    EXPECT_THAT(DesignatedCells(FirstComponentOf<KOVIRGE>(top)), SizeIs(2));
    EXPECT_THAT(ElementsOf(top)->Plane().value(), IsSamePlaneAs(Level(20)));
    EXPECT_EQ(top->GetValidity(), 0);
    EXPECT_EQ(SupportAt(part, {90, 30, 20}), top);
}

// Both supports use the RGE of the top, while the bottom belongs only to the second. Removing the
// second therefore deletes one RGE, and removing the first deletes the other.
TEST_P(Edits, RGEsGoWithTheLastTTRSThatUsesThem)
{
    SupportAt(part, kTop);
    SupportOfFaces(part, {kTop, kBottom});
    const std::vector<KOVITTRS_var> ttrss = Settle();
    const std::vector<KOVIRGE_var> rges = RGEsIn(part);
    const KOVITTRS_var a = ttrss.at(0), b = ttrss.at(1);
    const KOVIRGE_var top = rges.at(0), bottom = rges.at(1);

    // A component offered to a finished support is turned down with S_FALSE, and the support stays
    // unchanged and valid.
    EXPECT_EQ(a->AddComponent(bottom), S_FALSE);
    EXPECT_THAT(ComponentsOf<KOVIRGE>(a), ElementsAre(top));
    EXPECT_EQ(a->GetValidity(), 0);

    KOVRemoveFeature(b);
    EXPECT_THAT(RGEsIn(part), ElementsAre(top));
    KOVRemoveFeature(a);
    EXPECT_THAT(RGEsIn(part), IsEmpty());

    // The face can be used again afterwards, with a new support and a single new RGE.
    EXPECT_EQ(SupportAt(part, kTop)->GetValidity(), 0);
    EXPECT_THAT(RGEsIn(part), SizeIs(1));
}

} // namespace
