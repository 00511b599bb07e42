// The platform's strings: standard strings that hold UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using KOVUnicodeString = std::string;
using KOVString = std::string;

// printf into a string.
[[gnu::format(printf, 1, 2)]] KOVUnicodeString KOVFormat(const char* format, ...);

// The fields between separators, empty ones included. An empty text has no field.
std::vector<KOVUnicodeString> KOVSplit(std::string_view text, std::string_view separator);
