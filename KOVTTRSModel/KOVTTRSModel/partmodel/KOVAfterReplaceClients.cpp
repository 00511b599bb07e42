/*
 * Climbs from a feature through the TTRSs that point at it, level by level, gathering the
 * annotations that point at each TTRS on the way and returning every one once.
 */
#include "KOVAfterReplaceClients.h"

#include "KOVHashTable.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRS.h"

namespace {

// Two TTRSs can represent each other, so the way up may come back on itself.
void Collect(const KOVISpecAttrAccess_var& feature, std::unordered_set<KOVITTRS_var>& visited,
             std::vector<KOVIVAQAfterReplace_var>& clients)
{
    for (const KOVITTRS_var& ttrs : feature->ListPointingObjects<KOVITTRS>()) {
        if (!visited.insert(ttrs).second)
            continue;
        const KOVISpecAttrAccess_var attributes{ttrs};
        // The climb goes on before this TTRS adds its own annotations, which puts those of the
        // TTRSs above it in front.
        Collect(attributes, visited, clients);
        std::ranges::copy(attributes->ListPointingObjects<KOVIVAQAfterReplace>(),
                          std::back_inserter(clients));
    }
}

} // namespace

std::vector<KOVIVAQAfterReplace_var> CollectAfterReplaceClients(const KOVBaseUnknown_var& feature)
{
    std::unordered_set<KOVITTRS_var> visited;
    std::vector<KOVIVAQAfterReplace_var> clients;
    if (const KOVISpecAttrAccess_var attributes{feature})
        Collect(attributes, visited, clients);
    return Distinct(clients);
}
