#include "KOVTTRSTrial.h"

#include "KOVFeatureInterfaces.h"
#include "KOVITTRS.h"
#include "KOVTTRSServices.h"

#include <unordered_set>

KOVTTRSTrial::KOVTTRSTrial(const KOVBaseUnknown_var& set)
    : _set{set}, _formerSize{_set ? _set->GetChildCount() : 0}
{}

std::vector<KOVITTRS_var> KOVTTRSTrial::GetCreatedTTRSs() const
{
    std::vector<KOVITTRS_var> created;
    for (int position = _set ? _set->GetChildCount() : 0; position > _formerSize; --position) {
        if (const KOVITTRS_var ttrs{_set->GetChild(position)})
            created.push_back(ttrs);
    }
    return created;
}

void KOVTTRSTrial::DestroyCreatedTTRS(const std::vector<KOVITTRS_var>& kept) const
{
    const std::unordered_set<KOVITTRS_var> spared{kept.begin(), kept.end()};
    for (const KOVITTRS_var& ttrs : GetCreatedTTRSs()) {
        // A hole that was only tried out goes even when one of its members has other users.
        bool removable = false;
        KOVTTRSServices::CheckRemoveTTRSIfPossible(ttrs, 0, /*checkPattern*/ false, removable);
        if (removable && !spared.contains(ttrs))
            KOVTTRSServices::RemoveFeature(ttrs);
    }
}

void KOVTTRSTrial::Discard(const KOVITTRS_var& ttrs) const
{
    const std::vector<KOVITTRS_var> listed = GetCreatedTTRSs();
    const std::unordered_set<KOVITTRS_var> created{listed.begin(), listed.end()};
    KOVTTRSServices::RemoveTTRSIfPossible(ttrs, &created);
}
