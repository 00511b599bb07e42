// The library's one entry to the engineering connections of an assembly. It keeps nothing between calls.
// KOVIWEPMCXServices describes the operations of the interface.
#pragma once

#include "KOVIWEPMCXServices.h"
#include "KOVMCXInterfaces.h"
#include "KOVTTRSImplBase.h"

KOV_DECLARE_HANDLE(KOVITTRS);

// The setting "EngineeringConnectionLocation": in which product a connection is placed.
enum KOVConnectionLocation : int {
    KOVAboveConnectedProducts = 0, // the first that holds the connected products
    KOVAboveAnnotatedProduct = 1,  // the first that also holds the product of the TTRS set
    KOVInAnnotatedProduct = 2      // the product of the TTRS set itself, which sees the others in its context
};

class KOVTTRSMCXServices : public KOVTTRSImplBase, public KOVIWEPMCXServices {
public:
    using PLO_var = KOVIPrdLinkableObjectMediator_var;

    HRESULT RetrieveOrCreateMCX(const KOVIPLMProducts_var& products,
                                const KOVListValKOVBaseUnknown_var& ploList, KOVIMCXAssemblyBase_var& mcx,
                                bool findOnly, const PLO_var& contextPLO) override;
    HRESULT RemoveMCX(const KOVBaseUnknown_var& mcx) override;
    HRESULT UpdatePLOImpacts(const KOVListValKOVBaseUnknown_var& ploList, const KOVIMCXAssemblyBase_var& mcx,
                             const PLO_var& contextPLO) override;
    HRESULT GetCorrespondingMCXFromRootTTRSList(const KOVITTRSList_var& rootTTRSList,
                                                const KOVBaseUnknown_var& products, KOVBaseUnknown_var& mcx,
                                                bool findOnly) override;
    HRESULT RetrieveOrCreateMCXFromProducts(const KOVListValKOVBaseUnknown_var& ploList,
                                            const KOVBaseUnknown_var& products, KOVBaseUnknown_var& mcx,
                                            bool findOnly, const PLO_var& contextPLO) override;
    HRESULT CreateCorrespondingMSXStructureRootTTRSListInternal(const KOVITTRSList_var& rootTTRSList,
                                                                const KOVBaseUnknown_var& rootProduct,
                                                                const KOVBaseUnknown_var& mcx,
                                                                KOVBaseUnknown_var& structure) override;
    HRESULT CreateCorrespondingMSXStructureRootTTRSListInternal(
        const KOVITTRSList_var& rootTTRSList, const KOVListValKOVBaseUnknown_var& ploInputs,
        const KOVListValKOVBaseUnknown_var& contextPLOs, const KOVBaseUnknown_var& rootProduct,
        const KOVBaseUnknown_var& mcx, KOVBaseUnknown_var& structure) override;
    HRESULT SetRelatedMCX(const KOVISpecObject_var& feature, const KOVBaseUnknown_var& mcx) override;
    KOVPathElement_var GetContextualImportPath(const KOVPathElement_var& context,
                                               const KOVBaseUnknown_var& element) override;
    HRESULT HasImportedGeomTTRS(const KOVITTRSList_var& ttrsList, bool& result) override;
    HRESULT GetPLOContext(KOVBaseUnknown_var& geometry, KOVBaseUnknown_var& plo) override;
    HRESULT GetImportedGeometryDescriptor(KOVBaseUnknown_var& geometry,
                                          PLMIOmbVirtualObjectDescriptor_var& descriptor) override;
    HRESULT IsMechanicalImport(const KOVBaseUnknown_var& source, const KOVBaseUnknown_var& element,
                               bool& result) override;
    HRESULT GetPLOFactoryObjects(const KOVBaseUnknown_var& product, const KOVBaseUnknown_var& object,
                                 const KOVBaseUnknown_var& secondObject, KOVBaseUnknown_var& plo) override;
    HRESULT HasImportedGeomRGE(const KOVListValKOVBaseUnknown_var& rges, bool& result) override;
    HRESULT GetImportedGeometryDescriptorInfo(const KOVBaseUnknown_var& geometry,
                                              KOVBaseUnknown_var& object) override;
    HRESULT GetOrCreateMAX(const KOVBaseUnknown_var& mcx, bool createNew, KOVBaseUnknown_var& max,
                           bool& created) override;
    HRESULT GetFirstCommonRootFatherProduct(const KOVListValKOVBaseUnknown_var& ploList,
                                            const KOVListValKOVBaseUnknown_var& contextPLOList,
                                            KOVIPrdObject_var& rootProduct) override;
    HRESULT GetFirstCommonRootFatherProductOfImport(const KOVITTRSList_var& ttrsList,
                                                    KOVIPrdObject_var& rootProduct) override;
    HRESULT GetTTRSSetContext(const KOVITTRSList_var& ttrsList, KOVPathElement_var& contextPath,
                              KOVIPrdObject_var* product = nullptr) override;
    HRESULT SetRelatedMSX(const KOVISpecObject_var& feature, const KOVBaseUnknown_var& msx) override;
    HRESULT CreateCorrespondingTTRSInMCX(const KOVIRGE_var& rge,
                                         const KOVIPLMNavOccurrence_var& geometryOccurrence,
                                         KOVIMSXAssemblyBase_var& msx) override;
    HRESULT GetMechanicalImportDescriptors(const KOVITTRSList_var& ttrsList,
                                           KOVListValKOVBaseUnknown_var& descriptors) override;
    HRESULT GetPLOContext2(const KOVIRGE_var& rge, KOVBaseUnknown_var& plo) override;
    HRESULT NewWeakReferenceList() override;
    HRESULT PurgeRecordedMCX(const IID& childInterface) override;
    HRESULT GetImportExtLinkInput(const KOVIRGE_var& rge, KOVISpecAttrAccess_var& access,
                                  KOVAttrKey& key) override;

    static KOVConnectionLocation GetConnectionLocation();

    // Connections and their structure.

    // Puts first the PLO that shares the fewest instances with the context. Without a context it gives a
    // plain copy and E_INVALIDARG.
    static HRESULT OrderPLOListFromContext(const KOVListValKOVBaseUnknown_var& ploList,
                                           const PLO_var& contextPLO, KOVListValKOVBaseUnknown_var& ordered);

    // The context, unless the PLO runs through it and so needs none.
    static PLO_var ContextFor(const PLO_var& plo, const PLO_var& contextPLO);

    // The MSX of an RGE, or the MAX of a TTRS with all below it. With `ploInputs`, an RGE takes the one that
    // coincides with it, and an empty list gives S_FALSE.
    static HRESULT CreateCorrespondingTTRSsInMCX(const KOVBaseUnknown_var& element,
                                                 const KOVBaseUnknown_var& rootProduct,
                                                 const KOVIMCXAssemblyBase_var& mcx,
                                                 KOVBaseUnknown_var& created,
                                                 const KOVListValKOVBaseUnknown_var* ploInputs,
                                                 const KOVPathElement_var& contextPath);

    // Contexts.

    // The path down to the part of the first PLO that leads to one: a PLO of an occurrence when
    // `throughOccurrence`, else of a representation instance.
    static HRESULT GetContextPathFromPLO(const KOVListValKOVBaseUnknown_var& ploList,
                                         KOVPathElement_var& contextPath, bool throughOccurrence);

    // Appends the representation references under a product, each once.
    static HRESULT CollectRepresentations(const KOVBaseUnknown_var& product,
                                          KOVListValKOVBaseUnknown_var& list, bool noRecursion = false);

    static HRESULT GetTTRSSetProductObject(const KOVISpecObject_var& feature, KOVIPrdObject_var& product);

    // The PLO of the product that holds the RGE's set. A PLO that is there already is left, with E_FAIL.
    static HRESULT GetTTRSSetProductPLO(const KOVPathElement_var& contextPath,
                                        const KOVBaseUnknown_var& products, const KOVISpecObject_var& rge,
                                        PLO_var& plo);

    // From RGEs to PLOs.

    // Appends the RGEs of a TTRS in component order; E_FAIL when the list is then empty.
    static HRESULT CollectLeafRGEs(const KOVITTRS_var& ttrs, KOVListValKOVBaseUnknown_var& rges);
    static KOVListValKOVBaseUnknown_var LeafRGEsOf(const KOVITTRSList_var& ttrsList);

    // What an RGE designates, a body standing for its result; null when that cannot be read.
    static KOVBaseUnknown_var ResolvedGeometryOf(const KOVIRGE_var& rge);

    static PLO_var PLOOfPath(const KOVPathElement_var& path, const KOVBaseUnknown_var& products = nullptr);
    static HRESULT BuildPLOFromDescriptor(const PLMIOmbVirtualObjectDescriptor_var& descriptor, PLO_var& plo);

    // Appends a PLO for each RGE. E_FAIL when none of them reaches outside its part, or the last PLO is
    // missing.
    static HRESULT ExtractImpactedInstancePathElementFromMechanicalImport(
        const KOVITTRSList_var& ttrsList, const KOVBaseUnknown_var& products,
        KOVListValKOVBaseUnknown_var& ploList, const KOVPathElement_var& contextPath);

    // The last candidate that has a cell where the RGE has its own, in the frame of the root.
    static HRESULT GetPLOInputFromRGE(const KOVBaseUnknown_var& rge, const KOVPathElement_var& rgePath,
                                      const KOVListValKOVBaseUnknown_var& candidates, PLO_var& plo);

private:
    static void RecordCreation(const KOVIMCXAssemblyBase_var& mcx);
};

// How many instances two paths share before they part.
int CountCommonInstances(const KOVListValKOVIPrdObject_var& a, const KOVListValKOVIPrdObject_var& b);

// The instances of a PLO; none for any other object.
KOVListValKOVIPrdObject_var InstancesOf(const KOVBaseUnknown_var& plo);

// The PLO of an instance or an occurrence under a product; null when the object is that product itself.
KOVIPrdLinkableObjectMediator_var PLOUnder(const KOVIPrdObject_var& product,
                                           const KOVBaseUnknown_var& object);
