// What relating faces of several parts leaves in an assembly: the imports in context that bring faces of
// other occurrences into the part of the TTRS, and the engineering connection that mirrors the TTRS. They
// serve that TTRS alone, so a command that may let it go again, as a proposal of feature types does, opens a
// scope first; closing the scope removes what was made for TTRSs that are gone.
//
//     {
//         const KOVRelationScope scope;
//         advisor->GetProposedFeatureTypes(&picks, codes, names, proposed, nullptr, wording, level);
//     }
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVISpecObject);
KOV_DECLARE_HANDLE(KOVITTRS);

class KOVRelationScope {
public:
    // Scopes nest: what is made under an inner scope stays until the outermost closes.
    KOVRelationScope();
    ~KOVRelationScope();
    KOVRelationScope(const KOVRelationScope&) = delete;
    KOVRelationScope& operator=(const KOVRelationScope&) = delete;

    // The TTRS factory notes what it makes; outside a scope nothing is noted. `structure` is the MAX that
    // mirrors the TTRS in the connection, and `madeConnection` says that the connection was made for it.
    static void NoteImport(const KOVISpecObject_var& import);
    static void NoteConnection(const KOVITTRS_var& ttrs, const KOVBaseUnknown_var& connection,
                               const KOVBaseUnknown_var& structure, bool madeConnection);
};
