// The host's way from a user's selection to its TTRS: the component "KOVETTRSFactoryTTRS".
#pragma once

#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVITTRS);
KOV_DECLARE_HANDLE(KOVITTRSFactoryTTRS);
KOV_DECLARE_HANDLE(KOVPathElement);

inline constexpr char kTTRSFactoryComponent[] = "KOVETTRSFactoryTTRS";

// What several selected elements become. One element always gives its support.
enum KOVTTRSGrouping : int {
    KOVTTRSOneSupport = 0,    // one support over all their RGEs
    KOVTTRSNodeOfSupports = 1 // a node of one support for each, in the order of selection
};

class KOVITTRSFactoryTTRS : public virtual KOVBaseUnknown {
public:
    // The selection holds paths, or the selected objects themselves. A face has one RGE however often it is
    // selected. The TTRS goes into the set of `target` (a part, a product, an annotation view), or without
    // one into the set of the part of the first element. A failure leaves no new RGE or TTRS behind.
    //
    // `threadCount` receives the number of threaded faces selected, and `threadTTRS` the TTRS of their
    // threads: a support respecified as a thread that represents the TTRS of its cylinder, or the node of
    // several. This factory has no use for `option`, `contextPath` and `interactive`.
    virtual HRESULT CreateTTRSFromSelection(const KOVListValKOVBaseUnknown_var& selection, KOVITTRS_var& ttrs,
                                            const KOVBaseUnknown_var& target = {}, int option = 0,
                                            KOVTTRSGrouping grouping = KOVTTRSNodeOfSupports,
                                            const KOVPathElement_var& contextPath = {},
                                            bool interactive = false, KOVITTRS_var* threadTTRS = nullptr,
                                            int* threadCount = nullptr) = 0;
};
