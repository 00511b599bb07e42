// The exact form of a body as text, for a document to keep. Unlike STEP it carries lone wires and points, and
// a body read back lists its cells in the same order.
#pragma once

#include "KOVBody.h"

#include <string>

std::string KOVBodyToText(const KOVBody_var& body);

// Raises an error for any other text.
KOVBody_var KOVBodyFromText(const KOVGeoFactory_var& container, const std::string& text);
