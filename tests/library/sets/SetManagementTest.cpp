/*
 * Exercises how the set of a part is found, created and reached from other objects, then what the
 * set itself reports about its members and product. The fixture owns the services, a block part
 * and one creation flag that successive calls of Get overwrite, so a test has to read the flag
 * before its next lookup. Lookups expected to fail call the services directly, because Get demands
 * S_OK.
 */
#include "Assembly.h"
#include "KOVCheck.h"
#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSDocument.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVIWEPDynamicManagerForRGEs.h"
#include "KOVProduct.h"
#include "KOVRepresentation.h"
#include "KOVSpecServices.h"
#include "ScopedEnvironment.h"
#include "Tolerancing.h"

#include <gmock/gmock.h>

using enum KOVTTRSSetMode;

namespace {

class SetManagement : public testing::Test {
protected:
    SetManagement() { CreateKOVITTRSSetManagementServices(_services); }

    // A lookup that finds no set still has to return S_OK, so a miss shows as a null result.
    // levelSource matters when a set is created: its stored level then decides the level of the
    // new set.
    KOVITTRSSet_var Get(const KOVBaseUnknown_var& object, KOVTTRSSetMode mode,
                        const KOVBaseUnknown_var& levelSource = nullptr)
    {
        KOVITTRSSet_var set;
        EXPECT_EQ(_services->GetTTRSSet(object, mode, set, &_created, levelSource), S_OK);
        return set;
    }

    static KOVFeature_var NewFeature(const Part& part, const char* type)
    {
        return KOVFeature::Create(type, "", KOVIContainer_var{part.Container()});
    }

    KOVITTRSSetManagementServices_var _services;
    bool _created = false;
    Part _part = Block(100, 60, 20);
};

TEST_F(SetManagement, CreatesThePartsSetOnceAndFindsItAfterReopening)
{
    EXPECT_FALSE(Get(_part.Root(), FindOnly));
    const KOVITTRSSet_var set = Get(_part.Root(), FindOrCreate);
    EXPECT_TRUE(_created);
    EXPECT_EQ(KOVISpecObject_var(set)->GetFather(), _part.Root());
    EXPECT_EQ(KOVISpecObject_var(set)->GetDisplayName(), "TTRSSet.1");
    EXPECT_EQ(Stored(set, "ZENTARelease"), 15'087'602);

    // The flag still holds true from the first call, so reading false proves that the service
    // writes it on a plain find as well.
    EXPECT_EQ(Get(_part.Root(), FindOrCreate), set);
    EXPECT_FALSE(_created);
    EXPECT_FALSE(Get(_part.Root(), TestDocument));

    KOVIAlias_var(set)->SetAlias("Datums");
    _part.Reopen();
    EXPECT_EQ(KOVISpecAttrAccess_var(Get(_part.Root(), FindOnly))->GetString("Name"), "Datums");
}

TEST_F(SetManagement, ChoosesTheModelLevelOfANewSet)
{
    // Three parts are needed because the level is chosen when a set is created, and a part that
    // has its set gets the same one back.
    const Part switched, withTTRS, withSource;
    {
        const ScopedEnvironment legacyRules{"KOV_NOT_WEP_Canonicity_FoZ", ""};
        EXPECT_EQ(Stored(Get(switched.Root(), FindOrCreate), "ZENTARelease"), 87'602);
    }

    const KOVFeature_var old = NewFeature(withTTRS, "KOVMmrTTRS");
    EXPECT_EQ(Stored(Get(withTTRS.Root(), FindOrCreate), "ZENTARelease"), 87'602);

    // Changed after the set of withTTRS exists, so the case above saw the value the feature was
    // created with. Here the feature lies in another part and acts as level source alone.
    old->SetInteger("ZENTARelease", 951'203);
    EXPECT_EQ(Stored(Get(withSource.Root(), FindOrCreate, old), "ZENTARelease"), 9'087'602);
}

TEST_F(SetManagement, ReachesTheSetFromEveryFaceOfAProduct)
{
    const KOVITTRSSet_var set = SetOf(_part);
    // No set is created for this part, the first representation of the product. Finding the set
    // through the product or its instance thus shows that the search goes on to the later
    // representation.
    const Part first;
    const auto product = KOVProductReference::OfPart("Twin", KOVDocument_var{first.Document()});
    const KOVRepInstance_var last = product->AddRepresentation(KOVDocument_var{_part.Document()}, "Block");
    const auto root = KOVNew<KOVProductReference>("Root");
    const KOVProductInstance_var instance = root->AddInstance(product, "Twin.1");

    for (const KOVBaseUnknown_var& object :
         Picks{_part.Document(), last->GetRepresentation(), product, instance})
        EXPECT_EQ(Get(object, FindOnly), set) << object->IsA();

    // Each of these fails even with FindOrCreate: null, a product that has an instance but no
    // representation of its own, and a body inside the part. The flag starts as true to show that
    // a failure leaves it alone.
    for (const KOVBaseUnknown_var& object : Picks{nullptr, root, _part.MainBody()}) {
        KOVITTRSSet_var none;
        bool created = true;
        EXPECT_EQ(_services->GetTTRSSet(object, FindOrCreate, none, &created), E_FAIL);
        EXPECT_TRUE(created);
    }
}

TEST_F(SetManagement, GivesTheFactoriesOfTheSetThatServesAnObject)
{
    KOVITTRSFactory_var ttrsFactory;
    KOVIRGEFactory_var rgeFactory;
    // The part has no set yet, so this call has to create it. The body that GetTTRSSet refuses is
    // accepted here.
    ASSERT_EQ(_services->GetTTRSFactory(_part.MainBody(), ttrsFactory), S_OK);
    const KOVITTRSSet_var first = Get(_part.Root(), FindOnly);
    EXPECT_EQ(ttrsFactory, first);

    // A second set, hung under the root by hand. The RGE below it must lead to this set, while the
    // container leads to the first one.
    const KOVFeature_var second = NewFeature(_part, "TTRSSet"), rge = NewFeature(_part, "KOVMmrRGE");
    KOVIDescendants_var(_part.Root())->AddChild(second);
    KOVIDescendants_var(second)->AddChild(rge);
    EXPECT_EQ(_services->GetRGEFactory(rge, rgeFactory), S_OK);
    EXPECT_EQ(rgeFactory, second);
    EXPECT_EQ(_services->GetRGEFactory(_part.Container(), rgeFactory), S_OK);
    EXPECT_EQ(rgeFactory, first);

    KOVListValKOVBaseUnknown_var sets;
    EXPECT_EQ(KOVITTRSDocument_var(_part.Document())->GetTTRSSets(sets), S_OK);
    EXPECT_EQ(sets, (KOVListValKOVBaseUnknown_var{first, second}));

    EXPECT_EQ(_services->GetFactories(KOVITTRSSet_var{second}, ttrsFactory, rgeFactory), S_OK);
    EXPECT_EQ(rgeFactory, second);
    EXPECT_EQ(_services->GetFactories(nullptr, ttrsFactory, rgeFactory), E_FAIL);
    EXPECT_EQ(_services->GetTTRSFactory(nullptr, ttrsFactory), E_FAIL);
}

TEST_F(SetManagement, ASetListsItsMembersByKind)
{
    const KOVITTRS_var top = SupportAt(_part, {50, 30, 20}), bottom = SupportAt(_part, {50, 30, 0});
    const KOVITTRSSet_var set = SetOf(_part);
    // The list starts with a foreign entry, the set itself, to show that the call replaces the
    // contents and does not append.
    KOVListValKOVBaseUnknown_var members{set};
    EXPECT_EQ(set->GetAggregatedTTRSs(members), S_OK);
    EXPECT_EQ(members, (KOVListValKOVBaseUnknown_var{top, bottom}));
    EXPECT_EQ(RGEsIn(_part).size(), 2u);
    // Two TTRSs and two RGEs make four children. Positions count from 1, so the last child is at
    // 4.
    EXPECT_EQ(KOVIDescendants_var(set)->GetChildCount(), 4);
    EXPECT_EQ(KOVIDescendants_var(set)->GetChildPosition(KOVISpecObject_var{bottom}), 4);
    EXPECT_FALSE(KOVINavigateFilter_var(set)->IsFiltered(top));

    KOVIWEPDynamicManagerForRGEs_var manager, again;
    EXPECT_EQ(set->GetDynamicManagerForRGEs(manager), S_OK);
    set->GetDynamicManagerForRGEs(again);
    EXPECT_EQ(manager, again);

    KOVRemoveFeature(set);
    // Empties the log first, so that entry 0 below is the message of the failing call.
    KOVLog::Take();
    EXPECT_EQ(set->GetAggregatedRGEs(members), E_FAIL);
    EXPECT_THAT(KOVLog::Take().at(0).text,
                testing::StartsWith(">> ASSERTION FAILED : Unexpected Error in GetAggregatedRGEs [File:"));
}

TEST_F(SetManagement, ASetTellsWhetherAnRGELiesOnImportedGeometry)
{
    const BlockAndPin scene;
    EXPECT_FALSE(SetOf(scene.skeleton)->HasAggregatedRGEsInMCX());
    Support(scene.Top());
    Support(FaceOf(scene.ImportTop()));
    EXPECT_FALSE(SetOf(scene.block)->HasAggregatedRGEsInMCX());
    EXPECT_TRUE(SetOf(scene.skeleton)->HasAggregatedRGEsInMCX());
}

TEST_F(SetManagement, ASetKnowsItsProduct)
{
    const KOVDocument_var document = KOVDocument::Create("Bare");
    const KOVITTRSSet_var set{KOVFeature::Create("TTRSSet", "", document->AddContainer("Main", "Any"))};
    KOVIPrdObject_var object;
    KOVIPLMNavReference_var reference;
    EXPECT_EQ(set->GetProductObject(object), E_FAIL);
    EXPECT_EQ(set->GetNavReference(reference), E_FAIL);

    // The product is made after the set has already failed to find one. The same set object must
    // now succeed, so a failed answer may not be remembered.
    const auto product = KOVProductReference::OfPart("Plate", document);
    KOVIPLMNavRepReference_var representation;
    EXPECT_EQ(set->GetProductObject(object), S_OK);
    EXPECT_EQ(set->GetNavReference(reference), S_OK);
    EXPECT_EQ(set->GetNavRepReference(representation), S_OK);
    EXPECT_EQ(object, product);
    EXPECT_EQ(reference, product);
    EXPECT_EQ(representation, product->GetRepInstances().front()->GetRepresentation());
}

} // namespace
