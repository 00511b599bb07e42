// What the features of a part answer about their results.
#pragma once

#include "KOVIBRepAccess.h"

// A feature with a result. Such a feature also answers KOVIMfGeom, KOVIMfGeometryAccess, KOVIMf3DBehavior,
// KOVIShapeFeatureBody, KOVIBuildPath and KOVIPathAccess.
KOV_DECLARE_HANDLE(KOVIGeometricalElement);
class KOVIGeometricalElement : public virtual KOVBaseUnknown {
public:
    // As of the last update; null for an empty body and for a feature that could not be built.
    virtual KOVBody_var GetBodyResult() = 0;
};

using KOVIMmiUseGeometricalElement = KOVIGeometricalElement;
using KOVIMmiUseGeometricalElement_var = KOVIGeometricalElement_var;
using KOVI3DGeometricalElement = KOVIGeometricalElement;
using KOVI3DGeometricalElement_var = KOVIGeometricalElement_var;
using KOVIMfGeom = KOVIGeometricalElement;
using KOVIMfGeom_var = KOVIGeometricalElement_var;

KOV_DECLARE_HANDLE(KOVIMfGeometryAccess);
class KOVIMfGeometryAccess : public virtual KOVBaseUnknown {
public:
    // One access for each face that this feature made (each edge of a wire, the vertex of a point; every
    // face, for a body), in the result of the given feature; of its final scope, for a null feature.
    virtual std::vector<KOVIBRepAccess_var> GetBRepAccesses(const KOVISpecObject_var& feature = {}) = 0;
    virtual std::vector<KOVCell_var> GetCells(const KOVISpecObject_var& feature = {}) = 0;
};

// Each test gives S_OK or E_FAIL. A solid passes the first; a sheet, a wire or a point the second.
KOV_DECLARE_HANDLE(KOVIMf3DBehavior);
class KOVIMf3DBehavior : public virtual KOVBaseUnknown {
public:
    virtual HRESULT IsASolid() = 0;
    virtual HRESULT IsAShape() = 0;
};

KOV_DECLARE_HANDLE(KOVIShapeFeatureBody);
class KOVIShapeFeatureBody : public virtual KOVBaseUnknown {
public:
    // The feature that holds the result: in this modeler, the feature itself.
    virtual KOVISpecObject_var GetResultOut() = 0;
};

// The only context in which features are navigated.
inline constexpr char kNavigationContext[] = "context";

// Answered by the features of a solid, and by its body.
KOV_DECLARE_HANDLE(KOVISpecNavigator);
class KOVISpecNavigator : public virtual KOVBaseUnknown {
public:
    // The features that carry on from this one: the next in the history.
    virtual std::vector<KOVISpecObject_var> GetChildren(const std::string& context) = 0;
    // Where following single children ends: the last feature of the body, which may be this one.
    virtual KOVISpecObject_var GetLastSingleChild(const std::string& context) = 0;
};

// The dimension of a shape feature's result. Solids answer none of them.
KOV_DECLARE_HANDLE(KOVIMfZeroDimResult);
class KOVIMfZeroDimResult : public virtual KOVBaseUnknown {};
KOV_DECLARE_HANDLE(KOVIMfMonoDimResult);
class KOVIMfMonoDimResult : public virtual KOVBaseUnknown {};
KOV_DECLARE_HANDLE(KOVIMfBiDimResult);
class KOVIMfBiDimResult : public virtual KOVBaseUnknown {};

// The result stands for something unbounded: a plane, an axis system.
KOV_DECLARE_HANDLE(KOVIMfInfiniteResult);
class KOVIMfInfiniteResult : public virtual KOVBaseUnknown {};
