// Proposes planes to lay out the annotations of a TTRS in: the component "KOVTTRSAnnotPlaneOperator".
// Set the TTRS, compute, then read the planes.
#pragma once

#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVITTRS);
KOV_DECLARE_HANDLE(KOVITTRSAnnotPlaneOperator);

enum KOVTTRSViewType : int {
    KOVTTRSOutsideView = 0,
    KOVTTRSSectionView = 1 // for surfaces that enclose a void
};

class KOVITTRSAnnotPlaneOperator : public virtual KOVBaseUnknown {
public:
    virtual HRESULT SetTTRS(const KOVITTRS_var& ttrs) = 0;
    virtual HRESULT ComputeAnnotationPlanes() = 0;

    // Pointers to KOVTTRSAnnotationPlaneObject, which the operator owns until it computes again. E_FAIL
    // before the first computation.
    virtual HRESULT GetAnnotationPlanes(KOVRawCollPV& planes) = 0;
};
