/*
 * Checks how geometry picked on a part becomes BRep features with dynamic or static contracts, and
 * how annotations hear that such geometry was replaced. The fixture holds a block with one hole, a
 * picked top face and hole wall, and the associativity services. Annotations made by the fixture
 * write their names into one shared log, so the tests can compare who was told, in which order and
 * how often. The remaining tests cover the level at which a static contract is read, and the walks
 * from picked cells to faces, volumes and the cells of an RGE.
 */
#include "KOVBody.h"
#include "KOVCheck.h"
#include "KOVFeature.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiContract.h"
#include "KOVIMmiDelegate.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIPrtPart.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVIVAQAfterReplace.h"
#include "KOVShapeDesign.h"
#include "KOVStartUp.h"
#include "KOVTTRSQueries.h"
#include "ScopedEnvironment.h"
#include "Tolerancing.h"
#include "Wireframe.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Writes its name in a log each time it hears of a replacement.
struct Annotation : KOVFeature, KOVIVAQAfterReplace {
    HRESULT AfterReplace(const KOVIRGE_var& rge, const KOVBaseUnknown_var& newElement, bool changed) override
    {
        EXPECT_EQ(newElement, ReferencedGeometryOf(rge));
        EXPECT_FALSE(changed);
        log->push_back(GetName());
        return S_OK;
    }

    // Has to be set before the first replacement is announced, because AfterReplace writes through
    // it without a check. Annotate does so right after creating the feature. The log belongs to
    // the fixture.
    std::vector<std::string>* log = nullptr;
};

// Registers the type under the name that Annotate passes when it creates the feature. The TTRS
// attribute is a list, so that one annotation can refer to several TTRSs.
const KOVStartUp kAnnotation{{.type = "ListeningAnnotation",
                              .attributes = {{"TTRS", KOVAttrType::SpecObject, KOVAttrShape::List}},
                              .make = KOVMakeFeature<Annotation>}};

// An RGE that is its own geometry access.
class AccessOfRGE : public KOVIMmiGeometryAccess {
public:
    KOVIMmiContract_var GetContract() override { return BRep()->GetContract(); }
    KOVISpecObject_var GetSupport() override { return BRep()->GetSupport(); }
    KOVBody_var GetBody() override { return BRep()->GetBody(); }
    std::vector<KOVCell_var> GetCells(const KOVISpecObject_var& feature) override
    {
        return BRep()->GetCells(feature);
    }
    KOVIBRepAccess_var GetBRepAccess() override { return BRep()->GetBRepAccess(); }

private:
    // The referenced object is looked up anew on each call, so the access keeps no geometry of its
    // own that could go stale when the RGE is given another reference.
    KOVIMmiGeometryAccess_var BRep() const { return KOVIMmiGeometryAccess_var{ReferencedObjectOf(this)}; }
};

class Associativity : public testing::Test {
protected:
    Associativity() { CreateKOVIRGEAssociativityServices(services); }

    void Annotate(const std::string& name, const std::vector<KOVITTRS_var>& ttrss)
    {
        const KOVHandle<Annotation> annotation{
            KOVCreateEarlySpec(name, "ListeningAnnotation", KOVIContainer_var{part.Container()})};
        annotation->log = &told;
        // Each call adds one entry to the list attribute, so an annotation on a support and on its
        // node refers to both. The order of the entries follows the argument.
        for (const KOVITTRS_var& ttrs : ttrss)
            annotation->SetSpecObject("TTRS", KOVISpecObject_var{ttrs});
    }

    bool IsDynamic(const KOVBaseUnknown_var& bRep) const
    {
        return services->IsDynamicContract(KOVIMmiDelegateAccess_var(bRep)->GetContract());
    }

    std::vector<std::string> told;
    Part part = Block(100, 60, 20).WithHole(20, 20, 10);
    KOVIBRepAccess_var top = part.FaceAt({50, 30, 20});
    KOVIBRepAccess_var wall = part.FaceAt({25, 20, 10});
    KOVIRGEAssociativityServices_var services;
};

TEST_F(Associativity, ASolidGetsADynamicBRepFeatureAndAShapeAStaticOne)
{
    KOVBaseUnknown_var onSolid, fixed, onShape;
    ASSERT_EQ(services->CreateDynamicBrepFeature(top, onSolid), S_OK);
    EXPECT_TRUE(IsDynamic(onSolid));
    ASSERT_EQ(services->CreateContract(top, fixed), S_OK);
    EXPECT_FALSE(IsDynamic(fixed));
    EXPECT_EQ(KOVIMfBRep_var(fixed)->GetCells(), top->GetCells());

    const KOVIBRepAccess_var face = KOVIMfGeometryAccess_var(PlaneFeature(part, 40))->GetBRepAccesses().at(0);
    // The face lies on a plane feature and not on the solid. The call for a dynamic feature still
    // succeeds, but what it hands back has a static contract. The container then lists three BRep
    // features only, so none is left over from trying the dynamic one.
    ASSERT_EQ(services->CreateDynamicBrepFeature(face, onShape), S_OK);
    EXPECT_FALSE(IsDynamic(onShape));
    EXPECT_THAT(KOVIContainer_var(part.Container())->ListMembers<KOVIMfBRep>(),
                ElementsAre(onSolid, fixed, onShape))
        << "the first attempt is discarded";

    bool isSelecting = true;
    EXPECT_EQ(services->IsSelectingFeatureSupport(onSolid, isSelecting), S_OK);
    EXPECT_FALSE(isSelecting);
    EXPECT_EQ(services->IsSelectingFeatureSupport(onShape, isSelecting), S_OK);
    EXPECT_TRUE(isSelecting);
    // The picked access itself is not a BRep feature made by the services, and the query fails on
    // it.
    EXPECT_EQ(services->IsSelectingFeatureSupport(top, isSelecting), E_FAIL);
}

TEST_F(Associativity, WhatNeedsNoBRepFeatureIsRefused)
{
    const KOVISpecObject_var plane = PlaneFeature(part, 40);
    for (const auto create : {&KOVIRGEAssociativityServices::CreateDynamicBrepFeature,
                              &KOVIRGEAssociativityServices::CreateContract}) {
        // The output starts with a known value to show what a refusal does to it. Null and the
        // solid leave it at the top face, while a plane feature is handed back itself, although
        // the call returns E_FAIL in all three cases.
        KOVBaseUnknown_var feature = top;
        EXPECT_EQ((*services.*create)(nullptr, feature), E_FAIL);
        EXPECT_EQ((*services.*create)(part.Solid(), feature), E_FAIL);
        EXPECT_EQ(feature, top);
        EXPECT_EQ((*services.*create)(plane, feature), E_FAIL);
        EXPECT_EQ(feature, plane);
    }
}

TEST_F(Associativity, AFacePickedEarlyInTheHistoryIsReadAtItsEnd)
{
    const KOVIBRepAccess_var early = top->DecodeIn(part.FeatureAt({50, 30, 20})).at(0);
    // Makes sure that the early pick has another cell than the final face. Without this the
    // comparison below would hold even if the early cell were read.
    ASSERT_NE(early->GetCell(), top->GetCell());
    KOVBaseUnknown_var feature;
    ASSERT_EQ(services->GetFeatureSupportMode(early, feature), S_OK);
    EXPECT_EQ(KOVIMfBRep_var(feature)->GetCells(), top->GetCells());
    EXPECT_EQ(services->GetFeatureSupportMode(nullptr, feature), E_INVALIDARG);

    int level = -1;
    EXPECT_EQ(services->GetStaticResolutionLevel(nullptr, level), E_INVALIDARG);
    EXPECT_EQ(level, -1);
    // The level is written even though the call returns E_FAIL, whereas the null argument above
    // leaves it at -1. The result code alone therefore does not tell whether a level was found.
    EXPECT_EQ(services->GetStaticResolutionLevel(early, level), E_FAIL);
    EXPECT_EQ(level, 2);
}

// A face of a wall that a split holds lives on in the split; in an ordered set the wall is read where the
// face was selected, elsewhere at the end of the wall's own history.
TEST_F(Associativity, AShapeInAnOrderedSetIsReadWhereItWasSelected)
{
    const KOVIContainer_var container = part.Container();
    for (const bool ordered : {true, false}) {
        const KOVISpecObject_var set = part.Root()->AddGeometricalSet(ordered);
        // The open profile runs from x = 0 to x = 80 and is extruded by 20 into a single upright
        // wall. The cutter at x = 40 has its normal along the wall, so the split holds half of the
        // wall's face.
        const KOVISpecObject_var wall = KOVAddExtrude(
            container,
            KOVAddSketch(container, KOVPrtProfile::Polygon({{0, 0, 0}, KOVMathK}, {{0, 0}, {80, 0}})),
            std::nullopt, 20);
        const KOVISpecObject_var cutter = PlaneFeature(part, {{40, 0, 0}, KOVMathI});
        const KOVISpecObject_var split = KOVAddSplit(container, wall, {cutter});
        for (const KOVISpecObject_var& feature : {wall, cutter, split})
            ASSERT_EQ(KOVINUVProceduralView_var(feature)->InsertInProceduralView(set), S_OK);
        const KOVIBRepAccess_var face = KOVBRepDecode(
            KOVIGeometricalElement_var(split)->GetBodyResult()->GetCells(kFaceDimension).at(0), split);
        // The case needs a face whose support and feature differ: it was selected on the split but
        // was made by the wall. These two asserts stop the test if the decoding gives anything
        // else.
        ASSERT_EQ(face->GetSupport(), split);
        ASSERT_EQ(face->GetFeature(), wall);

        int level = -1;
        EXPECT_EQ(services->GetStaticResolutionLevel(face, level), E_FAIL);
        EXPECT_EQ(level, ordered ? KOVMmrContractFactoryServices::StaticInSelectingFeature
                                 : KOVMmrContractFactoryServices::StaticInFinalScope)
            << ordered;
    }
}

// A translated copy of the block's first pad keeps the pad's top, which a later pocket took off the body: the
// top is read where it was selected, in the copy, since the body no longer has it.
TEST_F(Associativity, AFaceGoneFromTheBodyIsReadInTheCopyThatSelectedIt)
{
    // The pocket outline reaches 10 beyond the block on every side and is 5 deep, so it lowers the
    // whole top from 20 to 15. The first pad still ends at 20, and its copy, moved up by 100, has
    // that face at z = 120, which is what the search below looks for.
    const Part cut = Block(100, 60, 20).WithPocket({{-10, -10}, {110, -10}, {110, 70}, {-10, 70}}, 5);
    const KOVISpecObject_var pad = cut.FeatureAt({0, 30, 5});
    const KOVISpecObject_var copy =
        KOVAddTranslate(cut.Container(), pad, KOVINUVTranslate::kTwoPoints, {0, 0, 0}, {0, 0, 100});
    const std::vector<KOVCell_var> faces =
        KOVIGeometricalElement_var(copy)->GetBodyResult()->GetCells(kFaceDimension);
    const auto top = std::ranges::find_if(
        faces, [](const KOVCell_var& face) { return std::abs(face->GetCentroid().z - 120) < 1e-6; });
    ASSERT_NE(top, faces.end());
    const KOVIBRepAccess_var face = KOVBRepDecode(*top, copy);
    ASSERT_EQ(face->GetSupport(), copy);
    ASSERT_EQ(face->GetFeature(), pad);
    // An empty decoding in the main body is what sets this case apart: there is no final face to
    // fall back on.
    ASSERT_TRUE(face->DecodeIn(cut.MainBody()).empty());

    int level = -1;
    EXPECT_EQ(services->GetStaticResolutionLevel(face, level), E_FAIL);
    EXPECT_EQ(level, KOVMmrContractFactoryServices::StaticInSelectingFeature);
}

TEST_F(Associativity, OnlyOldFeaturesKeepAStaticContractUnlessAllAreToldTo)
{
    const KOVIRGE_var current = RGEOf(top), old = RGEOf(wall);
    KOVITTRSVersionningServices_var versions;
    CreateKOVITTRSVersionningServices(versions);
    versions->SetReleaseLevel(old, 52000);
    EXPECT_FALSE(services->KeepStaticContract(current));
    EXPECT_TRUE(services->KeepStaticContract(old));

    // Setting the variable to "0" still turns the rule on for the current RGE, so the value does
    // not work as a switch for off. A null RGE is answered with false even then.
    const ScopedEnvironment keep{"WEP_KEEP_STATIC_CONTRACT", "0"};
    EXPECT_TRUE(services->KeepStaticContract(current));
    EXPECT_FALSE(services->KeepStaticContract(nullptr));
}

TEST_F(Associativity, AnnotationsOfNodesHearFirstAndEachHearsOnce)
{
    const KOVITTRS_var support = Support(top), node = Node({support, wall});
    EXPECT_EQ(services->AfterReplace(nullptr), E_INVALIDARG);
    // The RGE is valid here, but no annotation has been made yet, and a replacement that nobody
    // hears of is reported as E_FAIL.
    EXPECT_EQ(services->AfterReplace(RGEOf(top)), E_FAIL);

    Annotate("on support", {support});
    Annotate("on both", {support, node});
    Annotate("on node", {node});
    Annotate("elsewhere", {Support(wall)});
    EXPECT_EQ(services->AfterReplace(RGEOf(top)), S_OK);
    // "on both" refers to the support and to the node, yet it is told once, with the annotations
    // of the node, and not again with those of the support. "elsewhere" sits on another support of
    // the wall, which the replaced top does not lead to.
    EXPECT_THAT(told, ElementsAre("on both", "on node", "on support"));
}

TEST_F(Associativity, TheSearchForAnnotationsEndsWhenTwoTTRSsRepresentEachOther)
{
    const KOVIRGE_var rge = RGEOf(top);
    const KOVITTRS_var first = Support(top), second = Support(wall);
    // The two links close a loop from the first to the second and back. A search that followed
    // them without remembering where it has been would not end. The second is told before the
    // first, and each only once.
    first->SetRepresentedTTRS(second);
    StoreRepresentedTTRS(second, first);
    Annotate("first", {first});
    Annotate("second", {second});
    EXPECT_EQ(services->AfterReplace(rge), S_OK);
    EXPECT_THAT(told, ElementsAre("second", "first"));
}

TEST_F(Associativity, AListeningRGETellsItsAnnotationsWhenTheHistoryGrows)
{
    const KOVIRGE_var rge = RGEOf(top);
    const KOVIMfBRep_var bRep{ReferencedGeometryOf(rge)};
    Annotate("flatness", {Support(top)});

    // A new height changes the size of the block but adds no feature, and the annotation stays
    // silent. The hole added next makes the history longer, and one message arrives.
    part.SetHeight(25);
    part.Update();
    EXPECT_THAT(told, IsEmpty());
    part.WithHole(50, 40, 6).Update();
    EXPECT_THAT(told, SizeIs(1));

    EXPECT_EQ(services->DetachDelegateListener(bRep, rge), S_OK);
    // S_FALSE means that there was no listener left to detach. The S_OK from the last detachment
    // thus proves that attaching the listeners of the whole set reached this RGE again.
    EXPECT_EQ(services->DetachDelegateListener(bRep, rge), S_FALSE);
    EXPECT_EQ(services->AttachDelegateListeners(SetOf(part)), S_OK);
    EXPECT_EQ(services->DetachDelegateListener(bRep, rge), S_OK);
    EXPECT_EQ(services->AttachDelegateListener(nullptr, rge), E_FAIL);
    // Only a set has RGEs to attach.
    for (const KOVBaseUnknown_var& notASet : {KOVBaseUnknown_var{}, KOVBaseUnknown_var{rge}})
        EXPECT_EQ(services->AttachDelegateListeners(notASet), E_FAIL);

    EXPECT_EQ(KOVIMmiDelegateListener_var(rge)->InvalidateOnDelegateChange(), S_OK);
    EXPECT_FALSE(KOVISpecObject_var(rge)->IsUpToDate());

    const KOVIRGE_var unheard = RGEOf(wall);
    const KOVIMmiDelegateListener_var listener{unheard};
    const KOVISpecObject_var feature{unheard};
    for (const auto notify : {&KOVIMmiDelegateListener::ReassociateOnDelegateChange,
                              &KOVIMmiDelegateListener::ReassociateOnDelegateChange2}) {
        // Set anew on each pass, since the first notification already leaves the RGE out of date
        // and would otherwise hide whether the second one does so too.
        feature->SetUpToDate(true);
        EXPECT_EQ((*listener.*notify)(), S_OK) << "although no annotation hears of it";
        EXPECT_FALSE(feature->IsUpToDate());
    }
}

TEST_F(Associativity, WithoutADynamicContractEachBuildTellsTheAnnotations)
{
    const KOVISpecObject_var plane = PlaneFeature(part, 40);
    Annotate("datum", {Support(plane)});
    // Moving the plane adds nothing to the history, but the annotation is still told. Compare the
    // block above, whose change of height told nobody.
    KOVIMfPlane_var(plane)->SetPlane({{0, 0, 50}, KOVMathK});
    part.Update();
    EXPECT_THAT(told, ElementsAre("datum"));
}

TEST_F(Associativity, WalksReachFacesAndVolumesOnceForEachWay)
{
    const KOVBody_var solid = part.Solid();
    // The counts are numbers of ways and not of distinct cells. Three edges meet at the corner and
    // each borders two faces, which makes 3 x 2 = 6 ways to a face, and each of these leads on to
    // the one volume. A face and a volume count as reaching themselves.
    const std::tuple<KOVCell_var, int, int> cases[] = {{part.VertexAt({0, 0, 0})->GetCell(), 6, 6},
                                                       {part.EdgeAt({50, 0, 0})->GetCell(), 2, 2},
                                                       {top->GetCell(), 1, 1},
                                                       {solid->GetCells(kVolumeDimension).at(0), 0, 1},
                                                       {nullptr, 0, 0}};
    // Empties the log, so that the three entries read after the loop come from these walks alone:
    // one for the volume asked for faces, then two for the null cell, one from each call.
    KOVLog::Take();
    for (const auto& [cell, faceCount, volumeCount] : cases) {
        // The list starts with the solid because the walks append to it. Both results gather in
        // the same list, and the counts by type below tell them apart.
        KOVListValKOVBaseUnknown_var reached{solid};
        EXPECT_EQ(services->AppendGuardedResult(cell, solid, reached), faceCount);
        EXPECT_EQ(services->AppendGuardedResult2(cell, solid, reached), volumeCount);
        EXPECT_EQ(std::ssize(Answering<KOVFace>(reached)), faceCount);
        EXPECT_EQ(std::ssize(Answering<KOVVolume>(reached)), volumeCount);
    }
    // A volume has no face above it: a check of no particular kind. A missing cell is a null handler.
    const std::vector<KOVLog::Entry> log = KOVLog::Take();
    ASSERT_THAT(log, SizeIs(3));
    EXPECT_THAT(log[0].text, testing::StartsWith(">> ASSERTION FAILED :  [File:"));
    for (const KOVLog::Entry& entry : {log[1], log[2]})
        EXPECT_THAT(entry.text, testing::StartsWith(">> ASSERTION FAILED ON POINTER : NULL handler [File:"));
}

TEST_F(Associativity, OneFaceStandsForAHoleUnlessAPlaneIsAmongThem)
{
    part.WithCountersunkHole(70, 30, 10, 16);
    // The wall of a hole consists of two half faces. Picking the first gives back only the second,
    // so the face that is kept need not be the one that was picked.
    const std::vector<KOVIBRepAccess_var> halves = part.FaceAt({25, 20, 10})->GetBRepAccesses();
    const auto kept = [&](const KOVBaseUnknown_var& pick) {
        KOVListPtrKOVIBRepAccess accesses;
        services->GetCellsInBodyFromBRep(RGEOf(pick), accesses);
        return std::vector(accesses.begin(), accesses.end());
    };
    EXPECT_THAT(kept(halves[0]), ElementsAre(halves[1]));

    // The countersink narrows from diameter 16 at z = 20 to 10 at z = 17. At z = 18.5 its radius
    // is 6.5, hence x = 76.5 for a hole centred at x = 70. The edge at z = 17 lies between cone
    // and shank, and the shank is kept for it.
    const KOVIBRepAccess_var cone = part.FaceAt({76.5, 30, 18.5}), shank = part.FaceAt({75, 30, 5});
    EXPECT_THAT(kept(cone), ElementsAre(cone->GetBRepAccesses().front()));
    const std::vector<KOVIBRepAccess_var> atThroat = kept(part.EdgeAt({70, 35, 17}));
    ASSERT_THAT(atThroat, SizeIs(1));
    EXPECT_TRUE(atThroat[0]->IsSameName(shank));

    // The rim joins the wall of the hole to the flat top. With that plane among the faces, the
    // reduction to a single one does not apply.
    const KOVIBRepAccess_var rim = part.EdgeAt({20, 25, 20});
    EXPECT_THAT(kept(rim), SizeIs(3));
    KOVListPtrKOVIBRepAccess all;
    EXPECT_EQ(services->GetCellsInBody(RGEOf(rim), all), 4);
}

TEST_F(Associativity, GetRGECellsSucceedsWhenItReadsCells)
{
    const KOVIRGE_var rge = RGEOf(wall);
    KOVListValKOVBaseUnknown_var cells{top};
    // The RGE does not yet answer as a geometry access, so no cells are read, and the entry
    // already in the list stays as it was.
    EXPECT_EQ(services->GetRGECells(rge, cells), E_FAIL);
    EXPECT_EQ(cells.Size(), 1);

    // From here on the RGE answers as its own geometry access through AccessOfRGE, and the same
    // call that failed above succeeds. The top face put into the list earlier does not answer as a
    // cell and drops out of the comparison.
    const KOVRegistration ownAccess{"Tests",
                                    KOVTie<AccessOfRGE, KOVIMmiGeometryAccess>::Extending("KOVMmrRGE")};
    EXPECT_EQ(services->GetRGECells(rge, cells), S_OK);
    EXPECT_EQ(Answering<KOVCell>(cells), wall->GetCells());
}

} // namespace
