// Bodies as STEP, in files and as text. Lengths are converted to millimetres.
//
// A body read holds every shape of the file, placed. Its faces are listed in the kernel's order, the same
// for the same text; half faces that the file holds separately are not halves of one.
#pragma once

#include "KOVBody.h"
#include "KOVMathTransformation.h"

#include <chrono>
#include <filesystem>
#include <memory>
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

// The shapes of a part, as the reading of its file transferred them.
struct KOVStepShapes;

struct KOVStepDefinition {
    std::string name; // as the file names the product; empty for the root of a file with several
    std::shared_ptr<const KOVStepShapes> shapes; // a part: its shapes alone, in its own coordinates; else
                                                 // null, as for a product with no geometry
    std::vector<KOVStepInstance> instances;      // an assembly: its components, in the order of the file
};

struct KOVStepStructure {
    std::vector<KOVStepDefinition> definitions;
};

// Each file is read once, structure and shapes together. A file in which one part with geometry is used once
// is that part: one definition with no name, whose shapes are every shape of the file, placed. Raises the
// errors of KOVParseStep, and says which product contains itself.
KOVStepStructure KOVParseStepStructure(const std::string& text);

// A module that a program opens once a file is read, opened instead while the translator reads the next file:
// the two would otherwise take turns. Where it cannot be opened then, the program finds out as it opens it.
void KOVOpenWhileReading(const std::filesystem::path& module);

// A body of a part so read, its faces in the kernel's order as KOVParseStep lists them.
KOVBody_var KOVBuildStepShapes(const KOVGeoFactory_var& container, const KOVStepShapes& shapes);

// The shapes as a text for a document to keep, exact, and a body of such a text. A kept text may be damaged,
// so it is read apart, as a file is; this raises an error that says so.
std::string KOVStepShapesText(const KOVStepShapes& shapes);
KOVBody_var KOVReadStepShapesText(const KOVGeoFactory_var& container, const std::string& text);

// How long the reading of a file may take before it is given up: its work, by entities and assembly
// instances, far more than a sound file needs.
std::chrono::milliseconds KOVStepReadingAllowance(const std::string& text) noexcept;

// The contents of a file, for a document to keep and parse later.
std::string KOVLoadStepText(const std::filesystem::path& file);

enum class KOVClosedFaces { Whole, AsSeparateHalves };

void KOVWriteStep(const KOVBody_var& body, const std::filesystem::path& file,
                  KOVClosedFaces closedFaces = KOVClosedFaces::Whole);
