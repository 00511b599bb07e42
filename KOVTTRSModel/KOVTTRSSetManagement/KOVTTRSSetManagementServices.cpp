// Finds or creates the TTRS set of a document. It knows no kind of document: it asks the document's adapter.
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIPrtPart.h"
#include "KOVIRGEFactory.h"
#include "KOVITTRS.h"
#include "KOVITTRSDocument.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVPLMInterfaces.h"
#include "KOVProductInterfaces.h"
#include "KOVSettings.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSPLMServices.h"

namespace {

// Leads from an object to the adapter of the document that keeps its sets, then finds the first
// set there or adds one. GetTTRSSet joins the steps: AdapterOf chooses the adapter by the kind of
// object, FirstSetOf looks, and AddSetTo creates a set, gives it its levels and puts it under the
// root. The factory getters go through SetServing, which falls back on GetTTRSSet, so asking for a
// factory can create a set. The service itself keeps no state between calls.
KOVDocument_var DocumentOf(const KOVBaseUnknown_var& object)
{
    const KOVILinkableObject_var linkable{object};
    return linkable ? linkable->GetDocument() : nullptr;
}

// Takes the last representation that is linkable, not the last of all: of A, B and C where only A
// and B are linkable, B gives the document.
KOVDocument_var DocumentOfLastRepresentation(const KOVBaseUnknown_var& product)
{
    const KOVIPrdReferenceServices_var services{product};
    if (!services)
        return nullptr;
    const std::vector<KOVILinkableObject_var> linkable =
        Answering<KOVILinkableObject>(services->GetRepresentations());
    return linkable.empty() ? nullptr : linkable.back()->GetDocument();
}

// The product's own representations go before those of its reference product. A product that does
// not answer KOVIPLMRepInstances gets null before either is tried.
KOVDocument_var DocumentOfProduct(const KOVBaseUnknown_var& product)
{
    if (!KOVAnswers<KOVIPLMRepInstances>(product))
        return nullptr;
    if (KOVDocument_var own = DocumentOfLastRepresentation(product))
        return own;
    const KOVIPrdObject_var object{product};
    return object ? DocumentOfLastRepresentation(object->GetReferenceProduct()) : nullptr;
}

// The order of the tests matters, as the first kind that matches decides even when it leads to
// null: a representation reference without a document is not tried again as a product. An object's
// own adapter goes before the product test, which would send a view to the document of a
// representation instead.
KOVITTRSDocument_var AdapterOf(const KOVBaseUnknown_var& object)
{
    if (KOVAnswers<KOVIPsiRepresentationReference>(object))
        return KOVITTRSDocument_var{DocumentOf(PartOfRepresentation(object))};
    if (KOVAnswers<KOVIPrtPart>(object))
        return KOVITTRSDocument_var{DocumentOf(object)};
    // Views and supplemental geometries are products that carry the adapter themselves.
    if (KOVITTRSDocument_var own{object})
        return own;
    return KOVAnswers<KOVIProduct>(object) ? KOVITTRSDocument_var{DocumentOfProduct(object)} : nullptr;
}

KOVITTRSSet_var FirstSetOf(const KOVITTRSDocument_var& adapter)
{
    KOVListValKOVBaseUnknown_var sets;
    // These lists count from 1, so the empty test has to come before sets[1].
    return SUCCEEDED(adapter->GetTTRSSets(sets)) && !sets.IsEmpty() ? KOVITTRSSet_var{sets[1]} : nullptr;
}

// TTRSs that are older than their set were built under the legacy rules, and go on under them.
KOVTTRSModelLevel ModelLevelForSetIn(const KOVIContainer_var& container)
{
    // The members are listed only when the environment variable has not settled the matter.
    // Without it, a container that already holds one TTRS gives kNone, and one that holds none
    // gives kSet.
    const bool legacyRules =
        KOVGetEnv("KOV_NOT_WEP_Canonicity_FoZ") || !container->ListMembers<KOVITTRS>().empty();
    return legacyRules ? KOVModelLevel::kNone : KOVModelLevel::kSet;
}

KOVITTRSSet_var CreateTTRSSet(const KOVIContainer_var& container)
{
    KOVITTRSSet_var set;
    KOVGuarded([&] {
        KOVISpecObject_var feature;
        KOVOsmSUHandler{KOVLateType::kSet, "", kTTRSFeatureCatalog}.Instanciate(feature, container, "");
        set = KOVITTRSSet_var{feature};

        KOVITTRSVersionningServices_var versioning;
        KOVTTRSReleaseLevel level = 0;
        // This return leaves only the lambda: a set that was already made is still returned,
        // without its levels and its alias.
        if (!set || FAILED(CreateKOVITTRSVersionningServices(versioning)) ||
            FAILED(versioning->GetCurrentReleaseLevel(level)))
            return;
        versioning->SetReleaseLevel(set, level, ModelLevelForSetIn(container));
        KOVIAlias_var(set)->SetAlias("TTRSSet.1");
    });
    return set;
}

// Takes over the model level alone. SetReleaseLevel writes both levels, so the set's own release
// level is read first and written back: a set at release 5 with kSet and a source at release 3
// with kNone end as release 5 with kNone. If a step before the write fails, the set keeps the
// levels it had.
void TakeModelLevel(const KOVITTRSSet_var& set, const KOVBaseUnknown_var& source)
{
    KOVITTRSVersionningServices_var versioning;
    KOVTTRSReleaseLevel sourceLevel = 0;
    KOVTTRSReleaseLevel ownLevel = 0;
    KOVTTRSModelLevel modelLevel = KOVModelLevel::kNone;
    if (SUCCEEDED(CreateKOVITTRSVersionningServices(versioning)) &&
        SUCCEEDED(versioning->GetReleaseLevel(source, sourceLevel, &modelLevel)) &&
        SUCCEEDED(versioning->GetReleaseLevel(set, ownLevel)))
        versioning->SetReleaseLevel(set, ownLevel, modelLevel);
}

KOVITTRSSet_var AddSetTo(const KOVITTRSDocument_var& adapter, const KOVBaseUnknown_var& levelSource)
{
    KOVIContainer_var container;
    KOVISpecObject_var root;
    adapter->GetContainer(container);
    adapter->GetRoot(root);

    const KOVITTRSSet_var set = CreateTTRSSet(container);
    // This has to follow CreateTTRSSet, which writes a model level drawn from the container; the
    // one of the source replaces it.
    if (set && levelSource)
        TakeModelLevel(set, levelSource);
    if (const KOVIDescendants_var children{root}; set && children)
        children->AddChild(KOVISpecObject_var{set});
    return set;
}

} // namespace

class KOVTTRSSetManagementServices : public KOVITTRSSetManagementServices {
public:
    // S_OK says that the object has an adapter, not that a set was found, so callers have to look
    // at the set or at created.
    HRESULT GetTTRSSet(const KOVBaseUnknown_var& object, KOVTTRSSetMode mode, KOVITTRSSet_var& set,
                       bool* created, const KOVBaseUnknown_var& levelSource) override
    {
        const KOVITTRSDocument_var adapter = AdapterOf(object);
        if (!adapter)
            return E_FAIL;

        // TestDocument neither looks nor creates: found stays null, and the test of the mode below
        // keeps AddSetTo from running.
        const KOVITTRSSet_var found = mode == KOVTTRSSetMode::TestDocument ? nullptr : FirstSetOf(adapter);
        const KOVITTRSSet_var added =
            !found && mode == KOVTTRSSetMode::FindOrCreate ? AddSetTo(adapter, levelSource) : nullptr;
        // With nothing found or added, the caller's set keeps its former value, while created is
        // still written as false.
        if (found || added)
            set = found ? found : added;
        if (created)
            *created = added != nullptr;
        return S_OK;
    }

    HRESULT GetFactories(const KOVITTRSSet_var& set, KOVITTRSFactory_var& ttrsFactory,
                         KOVIRGEFactory_var& rgeFactory) override
    {
        ttrsFactory = KOVITTRSFactory_var{set};
        if (!ttrsFactory)
            return E_FAIL;
        rgeFactory = KOVIRGEFactory_var{set};
        if (rgeFactory)
            return S_OK;
        // The caller gets both factories or none, so the first is taken back when the second is
        // missing. The code tells which one failed: E_FAIL for the TTRS factory, E_NOINTERFACE for
        // the other.
        ttrsFactory = nullptr;
        return E_NOINTERFACE;
    }

    HRESULT GetDocumentRoot(const KOVBaseUnknown_var& object, KOVBaseUnknown_var& root) override
    {
        const KOVIDocRoots_var document{DocumentOf(object)};
        if (!document)
            return E_FAIL;
        // No list and an empty list are different answers: without a list the root comes from the
        // PLM reference of the object, while an empty list, or one whose first root is null, is a
        // failure.
        const std::optional<KOVListValKOVBaseUnknown_var> roots = document->GetDocRoots();
        if (!roots)
            return KOVTTRSMdl_FetchMBDPLMRefFromLinkable(KOVILinkableObject_var{object}, root);
        if (roots->IsEmpty() || !(*roots)[1])
            return E_FAIL;
        root = (*roots)[1];
        return S_OK;
    }

    HRESULT GetTTRSFactory(const KOVBaseUnknown_var& object, KOVITTRSFactory_var& factory) override
    {
        return GetFactory(object, factory);
    }

    HRESULT GetRGEFactory(const KOVBaseUnknown_var& object, KOVIRGEFactory_var& factory) override
    {
        return GetFactory(object, factory);
    }

private:
    template <class Factory>
    HRESULT GetFactory(const KOVBaseUnknown_var& object, KOVHandle<Factory>& factory)
    {
        const KOVITTRSSet_var set = SetServing(object);
        if (!set)
            return E_FAIL;
        factory = KOVHandle<Factory>{set};
        // E_FAIL above means that no set serves the object; E_NOINTERFACE means that there is a
        // set but it does not answer this factory.
        return factory ? S_OK : E_NOINTERFACE;
    }

    // The set that holds the object, else that of its part, else that of its document's root.
    KOVITTRSSet_var SetServing(const KOVBaseUnknown_var& object)
    {
        const KOVISpecObject_var feature{object};
        // Only the direct father is tried as a set. An object that is no feature has none here and
        // goes on to the root of its document.
        KOVITTRSSet_var set{feature ? feature->GetFather() : nullptr};
        if (set)
            return set;

        KOVBaseUnknown_var anchor = feature ? PartInContainer(feature->GetFeatContainer()) : nullptr;
        if (!anchor)
            GetDocumentRoot(object, anchor);
        // The set is null at this point and GetTTRSSet leaves it alone when it fails, so a failure
        // comes back as null, which GetFactory turns into E_FAIL.
        GetTTRSSet(anchor, KOVTTRSSetMode::FindOrCreate, set, nullptr, nullptr);
        return set;
    }
};

KOV_SERVICE(KOVTTRSSetManagementServices, KOVITTRSSetManagementServices);
