// Reads, computes and stores the local axis system of a TTRS, in which annotations place their coordinates.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSModelExport.h"

class KOVMathAxis;

class KOVTTRSMODEL_API KOVTTRSLocalAxisServices {
public:
    virtual ~KOVTTRSLocalAxisServices() = default;

    // The axis that the last build stored.
    static HRESULT ReadLocalAxis(const KOVBaseUnknown_var& ttrs, KOVMathAxis* axis);
    static HRESULT ComputeLocalAxis(const KOVBaseUnknown_var& ttrs, KOVMathAxis* axis);
    // A failure leaves the stored axis as it was.
    static HRESULT ComputeAndStoreLocalAxis(const KOVBaseUnknown_var& ttrs);
};
