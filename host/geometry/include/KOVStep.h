// Bodies as STEP, in files and as text. Lengths are converted to millimetres.
//
// A body read holds every shape of the file, placed. Its faces are listed in the kernel's order, the same
// for the same text; half faces that the file holds separately are not halves of one.
#pragma once

#include "KOVBody.h"
#include "KOVMathTransformation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// These raise an error that says what is wrong: missing, empty, damaged, or without a shape.
KOVBody_var KOVReadStep(const KOVGeoFactory_var& container, const std::filesystem::path& file);
KOVBody_var KOVParseStep(const KOVGeoFactory_var& container, const std::string& text);

// The product structure of a file, as the kernel's document reader gives it: each part or assembly that the
// file defines once, however often it is used, and each definition after those that it uses, so the root
// comes last. Placements are in millimetres.
struct KOVStepInstance {
    int definition = 0; // its position in the list of definitions, from 0
    KOVMathTransformation position;
};

struct KOVStepDefinition {
    std::string name;     // as the file names the product; empty for the root of a file with several
    std::string partText; // a part: its shapes alone, in its own coordinates, as a STEP text; else empty,
                          // as for a product with no geometry
    std::vector<KOVStepInstance> instances; // an assembly: its components, in the order of the file
};

struct KOVStepStructure {
    std::vector<KOVStepDefinition> definitions;
};

// Nothing for a file in which one part with geometry is used once: that file is read as a part. Raises the
// errors of KOVParseStep, and says which product contains itself.
std::optional<KOVStepStructure> KOVParseStepStructure(const std::string& text);

// The contents of a file, for a document to keep and parse later.
std::string KOVLoadStepText(const std::filesystem::path& file);

enum class KOVClosedFaces { Whole, AsSeparateHalves };

void KOVWriteStep(const KOVBody_var& body, const std::filesystem::path& file,
                  KOVClosedFaces closedFaces = KOVClosedFaces::Whole);
