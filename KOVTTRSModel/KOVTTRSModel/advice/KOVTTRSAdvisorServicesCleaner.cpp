/*
 * Takes over the shared list of TTRSs that proposals left behind and asks for the removal of each
 * distinct one.
 */
#include "KOVTTRSAdvisorServicesCleaner.h"

#include "KOVHashTable.h"
#include "KOVITTRS.h"
#include "KOVTTRSModule.h"
#include "KOVTTRSServices.h"

HRESULT KOVTTRSAdvisorServicesCleaner::Run()
{
    const KOVListValKOVBaseUnknown_var listed = std::exchange(KOVGetAdvisorCreatedTTRSs(), {});
    if (listed.IsEmpty())
        return S_FALSE;

    // A node takes along only components that a proposal made.
    const std::vector<KOVITTRS_var> remaining = Distinct(Answering<KOVITTRS>(listed));
    const std::unordered_set<KOVITTRS_var> created{remaining.begin(), remaining.end()};
    // Stands unless some removal succeeds, so also when the list was not empty but held no TTRS.
    HRESULT result = E_FAIL;
    for (const KOVITTRS_var& ttrs : remaining) {
        if (const HRESULT removal = KOVTTRSServices::RemoveTTRSIfPossible(ttrs, &created); SUCCEEDED(removal))
            result = removal;
    }
    return result;
}
