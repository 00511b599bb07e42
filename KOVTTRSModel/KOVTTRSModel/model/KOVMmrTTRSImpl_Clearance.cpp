// Lists the local interface constraints of a TTRS, with their texts.
#include "KOVMmrTTRSImpl.h"

#include "KOVITTRSFeatureType.h"
#include "KOVMsgCatalog.h"
#include "KOVTTRSLocalConstraints.h"

namespace {

// Holds each code from 0 to 19 once. The filter walks this table, so it is also the list of
// accepted codes: one that is absent here is dropped.
constexpr std::array<KOVTTRSLocalIftCst, 20> kDisplayOrder{0, 15, 16, 17, 1, 2,  3,  4,  5,  6,
                                                           7, 14, 8,  18, 9, 10, 12, 13, 11, 19};

// Replaces both lists, keeping each text at the same place as its code. Code 3, for example, takes
// the message LocalIftCst.3.
void Report(const std::vector<KOVTTRSLocalIftCst>& found, KOVRawCollint& codes,
            KOVListValKOVUnicodeString* texts)
{
    codes = KOVRawCollint{found};
    if (!texts)
        return;
    texts->RemoveAll();
    for (const KOVTTRSLocalIftCst code : found)
        texts->Append(KOVMsgCatalog::BuildMessage("KOVTTRSModel", KOVFormat("LocalIftCst.%d", code)));
}

} // namespace

HRESULT KOVMmrTTRSImpl::GetLocalInterfaceConstraints(KOVRawCollint& codes, int& status,
                                                     KOVListValKOVUnicodeString* texts,
                                                     const int* featureType)
{
    // Reset first, so that a failure leaves no codes and a status of kNotComputed.
    codes.RemoveAll();
    status = kNotComputed;
    if (const KOVITTRSFeatureType_var classifier{this}) {
        KOVRawCollint types;
        if (FAILED(classifier->GetFeatureTypes(&types, KOVWordingHost)) || types.IsEmpty())
            return E_FAIL;
        // Callers that know no better pass the type of any single surface.
        const bool isChosen = featureType && *featureType != KOVFeatureType::kOlderSingleSurface;
        // The classifier must return a type even when the caller has chosen one. Without a
        // classifier the caller's type is ignored and the canonicity decides.
        Report(ConstraintsByFeatureType(this, isChosen ? *featureType : types[1]), codes, texts);
    } else {
        Report(ConstraintsByCanonicity(this), codes, texts);
    }
    status = kComputed;
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::FilterLocalInterfaceConstraints(const KOVRawCollint& input, KOVRawCollint& output,
                                                        KOVListValKOVUnicodeString* texts)
{
    // An input of 8, 15, 1 comes out as 15, 1, 8. A code repeated in the input appears once.
    std::vector<KOVTTRSLocalIftCst> ordered;
    std::ranges::copy_if(kDisplayOrder, std::back_inserter(ordered),
                         [&](KOVTTRSLocalIftCst code) { return Contains(input, code); });
    Report(ordered, output, texts);
    return S_OK;
}
