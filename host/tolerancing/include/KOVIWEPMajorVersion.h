// Protects a feature that a later major version wrote: this version must not build it.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIWEPMajorVersion);

inline constexpr int kRunningMajorVersion = 0;

class KOVIWEPMajorVersion : public virtual KOVBaseUnknown {
public:
    // Whether the feature's "MajorVersion" lies above the caller's.
    virtual bool MustSkipBuild(int supportedVersion) = 0;
};

// The first question of every build.
inline bool KOVIsBuildSkipped(const KOVBaseUnknown* feature)
{
    const KOVIWEPMajorVersion_var version{feature};
    return version && version->MustSkipBuild(kRunningMajorVersion);
}
