// What the work-mode statuses of connectors, RGEs and TTRSs share: the status, which is not saved, and the
// pushing of its changes to the objects above.
#pragma once

#include "KOVITTRSWorkModeStatus.h"

class KOVEWorkModeStatusAdapt : public KOVITTRSWorkModeStatus {
public:
    HRESULT SetStatus(int status) override;
    // "Nothing to report" is the one status that is given without computing it again.
    HRESULT GetStatus(int* status) override;

protected:
    // Takes the status that `compute` gives; when it gives none, fails with nothing to report.
    HRESULT Recompute(const std::function<std::optional<int>()>& compute);

    // Of an object below this one.
    static int StatusOf(const KOVITTRSWorkModeStatus_var& object);

    int _status = KOVWorkModeNotComputed;

private:
    HRESULT PushStatusChange() const;

    bool _computing = false;
};
