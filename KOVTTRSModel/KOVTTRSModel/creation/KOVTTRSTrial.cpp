/*
 * Remembers how many children a set has and takes whatever stands beyond that count as created
 * since. The set is read anew at each request, so one trial can be asked repeatedly while TTRSs
 * are being made. The count marks the right place only as long as the older children keep their
 * positions.
 */
#include "KOVTTRSTrial.h"

#include "KOVFeatureInterfaces.h"
#include "KOVISpecAttrAccess.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

#include <unordered_set>

KOVTTRSTrial::KOVTTRSTrial(const KOVBaseUnknown_var& set)
    : _set{set}, _formerSize{_set ? _set->GetChildCount() : 0}
{}

std::vector<KOVBaseUnknown_var> KOVTTRSTrial::GetCreatedFeatures() const
{
    std::vector<KOVBaseUnknown_var> created;
    // With 10 children before and 13 now, this yields 13, 12 and 11. A null set yields nothing.
    for (int position = _set ? _set->GetChildCount() : 0; position > _formerSize; --position)
        created.push_back(_set->GetChild(position));
    return created;
}

std::vector<KOVITTRS_var> KOVTTRSTrial::GetCreatedTTRSs() const
{
    return Answering<KOVITTRS>(GetCreatedFeatures());
}

void KOVTTRSTrial::DestroyCreatedTTRS(const std::vector<KOVITTRS_var>& kept) const
{
    // Listed once before the loop, because removals change the positions in the set. The RGEs
    // among the features are needed too, to tell new ones from older ones below.
    const std::vector<KOVBaseUnknown_var> features = GetCreatedFeatures();
    const std::unordered_set<KOVBaseUnknown_var> created{features.begin(), features.end()};
    for (const KOVITTRS_var& ttrs : Answering<KOVITTRS>(features)) {
        // A hole that was only tried out goes even when one of its members has other users.
        bool removable = false;
        KOVTTRSServices::CheckRemoveTTRSIfPossible(ttrs, 0, /*checkPattern*/ false, removable);
        if (!removable || Contains(kept, ttrs))
            continue;

        // An RGE goes with its last support, so an older one is taken out first.
        const KOVISpecAttrAccess_var attributes{ttrs};
        for (const KOVISpecObject_var& component : ComponentsOf<KOVISpecObject>(ttrs)) {
            if (KOVAnswers<KOVIRGE>(component) && !created.contains(component))
                attributes->RemoveSpecObject(KOVAttr::kComponents, component);
        }
        KOVTTRSServices::RemoveFeature(ttrs);
    }
}

void KOVTTRSTrial::Discard(const KOVITTRS_var& ttrs) const
{
    const std::vector<KOVITTRS_var> listed = GetCreatedTTRSs();
    const std::unordered_set<KOVITTRS_var> created{listed.begin(), listed.end()};
    KOVTTRSServices::RemoveTTRSIfPossible(ttrs, &created);
}
