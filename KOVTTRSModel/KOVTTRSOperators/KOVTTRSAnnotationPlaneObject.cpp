/*
 * Holds the values of a proposed plane behind getters and setters that store or return them
 * unchecked and always give S_OK. Copying carries over the values alone, which lets vectors hold
 * these components directly. PointersTo then lists the elements of such a vector for callers that
 * expect raw pointers.
 */
#include "KOVTTRSAnnotationPlaneObject.h"

// The base is built afresh, not copied from the other object.
KOVTTRSAnnotationPlaneObject::KOVTTRSAnnotationPlaneObject(const KOVTTRSAnnotationPlaneObject& other)
    : KOVBaseUnknown(), _values(other._values)
{}

KOVTTRSAnnotationPlaneObject&
KOVTTRSAnnotationPlaneObject::operator=(const KOVTTRSAnnotationPlaneObject& other)
{
    _values = other._values;
    return *this;
}

HRESULT KOVTTRSAnnotationPlaneObject::GetAnnotPlane(KOVMathPlane& plane) const
{
    plane = _values.plane;
    return S_OK;
}

HRESULT KOVTTRSAnnotationPlaneObject::SetAnnotPlane(const KOVMathPlane& plane)
{
    _values.plane = plane;
    return S_OK;
}

HRESULT KOVTTRSAnnotationPlaneObject::GetRatioFactor(double& ratioFactor) const
{
    ratioFactor = _values.ratioFactor;
    return S_OK;
}

HRESULT KOVTTRSAnnotationPlaneObject::SetRatioFactor(double ratioFactor)
{
    _values.ratioFactor = ratioFactor;
    return S_OK;
}

HRESULT KOVTTRSAnnotationPlaneObject::GetViewType(KOVTTRSViewType& viewType) const
{
    viewType = _values.viewType;
    return S_OK;
}

HRESULT KOVTTRSAnnotationPlaneObject::SetViewType(KOVTTRSViewType viewType)
{
    _values.viewType = viewType;
    return S_OK;
}

HRESULT KOVTTRSAnnotationPlaneObject::GetPriorityNb(int& priority) const
{
    priority = _values.priority;
    return S_OK;
}

HRESULT KOVTTRSAnnotationPlaneObject::SetPriorityNb(int priority)
{
    _values.priority = priority;
    return S_OK;
}

// The pointers are borrowed from the vector: they become invalid once it reallocates or is
// destroyed. An empty vector gives an empty list.
KOVRawCollPV PointersTo(std::vector<KOVTTRSAnnotationPlaneObject>& planes)
{
    KOVRawCollPV pointers;
    for (KOVTTRSAnnotationPlaneObject& plane : planes)
        pointers.Append(&plane);
    return pointers;
}
