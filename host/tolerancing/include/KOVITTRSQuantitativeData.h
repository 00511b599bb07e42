// Measures how much of a TTRS's material is opposed: what a caliper could close on or open into.
// The feature-of-size rules decide on these values.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVITTRSQuantitativeData);

class KOVITTRSQuantitativeData : public virtual KOVBaseUnknown {
public:
    // Measures the faces and stores every group of values that the TTRS carries through
    // KOVITTRSRespecQuantDataManager. A TTRS that carries none succeeds too.
    virtual HRESULT Compute() = 0;

    // A length that is greater for the outer of two nested surfaces of revolution than for the inner.
    virtual HRESULT GetMeasure(double& measure) = 0;
};
