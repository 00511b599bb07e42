// Tells the TTRSs made in a set since a given moment from those it had before, so that an attempt can be
// taken back without harm to anything older.
//
//     const KOVTTRSTrial trial{set};
//     ... create TTRSs ...
//     trial.DestroyCreatedTTRS({chosen});
#pragma once

#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVIDescendants);
KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSTrial {
public:
    // Without a set, nothing counts as created.
    explicit KOVTTRSTrial(const KOVBaseUnknown_var& set);

    // Those that are still there. The newest comes first, and so every node before its components.
    std::vector<KOVITTRS_var> GetCreatedTTRSs() const;

    // Removes them all, except those to keep and those that something uses.
    void DestroyCreatedTTRS(const std::vector<KOVITTRS_var>& kept = {}) const;

    // Removes one of them, and those of its components that were created for it alone.
    void Discard(const KOVITTRS_var& ttrs) const;

private:
    std::vector<KOVBaseUnknown_var> GetCreatedFeatures() const;

    KOVIDescendants_var _set;
    int _formerSize = 0; // a set appends its new children
};
