// The level of the software that created a feature, and the rules under which it is built.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVITTRSVersionningServices);

// Version, release and service pack, packed into one integer.
using KOVTTRSReleaseLevel = int;

// The versions whose releases some rules still tell apart.
inline constexpr int KOVVersion5 = 5;
inline constexpr int KOVVersion6 = 6;
inline constexpr int KOVVersion8 = 8;

using KOVTTRSModelLevel = int;
namespace KOVModelLevel {
inline constexpr KOVTTRSModelLevel kNone = 0;  // an RGE, or a set under the legacy rules
inline constexpr KOVTTRSModelLevel kSet = 15;  // a set under the current canonicity and size rules
inline constexpr KOVTTRSModelLevel kTTRS = 21; // a TTRS from the factory
} // namespace KOVModelLevel

class KOVITTRSVersionningServices : public virtual KOVBaseUnknown {
public:
    virtual HRESULT SetReleaseLevel(const KOVBaseUnknown_var& feature, KOVTTRSReleaseLevel level,
                                    KOVTTRSModelLevel modelLevel = KOVModelLevel::kNone) = 0;
    virtual HRESULT GetReleaseInfo(const KOVBaseUnknown_var& feature, int& version, int& release,
                                   int& servicePack, KOVTTRSModelLevel* modelLevel = nullptr) = 0;
    // A feature of a type without creation level counts as version 5, and leaves the model level alone.
    virtual HRESULT GetReleaseLevel(const KOVBaseUnknown_var& feature, KOVTTRSReleaseLevel& level,
                                    KOVTTRSModelLevel* modelLevel = nullptr) = 0;
    virtual HRESULT GetCurrentReleaseLevel(KOVTTRSReleaseLevel& level) = 0;
    // True also when the feature's level cannot be read.
    virtual HRESULT IsCreatedBeforeRelease(const KOVBaseUnknown_var& feature, int version, int release,
                                           int servicePack, bool& before) = 0;
    // Only version 5 levels have the flag. It is raised when stored, and never lowered.
    virtual HRESULT GetReleaseFlag(const KOVBaseUnknown_var& feature, bool& flag) = 0;
};

HRESULT CreateKOVITTRSVersionningServices(KOVITTRSVersionningServices_var& services);
