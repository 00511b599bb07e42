// Geometry that an annotation application supplies in place of geometry from another product.
#pragma once

#include "KOVHandle.h"

// Where the geometry behind a proxy lies.
enum KOVMCXProxyLocation : int {
    KOVProxyInChildProduct = 0,
    KOVProxyInSiblingProduct = 1,
    KOVProxyInFatherProduct = 2,
    KOVProxyInSameProduct = 3,
    KOVProxyLocationUnknown = 4,
};

// Stands, in a part, for geometry that an engineering connection designates.
KOV_DECLARE_HANDLE(KOVIWEPMCXProxy);
class KOVIWEPMCXProxy : public virtual KOVBaseUnknown {
public:
    virtual bool HasRelatedMCX() = 0;
    // The MAX or MSX that the proxy stands for, and its connection.
    virtual HRESULT GetMCXObjects(KOVBaseUnknown_var& element, KOVBaseUnknown_var& mcx) = 0;
    // An isolated proxy no longer follows its connection.
    virtual bool IsIsolated() = 0;
    virtual HRESULT GetLocation(KOVMCXProxyLocation& location) = 0;
};

// Geometry that a dimension built on a feature.
KOV_DECLARE_HANDLE(KOVIWEPDimensionOnFeature);
class KOVIWEPDimensionOnFeature : public virtual KOVBaseUnknown {
public:
    virtual bool IsOnImportedFeature() = 0;
};
