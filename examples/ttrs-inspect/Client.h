// Everything that this program asks of the library, all of it through interfaces. Failures are thrown.
#pragma once

#include "KOVITTRS.h"
#include "KOVPathElement.h"
#include "KOVTTRSFeatureTypeCodes.h"

#include <filesystem>
#include <string>
#include <vector>

// Faces, as a user would pick them: each a face of a part, or its path in an assembly.
using Selection = KOVListValKOVBaseUnknown_var;

struct FeatureType {
    KOVTTRSFeatureType code = KOVFeatureType::kNone;
    std::string name;
    bool proposed = false;
};

// Loading registers the library's components with the host. It must come before any part is created.
void LoadLibrary();
std::filesystem::path LibraryPath();

// What the faces can be toleranced as, in the words of ISO. Faces of several parts are related in the
// context of the product in which they are picked, given by its path.
std::vector<FeatureType> Propose(const Selection& faces, const KOVPathElement_var& context = nullptr);

// The TTRS of one of those types.
KOVITTRS_var Choose(const Selection& faces, KOVTTRSFeatureType code);

// The TTRS of a face, whatever its type.
KOVITTRS_var TTRSOf(const KOVBaseUnknown_var& face);

// What the library knows of a TTRS, as a cell for each of the columns.
inline const std::vector<std::string> kColumns{"class", "canonicity", "size", "gender", "validity", "types"};
std::vector<std::string> Describe(const KOVITTRS_var& ttrs);

// Both write to the standard output, with tabs between the cells.
void PrintRow(const std::string& label, const std::vector<std::string>& cells);
void PrintProposal(const std::vector<FeatureType>& types);
