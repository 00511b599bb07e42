// Which local interface constraints apply to a TTRS.
#pragma once

#include "KOVITTRS.h"
#include "KOVITTRSClearance.h"
#include "KOVTTRSFeatureTypeCodes.h"

#include <vector>

// For the TTRS taken as a feature type.
std::vector<KOVTTRSLocalIftCst> ConstraintsByFeatureType(const KOVITTRS_var& ttrs, KOVTTRSFeatureType type);

// For a TTRS whose feature types are not known: from its canonicity and admissible type, in code order.
std::vector<KOVTTRSLocalIftCst> ConstraintsByCanonicity(const KOVITTRS_var& ttrs);
