#include "KOVMsgCatalog.h"

#include "KOVRegistry.h"

#include <dlfcn.h>
#include <fstream>
#include <limits>

namespace {

using Catalog = KOVRegistry<KOVUnicodeString>;

// Reads up to the closing quote.
void AppendQuoted(std::istream& file, KOVUnicodeString& text)
{
    for (char c = 0; file.get(c) && c != '"';) {
        if (c == '\\' && file.get(c) && c == 'n')
            c = '\n';
        text += c;
    }
}

Catalog Read(const std::filesystem::path& path)
{
    Catalog catalog;
    std::ifstream file{path};
    KOVString key;
    KOVUnicodeString text;
    for (char c = 0; file >> c;) {
        if (c == '#') {
            file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        } else if (c == '"') {
            AppendQuoted(file, text);
        } else if (c == ';') {
            catalog[key] = text;
            key.clear();
            text.clear();
        } else if (c != '=') {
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

} // namespace

std::optional<KOVUnicodeString> KOVMsgCatalog::Find(std::string_view catalog, std::string_view key)
{
    const Catalog& messages = CatalogNamed(catalog);
    const auto found = messages.find(key);
    return found == messages.end() ? std::nullopt : std::optional{found->second};
}

KOVUnicodeString KOVMsgCatalog::BuildMessage(std::string_view catalog, std::string_view key,
                                             const std::vector<KOVUnicodeString>& parameters,
                                             std::string_view fallback)
{
    const Catalog& messages = CatalogNamed(catalog);
    const auto found = messages.find(key);
    return found == messages.end() ? KOVUnicodeString{fallback} : WithParameters(found->second, parameters);
}

std::filesystem::path KOVMsgCatalog::GetFolder()
{
    return TheLibrary().folder;
}

void KOVMsgCatalog::SetFolder(std::filesystem::path folder)
{
    TheLibrary() = {std::move(folder), {}};
}
