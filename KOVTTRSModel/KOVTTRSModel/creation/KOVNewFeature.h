// What the factories do to every new RGE and TTRS: give it a numbered alias and its creation level.
#pragma once

#include "KOVITTRSVersionningServices.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The positive number that ends a feature's alias. An alias of digits alone has none.
std::optional<std::int64_t> AliasNumberOf(const KOVBaseUnknown_var& feature);

// The alias becomes the message of that key, a dot and the number.
HRESULT SetNumberedAlias(const KOVBaseUnknown_var& feature, std::string_view messageKey, std::int64_t number);

// Writes the level of the running software, on a feature that has a place for it.
void StampCreationLevel(const KOVBaseUnknown_var& feature, KOVTTRSModelLevel modelLevel);
