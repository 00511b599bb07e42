// Decides by the redefinition rules whether a TTRS is a feature of size, and of which gender. The rules ask
// for opposed material: a full hole and a slot pass, a half cylinder and a step do not.
//
// Build one on the stack for one TTRS.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSCodes.h"
#include "KOVTTRSModelExport.h"

#include <optional>

KOV_DECLARE_HANDLE(KOVITTRS);
KOV_DECLARE_HANDLE(KOVITTRSAdvanced);
KOV_DECLARE_HANDLE(KOVITTRSCanonicityRespec);

enum KOVTTRSFOSRedefinedType : int { KOVNotFeatureOfSizeByRules = 0, KOVFeatureOfSizeByRules = 1 };

// Whether the rules find that the TTRS has no ground at all for being a feature of size.
enum KOVTTRSRedefinedFOSCheck : int { KOVFOSCheckNoObjection = 0, KOVFOSCheckNoGround = 1 };

class KOVTTRSMODEL_API KOVTTRSRedefinedFeatureOfSize {
public:
    explicit KOVTTRSRedefinedFeatureOfSize(KOVITTRS_var ttrs);
    virtual ~KOVTTRSRedefinedFeatureOfSize();

    // E_FAIL when no rule covers the class and canonicity of the TTRS.
    HRESULT EvaluateFOSRedefinedAttr(KOVTTRSFOSRedefinedType& type, KOVTTRSRedefinedFOSCheck& check) const;

    // Gives S_FALSE and no gender for a TTRS that has no inside or outside and is no feature of size.
    HRESULT EvaluateGenderRedefinedAttr(KOVTTRSGenderRedefinedType& gender) const;

    // Measures the TTRS, evaluates both values and stores those that change. E_FAIL when it wrote nothing.
    HRESULT UpdateFOSandGenderRedefined();

private:
    KOVITTRS_var _ttrs;
    KOVITTRSAdvanced_var _advanced;
    KOVITTRSCanonicityRespec_var _respec;
};

// The gender that the rules give a TTRS, and its redefined feature of size. Nothing when they cannot be had.
std::optional<KOVTTRSGenderRedefinedType> EvaluatedGenderOf(const KOVBaseUnknown_var& ttrs);
std::optional<int> RedefinedFoSOf(const KOVBaseUnknown_var& ttrs);

bool IsRedefinedFeatureOfSize(const KOVBaseUnknown_var& ttrs);
