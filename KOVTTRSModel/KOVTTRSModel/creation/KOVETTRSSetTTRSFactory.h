// The TTRS factory that every TTRS set carries.
#pragma once

#include "KOVITTRSFactory.h"
#include "KOVTTRSCodes.h"

KOV_DECLARE_HANDLE(KOVIContainer);
class KOVMathRGE;

class KOVETTRSSetTTRSFactory : public KOVITTRSFactory {
public:
    HRESULT CreateTTRS(KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs, int* existed) override;
    HRESULT CreateTTRSWithoutMath(KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs,
                                  int* existed) override;
    HRESULT CreateRespecification(const KOVBaseUnknown_var& ttrs, int mode) override;
    HRESULT RemoveRespecification(const KOVBaseUnknown_var& ttrs) override;

private:
    // The container of the set; null once the set is removed.
    KOVIContainer_var Container() const;

    HRESULT FindOrCreate(KOVListValKOVBaseUnknown_var& components, bool withMaths, KOVITTRS_var& ttrs,
                         int* existed);
    HRESULT CreateTTRS(const KOVMathRGE* mathRGE, KOVITTRS_var& ttrs);
    HRESULT CreateTTRSFeature(const KOVIContainer_var& container, KOVITTRS_var& ttrs);
    HRESULT SetTTRSAlias(const KOVITTRS_var& ttrs, KOVMmrTTRSNature nature);
    static HRESULT UpdateTTRS(const KOVITTRS_var& ttrs);
};
