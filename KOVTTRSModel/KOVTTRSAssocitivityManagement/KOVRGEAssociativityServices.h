// The one place where the library asks the part modeler for B-rep features and contracts, and the services
// that keep an RGE in touch with them.
#pragma once

#include "KOVIRGEAssociativityServices.h"

class KOVRGEAssociativityServices : public KOVIRGEAssociativityServices {
public:
    HRESULT CreateDynamicBrepFeature(const KOVBaseUnknown_var& geometry,
                                     KOVBaseUnknown_var& feature) override;
    HRESULT AttachDelegateListener(const KOVIMfBRep_var& bRep, const KOVIRGE_var& rge) override;
    HRESULT AttachDelegateListeners(const KOVBaseUnknown_var& set) override;
    HRESULT DetachDelegateListener(const KOVIMfBRep_var& bRep, const KOVIRGE_var& rge) override;
    HRESULT GetRGECells(const KOVBaseUnknown_var& rge, KOVListValKOVBaseUnknown_var& cells) override;
    HRESULT AcceptRGE(const KOVBaseUnknown_var&) override { return S_OK; }
    HRESULT CreateDynamicContract(KOVIMmiContractDynamic_var& contract) override;
    HRESULT CreateBrepFtrContractClassic(KOVIMmiBrepFtrContractClassic_var& contract) override;
    HRESULT CreateStaticContract(KOVIMmiContract_var& contract, int level) override;
    bool IsDynamicContract(const KOVIMmiContract_var& contract) override;
    bool KeepStaticContract(const KOVBaseUnknown_var& feature) override;
    HRESULT AfterReplace(const KOVIRGE_var& rge) override;
    HRESULT GetStaticResolutionLevel(const KOVBaseUnknown_var& geometry, int& level) override;
    int GetCellsInBody(const KOVBaseUnknown_var& rge, KOVListPtrKOVIBRepAccess& accesses) override;
    int GetCellsInBodyFromBRep(const KOVIRGE_var& rge, KOVListPtrKOVIBRepAccess& accesses) override;
    int AppendGuardedResult(const KOVCell_var& cell, const KOVBody_var& body,
                            KOVListValKOVBaseUnknown_var& faces) override;
    HRESULT CreateContract(const KOVBaseUnknown_var& geometry, KOVBaseUnknown_var& feature) override;
    int AppendGuardedResult2(const KOVCell_var& cell, const KOVBody_var& body,
                             KOVListValKOVBaseUnknown_var& volumes) override;
    HRESULT GetFeatureSupportMode(const KOVIBRepAccess_var& access, KOVBaseUnknown_var& feature) override;
    HRESULT IsSelectingFeatureSupport(const KOVBaseUnknown_var& geometry, bool& isSelecting) override;
    HRESULT AllCellsConnected(const KOVBaseUnknown_var& element, bool& connected) override;

private:
    HRESULT Featurize(const KOVBaseUnknown_var& geometry, const KOVIMmiContract_var& contract,
                      KOVBaseUnknown_var& feature);
};
