// Reads and writes the attributes by which construction geometry points to TTRSs.
#include "KOVConstructionGeometry.h"
#include "KOVDictionary.h"
#include "KOVISpecAttrAccess.h"
#include "KOVTTRSNames.h"

// The getters set their output even when the attribute is missing: GetTTRSList gives an empty list
// with S_FALSE, GetRepresentedTTRS a null list with E_FAIL, and GetGeomType KOVCGNoGeomType with
// E_FAIL. Only a null output pointer gives E_INVALIDARG.
class KOVETTRSGeometryMdlAccess : public KOVITTRSGeometryMdlAccess {
public:
    HRESULT GetTTRSList(KOVITTRSList_var* list) override;
    HRESULT GetRepresentedTTRS(KOVITTRSList_var* list) override;
    HRESULT GetGeomType(int* type) override;
    HRESULT SetRepresentedTTRS(const KOVITTRSList_var& list) override;
};

KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGThread", KOVITTRSGeometryMdlAccess);
KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGPoint", KOVITTRSGeometryMdlAccess);
KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGLine", KOVITTRSGeometryMdlAccess);
KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGPlane", KOVITTRSGeometryMdlAccess);
KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGCircle", KOVITTRSGeometryMdlAccess);
KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGCylinder", KOVITTRSGeometryMdlAccess);
KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGCurve", KOVITTRSGeometryMdlAccess);
KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGExtendedCylinder", KOVITTRSGeometryMdlAccess);
KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGCenterMark", KOVITTRSGeometryMdlAccess);
KOV_EXTENSION(KOVETTRSGeometryMdlAccess, "VAQCGCenterMarkSet", KOVITTRSGeometryMdlAccess);

HRESULT KOVETTRSGeometryMdlAccess::GetTTRSList(KOVITTRSList_var* list)
{
    if (!list)
        return E_INVALIDARG;
    *list = KOVCreateKOVITTRSList();

    const KOVISpecAttrAccess_var attributes{this};
    const int size = attributes ? attributes->GetListSize(KOVAttr::kSourceTTRS) : 0;
    // Attribute positions count from 1 and list indexes from 0: three sources at positions 1 to 3
    // fill indexes 0 to 2.
    for (int position = 1; position <= size; ++position) {
        const KOVITTRS_var ttrs{attributes->GetSpecObject(KOVAttr::kSourceTTRS, position)};
        // Stops at the first entry that is not a TTRS and keeps those before it: if the second of
        // three is missing, the list holds one. S_FALSE passes SUCCEEDED, so a caller that needs
        // the full list has to compare with S_OK.
        if (!ttrs)
            return S_FALSE;
        (*list)->Add(position - 1, ttrs);
    }
    return size > 0 ? S_OK : S_FALSE;
}

HRESULT KOVETTRSGeometryMdlAccess::GetRepresentedTTRS(KOVITTRSList_var* list)
{
    if (!list)
        return E_INVALIDARG;
    const KOVISpecAttrAccess_var attributes{this};
    const KOVITTRS_var ttrs{attributes ? attributes->GetSpecObject(KOVAttr::kRepresentedTTRS) : nullptr};
    *list = ttrs ? KOVCreateKOVITTRSList({ttrs}) : nullptr;
    return ttrs ? S_OK : E_FAIL;
}

HRESULT KOVETTRSGeometryMdlAccess::GetGeomType(int* type)
{
    if (!type)
        return E_INVALIDARG;
    const KOVISpecAttrAccess_var attributes{this};
    // The key is tested before the read, so that a missing type is told apart from a stored one.
    const bool isTyped = attributes && attributes->HasKey(KOVAttr::kGeomType);
    *type = isTyped ? attributes->GetInteger(KOVAttr::kGeomType) : KOVCGNoGeomType;
    return isTyped ? S_OK : E_FAIL;
}

HRESULT KOVETTRSGeometryMdlAccess::SetRepresentedTTRS(const KOVITTRSList_var& list)
{
    const KOVISpecAttrAccess_var attributes{this};
    if (!attributes)
        return E_FAIL;
    // Without the attribute there is nothing to clear, so a null list succeeds, while a list to
    // store fails.
    if (!attributes->HasKey(KOVAttr::kRepresentedTTRS))
        return list ? E_FAIL : S_OK;
    // A null list is the request to clear the attribute.
    if (!list)
        return attributes->ResetList(KOVAttr::kRepresentedTTRS);

    // Only the first item is stored; further items are ignored. If it is missing or is not a
    // KOVISpecObject, the call fails and the stored value stays.
    const KOVISpecObject_var ttrs{list->GetItem(0)};
    return ttrs ? attributes->SetSpecObject(KOVAttr::kRepresentedTTRS, ttrs, 1) : E_FAIL;
}
