// Questions about features and their results that need no object of their own.
#pragma once

#include "KOVIBRepAccess.h"

KOV_DECLARE_HANDLE(KOVGeometry);

// In this modeler a feature holds its own result, so it is its own master and its own result feature.
struct KOVMfProceduralServices {
    // Null for what is no feature.
    static KOVISpecObject_var GetMasterFeature(const KOVBaseUnknown_var& feature);
    // Null for a feature without a result.
    static KOVISpecObject_var GetFeatResultOut(const KOVBaseUnknown_var& feature);
    // The body or geometrical set that holds the feature, or that the feature is.
    static KOVISpecObject_var GetMechanicalTool(const KOVBaseUnknown_var& feature);
};

struct KOVMfSymbolicLinkServices {
    // Where a feature's cells end up: its body for a feature of a solid, else the feature itself.
    static KOVISpecObject_var GetFinalScopeAccess(const KOVBaseUnknown_var& feature);
};

struct KOVMfTopoServices {
    static KOVGeometry_var GetCellGeometry(const KOVCell_var& cell);
    // The geometry of the body's cell of a dimension, counted from 1; null when there is none.
    static KOVGeometry_var GetBodyGeometry(const KOVBody_var& body, int position, int dimension);
    // The lowest dimension among the cells that bound nothing; -1 for a null or empty body.
    static int GetLowDimension(const KOVBody_var& body);
};

struct KOVMmiUdfServices {
    static bool IsAUserFeature(const KOVBaseUnknown_var& feature);
    // A feature that a user feature aggregates.
    static bool IsAUserFeatureOutput(const KOVBaseUnknown_var& feature);
};

// Each test gives S_OK for yes, S_FALSE for no, and E_INVALIDARG for what is no feature.
KOV_DECLARE_HANDLE(KOVIMmiSetServices);
class KOVIMmiSetServices : public virtual KOVBaseUnknown {
public:
    virtual HRESULT IsAnOrderedSet(const KOVBaseUnknown_var& feature) = 0;
    virtual HRESULT IsASolidBody(const KOVBaseUnknown_var& feature) = 0;
    // Whether the feature lies in an ordered geometrical set, at any depth.
    virtual HRESULT IsInsideOrderedSet(const KOVBaseUnknown_var& feature) = 0;
};

struct KOVMmiImplementServicesAccess {
    static HRESULT CreateMmiSetServices(KOVIMmiSetServices_var& services);
};
