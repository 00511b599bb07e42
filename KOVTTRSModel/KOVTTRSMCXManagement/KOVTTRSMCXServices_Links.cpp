// The stored link from a TTRS or an RGE to what mirrors it in a connection.
#include "KOVTTRSMCXServices.h"

#include "KOVCheck.h"
#include "KOVIEarlySpec.h"
#include "KOVIRGE.h"
#include "KOVITTRS.h"
#include "KOVOmbLinks.h"
#include "KOVSpecServices.h"
#include "KOVTTRSNames.h"

namespace {

// The values of "ReferenceType".
constexpr int kLinkOfOtherFeature = 1;
constexpr int kLinkOfTTRSOrRGE = 3;

// The attribute that takes the link. It is added on first use: in a block of that name where the feature has
// early data, and else as a plain attribute of that shape.
KOVAttrKey LinkAttributeOf(const KOVISpecObject_var& feature, KOVAttrKey blockName, KOVAttrShape shape)
{
    const KOVISpecAttrAccess_var access{feature};
    if (!access->Carries(KOVAttr::kRelatedMCX) && !access->Carries(KOVAttr::kRelatedMCXCG)) {
        if (KOVIEarlySpec_var early{feature}) {
            early->AddAttribute(KOVBlock::kMCXProxy, blockName, KOVAttrMode::Neutral, /*isList*/ true,
                                /*select*/ false);
        } else {
            feature->AddAttribute(
                {std::string{KOVAttr::kRelatedMCXCG}, KOVAttrType::SpecObject, shape, KOVAttrMode::Neutral});
        }
    }
    return access->Carries(KOVAttr::kRelatedMCX) ? KOVAttr::kRelatedMCX : KOVAttr::kRelatedMCXCG;
}

} // namespace

HRESULT KOVTTRSMCXServices::SetRelatedMCX(const KOVISpecObject_var& feature, const KOVBaseUnknown_var& mcx)
{
    const KOVISpecAttrAccess_var access{feature};
    if (!access || !mcx)
        return E_FAIL;
    const KOVAttrKey key = LinkAttributeOf(feature, KOVAttr::kRelatedMCX, KOVAttrShape::Single);
    if (KOVIOmbUniversalLink_var link{mcx})
        return access->SetUniversalLink(key, link);
    const KOVILinkableObject_var linkable{mcx};
    return linkable ? access->SetExternalObject(key, linkable) : E_FAIL;
}

HRESULT KOVTTRSMCXServices::SetRelatedMSX(const KOVISpecObject_var& feature, const KOVBaseUnknown_var& msx)
{
    if (!feature || !msx)
        return E_FAIL;
    if (!KOVCheckPointer(KOVIMSXAssemblyBase_var{msx}))
        return E_UNEXPECTED;
    const KOVISpecAttrAccess_var access{feature};
    if (!access)
        return E_FAIL;

    const KOVAttrKey key = LinkAttributeOf(feature, KOVAttr::kRelatedMCXBloc, KOVAttrShape::List);
    KOVIOmbUniversalLink_var link;
    if (FAILED(KOVOmbUniversalLinkFactory::Create(msx, link)))
        return E_FAIL;
    const HRESULT written = access->SetUniversalLink(key, link);
    KOVOsmExternalServices::Synchronize(access, key, access->GetListSize(key));
    if (FAILED(written) || !access->Carries(KOVAttr::kReferenceType))
        return written;

    const bool isTolerancing = KOVAnswers<KOVITTRS>(feature) || KOVAnswers<KOVIRGE>(feature);
    return access->SetInteger(KOVAttr::kReferenceType,
                              isTolerancing ? kLinkOfTTRSOrRGE : kLinkOfOtherFeature);
}
