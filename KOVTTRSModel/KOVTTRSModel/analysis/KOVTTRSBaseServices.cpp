#include "KOVTTRSBaseServices.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVDraftingInterfaces.h"
#include "KOVISpecObject.h"
#include "KOVITTRSGeometry.h"
#include "KOVImportInterfaces.h"
#include "KOVMfServices.h"
#include "KOVProductInterfaces.h"
#include "KOVTTRSQueries.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

namespace {

HRESULT Answer(bool isOne, bool* flag)
{
    if (isOne && flag)
        *flag = true;
    return isOne ? S_OK : E_FAIL;
}

bool IsOfType(const KOVBaseUnknown_var& element, std::initializer_list<std::string_view> types)
{
    const KOVISpecObject_var feature{element};
    return feature &&
           std::ranges::any_of(types, [&](std::string_view type) { return feature->IsSubTypeOf(type); });
}

bool IsUserFeature(const KOVBaseUnknown_var& element)
{
    return KOVMmiUdfServices::IsAUserFeature(element) || IsOfType(element, {"KOVTRUserFeature"});
}

bool IsSolid(const KOVBaseUnknown_var& element)
{
    return element && element->IsA() == "Solid";
}

} // namespace

HRESULT KOVTTRSBaseServices::IsHighLevelPartFeature(const KOVBaseUnknown_var& element, bool* flag)
{
    return Answer(IsUserFeature(element) || IsOfType(element, {"Pad", "Pocket", "Shaft", "Groove", "Hole",
                                                               "AxisSystem", "KOVTRHole", "NUVTool", "Rib"}),
                  flag);
}

HRESULT KOVTTRSBaseServices::IsHighLevelBodyFeature(const KOVBaseUnknown_var& element, bool* flag)
{
    return Answer(IsOfType(element, {"MechanicalTool", "HybridBody"}), flag);
}

HRESULT KOVTTRSBaseServices::IsHighLevelSolidFeature(const KOVBaseUnknown_var& element, bool* flag)
{
    const KOVIMmiImportExtLink_var link{element};
    const KOVBaseUnknown_var source = link && IsSolid(element) ? link->GetLinkedInput() : nullptr;
    bool isHighLevel = false;
    if (!IsSolid(source))
        IsHighLevelFeature(source, &isHighLevel);
    return Answer(isHighLevel, flag);
}

HRESULT KOVTTRSBaseServices::IsHighLevelUDFFeature(const KOVBaseUnknown_var& element, bool* flag)
{
    return Answer(IsUserFeature(element), flag);
}

HRESULT KOVTTRSBaseServices::IsHighLevelTRFeature(const KOVBaseUnknown_var& element, bool* flag)
{
    return Answer(IsOfType(element, {"KOVTRHole", "KOVTRUserFeature"}), flag);
}

HRESULT KOVTTRSBaseServices::IsHighLevelImportWEPFeature(const KOVBaseUnknown_var& element, bool* flag)
{
    return element && flag ? Answer(KOVAnswers<KOVIPrdObject>(element), flag) : E_INVALIDARG;
}

HRESULT KOVTTRSBaseServices::IsHighLevelFeature(const KOVBaseUnknown_var& element, bool* flag,
                                                bool* isUserFeature)
{
    if (!element || !flag)
        return E_FAIL;
    HRESULT result = IsHighLevelPartFeature(element, flag);
    if (isUserFeature) {
        result = IsHighLevelUDFFeature(element, flag);
        *isUserFeature = result == S_OK;
    }
    for (const auto test : {IsHighLevelBodyFeature, IsHighLevelSolidFeature, IsHighLevelImportWEPFeature}) {
        if (!*flag)
            result = test(element, flag);
    }
    return result;
}

HRESULT KOVTTRSBaseServices::IsHighLevelTTRS(const KOVITTRS_var& ttrs, bool* flag, bool* isUserFeature)
{
    if (!ttrs || !flag)
        return E_INVALIDARG;
    *flag = false;
    for (const KOVIRGE_var& rge : RGEsOf(ttrs)) {
        KOVBaseUnknown_var element = ReferencedGeometryOf(rge);
        GetReferenceGeomFromConnector(element);
        if (KOVAnswers<KOVITTRSGeometry>(element))
            IsHighLevelFeature(element, flag, isUserFeature);
    }
    return S_OK;
}

HRESULT KOVTTRSBaseServices::GetReferenceGeomFromConnector(KOVBaseUnknown_var& element)
{
    if (!element)
        return E_INVALIDARG;
    if (const KOVIDrwConnectorFeatureAccess_var drafting{element}) {
        if (const KOVBaseUnknown_var feature = drafting->GetFeature(); KOVAnswers<KOVITTRSGeometry>(feature))
            element = feature;
    } else if (const KOVIAnnBaseConnectorModel_var connector{element}) {
        const PLMIOmbVirtualObjectDescriptor_var descriptor = connector->GetDescriptor();
        if (const KOVBaseUnknown_var designated = descriptor ? descriptor->GetObject() : nullptr)
            element = designated;
    }
    return S_OK;
}
