// Keeps, for one RGE, what the search for its cells asks the part modeler again and again. Each answer holds
// for one update stamp of the RGE.
#include "KOVIWEPManageRGEInfo.h"

#include "KOVDictionary.h"
#include "KOVIGeometricalElement.h"
#include "KOVISpecObject.h"
#include "KOVPathElement.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSNames.h"

#include <unordered_map>

class KOVEWEPManageRGEInfo : public KOVIWEPManageRGEInfo {
public:
    HRESULT GetLastSingleChildren(const KOVISpecObject_var& feature, KOVBaseUnknown_var& child) override;
    HRESULT GetBiDimResult(KOVBaseUnknown_var& result) override;

private:
    // Brings a stamp in line with the RGE's, and tells whether it had fallen behind.
    bool CatchUp(std::optional<int>& stamp) const;

    std::unordered_map<KOVISpecObject_var, KOVBaseUnknown_var> _children;
    std::optional<int> _childrenStamp;
    KOVBaseUnknown_var _biDimResult;
    std::optional<int> _resultStamp;
};

KOV_EXTENSION(KOVEWEPManageRGEInfo, KOVLateType::kRGE, KOVIWEPManageRGEInfo);

HRESULT KOVEWEPManageRGEInfo::GetLastSingleChildren(const KOVISpecObject_var& feature,
                                                    KOVBaseUnknown_var& child)
{
    if (!feature)
        return E_INVALIDARG;
    if (CatchUp(_childrenStamp))
        _children.clear();

    if (const auto known = _children.find(feature); known != _children.end()) {
        child = known->second;
        return S_OK;
    }
    KOVBaseUnknown_var found;
    if (FAILED(KOVRGEGeometryServices::GetLastSingleChildren(feature, found)))
        return E_FAIL;
    child = _children[feature] = found;
    return S_OK;
}

HRESULT KOVEWEPManageRGEInfo::GetBiDimResult(KOVBaseUnknown_var& result)
{
    if (IsNull())
        return E_FAIL;
    if (CatchUp(_resultStamp)) {
        const KOVPathElement_var path =
            KOVAnswers<KOVIPathAccess>(this) ? HighlightPathOf(this) : BuildPathOf(this);
        _biDimResult = path ? path->Search<KOVIMfBiDimResult>() : nullptr;
    }
    if (!_biDimResult)
        return E_FAIL;
    result = _biDimResult;
    return S_OK;
}

bool KOVEWEPManageRGEInfo::CatchUp(std::optional<int>& stamp) const
{
    const KOVISpecObject_var rge{this};
    return rge && std::exchange(stamp, rge->GetUpdateStamp()) != rge->GetUpdateStamp();
}
