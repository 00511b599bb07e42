/*
 * Checks two caches behind the tolerancing set: one has its registered elements clean their
 * representation, the other remembers the children of a parent. Tests reach them through service
 * objects, but the caches belong to the process and not to a service. A service whose cache was
 * destroyed stays useless until a new one is created, so the fixture connects again before it
 * cleans up.
 */
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIRGERepCacheMngt.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetCacheServices.h"
#include "KOVSpecServices.h"
#include "Tolerancing.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls of CleanRep, which tells a double cleaning from a single one.
struct Element : KOVIRGERepCacheMngt {
    int cleaned = 0;

    HRESULT GetRep(const KOVI3DGeoVisu_var&, KOV3DBagRep_var*) override { return E_NOTIMPL; }
    HRESULT CleanRep() override
    {
        ++cleaned;
        return S_OK;
    }
};

// Lists its children and then fails, as a feature in error may.
struct Parent : KOVIParentChildrenList {
    KOVListValKOVBaseUnknown_var children{KOVNew<Element>(), KOVNew<Element>()};
    int asked = 0;

    HRESULT GetChildren(KOVListValKOVBaseUnknown_var& list) override
    {
        ++asked;
        list = children;
        // The list is filled before the throw, so a caller that catches the error can still use
        // the two children.
        KOVThrow("no more");
    }
};

class SetCaches : public testing::Test {
protected:
    SetCaches() { Connect(); }
    ~SetCaches() override
    {
        // A test may have destroyed the caches and left these services without one. Fresh services
        // make sure that whatever exists now is destroyed and doesn't reach the next test.
        Connect();
        _elements->ClearAndDestroy();
        _parents->DestroyCache();
    }

    void Connect()
    {
        CreateKOVITTRSSetCacheMngtSinglServices(_elements);
        CreateKOVITTRSSetParentChildCacheMngtServices(_parents);
    }

    KOVITTRSSetCacheMngtSinglServices_var _elements;
    KOVITTRSSetParentChildCacheMngtServices_var _parents;
};

TEST_F(SetCaches, EachElementIsCleanedOnce)
{
    const auto kept = KOVNew<Element>(), dropped = KOVNew<Element>();
    // Adding twice is accepted, and so is a Parent, which has no representation to clean.
    for (const KOVBaseUnknown_var& element : Picks{kept, dropped, kept, dropped, KOVNew<Parent>()})
        EXPECT_EQ(_elements->Add(element), S_OK);
    EXPECT_EQ(_elements->Add(nullptr), E_FAIL);
    // A single removal is enough for an element that was added twice, and removing an unknown one
    // succeeds too.
    EXPECT_EQ(_elements->Remove(dropped), S_OK);
    EXPECT_EQ(_elements->Remove(KOVNew<Element>()), S_OK);

    _elements->ClearCachesAndEmpty();
    // The first call emptied the cache, so the second finds no element and the count stays at 1.
    _elements->ClearCachesAndEmpty();
    EXPECT_EQ(kept->cleaned, 1);
    EXPECT_EQ(dropped->cleaned, 0);
}

TEST_F(SetCaches, ChildrenAreRememberedOnlyWhileActiveAndAlive)
{
    const auto parent = KOVNew<Parent>();
    const auto childCount = [&] {
        KOVListValKOVBaseUnknown_var children;
        EXPECT_EQ(_parents->GetChildren(parent, children), S_OK);
        return children.Size();
    };
    _parents->SetActive(true);
    EXPECT_EQ(childCount(), 2);
    // Drops the parent's reference to its second child. The cache doesn't keep that child alive,
    // so one is left, and the new child goes unnoticed because the parent isn't asked again.
    parent->children[1] = KOVNew<Element>();
    EXPECT_EQ(childCount(), 1);
    EXPECT_EQ(parent->asked, 1);

    _parents->SetActive(false);
    EXPECT_EQ(childCount(), 2);
    EXPECT_EQ(childCount(), 2);
    // One question while active and two while inactive make three.
    EXPECT_EQ(parent->asked, 3);

    KOVListValKOVBaseUnknown_var children;
    EXPECT_EQ(_parents->GetChildren(nullptr, children), E_INVALIDARG);
}

TEST_F(SetCaches, RemovingASetDestroysBothAndStrandsTheirServices)
{
    const auto element = KOVNew<Element>();
    // Holds a reference across the removal, so the singleton must be given up even while somebody
    // still uses it.
    const KOVBaseUnknown_var heldSingleton = _elements->GetSingleton();
    _elements->Add(element);
    // Moves each setting away from its default, so that the values read at the end can't be
    // leftovers.
    _elements->SetRepCaching(true);
    _elements->SetCacheFlagA(false);
    _elements->SetCacheFlagC(false);
    _parents->SetActive(true);

    const Part part;
    KOVRemoveFeature(SetOf(part));
    EXPECT_EQ(element->cleaned, 1);
    EXPECT_FALSE(_elements->GetSingleton());
    EXPECT_EQ(_elements->Add(element), E_FAIL);
    EXPECT_EQ(_parents->SetActive(true), E_FAIL);
    // Destroying them again finds nothing left to destroy.
    EXPECT_EQ(_elements->ClearAndDestroy(), S_OK);
    EXPECT_EQ(_parents->DestroyCache(), S_OK);

    const KOVITTRSSetCacheMngtSinglServices_var stranded = _elements;
    Connect();
    // Each variable starts as the opposite of what is expected, so a getter that writes nothing is
    // noticed.
    bool flagA = false, caching = true, flagC = false, active = true;
    _elements->GetCacheFlagA(flagA);
    _elements->IsRepCachingOn(caching);
    _elements->GetCacheFlagC(flagC);
    _parents->IsActive(active);
    EXPECT_EQ((std::array{flagA, caching, flagC, active}), (std::array{true, false, true, false}));

    // Whichever service destroys it, it is the cache of the process that goes.
    EXPECT_EQ(stranded->ClearAndDestroy(), S_OK);
    EXPECT_FALSE(_elements->GetSingleton());
}

} // namespace
