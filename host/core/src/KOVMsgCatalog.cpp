#include "KOVMsgCatalog.h"

#include "KOVRegistry.h"

#include <algorithm>
#include <dlfcn.h>
#include <fstream>
#include <sstream>

namespace {

using Catalog = KOVRegistry<KOVUnicodeString>;

// What can be read of the file: nothing when it cannot be opened. A catalog is parsed in memory: taken from
// its stream a character at a time, it cost most of the first message that a program builds.
std::string ContentsOf(const std::filesystem::path& path)
{
    std::ifstream file{path, std::ios::binary};
    std::ostringstream contents;
    if (file)
        contents << file.rdbuf();
    return std::move(contents).str();
}

// Outside quotes, white space means nothing: it is skipped, within a key too. The blanks are a space and the
// characters from tab to carriage return.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads up to the closing quote, after the opening one; gives what follows it.
std::string_view AppendQuoted(std::string_view rest, KOVUnicodeString& text)
{
    const auto isMark = [](char c) { return c == '"' || c == '\\'; };
    while (!rest.empty()) {
        const auto stop = static_cast<std::size_t>(std::ranges::find_if(rest, isMark) - rest.begin());
        text += rest.substr(0, stop);
        if (stop == rest.size())
            return {};
        const char mark = rest[stop];
        rest.remove_prefix(stop + 1);
        if (mark == '"')
            return rest;
        // An escape: \n is a line break, any other character stands for itself.
        if (!rest.empty()) {
            text += rest.front() == 'n' ? '\n' : rest.front();
            rest.remove_prefix(1);
        }
    }
    return rest;
}

Catalog Read(const std::filesystem::path& path)
{
    Catalog catalog;
    const std::string contents = ContentsOf(path);
    KOVString key;
    KOVUnicodeString text;
    for (std::string_view rest = contents; !rest.empty();) {
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c == '#') {
            const std::size_t end = rest.find('\n');
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        } else if (c == '"') {
            rest = AppendQuoted(rest, text);
        } else if (c == ';') {
            catalog[key] = text;
            key.clear();
            text.clear();
        } else if (c != '=' && !IsBlank(c)) {
            key += c;
        }
    }
    return catalog;
}

std::filesystem::path FolderBesideThisModule()
{
    Dl_info module{};
    dladdr(reinterpret_cast<void*>(&FolderBesideThisModule), &module);
    return std::filesystem::absolute(module.dli_fname).parent_path() / KOV_CATALOG_FOLDER;
}

struct Library {
    std::filesystem::path folder = FolderBesideThisModule();
    KOVRegistry<Catalog> catalogs;
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

const Catalog& CatalogNamed(std::string_view name)
{
    Library& library = TheLibrary();
    if (const auto found = library.catalogs.find(name); found != library.catalogs.end())
        return found->second;
    return EntryOf(library.catalogs, name, Read(library.folder / (KOVString{name} + ".catalog")));
}

// One pass, so that a parameter's own text is never taken for a marker. The text between markers is taken
// whole: some messages are long lists.
KOVUnicodeString WithParameters(std::string_view text, const std::vector<KOVUnicodeString>& parameters)
{
    constexpr std::string_view kMarker = "/p";
    KOVUnicodeString message;
    for (std::size_t at = text.find(kMarker); at != std::string_view::npos; at = text.find(kMarker)) {
        message += text.substr(0, at);
        text.remove_prefix(at);
        const bool marked = text.size() > kMarker.size();
        const int number = marked ? text[kMarker.size()] - '0' : 0;
        if (number >= 1 && number <= std::ssize(parameters)) {
            message += parameters[number - 1];
            text.remove_prefix(kMarker.size() + 1);
        } else {
            message += text.front();
            text.remove_prefix(1);
        }
    }
    message += text;
    return message;
}

// The message of a key, or null; the catalogs live as long as the process.
const KOVUnicodeString* MessageOf(std::string_view catalog, std::string_view key)
{
    const Catalog& messages = CatalogNamed(catalog);
    const auto found = messages.find(key);
    return found == messages.end() ? nullptr : &found->second;
}

} // namespace

std::optional<KOVUnicodeString> KOVMsgCatalog::Find(std::string_view catalog, std::string_view key)
{
    const KOVUnicodeString* message = MessageOf(catalog, key);
    return message ? std::optional{*message} : std::nullopt;
}

KOVUnicodeString KOVMsgCatalog::BuildMessage(std::string_view catalog, std::string_view key,
                                             const std::vector<KOVUnicodeString>& parameters,
                                             std::string_view fallback)
{
    const KOVUnicodeString* message = MessageOf(catalog, key);
    return message ? WithParameters(*message, parameters) : KOVUnicodeString{fallback};
}

std::filesystem::path KOVMsgCatalog::GetFolder()
{
    return TheLibrary().folder;
}

void KOVMsgCatalog::SetFolder(std::filesystem::path folder)
{
    TheLibrary() = {std::move(folder), {}};
}
