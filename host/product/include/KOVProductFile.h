// Saves and reopens a product with everything under it. The structure goes into one file; the documents of
// its representations and connections go beside it, each named after its identifier.
#pragma once

#include "KOVProduct.h"

#include <filesystem>

class KOVProductFile {
public:
    // The documents are written first and the structure last, each in one step. On failure the last error
    // says why.
    static HRESULT Save(const KOVProductReference_var& root, const std::filesystem::path& file);

    // Products that are in session already are shared as they are. Below the edit mode, the documents of the
    // representations are read on demand. On failure the last error says why and nothing open has changed.
    static HRESULT Open(const std::filesystem::path& file, KOVProductReference_var& root,
                        KOVRepresentationLoadMode mode = KOVLoadModeEdit);

private:
    class Reader;
    class Writer;
};
