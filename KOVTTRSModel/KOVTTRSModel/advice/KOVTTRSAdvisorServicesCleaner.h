// Removes the TTRSs that proposals have made and left in place, except those that have found a user since.
#pragma once

#include "KOVResult.h"
#include "KOVTTRSModelExport.h"

class KOVTTRSMODEL_API KOVTTRSAdvisorServicesCleaner {
public:
    // S_FALSE when no proposal has left any, E_FAIL when every removal failed. Either way all are forgotten.
    static HRESULT Run();
};
