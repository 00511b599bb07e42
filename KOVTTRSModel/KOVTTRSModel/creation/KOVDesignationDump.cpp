/*
 * Prints up to three texts about a geometry through one lambda, each only if the geometry supplies
 * it.
 */
#include "KOVDesignationDump.h"

#include "KOVFeatureInterfaces.h"
#include "KOVPathElement.h"
#include "KOVSettings.h"
#include "KOVTTRSDumpPath.h"

#include <cstdio>

void DumpDesignation(const char* operation, const KOVBaseUnknown_var& geometry, const char* ending)
{
    if (!KOVGetEnv("KOV_VAQ_HOXU_Part_ARM"))
        return;
    const auto print = [&](const char* label, const KOVUnicodeString& text) {
        // The newline must come with the ending. Operation CreateRGE and alias A print "CreateRGE
        // GeomAlias = A", two spaces and then the ending.
        std::fprintf(stderr, "%s %s = %s  %s", operation, label, text.c_str(), ending);
    };

    if (const KOVPathElement_var path = BuildPathOf(geometry)) {
        KOVUnicodeString text;
        KOVTTRSDumpPathString(path, text);
        print("GeomPath", text);
    }
    if (const KOVIAlias_var alias{geometry})
        print("GeomAlias", alias->GetAlias());
    if (const KOVISpecObject_var feature{geometry})
        print("GeomName", feature->GetDisplayName());
}
