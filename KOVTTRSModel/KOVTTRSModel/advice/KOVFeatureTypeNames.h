// Reads the names of the feature types, which are the fields of one catalog message: field N names code N.
#pragma once

#include "KOVList.h"
#include "KOVTTRSCodes.h"

#include <string_view>

struct KOVFeatureTypeNameList {
    std::string_view catalog;
    std::string_view key;
};

namespace KOVFeatureTypeNames {
inline constexpr KOVFeatureTypeNameList kISO{"KOVTTRSModel", "VAQGeometricTypeISO"};
inline constexpr KOVFeatureTypeNameList kASME{"KOVTTRSModel", "VAQGeometricTypeASME"};
inline constexpr KOVFeatureTypeNameList kOlder{"KOVTTRSModel", "VAQGeometricType"};
inline constexpr KOVFeatureTypeNameList kSizeAndLocation{"KOVTTRSModel", "VAQGeometricTypeSizeAndLocation"};
inline constexpr KOVFeatureTypeNameList kHost{"KOV3DMMIModeler", "FeatureTypeList"};
} // namespace KOVFeatureTypeNames

// Appends every field, empty ones too. E_FAIL, with nothing appended, when the text holds neither the
// separator of its catalog nor a comma.
HRESULT AppendFeatureTypeNames(const KOVFeatureTypeNameList& list, KOVListValKOVUnicodeString& names);
