// The work-mode status of an annotation connector: how the component that holds its geometry is loaded.
#include "KOVEWorkModeStatusAdapt.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVDictionary.h"
#include "KOVPLMInterfaces.h"

// The component is the one named last by the connector's identificators, looked up afresh in the
// session for each question about it. The status is kept in _status and brought up to date by
// RecomputeStatus; IsWorkModeReached and RequestWorkMode also trigger that, through CatchUpWith,
// when the load mode they find calls for it.
class KOVEAnnCntrWorkModeStatus : public KOVEWorkModeStatusAdapt {
public:
    HRESULT RecomputeStatus() override;
    HRESULT IsWorkModeReached(int loadMode, bool& reached) override;
    HRESULT RequestWorkMode(int loadMode) override;
    HRESULT ListConnectorModes(KOVRawCollint& modes) override;
    HRESULT ListPLMIdentificators(KOVListPtrKOVIAdpPLMIdentificator& identificators) override;

private:
    KOVIAdpPLMIdentificator_var GetConnectorIdentificator() const;
    std::optional<int> StatusOfComponent(const KOVIPLMComponent_var& component) const;
    bool IsComponentUpToDate(const KOVIPLMComponent_var& component) const;
    void CatchUpWith(KOVRepresentationLoadMode mode);
};

KOV_EXTENSION(KOVEAnnCntrWorkModeStatus, "AnnConnector", KOVITTRSWorkModeStatus);
KOV_EXTENSION(KOVEAnnCntrWorkModeStatus, "AnnConnector3D", KOVITTRSWorkModeStatus);

namespace {

// Gives KOVLoadModeNone also for a null component or one without the interface, so callers need a
// single test.
KOVRepresentationLoadMode LoadModeOf(const KOVIPLMComponent_var& component)
{
    const PLMIRepresentationLoadMode_var representation{component};
    return representation ? representation->GetLoadMode() : KOVLoadModeNone;
}

KOVIPLMComponent_var InSession(const KOVIAdpPLMIdentificator_var& identificator)
{
    return identificator ? KOVDibPLMComponentsToolbox::FindInSession(identificator) : nullptr;
}

} // namespace

HRESULT KOVEAnnCntrWorkModeStatus::RecomputeStatus()
{
    const KOVIAdpPLMIdentificator_var identificator = GetConnectorIdentificator();
    if (!identificator)
        return E_FAIL;
    if (const KOVIPLMComponent_var component = InSession(identificator))
        return Recompute([&] { return StatusOfComponent(component); });

    // The objects above learn of this only when they ask.
    _status = KOVWorkModeNotInSession;
    return S_OK;
}

HRESULT KOVEAnnCntrWorkModeStatus::IsWorkModeReached(int loadMode, bool& reached)
{
    // Tested before any lookup, so after that status this method keeps failing until the status is
    // computed again elsewhere.
    if (_status == KOVWorkModeNotInSession)
        return E_FAIL;
    reached = false;
    const KOVIAdpPLMIdentificator_var identificator = GetConnectorIdentificator();
    const KOVIPLMComponent_var component = InSession(identificator);
    // S_FALSE tells that the component is known but not in session, E_FAIL that the connector
    // names none.
    if (!component)
        return identificator ? S_FALSE : E_FAIL;

    const KOVRepresentationLoadMode current = LoadModeOf(component);
    if (current == KOVLoadModeNone)
        return E_FAIL;
    CatchUpWith(current);
    // Relies on the numeric order of the load modes. A negative loadMode turns into a huge
    // unsigned number and so does not count as reached.
    reached = current >= static_cast<unsigned>(loadMode);
    return S_OK;
}

HRESULT KOVEAnnCntrWorkModeStatus::RequestWorkMode(int loadMode)
{
    const KOVIPLMComponent_var component = InSession(GetConnectorIdentificator());
    const KOVRepresentationLoadMode current = LoadModeOf(component);
    const auto asked = static_cast<KOVRepresentationLoadMode>(loadMode);
    if (current == KOVLoadModeNone)
        return E_FAIL;
    // Modes above this one are granted without touching the component. Swapping the two tests
    // would make a mode above both limits fail instead.
    if (asked > KOVLoadModeCoarseVisualization)
        return S_OK;
    if (asked == KOVLoadModeNone || asked > KOVLoadModeEdit)
        return E_FAIL;

    // Not null here, because LoadModeOf gives a mode other than KOVLoadModeNone only through this
    // interface.
    const PLMIRepresentationLoadMode_var representation{component};
    const HRESULT result = asked == current ? S_FALSE : representation->SetLoadMode(asked);
    // The mode is read back instead of taking the asked one, which may not have been set.
    CatchUpWith(representation->GetLoadMode());
    return result;
}

HRESULT KOVEAnnCntrWorkModeStatus::ListConnectorModes(KOVRawCollint& modes)
{
    const KOVIAnnBaseConnectorModel_var connector{this};
    if (!connector)
        return E_FAIL;
    // Added behind whatever the caller's list already holds.
    modes.Append(connector->GetMode());
    return S_OK;
}

HRESULT KOVEAnnCntrWorkModeStatus::ListPLMIdentificators(KOVListPtrKOVIAdpPLMIdentificator& identificators)
{
    const KOVIAnnBaseConnectorModel_var connector{this};
    if (!connector)
        return E_FAIL;
    identificators.AppendAll(connector->GetPLMIdentificators());
    return S_OK;
}

KOVIAdpPLMIdentificator_var KOVEAnnCntrWorkModeStatus::GetConnectorIdentificator() const
{
    const KOVIAnnBaseConnectorModel_var connector{this};
    if (!connector)
        return nullptr;
    const std::vector<KOVIAdpPLMIdentificator_var> way = connector->GetPLMIdentificators();
    return way.empty() ? nullptr : way.back();
}

std::optional<int> KOVEAnnCntrWorkModeStatus::StatusOfComponent(const KOVIPLMComponent_var& component) const
{
    // No value for a component that cannot tell its load mode, as distinct from a mode with
    // nothing to report.
    if (!KOVAnswers<PLMIRepresentationLoadMode>(component))
        return std::nullopt;
    switch (LoadModeOf(component)) {
    case KOVLoadModeVisualization:
    case KOVLoadModeIndexedVisualization:
    case KOVLoadModeCoarseVisualization:
        return IsComponentUpToDate(component) ? KOVWorkModeLoadedUpToDate : KOVWorkModeLoadedOutdated;
    case KOVLoadModeBrowse:
        return KOVWorkModeLoadedForEdition;
    // KOVLoadModeEdit ends here, which is why CatchUpWith expects KOVWorkModeNothingToReport for
    // it.
    default:
        return KOVWorkModeNothingToReport;
    }
}

// False only when the component is known to have been modified after the connector's own view.
bool KOVEAnnCntrWorkModeStatus::IsComponentUpToDate(const KOVIPLMComponent_var& component) const
{
    const KOVIPLMNavRepReference_var own = KOVDibPLMComponentsToolbox::GetPLMRepresentation(this);
    // Without exactly one instance there is no single view to compare with, so the component
    // passes as up to date.
    if (!own || own->ListNavRepInstances().size() != 1)
        return true;
    const KOVIPLMComponent_var view{own->ListNavRepInstances().front()->GetOwnerReference()};
    // Equal times count as up to date.
    return !view || component->GetModifiedTime() <= view->GetModifiedTime();
}

// Recomputes unless the status already tells of the mode.
void KOVEAnnCntrWorkModeStatus::CatchUpWith(KOVRepresentationLoadMode mode)
{
    // Visualization always recomputes, because its status depends on modification times, which can
    // change while the mode does not. The other two tests mirror StatusOfComponent: browse goes
    // with loaded for edition, edit with nothing to report.
    if (mode == KOVLoadModeVisualization ||
        (mode == KOVLoadModeBrowse && _status != KOVWorkModeLoadedForEdition) ||
        (mode == KOVLoadModeEdit && _status != KOVWorkModeNothingToReport))
        RecomputeStatus();
}
