/*
 * Turns selected faces of a small part into features and checks that these follow the solid as it
 * is edited, reopened or loses the face. A selection and a contract go through Featurize, and the
 * cells are read back after an update and compared by number, position or area. The other tests
 * deal with what lies around such a feature: its listeners, the names and paths of accesses, the
 * interfaces they answer and the attributes of faces. The fixture builds a new part for each test,
 * so edits do not carry over.
 */
#include "KOVCke.h"
#include "KOVFeature.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMmiContract.h"
#include "KOVIMmiDelegate.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIWireframe.h"
#include "KOVMmrApplicativeAttributes.h"
#include "KOVPathElement.h"
#include "PartTesting.h"

using namespace testing;

namespace {

using Contracts = KOVMmrContractFactoryServices;

KOVIMmiContract_var Dynamic()
{
    KOVIMmiContractDynamic_var contract;
    Contracts::CreateDynamicContract(contract, Contracts::DynamicInFinalScope);
    contract->SetSplitPolicy(1);
    contract->SetNotification(true);
    return contract;
}

KOVIMmiContract_var Static(int level)
{
    KOVIMmiContract_var contract;
    Contracts::CreateStaticContract(contract, level);
    contract->SetSplitPolicy(1);
    return contract;
}

// Hands back the raw result, for the tests that expect a refusal. The update on creation is what
// lets a new feature be up to date without a call of Update.
HRESULT Featurize(const KOVBaseUnknown_var& selected, const KOVIMmiContract_var& contract,
                  KOVBaseUnknown_var& feature)
{
    KOVIMmiBrepFtrContractClassic_var classic;
    KOVMmrBrepFtrContractFactoryServices::CreateBrepFtrContractClassic(classic);
    classic->SetUpdateOnCreation(1);
    return KOVIMmiFeaturize_var(selected)->Featurize(classic, contract, feature);
}

// The default argument is evaluated at each call, so features do not share a contract. The check
// is an EXPECT because an ASSERT cannot be used in a function that returns a value.
KOVFeature_var Featurized(const KOVBaseUnknown_var& selected, const KOVIMmiContract_var& contract = Dynamic())
{
    KOVBaseUnknown_var feature;
    EXPECT_EQ(Featurize(selected, contract, feature), S_OK);
    return KOVFeature_var{feature};
}

// Without the update, the cells would be read from a feature that an edit may have left stale.
std::vector<KOVCell_var> UpdatedCells(const KOVFeature_var& feature)
{
    feature->Update();
    return KOVIMmiGeometryAccess_var(feature)->GetCells();
}

bool IsDynamic(const KOVFeature_var& feature)
{
    return KOVAnswers<KOVIMmiContractDynamic>(KOVIMmiDelegateAccess_var(feature)->GetContract());
}

// Writes down each notification as a word, so that the order of the calls can be compared as well
// as their number.
class Listener final : public KOVIMmiDelegateListener {
public:
    HRESULT InvalidateOnDelegateChange() override { return Hear("result"); }
    HRESULT ReassociateOnDelegateChange() override { return Hear("delegate"); }
    HRESULT ReassociateOnDelegateChange2() override { return Hear("pieces"); }

    std::vector<std::string> heard;

private:
    HRESULT Hear(const char* change)
    {
        heard.emplace_back(change);
        return S_OK;
    }
};

class BRepFeature : public Test {
protected:
    // The part must be declared before the accesses, which are looked up in it as the members are
    // initialised. The hole has its axis at (30, 30) and a diameter of 10, so (35, 30, 10) lies on
    // its wall at half height.
    Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    const KOVIBRepAccess_var top = part.FaceAt({5, 5, 20}), wall = part.FaceAt({35, 30, 10});
};

TEST_F(BRepFeature, GoesStaleWithTheSolidAndFollowsItAlsoAfterReopening)
{
    const KOVFeature_var feature = Featurized(top);
    EXPECT_TRUE(feature->IsUpToDate());
    EXPECT_EQ(KOVIMfBRep_var(feature)->GetFeature()->IsA(), "Pad");

    const int id = feature->GetId();
    // The feature is found again by its identifier, which has to survive the reopening.
    const KOVFeature_var reopened = part.Reopen().Document()->FindFeature(id);
    EXPECT_TRUE(reopened->IsUpToDate());
    EXPECT_TRUE(IsDynamic(reopened));
    EXPECT_TRUE(KOVIMfBRep_var(reopened)->IsResolved());

    part.SetHeight(35);
    EXPECT_FALSE(reopened->IsUpToDate());
    EXPECT_NEAR(CentreOf(UpdatedCells(reopened)).z, 35, kTestPrecision);
}

TEST_F(BRepFeature, WhoseFaceHasVanishedIsBuiltWithoutCells)
{
    const KOVFeature_var feature = Featurized(wall);
    part.Delete(wall->GetFeature());

    EXPECT_THAT(UpdatedCells(feature), IsEmpty());
    EXPECT_TRUE(feature->IsUpToDate());
    // The support is the body, not the face: it counts as present while the hole is gone, and as
    // removed once the body is deleted.
    EXPECT_EQ(KOVMfAlgoConfigServices::GetConfigurationStatus(KOVIMfBRep_var{feature}), KOVMfSupportPresent);
    KOVBaseUnknown_var again;
    // An existing feature outlives its face, but a new one cannot be made from it.
    EXPECT_EQ(Featurize(wall, Dynamic(), again), E_FAIL);

    part.Delete(part.MainBody());
    EXPECT_EQ(KOVMfAlgoConfigServices::GetConfigurationStatus(KOVIMfBRep_var{feature}), KOVMfSupportRemoved);
}

TEST_F(BRepFeature, ItsContractSaysWhetherLaterFeaturesCount)
{
    const KOVFeature_var dynamic = Featurized(top),
                         atEnd = Featurized(top, Static(Contracts::StaticInFinalScope));
    const KOVFeature_var asSelected = Featurized(top, Static(Contracts::StaticInSelectingFeature));
    EXPECT_TRUE(IsDynamic(dynamic));
    EXPECT_FALSE(IsDynamic(atEnd));

    part.WithGroove(60, 68);
    // The groove cuts the top in two. A name read in the selecting feature does not see that later
    // cut and finds one face, yet it still follows the height of the pad below.
    EXPECT_THAT(UpdatedCells(asSelected), SizeIs(1));
    EXPECT_THAT(UpdatedCells(dynamic), SizeIs(2));
    EXPECT_THAT(UpdatedCells(atEnd), SizeIs(2));

    part.SetHeight(35);
    EXPECT_NEAR(CentreOf(UpdatedCells(asSelected)).z, 35, kTestPrecision);
}

TEST_F(BRepFeature, IsNotMadeOfAFeatureNorUnderTermsThatCannotBeKept)
{
    KOVBaseUnknown_var feature;
    const KOVIMmiContract_var propagating = Dynamic();
    propagating->SetPropagation(1);
    EXPECT_EQ(Featurize(top, propagating, feature), E_FAIL);
    // A missing contract is an invalid argument, whereas one that asks for propagation is a
    // failure. Neither may leave anything in the output.
    EXPECT_EQ(Featurize(top, nullptr, feature), E_INVALIDARG);
    EXPECT_FALSE(feature);

    // A selection that is already a feature is handed back as it is, and S_FALSE tells that
    // nothing was made.
    EXPECT_EQ(Featurize(wall->GetFeature(), Dynamic(), feature), S_FALSE);
    EXPECT_EQ(feature, wall->GetFeature());
}

TEST_F(BRepFeature, OnAShapeFeatureGetsAStaticContract)
{
    const KOVISpecObject_var plane = KOVINUVFactory_var(part.Container())->CreatePlane(LevelAt(7));
    const KOVFeature_var feature = Featurized(KOVIMfGeometryAccess_var(plane)->GetBRepAccesses().at(0));
    // Featurized asked for a dynamic contract by default; the static one that results still
    // follows the plane from 7 to 9.
    EXPECT_FALSE(IsDynamic(feature));

    KOVIMfPlane_var(plane)->SetPlane(LevelAt(9));
    EXPECT_THAT(CentreOf(UpdatedCells(feature)), IsNear(KOVMathPoint{0, 0, 9}));
}

TEST_F(BRepFeature, TellsEachListenerOnceWhatChanged)
{
    const KOVFeature_var feature = Featurized(top);
    const KOVIMmiDelegateDispatcher_var dispatcher{feature};
    const auto listener = KOVNew<Listener>();
    dispatcher->AddListener(listener);
    // Added twice, the listener is still told once, and a single removal below is enough.
    dispatcher->AddListener(listener);
    dispatcher->AddListener(KOVNew<Listener>()); // gone at once

    part.SetHeight(35);
    feature->Update();
    feature->SetUpToDate(false); // nothing has changed
    feature->Update();
    // With radius 35 around (30, 30), the hole passes the sides 30 away but not the corners at x =
    // 0, which are 42.4 away. The top falls into three pieces, hence "pieces".
    part.SetDiameter(wall->GetFeature(), 70); // cuts off two corners
    feature->Update();
    // This hole lies within the large piece, so the number of pieces stays the same and "delegate"
    // is heard instead.
    part.WithHole(90, 30, 5);
    feature->Update();
    EXPECT_THAT(listener->heard, ElementsAre("result", "pieces", "delegate"));

    EXPECT_EQ(dispatcher->RemoveListener(listener), S_OK);
    EXPECT_EQ(dispatcher->RemoveListener(listener), S_FALSE);
    part.SetHeight(20);
    feature->Update();
    EXPECT_THAT(listener->heard, SizeIs(3));
}

TEST_F(BRepFeature, NamesMeanNothingInAnotherDocument)
{
    const Part twin = Block(100, 60, 20).WithHole(30, 30, 10);
    // Parts built alike give equal names, so comparing the text is not enough; IsSameName and the
    // decoding must also heed the document.
    ASSERT_EQ(twin.FaceAt({5, 5, 20})->GetBRepName(), top->GetBRepName());
    EXPECT_FALSE(top->IsSameName(twin.FaceAt({5, 5, 20})));
    EXPECT_THAT(top->DecodeIn(twin.MainBody()), IsEmpty());
    EXPECT_FALSE(KOVBRepDecode(top->GetCell(), twin.MainBody()));
}

TEST_F(BRepFeature, PathsLeadThroughThePartToTheSelection)
{
    // Any object can stand above the part in a path; the listener merely serves as one.
    const KOVBaseUnknown_var above = KOVNew<Listener>();
    const KOVPathElement_var path = BuildPathOf(top, KOVNew<KOVPathElement>(above));
    const std::vector<KOVBaseUnknown_var> expected{above, part.Root(), part.MainBody(), wall->GetFeature(),
                                                   top};
    EXPECT_EQ(path->GetElements(), expected);
    // Building on a path that already leads through the part must not repeat the root, the body or
    // the feature.
    EXPECT_EQ(BuildPathOf(top, BuildPathOf(wall, path))->GetElements(), expected);

    const KOVPathElement_var highlight = HighlightPathOf(Featurized(wall));
    // The closed wall has two accesses: the first ends the path and the second is its brother, so
    // that both are highlighted.
    EXPECT_EQ(highlight->GetLeaf(), wall->GetBRepAccesses()[0]);
    EXPECT_THAT(highlight->GetBrothers(), ElementsAre(wall->GetBRepAccesses()[1]));
}

TEST_F(BRepFeature, AnAccessAnswersOnlyTheInterfacesOfItsKind)
{
    const auto kinds = [](const KOVIBRepAccess_var& access) {
        return std::array{KOVAnswers<KOVIRSur>(access), KOVAnswers<KOVIREdgeAccess>(access),
                          KOVAnswers<KOVIREdge>(access), KOVAnswers<KOVIBorderREdge>(access)};
    };
    const KOVIGeometricalElement_var plane{KOVINUVFactory_var(part.Container())->CreatePlane(LevelAt(0))};
    const KOVCell_var border = plane->GetBodyResult()->GetCells(kEdgeDimension).front();

    EXPECT_THAT(kinds(top), ElementsAre(true, false, false, false));
    EXPECT_THAT(kinds(part.EdgeAt({50, 0, 0})), ElementsAre(false, true, true, false));
    EXPECT_THAT(kinds(KOVBRepDecode(border, plane)), ElementsAre(false, true, false, true));
    EXPECT_THAT(kinds(part.VertexAt(KOVMathO)), Each(false));
}

TEST_F(BRepFeature, FaceAttributesStayWithTheirFacesThroughEditsAndReopening)
{
    using Attributes = KOVMmrApplicativeAttributes;
    const auto finish = [](const char* text) {
        return KOVMmrFaceAttributes{
            {"Finish", KOVCkeGlobalFunctions::GetVolatileFactory()->CreateString("Kind", text)}};
    };
    ASSERT_EQ(Attributes::SetAttributesOnFaces({top, wall}, {finish("milled"), finish("drilled")}), S_OK);
    ASSERT_EQ(Attributes::SetAttributesOnFaces({wall}, {finish("reamed")}), S_OK);
    // One edge in the list refuses the whole call: the top is still "milled" below, not "cast".
    EXPECT_EQ(Attributes::SetAttributesOnFaces({top, part.EdgeAt({50, 0, 0})}, {finish("cast"), {}}),
              E_INVALIDARG);

    part.SetHeight(35);
    part.Reopen();
    std::vector<KOVMmrFaceAttributes> read;
    // The top is now at 35, and the wall is picked on the side opposite to the selection, at x =
    // 25. The bottom was given no attribute and must yield an empty list, not an error.
    ASSERT_EQ(Attributes::GetAttributesOnFaces(
                  {part.FaceAt({5, 5, 35}), part.FaceAt({25, 30, 5}), part.FaceAt({5, 5, 0})}, read),
              S_OK);
    ASSERT_THAT(read, ElementsAre(SizeIs(1), SizeIs(1), IsEmpty()));
    EXPECT_EQ(read[0][0].value->AsString(), "milled");
    EXPECT_EQ(read[1][0].value->AsString(), "reamed");
}

TEST_F(BRepFeature, TheSupportMaskChoosesWhereTheNameIsRead)
{
    for (const auto& [mask, area] :
         {std::pair{MfInitialFeatureSupport, 6000.0}, {MfLastFeatureSupport, 6000 - 25 * KOVPI}}) {
        KOVBaseUnknown_var feature;
        ASSERT_EQ(top->CreateBRepFeature(mask, top->GetBRepName(), feature), S_OK);
        EXPECT_NEAR(MeasureOf(KOVIMfBRep_var(feature)->GetCells()), area, 1e-3);
    }
}

// The cells are those that the first of the accesses shows, in whichever feature the name is read.
TEST_F(BRepFeature, ShowsTheCellsOfItsAccessesWhereverTheNameIsRead)
{
    const KOVIMfBRep_var feature{Featurized(wall)};
    const Part twin = Block(100, 60, 20).WithHole(30, 30, 10);
    const double wallArea = 2 * KOVPI * 5 * 20;
    for (const auto& [scope, area] : {std::pair{KOVISpecObject_var{}, wallArea},
                                      {KOVISpecObject_var{part.MainBody()}, wallArea},
                                      {wall->GetFeature(), wallArea},
                                      {top->GetFeature(), 0.0},
                                      {KOVISpecObject_var{twin.MainBody()}, 0.0}}) {
        const std::vector<KOVCell_var> cells = feature->GetCells(scope);
        const std::vector<KOVIBRepAccess_var> accesses = feature->GetBRepAccesses(scope);
        EXPECT_EQ(cells, accesses.empty() ? std::vector<KOVCell_var>{} : accesses.front()->GetCells());
        EXPECT_NEAR(cells.empty() ? 0.0 : MeasureOf(cells), area, 1e-3);
        EXPECT_EQ(feature->IsResolved(scope), area > 0);
    }
}

} // namespace
