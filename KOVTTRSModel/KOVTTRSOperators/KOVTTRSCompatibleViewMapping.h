// A TTRS together with its own copies of the annotation planes that suit it.
#pragma once

#include "KOVITTRS.h"
#include "KOVTTRSAnnotationPlaneObject.h"

class KOVTTRSMODEL_API KOVTTRSCompatibleViewMapping {
public:
    // The list points to KOVTTRSAnnotationPlaneObject; null entries are skipped.
    KOVTTRSCompatibleViewMapping(const KOVITTRS_var& ttrs, const KOVRawCollPV& planes);
    virtual ~KOVTTRSCompatibleViewMapping() = default;

    // Pointers to the copies, which the mapping keeps. E_FAIL when it was given an empty list.
    HRESULT GetCompatibleAnnotationPlanes(KOVRawCollPV& planes);
    HRESULT GetTTRS(KOVITTRS_var& ttrs) const;

private:
    KOVITTRS_var _ttrs;
    std::optional<std::vector<KOVTTRSAnnotationPlaneObject>> _planes;
};
