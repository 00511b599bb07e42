/*
 * Keeps a work-mode status and, when it changes, has the objects that point at this one recompute
 * theirs, so that a change climbs one level per call.
 */
#include "KOVEWorkModeStatusAdapt.h"

#include "KOVError.h"
#include "KOVISpecAttrAccess.h"

HRESULT KOVEWorkModeStatusAdapt::SetStatus(int status)
{
    if (std::exchange(_status, status) != status)
        PushStatusChange();
    return S_OK;
}

HRESULT KOVEWorkModeStatusAdapt::GetStatus(int* status)
{
    if (!status)
        return E_FAIL;
    if (_status != KOVWorkModeNothingToReport)
        RecomputeStatus();
    *status = _status;
    return S_OK;
}

HRESULT KOVEWorkModeStatusAdapt::Recompute(const std::function<std::optional<int>()>& compute)
{
    // A component that changes as it is read pushes back up. Starting again for each of them would make a
    // large pattern quadratic.
    if (std::exchange(_computing, true))
        return S_OK;
    // While the parts are read, the status stands at nothing to report, which GetStatus hands out
    // without computing again. It also stays so when no status comes back.
    const int before = std::exchange(_status, KOVWorkModeNothingToReport);
    const std::optional<int> computed = KOVGuarded(std::optional<int>{}, compute);
    _computing = false;
    if (!computed)
        return E_FAIL;

    _status = *computed;
    return _status == before ? S_OK : PushStatusChange();
}

int KOVEWorkModeStatusAdapt::StatusOf(const KOVITTRSWorkModeStatus_var& object)
{
    int status = KOVWorkModeNothingToReport;
    object->GetStatus(&status);
    return status;
}

HRESULT KOVEWorkModeStatusAdapt::PushStatusChange() const
{
    const KOVISpecAttrAccess_var attributes{this};
    if (!attributes)
        return E_NOINTERFACE;
    HRESULT result = S_OK;
    // The objects above are told in turn, even after one fails, and the result is that of the
    // last. With none above it is S_OK.
    for (const KOVITTRSWorkModeStatus_var& above : attributes->ListPointingObjects<KOVITTRSWorkModeStatus>())
        result = above->RecomputeStatus();
    return result;
}
