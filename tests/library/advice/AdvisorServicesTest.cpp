/*
 * Drives the advisor that proposes feature type codes for selected faces and builds a TTRS for the
 * code that is chosen. The usual path is to turn points on a part into a selection, ask for the
 * proposed codes, then ask for the TTRS of one of them and look at what remains in the part.
 * Proposing builds trial TTRSs, so many tests list the TTRSs and RGEs of the part before and
 * after. The advisor keeps its option, its context and the effect of an earlier proposal between
 * calls, so the order of calls within a test matters. Code collections count from 1, and the
 * proposed index points into them the same way.
 */
#include "CanonicalShapes.h"
#include "KOVFeatureTypeOffer.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSAdvisorServices.h"
#include "KOVPathElement.h"
#include "KOVSpecServices.h"
#include "KOVTTRSAdvisorServices.h"
#include "KOVTTRSAdvisorServicesCleaner.h"
#include "KOVTTRSQueries.h"
#include "KOVVAQEntityQueries.h"
#include "ScopedEnvironment.h"
#include "Views.h"
#include "Wireframe.h"

#include <gmock/gmock.h>

namespace {

using namespace testing;
using Selection = KOVListValKOVBaseUnknown_var;

// The paths keep the order of the points, which matters where a test expects components or RGEs in
// a given order.
Selection Select(const Part& part, const Points& points)
{
    Selection paths;
    for (const KOVMathPoint& point : points)
        paths.Append(PathOf(part.FaceAt(point)));
    return paths;
}

// Holds what one proposal call fills in. The index is a position in the codes counted from 1: with
// codes 48 and 24, index 2 means 24. The starting value 0 is therefore no position at all.
struct Proposal {
    KOVRawCollint codes;
    KOVListValKOVUnicodeString names;
    int index = 0;
};

class AdvisorServices : public Test {
protected:
    // Only for selections that the advisor accepts, since anything but S_OK is a test failure
    // here; tests of refusals call the advisor directly. The checks are EXPECT and not ASSERT
    // because a fatal assertion cannot be used in a function that returns a value.
    Proposal Propose(const Selection& selection, KOVTTRSFeatureTypeWording wording = KOVWordingISO,
                     int level = 4)
    {
        Proposal proposal;
        // The null argument is where WorkInTheSetOfAView passes the product of a view; without it
        // the trials are made in the part itself.
        EXPECT_EQ(_advisor.GetProposedFeatureTypes(&selection, proposal.codes, proposal.names, proposal.index,
                                                   nullptr, wording, level),
                  S_OK);
        EXPECT_EQ(proposal.names.Size(), proposal.codes.Size());
        return proposal;
    }

    // S_OK does not promise a TTRS: a code that does not suit the selection gives S_OK with a null
    // result, so callers must look at what they get.
    KOVITTRS_var Choose(const Selection& selection, KOVTTRSFeatureType code)
    {
        KOVITTRS_var ttrs;
        EXPECT_EQ(_advisor.GetOrCreateTTRS(&selection, code, ttrs, nullptr), S_OK);
        return ttrs;
    }

    // The framework builds a new fixture for each test, so an option or context set in one test
    // does not reach the next. Within a test it stays in force until it is changed.
    KOVTTRSAdvisorServices _advisor;
};

// Diameter 8, on a rectangle of 60 x 30.
struct FourHoles {
    // The first hole is centred at (20, 15), and the others follow at steps of 60 and 30. Each
    // wall point is 4, the radius, to the right of a centre: 20 + 4 = 24 and 80 + 4 = 84.
    Part part = Plate().WithHoleGrid(20, 15, 2, 2, 60, 30, 8);
    Points walls{{24, 15, 10}, {84, 15, 10}, {24, 45, 10}, {84, 45, 10}};

    // Builds the selection anew at each call, so it can be used after the part has been moved; the
    // points stay as they were written before the move.
    Selection All() const { return Select(part, walls); }
};

// The middles of the four walls of a hole that reaches from 20 to 50 in x and from 20 to 40 in y.
// The points come in facing pairs, first the two walls 30 apart, then the two 20 apart.
const Points kOppositeWalls{{20, 30, 10}, {50, 30, 10}, {35, 20, 10}, {35, 40, 10}};

// The rows show that a code may replace the one before it, give way to it or be added. Much
// depends on whether the earlier code stands alone: 31 gives way to a lone 24, but is added after
// 24 and 35. A code can also be left out of the list and still be proposed, as 31 is when 31 and
// 45 meet 30.
TEST(FeatureTypeOffer, JoinsTheCodesBeforeIt)
{
    const struct {
        KOVRawCollint before, offered, after;
        KOVTTRSFeatureType proposal;
    } cases[]{
        {{30}, {24}, {24}, 24},
        {{24}, {31}, {24}, 0},
        {{30}, {31, 45}, {30, 45}, 31},
        {{24, 35}, {31}, {24, 35, 31}, 31},
        {{30}, {35}, {30, 35}, 35},
        {{36}, {38}, {38}, 38},
        {{38}, {36}, {38}, 36},
        {{40}, {39}, {39}, 39},
        {{41}, {35}, {35}, 35},
        {{37}, {41}, {37}, 41},
        {{37, 12}, {41}, {37, 12, 41}, 41},
        {{9}, {11}, {9}, 0},
        {{40}, {41, 45}, {40, 45}, 0},
        {{50}, {57, 75}, {50, 57, 75}, 0},
        {{48}, {48, 66}, {48, 66}, 0},
        {{}, {35, 48}, {35, 48}, 35},
    };
    // The bindings name a copy of the row, because MergeInto changes the codes and the table is
    // const.
    for (auto [merged, offered, after, proposal] : cases) {
        // The message is composed before the merge, so a failure shows the codes as they were.
        SCOPED_TRACE(PrintToString(merged) + " + " + PrintToString(offered));
        // The offer starts out proposing its first code, and the merge may withdraw it. When 31 is
        // offered to 24, the proposal goes from 31 to 0.
        KOVFeatureTypeOffer offer{offered[1], offered};
        offer.MergeInto(merged);
        EXPECT_EQ(merged, after);
        EXPECT_EQ(offer.proposal, proposal);
    }
}

// The same checks run in each placement, so neither the codes nor the clean-up may depend on where
// the part lies.
TEST_F(AdvisorServices, ProposeAPatternForFourHolesAndLeaveNothingBehind)
{
    InEachPlacement([&](const KOVMathTransformation& placement) {
        FourHoles plate;
        plate.part.Placed(placement);
        const Proposal proposal = Propose(plate.All());
        EXPECT_THAT(proposal.codes, ElementsAre(50, 57, 68, 75));
        EXPECT_EQ(proposal.index, 1);
        // The trials have to be undone together with the RGEs made for them, or merely asking for
        // a proposal would change the part.
        EXPECT_THAT(TTRSsIn(plate.part), IsEmpty());
        EXPECT_THAT(RGEsIn(plate.part), IsEmpty());

        const KOVITTRS_var pattern = Choose(plate.All(), 50);
        const std::vector<KOVITTRS_var> kept = TTRSsIn(plate.part);
        // Four supports, one for each hole, and the node over them.
        EXPECT_THAT(kept, SizeIs(5));
        // TTRSs that exist by now must not change the answer, whether the faces are selected again
        // or the pattern itself is.
        EXPECT_EQ(Propose(plate.All()).codes, proposal.codes);
        EXPECT_EQ(Propose({pattern}).codes, proposal.codes);
        // Code 22 is not among those proposed, so the call succeeds without a TTRS, and what it
        // tried must be gone again.
        EXPECT_FALSE(Choose(plate.All(), 22));
        EXPECT_EQ(TTRSsIn(plate.part), kept);
        // Combining the same four faces directly gives this very node, so choosing a code makes no
        // private copy.
        EXPECT_EQ(pattern, NodeOfFaces(plate.part, plate.walls));
    });
}

// The older support covers a face that the trial needs too. Undoing the trial may remove only what
// the trial itself created, so the support must outlive both the proposal and the choice.
TEST_F(AdvisorServices, SpareOlderComponentsAndDropWhatWasNotChosen)
{
    const FourHoles plate;
    const KOVITTRS_var older = SupportAt(plate.part, plate.walls[0]);
    Propose(plate.All());
    EXPECT_THAT(TTRSsIn(plate.part), ElementsAre(older));

    // Four supports, two pairs and their pattern; the node of the whole selection goes.
    const KOVITTRS_var pairs = Choose(plate.All(), 57);
    EXPECT_EQ(ComponentsOf(pairs).Size(), 2);
    EXPECT_THAT(TTRSsIn(plate.part), AllOf(SizeIs(7), Contains(older)));
}

TEST_F(AdvisorServices, RecogniseWhatTheFacesMakeTogether)
{
    const auto joined = [](Points a, const Points& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Points secondHole{{60, 30, 10}, {90, 30, 10}, {75, 20, 10}, {75, 40, 10}};
    // Puts a point on a wall of radius 4 at 45 degrees, about 2.83 from the centre in x and in y.
    // The opposite point has both signs turned, so each half of an imported hole gets one point
    // and two holes need four.
    const double r = 4 / std::numbers::sqrt2;
    const struct {
        Part part;
        Points faces;
        KOVTTRSFeatureType code;
        // Zero means that the row leaves this value unchecked, not that zero is expected.
        int components, canonicity;
    } cases[]{
        {Plate().WithHole(30, 30, 8), {{34, 30, 10}}, 24, 1, 8},
        {Plate().WithGroove(20, 28), {{20, 30, 15}, {28, 30, 15}}, 35, 2, 10},
        {RectangularHole{}.part, kOppositeWalls, 40, 2, 16},
        {ElongatedHole{}.part, joined(ElongatedHole::FlatFaces(), ElongatedHole::EndFaces()), 38, 2, 15},
        {Plate().WithHexagonalHole(30, 30, 20), HexagonWalls(30, 30), 41, 0, 9},
        {RectangularHole{}.part.WithRectangularHole(60, 20, 90, 40), joined(kOppositeWalls, secondHole), 60,
         2, 0},
        {Plate().WithHoleGrid(20, 30, 2, 1, 60, 0, 8).AsImported(),
         {{20 + r, 30 + r, 10}, {20 - r, 30 - r, 10}, {80 + r, 30 + r, 10}, {80 - r, 30 - r, 10}},
         50,
         2,
         0},
    };
    for (const auto& [part, faces, code, components, canonicity] : cases) {
        SCOPED_TRACE(code);
        const Proposal proposal = Propose(Select(part, faces));
        // At the default level the code of the combined shape comes first, ahead of its zones and
        // relations.
        EXPECT_EQ(proposal.codes[1], code) << PrintToString(proposal.codes);
        EXPECT_THAT(TTRSsIn(part), IsEmpty());
        EXPECT_THAT(RGEsIn(part), IsEmpty());

        const KOVITTRS_var ttrs = Choose(Select(part, faces), code);
        // Stops the test here when there is no TTRS, because the checks below read its components.
        ASSERT_TRUE(ttrs);
        EXPECT_TRUE(components == 0 || ComponentsOf(ttrs).Size() == components);
        EXPECT_TRUE(canonicity == 0 || CanonicityOf(ttrs) == canonicity);
        // However the faces are grouped into nodes, each face contributes exactly one RGE.
        EXPECT_EQ(RGEsOf(ttrs).size(), faces.size());
    }
}

TEST_F(AdvisorServices, DropATriedHoleWhoseSidesHaveOtherUsers)
{
    const RectangularHole hole;
    // Gives the length of the hole a second user besides the trial. The trial for code 40 also
    // needs the length, and undoing it must leave the length and this node in place.
    Node({hole.Length(), hole.part.FaceAt({5, 5, 20})});
    const std::vector<KOVITTRS_var> before = TTRSsIn(hole.part);
    EXPECT_EQ(Propose(Select(hole.part, kOppositeWalls)).codes[1], 40);
    EXPECT_EQ(TTRSsIn(hole.part), before);
}

TEST_F(AdvisorServices, KeepAnOlderStandardLevelInSomeWordings)
{
    const FourHoles plate;
    // The merged order is that in which candidates add their codes: 50 and 68 for the holes as one
    // pattern, then 57 and 75 for the holes taken in pairs. The sorted order is the same four
    // codes by number.
    const KOVRawCollint merged{50, 68, 57, 75}, sorted{50, 57, 68, 75};
    EXPECT_EQ(Propose(plate.All(), KOVWordingISO, 3).codes, merged);
    EXPECT_EQ(Propose(plate.All(), KOVWordingASME, 2).codes, sorted);
    EXPECT_THAT(Propose(plate.All(), KOVWordingHost, 2).codes, ElementsAre(50, 57));
    // In the ASME wording level 2 alone still gives the sorted order; it takes this variable as
    // well to get the merged one. It stays set for the rest of the test.
    const ScopedEnvironment older{"WEP_ISO1101_2012_NOT", "1"};
    EXPECT_EQ(Propose(plate.All(), KOVWordingASME, 2).codes, merged);

    // The last candidate with a proposal of its own decides, wherever its code stands.
    const RectangularHole hole;
    const Proposal proposal = Propose(Select(hole.part, kOppositeWalls), KOVWordingISO, 3);
    // At level 4 the same faces have 40 in first place. Here it stands further back, so a caller
    // must go by the index and not take the first code.
    EXPECT_GT(proposal.index, 1);
    EXPECT_EQ(proposal.codes[proposal.index], 40);
}

// With the option set, a proposal clears up after itself and the cleaner finds nothing to do.
// Without it the trials stay in the part until the cleaner runs. Run is static and takes no
// arguments, so what it has to remove is known outside the fixture.
TEST_F(AdvisorServices, LeaveTheirTrialsToTheCleanerOnRequest)
{
    const FourHoles plate;
    const KOVITTRS_var older = SupportAt(plate.part, plate.walls[0]);
    _advisor.SetOption(KOVAdvisorRemoveAfterProposal | 1);
    Propose(plate.All());
    EXPECT_EQ(KOVTTRSAdvisorServicesCleaner::Run(), S_FALSE);

    _advisor.SetOption(0);
    Propose(plate.All());
    const KOVITTRS_var used = SupportAt(plate.part, plate.walls[1]), top = SupportAt(plate.part, {5, 5, 20});
    // Makes one of the tried supports a component of a node that is no trial. The cleaner must
    // then spare that support, or the node would lose a component.
    const KOVITTRS_var user = Node({used, top});
    EXPECT_THAT(TTRSsIn(plate.part), SizeIs(Gt(7)));
    EXPECT_TRUE(SUCCEEDED(KOVTTRSAdvisorServicesCleaner::Run()));
    EXPECT_THAT(TTRSsIn(plate.part), ElementsAre(older, used, top, user));
    // A run uses up its list, so a second run has nothing left and answers S_FALSE.
    EXPECT_EQ(KOVTTRSAdvisorServicesCleaner::Run(), S_FALSE);

    Propose(plate.All());
    // The part is closed while its trials are still waiting, and the run then reports failure.
    // This comes last because the part is of no use afterwards.
    plate.part.Document()->Close();
    EXPECT_EQ(KOVTTRSAdvisorServicesCleaner::Run(), E_FAIL);
}

TEST_F(AdvisorServices, MergeOneTTRSIntoTheCallersCodes)
{
    const Part part = Plate().WithHole(30, 30, 8).WithFillet({100, 0, 10}, 5);
    const KOVITTRS_var hole = SupportAt(part, {34, 30, 10});
    // The rounded edge of radius 5 has its axis at x = 95 and y = 5. The point lies on it at 45
    // degrees, at about (98.54, 1.46).
    const KOVITTRS_var corner =
        SupportAt(part, {95 + 5 / std::numbers::sqrt2, 5 - 5 / std::numbers::sqrt2, 10});
    Proposal p{{48}};
    EXPECT_EQ(_advisor.GetProposedFeatureType(nullptr, p.codes, p.names, p.index, KOVWordingISO, 4),
              E_INVALIDARG);
    EXPECT_EQ(_advisor.GetProposedFeatureType(hole, p.codes, p.names, p.index, KOVWordingISO, 4), S_OK);
    EXPECT_EQ(p.index, 2);
    // The corner adds no code, which is told by S_FALSE. The caller's codes stay, but the index
    // does not: it goes from 2 back to 1.
    EXPECT_EQ(_advisor.GetProposedFeatureType(corner, p.codes, p.names, p.index, KOVWordingISO, 4), S_FALSE);
    EXPECT_THAT(p.codes, ElementsAre(48, 24));
    // The caller came with one code and no names, so two names mean that the names are made anew
    // for the whole list and not just added for the new code.
    EXPECT_EQ(p.names.Size(), 2);
    EXPECT_EQ(p.index, 1);
}

// An empty proposal would read as faces that can carry no feature type.
TEST_F(AdvisorServices, RefuseAProposalInNoWording)
{
    const Part part = Plate();
    const Selection top = Select(part, {{50, 30, 20}});
    const KOVITTRS_var support = SupportAt(part, {50, 30, 20});
    // The 48 is there to show that a refused call leaves the caller's codes alone.
    Proposal p{{48}};
    EXPECT_EQ(_advisor.GetProposedFeatureTypes(&top, p.codes, p.names, p.index, nullptr, KOVWordingNone, 4),
              E_INVALIDARG);
    EXPECT_EQ(_advisor.GetProposedFeatureType(support, p.codes, p.names, p.index, KOVWordingNone, 4),
              E_INVALIDARG);
    EXPECT_THAT(p.codes, ElementsAre(48));
    EXPECT_THAT(TTRSsIn(part), ElementsAre(support));
}

TEST_F(AdvisorServices, UniteTheTypesOfSeveralTTRSs)
{
    const Part part = Plate().WithGroove(20, 28).WithGroove(90, 101).WithHole(60, 30, 8);
    const KOVITTRS_var slot = NodeOfFaces(part, {{20, 30, 15}, {28, 30, 15}});
    const KOVITTRS_var treads = NodeOfFaces(part, {{50, 10, 20}, {95, 30, 10}});
    // The lists end with a null entry, and there is no separate count.
    const KOVITTRS_var both[]{treads, slot, nullptr}, hole[]{SupportAt(part, {64, 30, 10}), nullptr};

    Proposal p;
    EXPECT_EQ(_advisor.GetAdmissibleFeatureTypes(both, p.codes, p.names, KOVWordingISO), S_OK);
    // The step gives 48, 66 and 42, the slot 35, 48 and 66. Shared codes appear once, and the
    // slot's codes lead although the step is first in the array.
    EXPECT_THAT(p.codes, ElementsAre(35, 48, 66, 42));
    // A single type is reported as S_FALSE. The codes of the call before are replaced and not
    // extended.
    EXPECT_EQ(_advisor.GetAdmissibleFeatureTypes(hole, p.codes, p.names, KOVWordingISO), S_FALSE);
    EXPECT_THAT(p.codes, ElementsAre(24));
    EXPECT_THAT(p.names, ElementsAre(HasSubstr("ylind")));
    // Unlike a refused proposal, this refusal empties the caller's codes.
    EXPECT_EQ(_advisor.GetAdmissibleFeatureTypes(hole, p.codes, p.names, KOVWordingNone), E_INVALIDARG);
    EXPECT_THAT(p.codes, ElementsAre());
    // Starts at the closing null, which makes an empty list: that is a failure, while a null array
    // is an invalid argument.
    EXPECT_EQ(_advisor.GetAdmissibleFeatureTypes(&hole[1], p.codes, p.names, KOVWordingISO), E_FAIL);
    EXPECT_EQ(_advisor.GetAdmissibleFeatureTypes(nullptr, p.codes, p.names, KOVWordingISO), E_INVALIDARG);
}

TEST_F(AdvisorServices, TurnTTRSsAndRGEsIntoPaths)
{
    const Part part = Plate();
    const KOVIBRepAccess_var top = part.FaceAt({50, 30, 20}), left = part.FaceAt({0, 30, 10}),
                             right = part.FaceAt({100, 30, 10});
    // Checks that the flag is true exactly when the result is S_OK, then reduces the paths to
    // RGEs, so that faces can be compared without regard to the path objects.
    const auto leavesOf = [&](const Selection& selection, HRESULT expected) {
        bool converted = false;
        Selection paths, leaves;
        EXPECT_EQ(_advisor.ConvertSelectionToPaths(&selection, converted, paths), expected);
        EXPECT_EQ(converted, expected == S_OK);
        for (const KOVPathElement_var& path : Answering<KOVPathElement>(paths))
            leaves.Append(RGEOf(path));
        return leaves;
    };

    const KOVITTRS_var sharingTheTop = Node({Support({left, top}), Support({top, right})});
    // The top belongs to both supports but comes out once, at its first place.
    EXPECT_THAT(leavesOf({sharingTheTop}, S_OK), ElementsAre(RGEOf(left), RGEOf(top), RGEOf(right)));
    // The converted items come before the path that was already in the selection, and the support
    // given twice yields one path.
    EXPECT_THAT(leavesOf({PathOf(left), Support(top), Support(top)}, S_OK),
                ElementsAre(RGEOf(top), RGEOf(left)));
    EXPECT_THAT(leavesOf({RGEOf(right), RGEOf(left)}, S_OK), ElementsAre(RGEOf(right), RGEOf(left)));
    // With nothing to convert the answer is S_FALSE and the output is empty, so the caller has to
    // go on with its own selection.
    EXPECT_THAT(leavesOf({PathOf(top)}, S_FALSE), ElementsAre());

    Selection rges;
    // With true as the last argument, a selection that holds a TTRS fails, and so does an empty
    // one.
    EXPECT_EQ(_advisor.CollectDistinctRGEs({sharingTheTop}, rges, true), E_FAIL);
    EXPECT_EQ(_advisor.CollectDistinctRGEs({}, rges, true), E_FAIL);
}

// A null selection is an invalid argument and faces of two parts are a failure, whereas an empty
// selection succeeds with the special index for no proposal.
TEST_F(AdvisorServices, RefuseFacesOfTwoPartsUnlessTheyHaveAContext)
{
    const Part a = Plate(), b = Plate();
    const Selection spread{PathOf(a.FaceAt({50, 30, 20})), PathOf(b.FaceAt({50, 30, 0}))};
    Proposal p;
    KOVITTRS_var ttrs;
    EXPECT_EQ(_advisor.GetProposedFeatureTypes(&spread, p.codes, p.names, p.index, nullptr, KOVWordingISO, 4),
              E_FAIL);
    EXPECT_EQ(_advisor.GetOrCreateTTRS(&spread, 35, ttrs, nullptr), E_FAIL);
    EXPECT_EQ(_advisor.GetOrCreateTTRS(nullptr, 35, ttrs, nullptr), E_INVALIDARG);
    EXPECT_EQ(Propose({}).index, KOVAdvisorNoProposal);

    // One of the two paths is built from its face alone, so the check cannot count on finding a
    // part on each path.
    const Selection withoutPartOnThePath{KOVNew<KOVPathElement>(a.FaceAt({50, 30, 0})), spread[1]};
    EXPECT_TRUE(_advisor.IsSelectionInOnePart(&withoutPartOnThePath));
    // Comes last because the context stays with the advisor, and with it the selection refused
    // above passes.
    _advisor.SetContext(PathOf(a.Root()));
    EXPECT_TRUE(_advisor.IsSelectionInOnePart(&spread));
}

TEST_F(AdvisorServices, DealWithViewsOnlyWhilePlain)
{
    const FourHoles plate;
    Assembly root{"R"};
    const View front{root, "Front"}, extra = View::Supplemental(root, "Extra");
    // One ordinary view among supplemental ones is enough to have the whole selection refused.
    const Selection good{extra.Product()}, bad{extra.Product(), front.Product()};

    bool isThread = false;
    EXPECT_EQ(_advisor.CheckAnnotationTypeInView(49, nullptr, isThread), E_INVALIDARG);
    EXPECT_EQ(_advisor.CheckAnnotationTypeInView(24, front.Product(), isThread), S_OK);
    EXPECT_FALSE(isThread);
    EXPECT_EQ(_advisor.CheckAnnotationTypeInView(49, plate.part.Root(), isThread), S_FALSE);
    EXPECT_TRUE(isThread);
    EXPECT_EQ(_advisor.SetSupplementalGeometries(&good), S_OK);
    EXPECT_EQ(_advisor.SetSupplementalGeometries(&bad), E_INVALIDARG);
    EXPECT_EQ(_advisor.SetSupplementalGeometries(nullptr), S_FALSE);

    // Made for its effect on the advisor: after a proposal at level 3, calls about views that
    // succeeded above no longer do.
    Propose(plate.All(), KOVWordingISO, 3);
    EXPECT_EQ(_advisor.CheckAnnotationTypeInView(24, front.Product(), isThread), S_FALSE);
    EXPECT_TRUE(isThread);
    EXPECT_EQ(_advisor.SetSupplementalGeometries(&good), E_FAIL);
}

TEST_F(AdvisorServices, WorkInTheSetOfAView)
{
    const Part part = Plate().WithHexagonalHole(25, 30, 20).WithHexagonalHole(75, 30, 20);
    Assembly root{"R"};
    const KOVOccurrence_var plate = root.Add(part, "A.1", At(5, 0, 0));
    const View front{root, "Front"};
    Selection walls;
    // Six walls for each of two holes make twelve paths, all through the occurrence, since the
    // same part could occur more than once in an assembly.
    for (const double x : {25, 75}) {
        for (const KOVMathPoint& wall : HexagonWalls(x, 30))
            walls.Append(PathIn(plate, part.FaceAt(wall)));
    }

    Proposal p;
    EXPECT_EQ(_advisor.GetProposedFeatureTypes(&walls, p.codes, p.names, p.index, front.Product(),
                                               KOVWordingISO, 4),
              S_OK);
    EXPECT_THAT(p.codes, Contains(61));
    EXPECT_THAT(front.TTRSs(), IsEmpty());

    KOVITTRS_var pattern, again;
    EXPECT_EQ(_advisor.GetOrCreateTTRS(&walls, 61, pattern, front.Product()), S_OK);
    // Twelve supports for the walls, one node for each hexagon and the pattern over both: 12 + 2 +
    // 1 = 15. All of them belong to the view and none to the part.
    EXPECT_THAT(front.TTRSs(), SizeIs(15));
    EXPECT_THAT(TTRSsIn(part), IsEmpty());
    EXPECT_TRUE(KOVVAQ_IsEntityPartOfDifModel(pattern));

    // Its RGEs lead back to the faces through their connectors.
    const Selection itself{pattern};
    EXPECT_EQ(_advisor.GetOrCreateTTRS(&itself, 61, again, front.Product()), S_OK);
    // Choosing for the pattern itself must find it again and not build a second one beside it.
    EXPECT_EQ(again, pattern);
}

TEST_F(AdvisorServices, SpareASelectedRGEThatHasNoTTRSYet)
{
    const Part part = Plate();
    KOVBaseUnknown_var plane = PlaneFeature(part, 30);
    KOVIRGE_var rge;
    // The RGE exists before the proposal and has no TTRS. The trial puts one on top of it, and
    // only that may be removed, since the RGE belongs to the selection.
    ASSERT_EQ(RGEFactoryOf(part)->CreateRGE(plane, rge), S_OK);
    EXPECT_THAT(Propose({rge}).codes, ElementsAre(22));
    EXPECT_THAT(TTRSsIn(part), IsEmpty());
    EXPECT_THAT(RGEsIn(part), ElementsAre(rge));
    EXPECT_THAT(ComponentsOf(Choose({rge}, 22)), ElementsAre(rge));
}

// The faces left would be proposed for, or made into a TTRS, as if they were all that was picked.
TEST_F(AdvisorServices, RefuseASelectionOfAnRGEWhoseGeometryIsGone)
{
    const Part part = Plate();
    KOVBaseUnknown_var plane = PlaneFeature(part, 30);
    KOVIRGE_var orphan;
    ASSERT_EQ(RGEFactoryOf(part)->CreateRGE(plane, orphan), S_OK);
    const KOVITTRS_var ofTheTop = Support(part.FaceAt({50, 30, 20}));
    // From here on the second RGE has no geometry, while the support of the top is untouched.
    ASSERT_EQ(KOVRemoveFeature(plane), S_OK);

    const Selection selection{FirstComponentOf<KOVIRGE>(ofTheTop), orphan};
    Proposal p;
    EXPECT_EQ(
        _advisor.GetProposedFeatureTypes(&selection, p.codes, p.names, p.index, nullptr, KOVWordingISO, 4),
        E_FAIL);
    EXPECT_TRUE(p.codes.IsEmpty());
    KOVITTRS_var ttrs;
    // Code 22 would suit the top alone, so a null result shows that the sound half of the
    // selection was not used by itself.
    EXPECT_EQ(_advisor.GetOrCreateTTRS(&selection, 22, ttrs, nullptr), E_FAIL);
    EXPECT_FALSE(ttrs);
    EXPECT_THAT(TTRSsIn(part), ElementsAre(ofTheTop));
}

TEST(EntityQueries, TellATTRSOfAPartFromOtherThings)
{
    const Part part = Plate();
    const KOVITTRS_var top = SupportAt(part, {50, 30, 20});
    EXPECT_TRUE(KOVVAQ_FeatureTypeOnFoS(top));
    EXPECT_FALSE(KOVVAQ_FeatureTypeOnFoS(part.MainBody()));
    EXPECT_FALSE(KOVVAQ_IsEntityPartOfDifModel(top));
    // Null counts as internal, so a true answer does not prove that there is an entity.
    EXPECT_TRUE(KOVVAQ_IsEntityPartInternalModel(nullptr));
    EXPECT_FALSE(KOVVAQ_IsImportedGeomRGE(RGEsOf(top).front()));
}

} // namespace
