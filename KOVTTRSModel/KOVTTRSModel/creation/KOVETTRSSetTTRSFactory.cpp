/*
 * Finds the TTRS of a group of components, or builds one when there is none. Both public creation
 * calls lead to FindOrCreate, which reduces the list to distinct members, looks for an existing
 * TTRS, and otherwise composes the maths RGEs of the components into a class and makes the
 * feature. Components and nature are written before the alias and the update, since the numbering
 * reads the nature and the update refuses a TTRS without components. The numbering keeps what it
 * has read in `_numbering` from one creation to the next.
 */
#include "KOVETTRSSetTTRSFactory.h"

#include "KOVDictionary.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVHashTable.h"
#include "KOVIContainer.h"
#include "KOVIEarlySpec.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSPriv.h"
#include "KOVIWEPTTRS.h"
#include "KOVMathComputeRGE.h"
#include "KOVNewFeature.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"
#include "KOVTTRSTraces.h"

KOV_EXTENSION(KOVETTRSSetTTRSFactory, KOVLateType::kSet, KOVITTRSFactory);

namespace {

// Nothing unless the components are all RGEs or all TTRSs.
std::optional<KOVMmrTTRSNature> NatureOfGroup(const KOVListValKOVBaseUnknown_var& components)
{
    // An empty list would pass this test and count as a support, so FindOrCreate turns it away
    // beforehand.
    if (std::ranges::all_of(components, KOVAnswers<KOVIRGE, KOVBaseUnknown_var>))
        return KOVMmrSupportTTRS;
    if (std::ranges::all_of(components, KOVAnswers<KOVITTRS, KOVBaseUnknown_var>))
        return KOVMmrNodeTTRS;
    return std::nullopt;
}

// Nothing when a component has no class. A TTRS gives the elements that it stores.
std::optional<KOVMathRGEList> MathRGEsOf(const KOVListValKOVBaseUnknown_var& components,
                                         KOVMmrTTRSNature nature)
{
    // One entry for each component, in order. A single component without a class discards the
    // whole list, and the TTRS is then made without maths.
    KOVMathRGEList mathRGEs;
    bool allHaveClass = true;
    for (const KOVBaseUnknown_var& component : components) {
        if (nature == KOVMmrSupportTTRS) {
            allHaveClass &= mathRGEs.emplace_back(MathRGEOf(component)) != nullptr;
        } else {
            // The class alone decides here; the code returned by GetMRGE is not looked at.
            allHaveClass &= ClassOf(component) != KOVMmrNoTTRSClass;
            KOVITTRSPriv_var(component)->GetMRGE(mathRGEs.emplace_back());
        }
    }
    return allHaveClass ? std::optional{std::move(mathRGEs)} : std::nullopt;
}

void WriteClass(const KOVITTRS_var& ttrs, KOVMmrTTRSClass ttrsClass)
{
    KOVISpecAttrAccess_var(ttrs)->SetInteger(KOVAttr::kTTRSClass, ttrsClass, kCurrentValue);
}

void WriteComponents(const KOVITTRS_var& ttrs, KOVMmrTTRSNature nature,
                     const KOVListValKOVBaseUnknown_var& components)
{
    const KOVISpecAttrAccess_var attributes{ttrs};
    attributes->SetInteger(KOVAttr::kNature, nature, kCurrentValue);
    attributes->SetInteger(KOVAttr::kNature, 0, kSecondaryNatureCell);
    // Cells count from 1, like the list, so the components keep their order.
    for (int i = 1; i <= components.Size(); ++i)
        attributes->SetSpecObject(KOVAttr::kComponents, KOVISpecObject_var{components[i]}, i);
}

} // namespace

KOVIContainer_var KOVETTRSSetTTRSFactory::Container() const
{
    const KOVISpecObject_var set{this};
    return set ? set->GetFeatContainer() : nullptr;
}

// `existed` is set to 1 when the TTRS was found and is otherwise left untouched, so the caller
// must initialise it.
HRESULT KOVETTRSSetTTRSFactory::CreateTTRS(KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs,
                                           int* existed)
{
    return FindOrCreate(components, /*withMaths*/ true, ttrs, existed);
}

// Only a newly made TTRS goes without maths and class; one that is found comes back as it is.
HRESULT KOVETTRSSetTTRSFactory::CreateTTRSWithoutMath(KOVListValKOVBaseUnknown_var& components,
                                                      KOVITTRS_var& ttrs, int* existed)
{
    return FindOrCreate(components, /*withMaths*/ false, ttrs, existed);
}

HRESULT KOVETTRSSetTTRSFactory::FindOrCreate(KOVListValKOVBaseUnknown_var& components, bool withMaths,
                                             KOVITTRS_var& ttrs, int* existed)
{
    ttrs = nullptr;
    if (components.IsEmpty())
        return E_FAIL;
    // The caller's own list is replaced: A, B, A comes back with two components.
    components = KOVListValKOVBaseUnknown_var{Distinct(components)};

    // Only S_OK means found; any other code, even a success, goes on to creation.
    if (KOVTTRSServices::RetrieveTTRS(components, ttrs) == S_OK) {
        if (existed)
            *existed = 1;
        UpdateTTRS(ttrs);
        return S_OK;
    }

    const std::optional<KOVMmrTTRSNature> nature = NatureOfGroup(components);
    if (!nature)
        return E_FAIL;

    // Without maths, or when a component has no class, the group still gets its TTRS, but with no
    // class, association case or counts.
    if (std::optional<KOVMathRGEList> mathRGEs = MathRGEsOf(components, *nature); mathRGEs && withMaths) {
        const KOVMathComposition composition = KOVMathComputeRGE::Compose(std::move(*mathRGEs));
        if (FAILED(CreateTTRS(composition.rge.get(), ttrs)))
            return E_FAIL;
        const KOVITTRSPriv_var computed{ttrs};
        const auto [a, b, c, d] = composition.counts;
        computed->SetAssociationCase(composition.associationCase);
        computed->SetPMP(a, b, c, d);
    } else {
        if (FAILED(CreateTTRSFeature(Container(), ttrs)))
            return E_FAIL;
        WriteClass(ttrs, KOVMmrNoTTRSClass);
    }

    WriteComponents(ttrs, *nature, components);
    StampCreationLevel(ttrs, KOVModelLevel::kTTRS);
    if (const KOVIWEPTTRS_var movable{ttrs})
        movable->AggregateUnderBestFather();
    SetTTRSAlias(ttrs, *nature);
    UpdateTTRS(ttrs);
    return S_OK;
}

// A null maths RGE fails before any feature is made.
HRESULT KOVETTRSSetTTRSFactory::CreateTTRS(const KOVMathRGE* mathRGE, KOVITTRS_var& ttrs)
{
    KOVTTRSTraces::TraceTTRS("KOVETTRSSetTTRSFactory::CreateTTRS(KOVMathRGE*)");
    if (!mathRGE || FAILED(CreateTTRSFeature(Container(), ttrs)))
        return E_FAIL;
    WriteClass(ttrs, mathRGE->GetTTRSClass());
    return KOVITTRSPriv_var(ttrs)->SetMRGE(mathRGE);
}

HRESULT KOVETTRSSetTTRSFactory::CreateTTRSFeature(const KOVIContainer_var& container, KOVITTRS_var& ttrs)
{
    KOVTTRSTraces::TraceTTRS("KOVETTRSSetTTRSFactory::CreateTTRSFeature");
    if (!container)
        return E_FAIL;
    const KOVISpecObject_var feature{KOVCreateEarlySpec("KOVMmrTTRS ", KOVLateType::kTTRS, container)};
    ttrs = KOVITTRS_var{feature};
    if (!ttrs)
        return E_FAIL;

    KOVIDescendants_var(this)->AddChild(feature);
    // A new TTRS starts with neither its FoS nor its gender marked as redefined.
    if (const KOVITTRSCanonicityRespec_var respec{feature}) {
        respec->SetFoSRedefined(0);
        respec->SetGenderRedefined(0);
    }
    return S_OK;
}

// Supports and nodes are numbered apart, each above every number in use. Each TTRS of the container is read
// once: the memo keeps what the earlier aliases read, and holds while none of them is renamed or removed.
HRESULT KOVETTRSSetTTRSFactory::SetTTRSAlias(const KOVITTRS_var& ttrs, KOVMmrTTRSNature nature)
{
    const KOVIContainer_var container = Container();
    if (!ttrs || !container)
        return E_FAIL;
    const IID& interface = IIDOf<KOVITTRS>();

    // Only the members after those the memo read are listed, from the last of those, which must still be
    // in its place.
    NumberingMemo& memo = _numbering;
    // An empty memo has a null container, which never matches the one tested above, so the first
    // alias reads the whole list.
    const bool memoCurrent = memo.container == container->GetIdentity() &&
                             memo.revision == container->GetMembersRevision(interface);
    // With 5 members read, the list starts at the fifth: it must still be the remembered last one,
    // and new members follow from position 2.
    int listedFrom = memoCurrent ? std::max(memo.read, 1) : 1;
    KOVListValKOVBaseUnknown_var listed = container->ListMembersFrom(interface, listedFrom);
    const bool memoHolds =
        memoCurrent && (memo.read == 0 || (!listed.IsEmpty() && listed[1].GetIdentity() == memo.last));
    // A list that already starts at 1 is complete and need not be fetched again.
    if (!memoHolds && listedFrom > 1)
        listed = container->ListMembersFrom(interface, listedFrom = 1);

    std::array<Numbered, 2> others = memoHolds ? memo.byNature : std::array<Numbered, 2>{};
    bool selfIsNew = false;
    for (int position = memoHolds && memo.read > 0 ? 2 : 1; position <= listed.Size(); ++position) {
        const KOVBaseUnknown_var& member = listed[position];
        // The TTRS being named is kept out of the totals until its new alias is written, so that
        // the memo holds its final number.
        if (member.GetIdentity() == ttrs.GetIdentity())
            selfIsNew = true;
        else
            others[NatureSlot(NatureOf(member))].Add(AliasNumberOf(member));
    }

    // If three other supports reach number 7 and this one has no number, the count is 4 and the
    // next number is max(4, 8) = 8. If no alias has a number, the count decides.
    Numbered same = others[NatureSlot(nature)];
    if (selfIsNew && NatureOf(ttrs) == nature)
        same.Add(AliasNumberOf(ttrs));
    const HRESULT result =
        SetNumberedAlias(ttrs, nature == KOVMmrNodeTTRS ? "KOVMmrTTRS.Node" : "KOVMmrTTRS.Support",
                         std::max(same.count, same.highest + 1));

    // A TTRS read by an earlier alias has just been renamed: the next one reads them all again.
    if (selfIsNew)
        others[NatureSlot(NatureOf(ttrs))].Add(AliasNumberOf(ttrs));
    // The revision is read after the renaming, so that this alias does not itself make the memo
    // stale. Listing 2 members from the fifth gives 5 - 1 + 2 = 6 read.
    memo = {selfIsNew ? container->GetIdentity() : nullptr, container->GetMembersRevision(interface),
            listedFrom - 1 + listed.Size(), listed.IsEmpty() ? nullptr : listed[listed.Size()].GetIdentity(),
            others};
    return result;
}

// A TTRS without components is not updated. FindOrCreate ignores the result, so a failed update
// does not undo the TTRS.
HRESULT KOVETTRSSetTTRSFactory::UpdateTTRS(const KOVITTRS_var& ttrs)
{
    const KOVISpecObject_var feature{ttrs};
    if (!feature || ComponentsOf(ttrs).IsEmpty())
        return E_FAIL;
    return KOVGuarded([&] { feature->Update(); }) ? S_OK : E_FAIL;
}
