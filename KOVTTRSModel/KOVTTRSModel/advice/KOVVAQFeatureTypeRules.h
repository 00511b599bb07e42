// The rules on feature-type codes that the classification, the advisors and clients share.
#pragma once

#include "KOVList.h"
#include "KOVTTRSAssociationCase.h"
#include "KOVTTRSFeatureTypeCodes.h"
#include "KOVTTRSModelExport.h"

KOVTTRSMODEL_API bool KOVVAQIsFeatureTypeACollection(KOVTTRSFeatureType code);
KOVTTRSMODEL_API bool KOVVAQIsFeatureTypeAUniqueFeature(KOVTTRSFeatureType code);

// Puts codes into display order. E_INVALIDARG for none, S_FALSE for one, and E_FAIL, with the list
// unchanged, when one of several has no rank.
KOVTTRSMODEL_API HRESULT KOVVAQSortFeatureType(KOVRawCollint& codes);

// E_FAIL, with the rank untouched, for a code that the classification never gives.
HRESULT KOVVAQGetFeatureTypeDisplayRank(KOVTTRSFeatureType code, int& rank);

// The value itself when it is an association case or "not computed", else the invalid case.
KOVTTRSMODEL_API KOVMmrTTRSAssociationCase KOVVAQConvertAssocCase(int value);
