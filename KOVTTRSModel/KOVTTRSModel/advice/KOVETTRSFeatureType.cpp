#include "KOVETTRSFeatureType.h"

#include "KOVDictionary.h"
#include "KOVFeatureTypeClassifier.h"
#include "KOVFeatureTypeNames.h"
#include "KOVPassedOnQuestion.h"
#include "KOVTTRSNames.h"

KOV_EXTENSION(KOVETTRSFeatureType, KOVLateType::kTTRS, KOVITTRSFeatureType);

HRESULT KOVETTRSFeatureType::GetFeatureTypes(KOVRawCollint* codes, KOVTTRSFeatureTypeWording wording)
{
    if (!codes || wording == KOVWordingNone)
        return E_INVALIDARG;
    // Whether a group may have a common zone depends on the types of its components. A damaged document may
    // list the node among them: where the question comes back, it fails and gives no types.
    return KOVPassedOnQuestion::Ask(this, "GetFeatureTypes", [&] {
        return KOVFeatureTypeClassifier{*this, *codes, wording}.Run();
    });
}

HRESULT KOVETTRSFeatureType::GetFeatureTypeNames(KOVListValKOVUnicodeString* names,
                                                 KOVTTRSFeatureTypeWording wording)
{
    if (!names || wording == KOVWordingNone)
        return E_INVALIDARG;
    names->RemoveAll();
    switch (wording) {
    case KOVWordingISO:
        return AppendFeatureTypeNames(KOVFeatureTypeNames::kISO, *names);
    case KOVWordingASME:
        return AppendFeatureTypeNames(KOVFeatureTypeNames::kASME, *names);
    case KOVWordingHost:
        return AppendFeatureTypeNames(KOVFeatureTypeNames::kHost, *names);
    default:
        return AppendFeatureTypeNames({.catalog = {}, .key = KOVFeatureTypeNames::kHost.key}, *names);
    }
}
