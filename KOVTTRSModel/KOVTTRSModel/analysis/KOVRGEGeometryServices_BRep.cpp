// The result feature, body, cells and B-rep access behind a geometry access.
#include "KOVRGEGeometryServices.h"

#include "KOVBody.h"
#include "KOVError.h"
#include "KOVIContainer.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVMfServices.h"

// Goes from the access's support to its master feature, and from there to the result feature. A
// result that is no geometrical element converts to a null handle, so success here also promises
// the caller a non-null result.
HRESULT KOVRGEGeometryServices::GetFeatResultOut(const KOVIMmiGeometryAccess_var& access,
                                                 KOVIGeometricalElement_var& result)
{
    if (!access)
        return E_INVALIDARG;
    const KOVISpecObject_var master = KOVMfProceduralServices::GetMasterFeature(access->GetSupport());
    result = KOVIGeometricalElement_var{KOVMfProceduralServices::GetFeatResultOut(master)};
    return result ? S_OK : E_FAIL;
}

HRESULT KOVRGEGeometryServices::Get_GeomAccess_Body(const KOVIMmiGeometryAccess_var& access,
                                                    KOVBody_var& body)
{
    if (!access)
        return E_INVALIDARG;
    KOVIGeometricalElement_var result;
    // The result's body is preferred. It can itself be null, which is why the test below looks at
    // the body and not at the status: both failures then fall back on the access's own body.
    body = SUCCEEDED(GetFeatResultOut(access, result)) ? result->GetBodyResult() : nullptr;
    if (!body)
        body = access->GetBody();
    return body ? S_OK : E_FAIL;
}

HRESULT KOVRGEGeometryServices::Get_GeomAccess_Cells(const KOVIMmiGeometryAccess_var& access,
                                                     KOVListValKOVBaseUnknown_var& cells)
{
    if (!access)
        return E_INVALIDARG;
    KOVIGeometricalElement_var result;
    // The status is dropped on purpose: without a result, GetCells is asked with a null feature.
    // S_OK therefore does not promise any cell, and callers must test the list.
    GetFeatResultOut(access, result);
    cells = KOVListValKOVBaseUnknown_var{access->GetCells(KOVISpecObject_var{result})};
    return S_OK;
}

// Decodes the cell against the result feature first, then in a body. The body may be null, in
// which case that of the access is used.
HRESULT KOVRGEGeometryServices::KOVBRepDecodeCell(const KOVIMmiGeometryAccess_var& access,
                                                  const KOVCell_var& cell, const KOVBody_var& body,
                                                  KOVIBRepAccess_var& brepAccess)
{
    if (!access || !cell)
        return E_INVALIDARG;
    KOVIGeometricalElement_var result;
    brepAccess = SUCCEEDED(GetFeatResultOut(access, result)) ? KOVBRepDecode(cell, result) : nullptr;
    if (!brepAccess)
        brepAccess = KOVBRepDecodeCellInBody(cell, body ? body : access->GetBody());
    return brepAccess ? S_OK : E_FAIL;
}

HRESULT KOVRGEGeometryServices::GetCorrespondingBRepAccess(const KOVIMmiGeometryAccess_var& access,
                                                           KOVIBRepAccess_var& brepAccess)
{
    if (!access)
        return E_INVALIDARG;
    KOVListValKOVBaseUnknown_var cells;
    Get_GeomAccess_Cells(access, cells);
    // The emptiness test must stay first, since the decoding reads an entry of the list. When
    // there is no cell or it cannot be decoded, the access's own B-rep access serves.
    if (cells.IsEmpty() || FAILED(KOVBRepDecodeCell(access, KOVCell_var{cells[1]}, nullptr, brepAccess)))
        brepAccess = access->GetBRepAccess();
    return brepAccess ? S_OK : E_FAIL;
}

HRESULT KOVRGEGeometryServices::GetLastSingleChildren(const KOVISpecObject_var& feature,
                                                      KOVBaseUnknown_var& child)
{
    const KOVISpecNavigator_var navigator{feature};
    if (!navigator || !KOVAnswers<KOVILinkableObject>(feature))
        return E_FAIL;
    // nullptr is the fallback handed to KOVGuarded, so that a guarded failure ends as E_FAIL
    // below.
    child = KOVGuarded(nullptr, [&] { return navigator->GetLastSingleChild(kNavigationContext); });
    return child ? S_OK : E_FAIL;
}
