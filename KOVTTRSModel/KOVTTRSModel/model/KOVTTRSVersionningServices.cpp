// Packs a feature's creation level and model level into its attribute "ZENTARelease", and reads them back.
//
// A level reads as decimal digits: version, two for the release, two for the service pack. The model level
// stands in front of them. Stored documents rely on every detail, also on the releases that do not survive
// the packing.
#include "KOVDictionary.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVSettings.h"
#include "KOVTTRSNames.h"

#include <utility>

namespace {

constexpr int kReleaseUnit = 100;
constexpr int kVersionUnit = 10'000;
// Bit 30 carries a flag beside the decimal digits, so it has to be masked off before the digits
// are taken apart.
constexpr int kFlag = 1 << 30;

// Releases from 204 on are stored less 174, to fit in two digits.
constexpr int kFirstShiftedRelease = 204;
constexpr int kReleaseShift = 174;

constexpr int kModelUnitOfVersion5 = 100'000;
constexpr int kModelUnit = 1'000'000;

bool IsVersion5(int value)
{
    // Dropping everything from 100,000 up leaves the version as the leading digit, whether or not
    // a model level stands in front.
    return (value & ~kFlag) % kModelUnitOfVersion5 / kVersionUnit == KOVVersion5;
}

// The model level starts at the sixth digit for version 5 and at the seventh otherwise, so a value
// must be split with the same unit it was packed with.
int ModelUnitOf(int value)
{
    return IsVersion5(value) ? kModelUnitOfVersion5 : kModelUnit;
}

KOVTTRSReleaseLevel LevelOf(int version, int release, int servicePack)
{
    // Release 205 of version 6 with service pack 2 is stored as 31, which gives 60,000 + 3,100 + 2
    // = 63,102.
    const int stored = release >= kFirstShiftedRelease ? release - kReleaseShift : release;
    return version * kVersionUnit + stored * kReleaseUnit + servicePack;
}

std::optional<int> StoredValueOf(const KOVBaseUnknown_var& feature)
{
    const KOVISpecAttrAccess_var access{feature};
    if (!access || !access->Carries(KOVAttr::kRelease))
        return std::nullopt;
    return access->GetInteger(KOVAttr::kRelease);
}

} // namespace

class KOVTTRSVersionningServices : public KOVITTRSVersionningServices {
public:
    HRESULT SetReleaseLevel(const KOVBaseUnknown_var& feature, KOVTTRSReleaseLevel level,
                            KOVTTRSModelLevel modelLevel) override
    {
        const KOVISpecAttrAccess_var access{feature};
        // Widened to 64 bits so that the product does not overflow before the range check. With
        // level 63,102 and model level 2 the result is 2,063,102, which GetReleaseLevel splits
        // into the same two numbers.
        const std::int64_t packed = level + std::int64_t{modelLevel} * ModelUnitOf(level);
        if (!access || !std::in_range<int>(packed))
            return E_FAIL;

        bool flag = false;
        // The flag already stored is read before the value is overwritten, and put back with it.
        // When there is none to read, the call fails and the preset false stands.
        GetReleaseFlag(feature, flag);
        return access->SetInteger(KOVAttr::kRelease, static_cast<int>(packed) | (flag ? kFlag : 0));
    }

    HRESULT GetReleaseInfo(const KOVBaseUnknown_var& feature, int& version, int& release, int& servicePack,
                           KOVTTRSModelLevel* modelLevel) override
    {
        KOVTTRSReleaseLevel level = 0;
        if (FAILED(GetReleaseLevel(feature, level, modelLevel)))
            return E_FAIL;
        version = level / kVersionUnit;
        // Outside version 5 the shift is added back: 63,102 gives 31 + 174 = 205.
        release = level % kVersionUnit / kReleaseUnit + (IsVersion5(level) ? 0 : kReleaseShift);
        servicePack = level % kReleaseUnit;
        return S_OK;
    }

    HRESULT GetReleaseLevel(const KOVBaseUnknown_var& feature, KOVTTRSReleaseLevel& level,
                            KOVTTRSModelLevel* modelLevel) override
    {
        // A feature that does not have the key at all counts as version 5, release 0; the model
        // level is then left as the caller set it. A feature that has the key but carries no value
        // fails below instead.
        if (const KOVISpecAttrAccess_var access{feature}; access && !access->HasKey(KOVAttr::kRelease)) {
            level = LevelOf(KOVVersion5, 0, 0);
            return S_OK;
        }

        const std::optional<int> stored = StoredValueOf(feature);
        if (!stored)
            return E_FAIL;
        const int value = *stored & ~kFlag;
        level = value % ModelUnitOf(value);
        if (modelLevel)
            *modelLevel = value / ModelUnitOf(value);
        return S_OK;
    }

    HRESULT GetCurrentReleaseLevel(KOVTTRSReleaseLevel& level) override
    {
        KOVLevelInfo running{};
        if (KOVGetZENTALevelInfo(running) != 0)
            return E_FAIL;
        level = LevelOf(running.version, running.release, running.servicePack);
        return S_OK;
    }

    HRESULT IsCreatedBeforeRelease(const KOVBaseUnknown_var& feature, int version, int release,
                                   int servicePack, bool& before) override
    {
        if (!feature)
            return E_FAIL;
        KOVTTRSReleaseLevel level = 0;
        // A feature whose level cannot be read counts as created before.
        before = FAILED(GetReleaseLevel(feature, level, nullptr)) ||
                 level < LevelOf(version, release, servicePack);
        return S_OK;
    }

    HRESULT GetReleaseFlag(const KOVBaseUnknown_var& feature, bool& flag) override
    {
        if (!feature)
            return E_INVALIDARG;
        const std::optional<int> stored = StoredValueOf(feature);
        if (!stored || !IsVersion5(*stored))
            return E_FAIL;
        // The flag is only raised here and not cleared, so the caller has to start it at false.
        if ((*stored & kFlag) != 0)
            flag = true;
        return S_OK;
    }
};

KOV_SERVICE(KOVTTRSVersionningServices, KOVITTRSVersionningServices);
