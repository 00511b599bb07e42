// Bodies as STEP, in files and as text. Lengths are converted to millimetres.
//
// A body read holds every shape of the file, placed. Its faces are listed in the kernel's order, the same
// for the same text; half faces that the file holds separately are not halves of one.
#pragma once

#include "KOVBody.h"

#include <filesystem>
#include <string>

// These raise an error that says what is wrong: missing, empty, damaged, or without a shape.
KOVBody_var KOVReadStep(const KOVGeoFactory_var& container, const std::filesystem::path& file);
KOVBody_var KOVParseStep(const KOVGeoFactory_var& container, const std::string& text);

// The contents of a file, for a document to keep and parse later.
std::string KOVLoadStepText(const std::filesystem::path& file);

enum class KOVClosedFaces { Whole, AsSeparateHalves };

void KOVWriteStep(const KOVBody_var& body, const std::filesystem::path& file,
                  KOVClosedFaces closedFaces = KOVClosedFaces::Whole);
