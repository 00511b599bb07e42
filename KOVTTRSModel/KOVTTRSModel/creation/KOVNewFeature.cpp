/*
 * Reads and writes the number at the end of a feature's alias, and stamps new features with the
 * current release level.
 */
#include "KOVNewFeature.h"

#include "KOVFeatureInterfaces.h"
#include "KOVIEarlySpec.h"
#include "KOVMsgCatalog.h"
#include "KOVTTRSNames.h"

#include <charconv>

std::optional<std::int64_t> AliasNumberOf(const KOVBaseUnknown_var& feature)
{
    const KOVIAlias_var named{feature};
    const KOVUnicodeString alias = named ? named->GetAlias() : "";
    const std::size_t lastNonDigit = alias.find_last_not_of("0123456789");
    if (lastNonDigit == KOVUnicodeString::npos)
        return std::nullopt;

    // For "TTRS.12" the last non-digit is at 4, so parsing starts at 5 and gives 12. With no
    // digits at the end, or a number too large for int, from_chars leaves the 0, which counts as
    // no number.
    int number = 0;
    std::from_chars(alias.data() + lastNonDigit + 1, alias.data() + alias.size(), number);
    return number > 0 ? std::optional<std::int64_t>{number} : std::nullopt;
}

HRESULT SetNumberedAlias(const KOVBaseUnknown_var& feature, std::string_view messageKey, std::int64_t number)
{
    const KOVIAlias_var named{feature};
    if (!named)
        return E_FAIL;
    named->SetAlias(KOVMsgCatalog::BuildMessage("KOVTTRSModel", messageKey) + "." + std::to_string(number));
    return S_OK;
}

void StampCreationLevel(const KOVBaseUnknown_var& feature, KOVTTRSModelLevel modelLevel)
{
    KOVITTRSVersionningServices_var versions;
    KOVTTRSReleaseLevel level = 0;
    // The order matters: the service is created only for a feature with the attribute, and any
    // failure leaves the feature unstamped without telling the caller.
    if (KOVIEarlySpec_var(feature)->HasAttribute(KOVAttr::kRelease) &&
        SUCCEEDED(CreateKOVITTRSVersionningServices(versions)) &&
        SUCCEEDED(versions->GetCurrentReleaseLevel(level)))
        versions->SetReleaseLevel(feature, level, modelLevel);
}
