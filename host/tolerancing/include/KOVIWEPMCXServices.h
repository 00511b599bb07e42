// Places TTRSs and RGEs in the engineering connections (MCXs) of an assembly, and says where imported
// geometry comes from. Lists of PLOs hold KOVIPrdLinkableObjectMediator components.
#pragma once

#include "KOVAttribute.h"
#include "KOVHandle.h"
#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVIMCXAssemblyBase);
KOV_DECLARE_HANDLE(KOVIMSXAssemblyBase);
KOV_DECLARE_HANDLE(KOVIPLMNavOccurrence);
KOV_DECLARE_HANDLE(KOVIPLMProducts);
KOV_DECLARE_HANDLE(KOVIPrdLinkableObjectMediator);
KOV_DECLARE_HANDLE(KOVIPrdObject);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVISpecAttrAccess);
KOV_DECLARE_HANDLE(KOVISpecObject);
KOV_DECLARE_HANDLE(KOVITTRSList);
KOV_DECLARE_HANDLE(KOVPathElement);
KOV_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptor);

KOV_DECLARE_HANDLE(KOVIWEPMCXServices);
class KOVIWEPMCXServices : public virtual KOVBaseUnknown {
public:
    // The MCX of the products that connects the top-level instances of the PLOs, created unless `findOnly`.
    // When only the writing of its impacts fails, the new MCX is in `mcx` all the same.
    virtual HRESULT RetrieveOrCreateMCX(const KOVIPLMProducts_var& products,
                                        const KOVListValKOVBaseUnknown_var& ploList,
                                        KOVIMCXAssemblyBase_var& mcx, bool findOnly,
                                        const KOVIPrdLinkableObjectMediator_var& contextPLO) = 0;

    virtual HRESULT RemoveMCX(const KOVBaseUnknown_var& mcx) = 0;

    // Writes at most three impacts, the one farthest from the context first.
    virtual HRESULT UpdatePLOImpacts(const KOVListValKOVBaseUnknown_var& ploList,
                                     const KOVIMCXAssemblyBase_var& mcx,
                                     const KOVIPrdLinkableObjectMediator_var& contextPLO) = 0;

    virtual HRESULT GetCorrespondingMCXFromRootTTRSList(const KOVITTRSList_var& rootTTRSList,
                                                        const KOVBaseUnknown_var& products,
                                                        KOVBaseUnknown_var& mcx, bool findOnly) = 0;

    virtual HRESULT RetrieveOrCreateMCXFromProducts(const KOVListValKOVBaseUnknown_var& ploList,
                                                    const KOVBaseUnknown_var& products,
                                                    KOVBaseUnknown_var& mcx, bool findOnly,
                                                    const KOVIPrdLinkableObjectMediator_var& contextPLO) = 0;

    // Mirrors the first TTRS of the list in the MCX: a MAX for each TTRS, an MSX for each RGE.
    virtual HRESULT CreateCorrespondingMSXStructureRootTTRSListInternal(const KOVITTRSList_var& rootTTRSList,
                                                                        const KOVBaseUnknown_var& rootProduct,
                                                                        const KOVBaseUnknown_var& mcx,
                                                                        KOVBaseUnknown_var& structure) = 0;

    // The same in the part that `contextPLOs` designates; each RGE takes the input that coincides with it.
    virtual HRESULT CreateCorrespondingMSXStructureRootTTRSListInternal(
        const KOVITTRSList_var& rootTTRSList, const KOVListValKOVBaseUnknown_var& ploInputs,
        const KOVListValKOVBaseUnknown_var& contextPLOs, const KOVBaseUnknown_var& rootProduct,
        const KOVBaseUnknown_var& mcx, KOVBaseUnknown_var& structure) = 0;

    virtual HRESULT SetRelatedMCX(const KOVISpecObject_var& feature, const KOVBaseUnknown_var& mcx) = 0;

    // The path of what a contextual import copies, or null.
    virtual KOVPathElement_var GetContextualImportPath(const KOVPathElement_var& context,
                                                       const KOVBaseUnknown_var& element) = 0;

    virtual HRESULT HasImportedGeomTTRS(const KOVITTRSList_var& ttrsList, bool& result) = 0;

    // Both give E_FAIL for geometry that is not imported, and replace a body in `geometry` by its result.
    virtual HRESULT GetPLOContext(KOVBaseUnknown_var& geometry, KOVBaseUnknown_var& plo) = 0;
    virtual HRESULT GetImportedGeometryDescriptor(KOVBaseUnknown_var& geometry,
                                                  PLMIOmbVirtualObjectDescriptor_var& descriptor) = 0;

    // Whether `element` is an import of `source`; a failure when it is no import at all.
    virtual HRESULT IsMechanicalImport(const KOVBaseUnknown_var& source, const KOVBaseUnknown_var& element,
                                       bool& result) = 0;

    // The PLO of `object` in the representation instance `secondObject` of the occurrence `product`, or
    // `object` itself when the three do not make a PLO.
    virtual HRESULT GetPLOFactoryObjects(const KOVBaseUnknown_var& product, const KOVBaseUnknown_var& object,
                                         const KOVBaseUnknown_var& secondObject, KOVBaseUnknown_var& plo) = 0;

    virtual HRESULT HasImportedGeomRGE(const KOVListValKOVBaseUnknown_var& rges, bool& result) = 0;

    // The object that imported geometry was copied from. One handle may serve as both arguments.
    virtual HRESULT GetImportedGeometryDescriptorInfo(const KOVBaseUnknown_var& geometry,
                                                      KOVBaseUnknown_var& object) = 0;

    // `created` is only ever set, never cleared.
    virtual HRESULT GetOrCreateMAX(const KOVBaseUnknown_var& mcx, bool createNew, KOVBaseUnknown_var& max,
                                   bool& created) = 0;

    // The product in which a connection between the PLOs belongs. S_FALSE when they share no instance and
    // the answer is the root of the context.
    virtual HRESULT GetFirstCommonRootFatherProduct(const KOVListValKOVBaseUnknown_var& ploList,
                                                    const KOVListValKOVBaseUnknown_var& contextPLOList,
                                                    KOVIPrdObject_var& rootProduct) = 0;
    virtual HRESULT GetFirstCommonRootFatherProductOfImport(const KOVITTRSList_var& ttrsList,
                                                            KOVIPrdObject_var& rootProduct) = 0;

    // The path from the root product down to the part that holds the TTRSs, and that part's product.
    virtual HRESULT GetTTRSSetContext(const KOVITTRSList_var& ttrsList, KOVPathElement_var& contextPath,
                                      KOVIPrdObject_var* product = nullptr) = 0;

    virtual HRESULT SetRelatedMSX(const KOVISpecObject_var& feature, const KOVBaseUnknown_var& msx) = 0;

    // The MCX, MAX and MSX for an RGE that designates another occurrence. A refusal is the last error.
    virtual HRESULT CreateCorrespondingTTRSInMCX(const KOVIRGE_var& rge,
                                                 const KOVIPLMNavOccurrence_var& geometryOccurrence,
                                                 KOVIMSXAssemblyBase_var& msx) = 0;

    // Appends the descriptor of each representation that the TTRSs import from, unless it is listed.
    virtual HRESULT GetMechanicalImportDescriptors(const KOVITTRSList_var& ttrsList,
                                                   KOVListValKOVBaseUnknown_var& descriptors) = 0;

    // GetPLOContext of the geometry that an RGE designates.
    virtual HRESULT GetPLOContext2(const KOVIRGE_var& rge, KOVBaseUnknown_var& plo) = 0;

    // Starts recording the MCXs that are created. The purge ends the record, and deletes those of them that
    // have no child answering `childInterface` and no MSX that something points to.
    virtual HRESULT NewWeakReferenceList() = 0;
    virtual HRESULT PurgeRecordedMCX(const IID& childInterface) = 0;

    // The attribute that stores the link of the import under an RGE; S_FALSE when the link has been cut.
    virtual HRESULT GetImportExtLinkInput(const KOVIRGE_var& rge, KOVISpecAttrAccess_var& access,
                                          KOVAttrKey& key) = 0;
};

HRESULT CreateKOVIWEPMCXServices(KOVIWEPMCXServices_var& services);
