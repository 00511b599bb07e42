/*
 * Answers how TTRSs contain and represent one another by walking down through components and up
 * through the TTRSs that point to one. The helpers return plain vectors, and Insert puts these
 * into list handles, creating the list when the handle is null. GetRepresentingTTRS joins the
 * walks and creates the visited list that the representer methods share. That list fills up while
 * components are processed, so the order of those calls decides what is found.
 */
#include "KOVTTRSStructServices.h"

#include "KOVISpecAttrAccess.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

#include <unordered_set>

namespace {

using TTRSs = std::vector<KOVITTRS_var>;
using Seen = std::unordered_set<KOVITTRS_var>;

Seen SeenIn(const KOVITTRSList_var& list)
{
    return list ? Seen{list->begin(), list->end()} : Seen{};
}

void Insert(const TTRSs& items, KOVITTRSList_var& list, bool atHead)
{
    if (!list)
        list = KOVCreateKOVITTRSList();
    // Advancing the position keeps the items in their given order: [A, B] put at the head of [X]
    // gives [A, B, X].
    int position = atHead ? 0 : list->Count();
    for (const KOVITTRS_var& item : items)
        list->Add(position++, item);
}

void Append(const TTRSs& items, KOVITTRSList_var& list)
{
    Insert(items, list, /*atHead*/ false);
}

void VisitTree(const KOVITTRS_var& ttrs, bool includeSelf, Seen& seen, TTRSs& visit)
{
    if (includeSelf) {
        // A TTRS seen before ends the walk here, its subtree included. A component shared by two
        // nodes is therefore visited once.
        if (!seen.insert(ttrs).second)
            return;
        visit.push_back(ttrs);
    }
    if (IsNode(ttrs)) {
        for (const KOVITTRS_var& component : ComponentsOf<KOVITTRS>(ttrs))
            VisitTree(component, /*includeSelf*/ true, seen, visit);
    }
}

// The TTRSs of the tree that have not been seen, the last visited first.
TTRSs TreeOf(const KOVITTRS_var& ttrs, bool includeSelf, Seen seen = {})
{
    TTRSs visit;
    if (ttrs)
        VisitTree(ttrs, includeSelf, seen, visit);
    std::ranges::reverse(visit);
    return visit;
}

// The link may be containment or representation, so the callers test which one it is.
TTRSs TTRSsPointingTo(const KOVITTRS_var& ttrs)
{
    const KOVISpecAttrAccess_var attributes{ttrs};
    return attributes ? attributes->ListPointingObjects<KOVITTRS>() : TTRSs{};
}

// A node reached along two ways is listed twice. Only a damaged document lists a node in its own tree: the
// walk does not climb again through a node that it is already climbing from.
void CollectNodesAbove(const KOVITTRS_var& ttrs, TTRSs& nodes, TTRSs& climbing)
{
    // The path holds just the TTRSs from the start up to here and is popped on the way out. With T
    // in N1 and N2, both in N3, the result can be N1, N3, N2, N3.
    climbing.push_back(ttrs);
    for (const KOVITTRS_var& user : TTRSsPointingTo(ttrs)) {
        if (!Contains(climbing, user) &&
            KOVISpecAttrAccess_var(user)->GetPosition(KOVAttr::kComponents, KOVISpecObject_var{ttrs}) != 0) {
            nodes.push_back(user);
            CollectNodesAbove(user, nodes, climbing);
        }
    }
    climbing.pop_back();
}

TTRSs NodesAbove(const KOVITTRS_var& ttrs)
{
    TTRSs nodes, climbing;
    CollectNodesAbove(ttrs, nodes, climbing);
    return nodes;
}

// A TTRS represents at most one other, so a ring of representers can only close on the origin.
void CollectRepresenters(const KOVITTRS_var& ttrs, const KOVITTRS_var& origin, bool direct, bool indirect,
                         const KOVITTRSList_var& visited, TTRSs& representers)
{
    // A visited TTRS gives nothing, and an indirect walk does not go past it. The list is only
    // read here; GetDirectIndirectCompRepTTRS fills it.
    if (Contains(*visited, ttrs))
        return;
    for (const KOVITTRS_var& user : TTRSsPointingTo(ttrs)) {
        if (user == origin || RepresentedTTRSOf(user) != ttrs)
            continue;
        // With B representing A and C representing B, a walk from A gives B for direct alone, C
        // for indirect alone, and B then C for both. The recursion passes direct as true because
        // whatever represents B is already indirect for A.
        if (direct)
            representers.push_back(user);
        if (indirect)
            CollectRepresenters(user, origin, true, true, visited, representers);
    }
}

} // namespace

HRESULT KOVTTRSStructServices::AddTTRSInList(const KOVITTRS_var& ttrs, KOVITTRSList_var& list)
{
    if (!ttrs || (list && Contains(*list, ttrs)))
        return E_FAIL;
    Insert({ttrs}, list, /*atHead*/ true);
    return S_OK;
}

HRESULT KOVTTRSStructServices::RetrieveParentTTRS(const KOVITTRS_var& ttrs, KOVITTRSList_var& list,
                                                  bool includeSelf)
{
    // Entries of the list count as seen, so they are neither added again nor walked through.
    // Without includeSelf the TTRS itself is not tested, and its components are walked even if the
    // list holds it.
    const TTRSs tree = TreeOf(ttrs, includeSelf, SeenIn(list));
    if (tree.empty())
        return E_FAIL;
    Insert(tree, list, /*atHead*/ true);
    return S_OK;
}

HRESULT KOVTTRSStructServices::GetComponentsList(const KOVITTRS_var& ttrs, KOVTTRSScanComponentsMode mode,
                                                 KOVListValKOVBaseUnknown_var& list)
{
    // Outside KOVScanRGEs the TTRS itself is left out, so one that is not a node has an empty tree
    // and gives E_FAIL.
    const TTRSs tree = TreeOf(ttrs, /*includeSelf*/ mode == KOVScanRGEs);
    if (tree.empty() || mode < KOVScanSupports || mode > KOVScanRGEs)
        return E_FAIL;
    for (const KOVITTRS_var& member : tree) {
        if (mode == KOVScanRGEs)
            list.AppendAll(ComponentsOf<KOVIRGE>(member));
        else if (mode == KOVScanAllTTRS || IsNode(member) == (mode == KOVScanNodes))
            list.Append(member);
    }
    return S_OK;
}

HRESULT KOVTTRSStructServices::GetComponentsList(const KOVITTRS_var& ttrs, KOVTTRSScanComponentsMode mode,
                                                 KOVIUnknownList_var& list)
{
    KOVListValKOVBaseUnknown_var found;
    if (FAILED(GetComponentsList(ttrs, mode, found)))
        return E_FAIL;
    if (!list)
        list = KOVNew<KOVIUnknownList>();
    int position = 0;
    for (const KOVBaseUnknown_var& item : found)
        list->Add(position++, item);
    return S_OK;
}

HRESULT KOVTTRSStructServices::Search(const KOVITTRSList_var& list, const KOVITTRS_var& ttrs, bool& found)
{
    if (!list || !ttrs)
        return E_FAIL;
    found = false;
    for (const KOVITTRS_var& entry : *list) {
        // An empty entry matters only ahead of the match: in [A, null, B], A is found, but looking
        // for B gives E_FAIL with the flag false.
        if (!entry)
            return E_FAIL;
        if (found = entry == ttrs; found)
            break;
    }
    return S_OK;
}

HRESULT KOVTTRSStructServices::MergeKOVITTRSLists(const KOVITTRSList_var& source, KOVITTRSList_var& target)
{
    if (!source)
        return E_FAIL;
    Seen seen = SeenIn(target);
    TTRSs missing;
    for (const KOVITTRS_var& entry : *source) {
        // The set also drops repeats within the source: [A, A, null, B] merged into [B] gives [B,
        // A].
        if (entry && seen.insert(entry).second)
            missing.push_back(entry);
    }
    Append(missing, target);
    return S_OK;
}

HRESULT KOVTTRSStructServices::IncludedTTRS(const KOVITTRS_var& first, const KOVITTRS_var& second,
                                            bool& included)
{
    if (!first || !second)
        return E_FAIL;
    // A list that cannot be read tells nothing; one that reads empty holds none of the first's.
    KOVListValKOVBaseUnknown_var part, whole;
    if (FAILED(first->GetComponents(part)) || FAILED(second->GetComponents(whole)))
        return S_OK;
    // Only direct components are compared. {A, B} against {A, B, C} leaves the flag as it was,
    // while {A, D} clears it, so a caller has to start with true.
    const std::unordered_set<KOVBaseUnknown_var> members{whole.begin(), whole.end()};
    const auto isMember = [&](const KOVITTRS_var& component) { return members.contains(component); };
    if (!std::ranges::all_of(Answering<KOVITTRS>(part), isMember))
        included = false;
    return S_OK;
}

HRESULT KOVTTRSStructServices::GetTTRSComposedOfTTRS(const KOVITTRS_var& ttrs, KOVITTRSList_var& list)
{
    // A TTRS that is represented but lies in no node passes this test, and gives S_OK with nothing
    // added.
    if (TTRSsPointingTo(ttrs).empty())
        return E_FAIL;
    Append(NodesAbove(ttrs), list);
    return S_OK;
}

HRESULT KOVTTRSStructServices::GetDirectIndirectRepTTRS(const KOVITTRS_var& ttrs, bool direct, bool indirect,
                                                        const KOVITTRSList_var& visited,
                                                        KOVITTRSList_var& list)
{
    if (!visited || !KOVAnswers<KOVISpecAttrAccess>(ttrs))
        return E_FAIL;
    TTRSs representers;
    CollectRepresenters(ttrs, ttrs, direct, indirect, visited, representers);
    Append(representers, list);
    return S_OK;
}

HRESULT KOVTTRSStructServices::GetDirectIndirectCompRepTTRS(const KOVITTRS_var& ttrs, bool direct,
                                                            bool indirect, const KOVITTRSList_var& visited,
                                                            KOVITTRSList_var& list, bool skipComposed)
{
    if (!ttrs || !visited)
        return E_FAIL;
    if (!list)
        list = KOVCreateKOVITTRSList();
    if (!IsNode(ttrs))
        return S_OK;

    // NodesAbove finds this TTRS again above its own components. Entering it first keeps it from
    // being processed twice and ends the recursion between nodes that share components.
    visited->Add(visited->Count(), ttrs);
    for (const KOVITTRS_var& below : TreeOf(ttrs, /*includeSelf*/ false)) {
        GetDirectIndirectRepTTRS(below, direct, indirect, visited, list);
        for (const KOVITTRS_var& node : skipComposed ? TTRSs{} : NodesAbove(below)) {
            if (Contains(*visited, node))
                continue;
            // This has to come before the recursion, which marks the node as visited and would
            // leave nothing to collect. A node that is not included stays unmarked and may give
            // the same representers again for another component.
            GetDirectIndirectRepTTRS(node, direct, indirect, visited, list);
            bool included = true;
            IncludedTTRS(node, ttrs, included);
            if (included)
                GetDirectIndirectCompRepTTRS(node, direct, indirect, visited, list, /*skipComposed*/ false);
        }
    }
    return S_OK;
}

HRESULT KOVTTRSStructServices::GetRepresentingTTRS(const KOVITTRS_var& ttrs, int options,
                                                   KOVITTRSList_var& list, bool skipComposed)
{
    const KOVITTRSList_var visited = KOVCreateKOVITTRSList();
    KOVITTRSList_var own, ofComponents;
    // The TTRS's own representers come first: the second call marks it as visited, after which the
    // first would find none.
    if (FAILED(GetDirectIndirectRepTTRS(ttrs, options & kDirect, options & kIndirect, visited, own)) ||
        FAILED(GetDirectIndirectCompRepTTRS(ttrs, options & kDirectOfComponents,
                                            options & kIndirectOfComponents, visited, ofComponents,
                                            skipComposed)))
        return E_FAIL;
    // Merging, unlike appending, removes the repeats that the walks leave in both lists.
    MergeKOVITTRSLists(ofComponents, list);
    return MergeKOVITTRSLists(own, list);
}
