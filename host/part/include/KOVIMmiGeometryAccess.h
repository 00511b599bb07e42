// The geometry behind a B-rep feature, as its contract resolves it.
#pragma once

#include "KOVIBRepAccess.h"

KOV_DECLARE_HANDLE(KOVIMmiContract);

KOV_DECLARE_HANDLE(KOVIMmiGeometryAccess);
class KOVIMmiGeometryAccess : public virtual KOVBaseUnknown {
public:
    virtual KOVIMmiContract_var GetContract() = 0;

    // The feature of the access: the one in whose result the cells lie.
    virtual KOVISpecObject_var GetSupport() = 0;
    virtual KOVBody_var GetBody() = 0;

    // The cells in the result of a feature; of the support, for a null feature.
    virtual std::vector<KOVCell_var> GetCells(const KOVISpecObject_var& feature = {}) = 0;

    // The access of the first cell. It outlives the cells: it is null only when the support is gone.
    virtual KOVIBRepAccess_var GetBRepAccess() = 0;
};
