// Modules of the geometry layer lie beside it, and are loaded when they are first needed, or ahead of work
// that will soon need them, and then left loaded: what they make outlives the call that made it.
#pragma once

#include <string>

// The entry of that name in the module, or null, with the loader's words for why in `failure`.
void* KOVModuleEntry(const char* module, const char* entry, std::string& failure);
