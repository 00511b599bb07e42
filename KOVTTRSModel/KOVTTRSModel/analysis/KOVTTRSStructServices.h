// Walks over the structure of TTRSs: the tree below a node, the nodes above a TTRS, and the TTRSs that
// represent it. A list given as a null handle is created; one that exists is added to.
#pragma once

#include "KOVITTRSList.h"
#include "KOVTTRSModelExport.h"

enum KOVTTRSScanComponentsMode : int {
    KOVScanSupports = 0, // these three look below the TTRS
    KOVScanNodes = 1,
    KOVScanAllTTRS = 2,
    KOVScanRGEs = 3 // this one includes its own components
};

class KOVTTRSMODEL_API KOVTTRSStructServices {
public:
    // The options of GetRepresentingTTRS. An indirect representer represents another representer.
    static constexpr int kDirect = 0x1;
    static constexpr int kIndirect = 0x2;
    static constexpr int kDirectOfComponents = 0x4;
    static constexpr int kIndirectOfComponents = 0x8;

    // At the head. E_FAIL when the list holds it already.
    static HRESULT AddTTRSInList(const KOVITTRS_var& ttrs, KOVITTRSList_var& list);

    // Both give the TTRSs of the tree in the order of RetrieveParentTTRS, and each one's RGEs in their own
    // order. The first puts them ahead of what the list holds, the second behind.
    static HRESULT GetComponentsList(const KOVITTRS_var& ttrs, KOVTTRSScanComponentsMode mode,
                                     KOVIUnknownList_var& list);
    static HRESULT GetComponentsList(const KOVITTRS_var& ttrs, KOVTTRSScanComponentsMode mode,
                                     KOVListValKOVBaseUnknown_var& list);

    // Despite the name, the tree below the TTRS: each TTRS once, in the reverse of a depth-first visit.
    // E_FAIL when nothing was added.
    static HRESULT RetrieveParentTTRS(const KOVITTRS_var& ttrs, KOVITTRSList_var& list, bool includeSelf);

    static HRESULT Search(const KOVITTRSList_var& list, const KOVITTRS_var& ttrs, bool& found);

    // Appends the entries that the target lacks.
    static HRESULT MergeKOVITTRSLists(const KOVITTRSList_var& source, KOVITTRSList_var& target);

    // Clears the flag when a component TTRS of the first is no component of the second; never sets it.
    static HRESULT IncludedTTRS(const KOVITTRS_var& first, const KOVITTRS_var& second, bool& included);

    // The nodes that contain the TTRS at any depth, once for each way up. E_FAIL when no TTRS points to it.
    static HRESULT GetTTRSComposedOfTTRS(const KOVITTRS_var& ttrs, KOVITTRSList_var& list);

    // The representers of the TTRS, unless it has been visited.
    static HRESULT GetDirectIndirectRepTTRS(const KOVITTRS_var& ttrs, bool direct, bool indirect,
                                            const KOVITTRSList_var& visited, KOVITTRSList_var& list);

    // The representers of the TTRSs below a node and, unless skipped, of the other nodes made of those.
    static HRESULT GetDirectIndirectCompRepTTRS(const KOVITTRS_var& ttrs, bool direct, bool indirect,
                                                const KOVITTRSList_var& visited, KOVITTRSList_var& list,
                                                bool skipComposed);

    // Both of the above as the options ask, each TTRS once: those of the components come first.
    static HRESULT GetRepresentingTTRS(const KOVITTRS_var& ttrs, int options, KOVITTRSList_var& list,
                                       bool skipComposed);
};
