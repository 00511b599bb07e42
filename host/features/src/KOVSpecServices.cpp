/*
 * Offers functions and small services over KOVFeature for callers that hold only interfaces. A
 * handle that yields no feature ends in failure, an empty result or no effect. The search for a
 * cycle walks the inputs depth first from one feature, while the other calls pass the work on to
 * the feature itself.
 */
#include "KOVSpecServices.h"

#include "KOVFeature.h"

namespace {

// Extends the path, whose last feature is `from`, along inputs until it is back at its first feature.
bool CloseCycle(std::vector<KOVISpecObject_var>& path, const KOVFeature& from,
                std::unordered_set<const KOVFeature*>& visited)
{
    for (const KOVFeature_var& input : from.ListInputs()) {
        // The start is not repeated at the end: A with input B, whose input is A, gives A, B.
        if (input == path.front())
            return true;
        // Marks are kept after a dead end, since a feature that could not reach the start once
        // will not do so later. This also ends loops that do not pass through the start.
        if (!visited.insert(input.get()).second)
            continue;
        path.emplace_back(input);
        if (CloseCycle(path, *input, visited))
            return true;
        path.pop_back();
    }
    return false;
}

} // namespace

void KOVSpecSetUpdateStamp(const KOVISpecObject_var& feature, int stamp)
{
    if (const KOVFeature_var stamped{feature})
        stamped->SetUpdateStamp(stamp);
}

std::vector<KOVISpecObject_var> KOVUpdateFindCycle(const KOVISpecAttrAccess_var& feature)
{
    const KOVFeature_var start{feature};
    std::vector<KOVISpecObject_var> path{start};
    std::unordered_set<const KOVFeature*> visited;
    if (!start || !CloseCycle(path, *start, visited))
        path.clear();
    return path;
}

HRESULT KOVRemoveFeature(const KOVBaseUnknown_var& feature)
{
    const KOVFeature_var removed{feature};
    if (!removed)
        return E_FAIL;
    // A removal under way counts as success, so that a nested call ends here.
    if (!removed->IsBeingRemoved())
        LifeCycleObject_var(removed)->remove();
    return S_OK;
}

KOVISpecObject_var KOVOsmCloningService::SimpleClone(const KOVISpecObject_var& feature,
                                                     const KOVIContainer_var& container)
{
    const KOVFeature_var original{feature};
    return original ? original->CloneInto(container) : nullptr;
}

HRESULT KOVSpecDUAServices::GetSpecObject(KOVISpecObject_var& found, const KOVISpecAttrAccess_var& access,
                                          KOVAttrKey key, int index)
{
    const KOVFeature_var holder{access};
    found = holder ? holder->GetSpecObject(key, index) : nullptr;
    if (found)
        return S_OK;
    // kEmptyReference means that the holder is valid but has no target there; a dormant link fails
    // instead, as it is not empty.
    return !holder || holder->IsLinkDormant(key, index) ? E_FAIL : kEmptyReference;
}

HRESULT KOVOsmExternalServices::Synchronize(const KOVISpecAttrAccess_var& access, KOVAttrKey key, int index)
{
    const KOVISpecObject_var target = access ? access->GetSpecObject(key, index) : nullptr;
    return target && KOVGuarded([&] { target->Update(); }) ? S_OK : E_FAIL;
}
