// Message catalogs: the texts that users read, kept in data files beside the shared objects.
//
// The catalog "Name" is the file Name.catalog, made of entries `key = "text";`. Adjacent quoted
// texts are joined, \" \\ and \n are escapes, # starts a comment, and /p1, /p2... in a text stand
// for its parameters.
#pragma once

#include "KOVUnicodeString.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class KOVMsgCatalog {
public:
    // Nothing when the catalog or the key is missing.
    static std::optional<KOVUnicodeString> Find(std::string_view catalog, std::string_view key);

    // The text with its parameters put in; `fallback` when it is missing.
    static KOVUnicodeString BuildMessage(std::string_view catalog, std::string_view key,
                                         const std::vector<KOVUnicodeString>& parameters = {},
                                         std::string_view fallback = {});

    // Where catalogs are read. Changing it forgets those read so far.
    static std::filesystem::path GetFolder();
    static void SetFolder(std::filesystem::path folder);
};
