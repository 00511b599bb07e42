// A diagnostic of what is being designated, switched on by the environment variable KOV_VAQ_HOXU_Part_ARM.
#pragma once

#include "KOVHandle.h"

// Writes to standard error the path, the alias and the name of the geometry, as far as it has them.
void DumpDesignation(const char* operation, const KOVBaseUnknown_var& geometry, const char* ending);
