// Edits the components of a TTRS, keeping its class, case and counts those of their composition.
#include "KOVMmrTTRSImpl.h"

#include "KOVISpecAttrAccess.h"
#include "KOVITTRSPriv.h"
#include "KOVMathComputeRGE.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"
#include "KOVTTRSTraces.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The TTRS that has exactly these components, or null.
KOVITTRS_var TTRSMadeOf(KOVListValKOVBaseUnknown_var components)
{
    // An empty list is not looked up, and any result other than S_OK counts as nothing found.
    KOVITTRS_var found;
    return !components.IsEmpty() && KOVTTRSServices::RetrieveTTRS(components, found) == S_OK ? found
                                                                                             : nullptr;
}

// To which its questions pass on.
std::vector<KOVITTRS_var> RepresentingTTRSsOf(const KOVITTRS_var& ttrs)
{
    std::vector<KOVITTRS_var> representing;
    const KOVISpecAttrAccess_var attributes{ttrs};
    // Other TTRSs can point here too, such as a node that has this one as a component, so only
    // those whose represented TTRS is this one are kept.
    for (const KOVITTRS_var& user :
         attributes ? attributes->ListPointingObjects<KOVITTRS>() : std::vector<KOVITTRS_var>{}) {
        if (const KOVITTRS_var represented = RepresentedTTRSOf(user);
            represented && represented->IsEqual(ttrs.get()))
            representing.push_back(user);
    }
    return representing;
}

// A node is built from TTRSs, and a TTRS of any other nature from RGEs.
bool Suits(const KOVBaseUnknown_var& component, KOVMmrTTRSNature nature)
{
    return nature == KOVMmrNodeTTRS ? KOVAnswers<KOVITTRS>(component) : KOVAnswers<KOVIRGE>(component);
}

// The elements that a TTRS stores, whatever its respecification says; those of an RGE.
KOVMathRGEList StoredElementsOf(const KOVListValKOVBaseUnknown_var& components)
{
    KOVMathRGEList elements;
    for (const KOVBaseUnknown_var& component : components) {
        // The TTRS interface is tried first. A component that is neither a TTRS nor an RGE adds no
        // entry.
        if (const KOVITTRSPriv_var ttrs{component})
            ttrs->GetMRGE(elements.emplace_back());
        else if (KOVAnswers<KOVIRGE>(component))
            elements.push_back(MathRGEOf(component));
    }
    return elements;
}

// Case and counts are written each time, but the class only when it differs from the stored one. A
// composition without elements stores no class.
void Store(const KOVITTRSPriv_var& ttrs, const KOVMathComposition& composition)
{
    const auto [c1, c2, c3, c4] = composition.counts;
    ttrs->SetAssociationCase(composition.associationCase);
    ttrs->SetPMP(c1, c2, c3, c4);

    const KOVMmrTTRSClass composed = composition.rge ? composition.rge->GetTTRSClass() : KOVMmrNoTTRSClass;
    KOVMmrTTRSClass stored = KOVMmrNoTTRSClass;
    ttrs->GetTTRSClass(stored);
    if (composed != stored)
        ttrs->SetTTRSClass(composed);
}

} // namespace

// An empty TTRS fails just like one without attributes, and GetBestCCPFather relies on that to
// stop early.
HRESULT KOVMmrTTRSImpl::GetComponents(KOVListValKOVBaseUnknown_var& components)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetComponents");
    components.RemoveAll();
    if (const KOVISpecAttrAccess_var attributes{this})
        components.AppendAll(attributes->GetSpecObjects(KOVAttr::kComponents));
    return components.IsEmpty() ? E_FAIL : S_OK;
}

// Each TTRS is looked at once: a stored document may hold a ring already.
bool KOVMmrTTRSImpl::PassesOn(const KOVITTRS_var& from, const KOVITTRS_var& to)
{
    // Walks the links with a stack of TTRSs still to visit. A TTRS passes on to itself, so the
    // answer is true when both are the same. A null on either side gives false, which lets an RGE
    // through in AddComponent.
    std::vector<KOVITTRS_var> seen;
    std::vector<KOVITTRS_var> left{from};
    while (to && !left.empty()) {
        const KOVITTRS_var ttrs = std::move(left.back());
        left.pop_back();
        if (!ttrs ||
            std::ranges::any_of(seen, [&](const KOVITTRS_var& met) { return met->IsEqual(ttrs.get()); }))
            continue;
        if (ttrs->IsEqual(to.get()))
            return true;
        seen.push_back(ttrs);
        std::ranges::move(ComponentsOf<KOVITTRS>(ttrs), std::back_inserter(left));
        std::ranges::move(RepresentingTTRSsOf(ttrs), std::back_inserter(left));
    }
    return false;
}

// Follows components only, not the representing TTRSs that PassesOn also follows. The other TTRS
// itself counts as part of its tree, and a null one gives false.
bool KOVMmrTTRSImpl::LiesInTreeOf(const KOVITTRS_var& other) const
{
    // Each TTRS of the tree is looked at once: a damaged document may list a node among its own components.
    std::vector<KOVITTRS_var> seen;
    std::vector<KOVITTRS_var> left{other};
    while (!left.empty()) {
        const KOVITTRS_var ttrs = std::move(left.back());
        left.pop_back();
        if (!ttrs ||
            std::ranges::any_of(seen, [&](const KOVITTRS_var& met) { return met->IsEqual(ttrs.get()); }))
            continue;
        if (IsEqual(ttrs.get()))
            return true;
        seen.push_back(ttrs);
        std::ranges::move(ComponentsOf<KOVITTRS>(ttrs), std::back_inserter(left));
    }
    return false;
}

// Every refusal comes before the first write, so a component that is turned down leaves the TTRS
// unchanged. The equivalent TTRS is reported through existing whether or not it blocks the
// addition.
HRESULT KOVMmrTTRSImpl::AddComponent(const KOVBaseUnknown_var& component, bool refuseEquivalent,
                                     KOVITTRS_var& existing)
{
    existing = nullptr;
    const KOVISpecAttrAccess_var attributes{this};
    const KOVISpecObject_var feature{component};
    if (!attributes || !feature)
        return E_FAIL;

    // The lookup uses the list as it would be after the addition. For a component already held
    // that is the current list, and nothing is written.
    KOVListValKOVBaseUnknown_var components = ComponentsOf(this);
    const bool isNew = AppendOnce(components, component);
    existing = TTRSMadeOf(components);
    if (existing && refuseEquivalent)
        return S_FALSE;
    if (!isNew)
        return S_OK;

    // Adding a TTRS to itself is refused here, and so is adding a node that already has this one
    // somewhere below it.
    const KOVMmrTTRSNature nature = GetNature();
    // The component would ask this TTRS.
    if (!Suits(component, nature) || PassesOn(KOVITTRS_var{component}, this))
        return E_FAIL;

    // A TTRS without a class only gains the link. One with a class is composed with the newcomer,
    // and a node then accepts no component without a class, as that could not take part in the
    // composition.
    if (ClassOf(this) != KOVMmrNoTTRSClass) {
        if (nature == KOVMmrNodeTTRS && ClassOf(component) == KOVMmrNoTTRSClass)
            return E_FAIL;
        const KOVMathComposition composition =
            KOVMathComputeRGE::Compose(MathRGEOf(this).get(), MathRGEOf(component).get());
        const KOVITTRSPriv_var stored{this};
        Store(stored, composition);
        // In every other case the elements wait for the next build.
        if (nature == KOVMmrSupportTTRS && components.Size() == 2)
            stored->SetMRGE(composition.rge.get());
    }
    // The link must be written before the move, because the best father is worked out from the
    // stored components. The result of the move is ignored: it is a failure code even when the
    // TTRS already stands in the right place.
    attributes->SetSpecObject(KOVAttr::kComponents, feature);
    AggregateUnderBestFather();
    return S_OK;
}

// Answers S_FALSE and adds nothing when another TTRS already has the resulting components.
HRESULT KOVMmrTTRSImpl::AddComponent(const KOVBaseUnknown_var& component)
{
    KOVITTRS_var existing;
    return AddComponent(component, /*refuseEquivalent*/ true, existing);
}

// Adds the component even when an equivalent TTRS exists, and hands that one to the caller.
HRESULT KOVMmrTTRSImpl::AddComponent(const KOVBaseUnknown_var& component, KOVITTRS_var& existing)
{
    return AddComponent(component, /*refuseEquivalent*/ false, existing);
}

HRESULT KOVMmrTTRSImpl::ForceAddComponent(const KOVBaseUnknown_var& component)
{
    KOVITTRS_var existing;
    return AddComponent(component, existing);
}

// Unlike the addition, a removal always stops with S_FALSE when a TTRS with the remaining
// components exists.
HRESULT KOVMmrTTRSImpl::RemoveComponent(const KOVBaseUnknown_var& component, KOVITTRS_var& existing)
{
    KOVListValKOVBaseUnknown_var remaining = ComponentsOf(this);
    remaining.RemoveValue(component);
    existing = TTRSMadeOf(remaining);
    if (existing)
        return S_FALSE;

    const KOVMmrTTRSNature nature = GetNature();
    // A node with two components therefore refuses to lose one, while a TTRS of another nature can
    // go down to a single RGE.
    const int fewest = nature == KOVMmrNodeTTRS ? 2 : 1;
    if (remaining.Size() < fewest)
        return E_FAIL;

    if (ClassOf(this) != KOVMmrNoTTRSClass) {
        if (!Suits(component, nature))
            return E_FAIL;
        // The addition composes one more element with the present ones; a removal has to compose
        // everything that remains anew.
        Store(KOVITTRSPriv_var{this}, KOVMathComputeRGE::Compose(StoredElementsOf(remaining)));
    }
    KOVISpecAttrAccess_var(this)->RemoveSpecObject(KOVAttr::kComponents, KOVISpecObject_var{component});
    AggregateUnderBestFather();
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::RemoveComponent(const KOVBaseUnknown_var& component)
{
    KOVITTRS_var existing;
    return RemoveComponent(component, existing);
}

// Nodes are refused outright. With a list, each RGE goes through RemoveComponent and its result is
// not reported, so S_OK only says that the list was not empty. The last component stays, since
// RemoveComponent refuses to take it.
HRESULT KOVMmrTTRSImpl::RemoveComponents(bool all, const KOVListValKOVBaseUnknown_var& components)
{
    if (GetNature() == KOVMmrNodeTTRS)
        return E_FAIL;
    if (!all) {
        for (const KOVIRGE_var& rge : Answering<KOVIRGE>(components))
            RemoveComponent(rge);
        return components.IsEmpty() ? E_FAIL : S_OK;
    }

    // This is the path that can leave a TTRS without components, as no minimum is checked.
    const KOVISpecAttrAccess_var attributes{this};
    if (!attributes || FAILED(attributes->ResetList(KOVAttr::kComponents)))
        return E_FAIL;
    // With no components left there is no best father, so the TTRS stays where it is.
    AggregateUnderBestFather();
    return S_OK;
}
