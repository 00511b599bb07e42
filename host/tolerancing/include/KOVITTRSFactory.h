// The TTRS factory of a TTRS set: one TTRS for each set of components.
#pragma once

#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVITTRS);
KOV_DECLARE_HANDLE(KOVITTRSFactory);

// What a canonicity respecification gets parameters for.
namespace KOVRespecMode {
inline constexpr int kFrameAndSize = 0;
inline constexpr int kSizeOnly = 1; // as does any other mode
} // namespace KOVRespecMode

class KOVITTRSFactory : public virtual KOVBaseUnknown {
public:
    // The support of RGEs or the node of TTRSs; a single TTRS stands for itself. Removes duplicates from
    // the list. `existed` is set to 1 when the TTRS was there already, and is left alone otherwise.
    virtual HRESULT CreateTTRS(KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs,
                               int* existed = nullptr) = 0;

    // The same, but a new TTRS has no class and no reference elements.
    virtual HRESULT CreateTTRSWithoutMath(KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs,
                                          int* existed = nullptr) = 0;

    // The parameters of a canonicity respecification, in the mode given.
    virtual HRESULT CreateRespecification(const KOVBaseUnknown_var& ttrs, int mode) = 0;
    virtual HRESULT RemoveRespecification(const KOVBaseUnknown_var& ttrs) = 0;
};
