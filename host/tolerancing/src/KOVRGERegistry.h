// The host's keeper of a TTRS set's table of RGEs: an extension of the set, over its dynamic manager.
// The set of an annotation view has no table, and nothing is found in it.
#pragma once

#include "KOVHandle.h"

#include <vector>

KOV_DECLARE_HANDLE(KOVBody);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVIWEPDynamicManagerForRGEs);
KOV_DECLARE_HANDLE(KOVRGERegistry);

class KOVRGERegistry : public virtual KOVBaseUnknown {
public:
    void Register(const KOVIRGE_var& rge);
    void Forget(const KOVIRGE_var& rge);

    // The RGE of a B-rep access, a B-rep feature or a feature; null when it has none.
    KOVIRGE_var Find(const KOVBaseUnknown_var& element);

private:
    KOVIWEPDynamicManagerForRGEs_var Manager() const;

    // Every rebuild gives a body new cells, and its RGEs may not have been updated since.
    void CatchUpWith(const KOVBody_var& body);

    std::vector<KOVWeak<KOVBody>> _knownBodies;
};
