// Identifiers that are unique across machines and sessions.
#pragma once

#include <string>

// A random UUID in its usual text form.
std::string KOVNewUuid();
