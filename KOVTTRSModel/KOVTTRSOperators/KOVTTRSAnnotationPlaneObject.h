// One proposed annotation plane, with what a command needs to choose among several. A plain value.
#pragma once

#include "KOVITTRSAnnotPlaneOperator.h"
#include "KOVMathPlane.h"
#include "KOVTTRSModelExport.h"

class KOVTTRSMODEL_API KOVTTRSAnnotationPlaneObject : public KOVBaseUnknown {
public:
    KOVTTRSAnnotationPlaneObject() = default;
    KOVTTRSAnnotationPlaneObject(const KOVTTRSAnnotationPlaneObject& other);
    KOVTTRSAnnotationPlaneObject& operator=(const KOVTTRSAnnotationPlaneObject& other);

    HRESULT GetAnnotPlane(KOVMathPlane& plane) const;
    HRESULT SetAnnotPlane(const KOVMathPlane& plane);
    HRESULT GetRatioFactor(double& ratioFactor) const;
    HRESULT SetRatioFactor(double ratioFactor);
    HRESULT GetViewType(KOVTTRSViewType& viewType) const;
    HRESULT SetViewType(KOVTTRSViewType viewType);
    HRESULT GetPriorityNb(int& priority) const;
    HRESULT SetPriorityNb(int priority);

private:
    // A copy takes these, and leaves the identity of the component behind.
    struct Values {
        KOVMathPlane plane;
        double ratioFactor = 1;
        KOVTTRSViewType viewType = KOVTTRSOutsideView;
        int priority = -1;
    };
    Values _values;
};

// The objects in the form in which their owner hands them out.
KOVRawCollPV PointersTo(std::vector<KOVTTRSAnnotationPlaneObject>& planes);
