// What the library sets up as it loads and keeps until it unloads.
#pragma once

#include "KOVList.h"

// Environment switches that are read once, at load.
struct KOVTTRSSwitches {
    bool differentGeomInIsolatedSurface; // a cell is looked up together with its body
    bool localPLMUpdate;
    bool synchronizeMCXPerfo;
};

const KOVTTRSSwitches& KOVGetLoadSwitches();

// The TTRSs that the advisor services have created and left for their cleaner.
KOVListValKOVBaseUnknown_var& KOVGetAdvisorCreatedTTRSs();
