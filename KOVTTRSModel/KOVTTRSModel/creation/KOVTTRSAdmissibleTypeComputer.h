// Works out what a TTRS can be taken for, from the natures and canonicities of its components.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSCodes.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSMODEL_API KOVTTRSAdmissibleTypeComputer {
public:
    explicit KOVTTRSAdmissibleTypeComputer(const KOVBaseUnknown_var& object);
    virtual ~KOVTTRSAdmissibleTypeComputer() = default;

    // Never 0: KOVAdmissible::kNone when no other bit applies.
    KOVTTRSAdmissibleTypeMask ComputeAdmissibleType() const;

private:
    KOVITTRS_var _ttrs;
};
