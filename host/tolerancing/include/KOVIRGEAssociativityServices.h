// What keeps an RGE bound to its part: B-rep features and their contracts, listeners, and walks over cells.
#pragma once

#include "KOVDictionary.h"
#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVBody);
KOV_DECLARE_HANDLE(KOVCell);
KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(KOVIMfBRep);
KOV_DECLARE_HANDLE(KOVIMmiBrepFtrContractClassic);
KOV_DECLARE_HANDLE(KOVIMmiContract);
KOV_DECLARE_HANDLE(KOVIMmiContractDynamic);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVIRGEAssociativityServices);

using KOVListPtrKOVIBRepAccess = KOVList<KOVIBRepAccess_var>;

class KOVIRGEAssociativityServices : public virtual KOVBaseUnknown {
public:
    // The B-rep feature for a selection: dynamic where the part modeler keeps such a contract, else static.
    // A feature needs none: it comes back as it is, with E_FAIL.
    virtual HRESULT CreateDynamicBrepFeature(const KOVBaseUnknown_var& geometry,
                                             KOVBaseUnknown_var& feature) = 0;

    // A listening RGE goes out of date when the delegate of its B-rep feature changes.
    virtual HRESULT AttachDelegateListener(const KOVIMfBRep_var& bRep, const KOVIRGE_var& rge) = 0;
    virtual HRESULT AttachDelegateListeners(const KOVBaseUnknown_var& set) = 0;
    virtual HRESULT DetachDelegateListener(const KOVIMfBRep_var& bRep, const KOVIRGE_var& rge) = 0;

    // For an RGE that is a geometry access itself.
    virtual HRESULT GetRGECells(const KOVBaseUnknown_var& rge, KOVListValKOVBaseUnknown_var& cells) = 0;
    virtual HRESULT AcceptRGE(const KOVBaseUnknown_var& rge) = 0;

    virtual HRESULT CreateDynamicContract(KOVIMmiContractDynamic_var& contract) = 0;
    virtual HRESULT CreateBrepFtrContractClassic(KOVIMmiBrepFtrContractClassic_var& contract) = 0;
    virtual HRESULT CreateStaticContract(KOVIMmiContract_var& contract, int level) = 0;
    virtual bool IsDynamicContract(const KOVIMmiContract_var& contract) = 0;
    // True for a feature older than dynamic contracts.
    virtual bool KeepStaticContract(const KOVBaseUnknown_var& feature) = 0;

    // Tells the annotations above the RGE that its geometry was replaced. E_FAIL when there are none.
    virtual HRESULT AfterReplace(const KOVIRGE_var& rge) = 0;

    // Never answers a success: use the level.
    virtual HRESULT GetStaticResolutionLevel(const KOVBaseUnknown_var& geometry, int& level) = 0;

    // Both append the accesses of the faces at the RGE's cells, and give how many. The second keeps one
    // face of a cylinder or cone that is made of several.
    virtual int GetCellsInBody(const KOVBaseUnknown_var& rge, KOVListPtrKOVIBRepAccess& accesses) = 0;
    virtual int GetCellsInBodyFromBRep(const KOVIRGE_var& rge, KOVListPtrKOVIBRepAccess& accesses) = 0;

    // Appends the faces reached from a cell, once for each way to them, and gives how many.
    virtual int AppendGuardedResult(const KOVCell_var& cell, const KOVBody_var& body,
                                    KOVListValKOVBaseUnknown_var& faces) = 0;

    // The static B-rep feature for a selection.
    virtual HRESULT CreateContract(const KOVBaseUnknown_var& geometry, KOVBaseUnknown_var& feature) = 0;

    // Appends the volumes reached from a cell; a cell that bounds nothing stands for itself.
    virtual int AppendGuardedResult2(const KOVCell_var& cell, const KOVBody_var& body,
                                     KOVListValKOVBaseUnknown_var& volumes) = 0;

    // A new B-rep feature that reads the name of an access at the end of the history.
    virtual HRESULT GetFeatureSupportMode(const KOVIBRepAccess_var& access, KOVBaseUnknown_var& feature) = 0;
    virtual HRESULT IsSelectingFeatureSupport(const KOVBaseUnknown_var& geometry, bool& isSelecting) = 0;
    virtual HRESULT AllCellsConnected(const KOVBaseUnknown_var& element, bool& connected) = 0;
};

inline HRESULT CreateKOVIRGEAssociativityServices(KOVIRGEAssociativityServices_var& services)
{
    return KOVInstantiateComponent("KOVRGEAssociativityServices", services);
}
