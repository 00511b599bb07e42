// A B-rep feature stores the name of a face, edge or vertex in a document, so that others can point to it.
// It goes out of date with its support, and also answers KOVIMmiGeometryAccess, KOVIMmiDelegateAccess,
// KOVIMmiDelegateDispatcher, KOVIBuildPath and KOVIPathAccess.
#pragma once

#include "KOVIBRepAccess.h"

KOV_DECLARE_HANDLE(KOVIMfBRep);
class KOVIMfBRep : public virtual KOVBaseUnknown {
public:
    // 0 vertex, 1 edge, 2 face.
    virtual int GetDimension() = 0;

    // The master feature: the one that made the cell (a hole, a chamfer, an import). Null once it is gone.
    virtual KOVISpecObject_var GetFeature() = 0;
    // The feature in whose result the name is read.
    virtual KOVISpecObject_var GetSupport() = 0;
    virtual KOVBody_var GetBody() = 0;

    // The name decoded in the result of a feature; of the support, for a null feature.
    virtual std::vector<KOVIBRepAccess_var> GetBRepAccesses(const KOVISpecObject_var& feature = {}) = 0;
    virtual std::vector<KOVCell_var> GetCells(const KOVISpecObject_var& feature = {}) = 0;
    virtual bool IsResolved(const KOVISpecObject_var& feature = {}) = 0;
};

enum KOVMfConfigurationStatus { KOVMfSupportPresent = 0, KOVMfSupportRemoved = 1, KOVMfSupportInError = 2 };

struct KOVMfAlgoConfigServices {
    static KOVMfConfigurationStatus GetConfigurationStatus(const KOVIMfBRep_var& bRep);
};

// Answered by B-rep accesses.
KOV_DECLARE_HANDLE(KOVIFeaturize);
class KOVIFeaturize : public virtual KOVBaseUnknown {
public:
    // A new B-rep feature, without father, that reads the name at the end of the history.
    virtual KOVISpecObject_var Featurize() = 0;
};
