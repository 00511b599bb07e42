// A damaged or crafted document may list a node among its own components, directly or through another node.
// Nothing a user does with such a node, or with a node above it, may recurse without end: every question
// comes back with an answer, the build and saving end, and the components stay as the document lists them.
#include "KOVDictionary.h"
#include "KOVFeature.h"
#include "KOVIReplace.h"
#include "KOVISpecAttrAccess.h"
#include "KOVISpecObject.h"
#include "KOVITTRS3DGeoVisu.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSAdvisorServices.h"
#include "KOVITTRSAnnotPlaneOperator.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSClearance.h"
#include "KOVITTRSExpertAdvisor.h"
#include "KOVITTRSFeatureOfSize.h"
#include "KOVITTRSFeatureType.h"
#include "KOVITTRSHeigthAlongRGELineDirection.h"
#include "KOVITTRSLocalAxisSystem.h"
#include "KOVITTRSQuantitativeData.h"
#include "KOVITTRSQueryAnnotPlaneDefinition.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSizeAndLocationServices.h"
#include "KOVITTRSWorkModeStatus.h"
#include "KOVIUnknownList.h"
#include "KOVIWEPTTRS.h"
#include "KOVMathAxis.h"
#include "KOVPathElement.h"
#include "KOVSpecServices.h"
#include "KOVTTRSAxisServices.h"
#include "KOVTTRSLocalAxisServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "Tolerancing.h"
#include "Wireframe.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Builds small trees of TTRSs in which a node lists itself, directly or through a second node, and
// checks that questions, edits, builds, cloning, saving and removal all come to an end on them.
// The fixture makes the tree from sound parts and closes the loop last, by writing the list of
// components directly. AskEverything then runs the calls on one TTRS, mostly for the sake of their
// returning, and the tests compare the node's components with the list noted just after the
// damage. Tests for cloning and for reopening start from the same fixture.
const KOVUnicodeString kComponentsRole{KOVAttr::kComponentsList};

// Lists a component first or last, as a damaged file holds it: no check, no recomposition.
void ListAmongComponents(const KOVITTRS_var& node, const KOVITTRS_var& component, bool first)
{
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(node);
    // The insertion is made in a copy, so the node itself changes only through the writes below.
    std::vector<KOVBaseUnknown_var> listed{components.begin(), components.end()};
    listed.insert(first ? listed.begin() : listed.end(), component);
    const KOVISpecAttrAccess_var attributes{node};
    // Positions count from 1, and each one is written again because a component put first shifts
    // the others. With A and B listed and N put first, N goes to 1, A to 2 and B to 3, one past
    // the old end. Put last, N goes to 3 and the others are rewritten in place.
    for (int position = 1; position <= static_cast<int>(listed.size()); ++position) {
        ASSERT_EQ(attributes->SetSpecObject(KOVAttr::kComponents, KOVISpecObject_var{listed[position - 1]},
                                            position),
                  S_OK);
    }
}

std::vector<KOVBaseUnknown_var> Listed(const KOVITTRS_var& ttrs)
{
    // The result is a copy, so a list noted before some edits can be compared with the one read
    // after them.
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(ttrs);
    return {components.begin(), components.end()};
}

KOVIMf3DAxisSystem_var FrameIn(const Part& part)
{
    // The frame is made in the part's own container, from a default axis.
    return KOVIMf3DAxisSystem_var{KOVINUVFactory_var(part.Container())->CreateAxisSystem(KOVMathAxis{})};
}

// Every question of the TTRS interfaces and of the services that a user's commands reach. Edits that would
// change the tree are made and undone.
void AskEverything(const Part& part, const KOVITTRS_var& ttrs, const KOVITTRS_var& sound)
{
    // These results are shared by the calls below and mostly left unread. A failure code is
    // accepted as an answer; what counts is that the call returns. An exception that escapes still
    // fails the test, because GoogleTest reports it.
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    KOVMmrTTRSAssociationCase associationCase = 0;
    KOVMmrTTRSSurfaceCanonicity canonicity = KOVCanonicityUnknown;
    KOVTTRSAdmissibleTypeMask admissible = 0;
    KOVTTRSFeatureOfSizeKind kind = 0;
    KOVTTRSGenderRedefinedType gender{};
    KOVListValKOVBaseUnknown_var list;
    KOVITTRS_var other;
    std::unique_ptr<KOVMathRGE> elements;
    KOVMathPlane plane;
    KOVMathAxis axis;
    KOVRawCollint codes;
    KOVListValKOVUnicodeString names;
    bool flag = false, isNode = false;
    int value = 0, count = 0;
    double size = 0, x = 0, y = 0, z = 0;

    ttrs->GetTTRSClass(ttrsClass);
    ttrs->GetNature();
    ttrs->GetComponents(list);
    ttrs->GetRepresentedTTRS(other);
    ttrs->GetSecondaryNature(&value);
    ttrs->GetValidity();
    ttrs->GetMathRGE(elements);

    // Interfaces are taken from the TTRS without a test for null, here and below, so a TTRS has to
    // answer each of them, whether it is a support or a node.
    const KOVIWEPTTRS_var wep{ttrs};
    wep->GetClassification(isNode, ttrsClass, admissible, canonicity);
    wep->ComputeMathRGE(sound, associationCase);
    wep->GetConstructedRGEs(list);
    wep->IsValid();
    wep->GetfeatureOfSize();
    wep->GetPreviousSurfaceCanonicity(canonicity);
    wep->GetPreviousAdmissibleType(admissible);
    wep->GetPreviousAssociationCase(associationCase);
    wep->GetPreviousTTRSClass(ttrsClass);
    wep->GetSizeAnalysisFlag(flag);
    wep->GetRedefinedGender(gender);
    wep->IsSetModelLevelAtLeast15();
    wep->HasNoRestrictedFeatureType();
    wep->GetPlane(plane);
    wep->GenerateRMQIds(nullptr);
    wep->AggregateUnderBestFather();

    const KOVITTRSAdvanced_var advanced{ttrs};
    advanced->GetRelativePositionalParameterCount(count);
    advanced->GetAssociationCase(associationCase);
    advanced->GetSurfaceCanonicity(canonicity);
    advanced->GetFeatureOfSizeKind(kind);
    advanced->GetAdmissibleType(admissible);
    advanced->AcknowledgeTTRSClass();
    advanced->AcknowledgePMP();
    advanced->AcknowledgeAssocCase();
    advanced->AcknowledgeSurfCan();
    advanced->AcknowledgeFoS();
    advanced->AcknowledgeAdmisType();

    const KOVITTRSCanonicityRespec_var respec{ttrs};
    KOVBaseUnknown_var representing;
    respec->GetRespecifiedClass(&ttrsClass, &flag);
    respec->GetRespecifiedCode(&value);
    respec->GetRespecifiedLength(KOVRespecSize, &size);
    respec->FindRespecifiedTTRS(representing);
    respec->GetRespecVersion(&value);
    respec->GetFoSRedefined(&value);
    respec->GetGenderRedefined(&value);

    const KOVITTRSFeatureOfSize_var sizes{ttrs};
    // Each size is asked for both ways, since a respecified TTRS may answer from its declaration
    // instead of its components.
    for (const bool respecified : {false, true}) {
        sizes->GetDiameter(size, other, flag, respecified);
        sizes->GetTorusSize(size, other, flag, respecified);
        sizes->GetAngle(size, other, flag, respecified);
        sizes->GetWidth(size, other, flag, respecified);
        sizes->GetPinHoleSize(size, other, flag, respecified);
    }
    KOVITTRSFeatureType_var(ttrs)->GetFeatureTypes(&codes, KOVWordingISO);
    KOVITTRSFeatureType_var(ttrs)->GetFeatureTypeNames(&names, KOVWordingISO);
    KOVRawCollint constraints;
    KOVITTRSClearance_var(ttrs)->GetLocalInterfaceConstraints(constraints, value);

    KOVITTRSQuantitativeData_var(ttrs)->Compute();
    KOVITTRSQuantitativeData_var(ttrs)->GetMeasure(size);
    KOVICkeParm_var height;
    KOVListValKOVMathPoint extremes;
    KOVITTRSHeigthAlongRGELineDirection_var(ttrs)->GetHeight(height, 1, nullptr);
    KOVITTRSHeigthAlongRGELineDirection_var(ttrs)->GetExtremePoints(nullptr, extremes, 1);
    KOVTTRSAnnotPlaneDefinition definition{};
    KOVITTRSQueryAnnotPlaneDefinition_var(ttrs)->GetAnnotPlaneDefinitions(&codes);
    KOVITTRSQueryAnnotPlaneDefinition_var(ttrs)->GetAnnotPlaneDefinitionOfPlane(&plane, definition);
    KOVITTRSAnnotPlaneOperator_var planner;
    KOVInstantiateComponent("KOVTTRSAnnotPlaneOperator", planner);
    KOVRawCollPV planes;
    // The operator works on the TTRS it was given, so it is set first, then computes, and only
    // then is read.
    planner->SetTTRS(ttrs);
    planner->ComputeAnnotationPlanes();
    planner->GetAnnotationPlanes(planes);

    KOVTTRSLocalAxisServices::ComputeLocalAxis(ttrs, &axis);
    // The result is left unchecked because a node whose last component is itself has no local axis
    // to give. The questions that follow must return in that case too.
    KOVTTRSLocalAxisServices::ComputeAndStoreLocalAxis(ttrs);
    KOVITTRSLocalAxisSystem_var(ttrs)->GetAxisSystem(&axis);
    const double uv[] = {1, 2};
    double global[3] = {};
    KOVITTRSLocalAxisSystem_var(ttrs)->LocalToGlobal(uv, 0, global);
    KOVTTRSLocalAxisServices::ReadLocalAxis(ttrs, &axis);
    KOVTTRSAxisServices{ttrs}.RetrieveTTRSAxis(KOVListValKOVBaseUnknown_var{ttrs}, axis,
                                               KOVAxisLevel::kFromVertex, 0);
    // The second request puts a sound TTRS ahead of this one, so the list does not start with the
    // damaged node.
    KOVTTRSAxisServices{ttrs}.RetrieveTTRSAxis(KOVListValKOVBaseUnknown_var{sound, ttrs}, axis,
                                               KOVAxisLevel::kOriented, 0);

    KOVITTRSSizeAndLocationServices_var services;
    KOVInstantiateComponent("KOVTTRSSizeAndLocationServices", services);
    services->GetDiameter(ttrs, size);
    KOVUnicodeString name;
    services->GetFeatureTypeName(ttrs, KOVTTRSFeatureType{0}, name);
    const KOVIMf3DAxisSystem_var frame = FrameIn(part);
    // The loop steps through the enumerators from the first to the last by value. All three
    // services get each type, including those that suit another of them, so refusals are reached
    // as well as results.
    for (int type = KOVLocationAlongX; type <= KOVLocationAboutZ; ++type) {
        const auto locationType = static_cast<KOVTTRSLocationType>(type);
        KOVMathPoint located, reference;
        KOVMathLine referenceLine, locatedLine;
        services->ComputeLocation(frame, locationType, ttrs, size);
        services->ComputeLinearLocation(frame, locationType, ttrs, plane, located, reference);
        services->ComputeAngularLocation(frame, locationType, ttrs, plane, referenceLine, locatedLine);
    }
    services->GetTTRSAxis(ttrs, KOVNew<KOVIUnknownList>(Picks{ttrs, sound}), axis);
    const KOVPathElement_var path = PathOf(part.Root());
    KOVITTRS_var rebuilt;
    services->CreateTTRSFromPath(ttrs, path, path, part.Root(), rebuilt);
    // One selection, holding this TTRS alone, serves the three requests below that take a list of
    // picked elements.
    const KOVListValKOVBaseUnknown_var selection{ttrs};
    KOVTTRSFeatureType featureType{};
    services->ChooseFeatureType(&selection, nullptr, path, rebuilt, featureType);

    KOVITTRSAdvisorServices_var advisor;
    // A failure here leaves this function only: the remaining questions are skipped, while the
    // calling test goes on to its own checks.
    ASSERT_EQ(CreateKOVITTRSAdvisorServices(advisor), S_OK);
    int proposed = KOVAdvisorNoProposal;
    advisor->GetProposedFeatureType(ttrs, codes, names, proposed, KOVWordingISO, KOVStandardLevelISO11012012);
    // The last of the three places is null, so the service gets two TTRSs and an empty place.
    const KOVITTRS_var pair[] = {ttrs, sound, nullptr};
    advisor->GetAdmissibleFeatureTypes(pair, codes, names, KOVWordingISO);
    advisor->GetChamferTTRS(ttrs, other, nullptr);
    advisor->GetProposedFeatureTypes(&selection, codes, names, proposed, nullptr, KOVWordingISO,
                                     KOVStandardLevelISO11012012);
    advisor->GetOrCreateTTRS(&selection, KOVTTRSFeatureType{1}, other, nullptr);

    const KOVITTRS3DGeoVisu_var shown{ttrs};
    shown->GetRepDefault();
    shown->GetRep(KOVRepOption::kAsBody | KOVRepOption::kVisProperties);
    shown->GetRepCenter(x, y, z);

    const KOVITTRSWorkModeStatus_var workMode{ttrs};
    workMode->RecomputeStatus();
    workMode->GetStatus(&value);
    for (const int mode : {KOVWorkModeNotComputed, KOVWorkModeNothingToReport, KOVWorkModeLoadedForEdition,
                           KOVWorkModeLoadedUpToDate, KOVWorkModeLoadedOutdated, KOVWorkModeNotInSession}) {
        workMode->IsWorkModeReached(mode, flag);
        workMode->RequestWorkMode(mode);
    }
    workMode->ListConnectorModes(codes);

    // Respecified, it answers from what the respecification declares, or from the TTRS that it represents.
    KOVMmrTTRSClass respecified = KOVMmrSphericalTTRSClass;
    bool declared = false;
    // The class declared so far is read here and written back after the loop. If the question
    // fills nothing in, what is written back is the spherical class with false.
    respec->GetRespecifiedClass(&respecified, &declared);
    // The represented TTRS stays set throughout the loop, so each declared class is tried together
    // with it. It is cleared further down.
    ttrs->SetRepresentedTTRS(sound);
    for (const KOVMmrTTRSClass declaring :
         {KOVMmrCylindricalTTRSClass, KOVMmrPlanarTTRSClass, KOVMmrPrismaticTTRSClass}) {
        respec->SetRespecifiedClass(declaring, true);
        ttrs->GetTTRSClass(ttrsClass);
        ttrs->GetMathRGE(elements);
        advanced->GetSurfaceCanonicity(canonicity);
        sizes->GetDiameter(size, other, flag, true);
        KOVITTRSFeatureType_var(ttrs)->GetFeatureTypes(&codes, KOVWordingISO);
        KOVTTRSLocalAxisServices::ComputeLocalAxis(ttrs, &axis);
        // The build runs inside the loop because each declared class may take it along another
        // path, and it has to end on every one.
        EXPECT_NO_THROW(KOVISpecObject_var(ttrs)->Update());
    }
    respec->SetRespecifiedClass(respecified, declared);
    respec->SetFoSRedefined(KOVFoSRedefined::kOnlyByAnalysis);
    respec->SetGenderRedefined(0);

    // Edits that a sound document would refuse or undo.
    ttrs->SetRepresentedTTRS(sound);
    // Null leaves the TTRS representing nothing, whatever it represented when this function was
    // called.
    ttrs->SetRepresentedTTRS(nullptr);
    // The result is not checked here. For the damaged node, a second entry for itself would show
    // when the test compares its components with the noted list.
    ttrs->AddComponent(ttrs);
    // The sound TTRS is taken out only if it was put in here. Without the two conditions, the
    // removal could take away a component that the TTRS already had.
    if (!Contains(ComponentsOf<KOVITTRS>(ttrs), sound) && ttrs->AddComponent(sound) == S_OK)
        ttrs->RemoveComponent(sound);
    // The new element comes before the one it replaces, so this asks the TTRS to list itself in
    // place of the sound one.
    KOVIReplace_var(ttrs)->Replace(kComponentsRole, ttrs, sound);

    // This last build runs after the edits, so it meets whatever state they left behind.
    EXPECT_NO_THROW(KOVISpecObject_var(ttrs)->Update());
}

// What the node groups: the walks that its canonicity and admissible types open differ. Two holes make a
// cylindrical slot, three a pattern, holes and a plane a plain group, and the faces of an elongated hole,
// taken as four supports, have no canonicity together.
struct Kind {
    const char* name;
    // Each point picks the face it lies on and gives one support, and the supports are grouped in
    // this order.
    std::vector<KOVMathPoint> faces;
};

struct Damage {
    const char* name;
    // When true, the node lists a second node that lists it back, a loop of two steps. When false,
    // the node stands in its own list.
    bool throughAnotherNode;
    bool first; // among the components, where walks that stop early reach it too
};

// Whether a node lists itself among its components, or among those of one of them.
bool ListsItselfBelow(const KOVITTRS_var& ttrs)
{
    // Looking two levels down is enough for both loops that the fixture makes, and it ends on
    // them, where an unguarded recursive walk would not. The node above gives false: it leads to
    // the loop but is not part of it.
    return std::ranges::any_of(ComponentsOf<KOVITTRS>(ttrs), [&](const KOVITTRS_var& component) {
        return component == ttrs || Contains(ComponentsOf<KOVITTRS>(component), ttrs);
    });
}

// GoogleTest makes a new fixture for each test and parameter, so the edits of one case never reach
// another.
class SelfListedNode : public testing::TestWithParam<std::tuple<Kind, Damage>> {
protected:
    const Damage& Damaged() const { return std::get<Damage>(GetParam()); }

    // The node that the damage lists below itself, a node above it, and sound TTRSs beside them.
    void SetUp() override
    {
        // The order of the faces matters: the last support in this list is the one whose local
        // axis the node should take when the damage is put first.
        for (const KOVMathPoint& face : std::get<Kind>(GetParam()).faces)
            _grouped.push_back(SupportAt(_part, face));
        _node = Node(Picks{_grouped.begin(), _grouped.end()});
        // This node is made for every damage, because it must exist before the loop can be closed
        // through it. With direct damage it is just another node above the damaged one.
        const KOVITTRS_var between = Node({_node, _side, _front});
        _above = Node({Damaged().throughAnotherNode ? between : _node, _back});
        // The damage comes last, so that the nodes above are composed while the tree still has no
        // loop.
        ListAmongComponents(_node, Damaged().throughAnotherNode ? between : _node, Damaged().first);
        // Noted after the damage, the list includes the entry that closes the loop.
        _listed = Listed(_node);
    }

    // Members are initialised in the order of their declaration, so the part has to stay ahead of
    // the supports made on it.
    Part _part = Block(100, 60, 20)
                     .WithHole(30, 30, 10)
                     .WithHole(70, 30, 10)
                     .WithHole(50, 15, 10)
                     .WithElongatedHole(10, 30, 50, 4);
    KOVITTRS_var _side = SupportAt(_part, {100, 30, 10});
    KOVITTRS_var _front = SupportAt(_part, {50, 0, 10});
    KOVITTRS_var _back = SupportAt(_part, {50, 60, 10});
    // Only the sound supports, without the entry that the damage adds.
    std::vector<KOVITTRS_var> _grouped;
    KOVITTRS_var _node, _above;
    std::vector<KOVBaseUnknown_var> _listed;
};

TEST_P(SelfListedNode, AnswersEveryQuestionAndKeepsItsComponents)
{
    // The RGEs of the tree are those of its sound supports, in order, each once.
    std::vector<KOVIRGE_var> rges;
    for (const KOVITTRS_var& support : _grouped)
        rges.push_back(FirstComponentOf<KOVIRGE>(support));
    if (Damaged().throughAnotherNode) {
        const std::vector<KOVIRGE_var> between{FirstComponentOf<KOVIRGE>(_side),
                                               FirstComponentOf<KOVIRGE>(_front)};
        // The node between lists the damaged node, the side and the front. The damaged node is
        // already being walked and adds nothing again, so the side and front RGEs remain, in the
        // place where that node is listed. For two planes with the damage first, the order is
        // side, front, top, bottom.
        rges.insert(Damaged().first ? rges.begin() : rges.end(), between.begin(), between.end());
    }
    EXPECT_THAT(RGEsInOrderOf(_node), ElementsAreArray(rges));

    // A node takes the local axis of its last component, which fails when that is the node itself.
    KOVMathAxis axis, last;
    // Only direct damage put last makes the node its own last component. Through the other node
    // put last, the axis comes from that node, whose own last component is the sound front
    // support.
    const HRESULT expected = Damaged().first || Damaged().throughAnotherNode ? S_OK : E_FAIL;
    EXPECT_EQ(KOVTTRSLocalAxisServices::ComputeLocalAxis(_node, &axis), expected);
    // The comparison is kept to direct damage, where the last component is the last grouped
    // support. Through another node put last, it would be that node instead.
    if (expected == S_OK && !Damaged().throughAnotherNode) {
        ASSERT_EQ(KOVTTRSLocalAxisServices::ComputeLocalAxis(_grouped.back(), &last), S_OK);
        EXPECT_EQ(axis.GetOrigin().DistanceTo(last.GetOrigin()), 0);
    }

    // The node above is asked too, because a walk that starts outside the loop must also end once
    // it gets inside. The damaged node's list is compared after each of the two.
    for (const KOVITTRS_var& ttrs : {_node, _above}) {
        AskEverything(_part, ttrs, _side);
        EXPECT_THAT(Listed(_node), ElementsAreArray(_listed));
    }
    EXPECT_NO_THROW(_part.Update());
    EXPECT_THAT(Listed(_node), ElementsAreArray(_listed));
}

// A simulation stands in for a TTRS of broken components a clone of those that can stay: the node is not one
// of them.
TEST_P(SelfListedNode, IsNoComponentOfItsCloneForASimulation)
{
    // The validity is written by hand, and no update runs between this and the request for the
    // clone.
    ASSERT_EQ(KOVISpecAttrAccess_var(_node)->SetInteger(KOVAttr::kValidity, KOVValidity::kInvalidComponent,
                                                        kCurrentValue),
              S_OK);
    KOVITTRS_var clone;
    ASSERT_EQ(KOVITTRSSetCloneEltForSimuMode_var(SetOf(_part))->GetCloneTTRS(_node, clone), S_OK);
    std::vector<KOVBaseUnknown_var> components = Listed(clone);
    if (Damaged().throughAnotherNode) {
        // The node between stands for the clone of what it holds besides.
        const auto between = std::ranges::find_if(components, [&](const KOVBaseUnknown_var& component) {
            return !Contains(_grouped, KOVITTRS_var{component});
        });
        ASSERT_NE(between, components.end());
        // The original lists three components. The damaged node is left out, which leaves two.
        EXPECT_THAT(Listed(KOVITTRS_var{*between}), ElementsAre(_side, _front));
        components.erase(between);
    }
    EXPECT_THAT(components, ElementsAreArray(_grouped));
    // Cloning must leave the original as it was, with its loop.
    EXPECT_THAT(Listed(_node), ElementsAreArray(_listed));
}

TEST_P(SelfListedNode, IsSavedAndReopenedAsTheDocumentListsIt)
{
    _part = _part.Reopen();
    std::vector<KOVITTRS_var> selfListed;
    // The list is gathered once, before the questions, so TTRSs made along the way do not join the
    // loop. Supports are asked as well as nodes.
    for (const KOVITTRS_var& ttrs : TTRSsIn(_part)) {
        // The fixture's handles were taken before the reopening, so the sound TTRS comes from the
        // reopened part.
        AskEverything(_part, ttrs, SupportAt(_part, {100, 30, 10}));
        // This is tested after the questions, so it also shows that they left the loop in place.
        if (IsNode(ttrs) && ListsItselfBelow(ttrs))
            selfListed.push_back(ttrs);
    }
    EXPECT_NO_THROW(_part.Update());

    // The node, and the one between when there is one, still list themselves below.
    ASSERT_EQ(selfListed.size(), Damaged().throughAnotherNode ? 2 : 1);
    EXPECT_TRUE(std::ranges::any_of(selfListed, [&](const KOVITTRS_var& ttrs) {
        // Handles from before the save cannot be compared with the reopened TTRSs, so the node is
        // looked for by its number of components. Two planes and the added entry make three.
        return ComponentsOf(ttrs).Size() == static_cast<int>(_listed.size());
    }));

    // Removal takes each node out, damaged or not.
    for (const KOVITTRS_var& ttrs : TTRSsIn(_part)) {
        // The nodes go in the order in which the part gives them, so one may be removed while
        // others still list it. Supports stay.
        if (IsNode(ttrs)) {
            EXPECT_EQ(KOVRemoveFeature(ttrs), S_OK);
        }
    }
    EXPECT_NO_THROW(_part.Update());
    // Read after the build, this also shows that updating brings no node back.
    EXPECT_TRUE(std::ranges::none_of(TTRSsIn(_part), IsNode));
}

// Six kinds with four damages give 24 cases for each of the three tests. The points follow from
// the block's holes: a hole at x 30 with diameter 10 has its wall at 30 + 5 = 35, and the
// elongated hole from x 10 to 30 at y 50, with radius 4, ends at 6 and 34 and has its flanks at y
// 46 and 54.
INSTANTIATE_TEST_SUITE_P(
    Damages, SelfListedNode,
    testing::Combine(
        testing::Values(Kind{"OfPlanes", {{50, 30, 20}, {50, 30, 0}}},
                        Kind{"OfTwoHoles", {{35, 30, 10}, {75, 30, 10}}},
                        Kind{"OfThreeHoles", {{35, 30, 10}, {75, 30, 10}, {55, 15, 10}}},
                        Kind{"OfAHoleAndAPlane", {{35, 30, 10}, {50, 30, 20}}},
                        Kind{"OfHolesAndAPlane", {{35, 30, 10}, {75, 30, 10}, {50, 30, 0}}},
                        Kind{"OfNoCanonicity", {{6, 50, 10}, {34, 50, 10}, {20, 46, 10}, {20, 54, 10}}}),
        testing::Values(Damage{"DirectlyLast", false, false}, Damage{"DirectlyFirst", false, true},
                        Damage{"ThroughAnotherNodeLast", true, false},
                        Damage{"ThroughAnotherNodeFirst", true, true})),
    [](const testing::TestParamInfo<std::tuple<Kind, Damage>>& info) {
        // The two names are joined, as in OfPlanesDirectlyLast. GoogleTest accepts only letters,
        // digits and underscores here, and each joined name must be unique.
        return std::string{std::get<Kind>(info.param).name} + std::get<Damage>(info.param).name;
    });

} // namespace
