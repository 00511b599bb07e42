#include "KOVFeatureTypeNames.h"

#include "KOVMsgCatalog.h"

HRESULT AppendFeatureTypeNames(const KOVFeatureTypeNameList& list, KOVListValKOVUnicodeString& names)
{
    const KOVUnicodeString text = KOVMsgCatalog::BuildMessage(list.catalog, list.key);
    KOVUnicodeString separator = KOVMsgCatalog::BuildMessage(list.catalog, "FeatureType_FieldSeparator");
    std::size_t start = 0;
    if (separator.empty()) {
        separator = ",";
    } else if (text.find(separator) == text.npos) {
        // In a list that falls back on commas, what stands before the first one is no name.
        separator = ",";
        start = text.find(separator);
        if (start++ == text.npos)
            return E_FAIL;
    }

    // The whole separator is passed over, however many characters it has.
    const std::size_t skipped = separator.size();
    for (std::size_t end = 0; (end = text.find(separator, start)) != text.npos; start = end + skipped)
        names.Append(text.substr(start, end - start));
    names.Append(text.substr(start));
    return S_OK;
}
