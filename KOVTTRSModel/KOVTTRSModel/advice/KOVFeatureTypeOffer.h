// What one candidate TTRS can be toleranced as, and how that joins the types of the candidates before it.
#pragma once

#include "KOVList.h"
#include "KOVTTRSFeatureTypeCodes.h"

struct KOVFeatureTypeOffer {
    KOVTTRSFeatureType proposal = KOVFeatureType::kNone;
    KOVRawCollint codes;
    bool isVoid = false; // the merge found that the candidate has nothing to offer

    bool Holds(KOVTTRSFeatureType code) const
    {
        return !isVoid && (code == proposal || Contains(codes, code));
    }

    // Adds the codes to a list. Where two codes would describe the same faces as a single feature, the more
    // telling one is kept; the offer loses its proposal when that adds nothing.
    void MergeInto(KOVRawCollint& merged);
};
