#include "KOVUnicodeString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

KOVUnicodeString KOVFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    KOVUnicodeString text(std::max(length, 0), '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

std::vector<KOVUnicodeString> KOVSplit(std::string_view text, std::string_view separator)
{
    std::vector<KOVUnicodeString> fields;
    if (text.empty())
        return fields;
    for (auto end = text.find(separator); !separator.empty() && end != std::string_view::npos;
         end = text.find(separator)) {
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    fields.emplace_back(text);
    return fields;
}
