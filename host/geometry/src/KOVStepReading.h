#pragma once

// What the translating process shares with the reader of product structures, a module of its own that it
// loads only for a file that has one: the document reader it uses is slow to load and most files are parts.

#include "KOVStepScreening.h"

#include <iosfwd>
#include <string>

class XSControl_Reader;

// A reader refuses a file by raising this, with the reason.
struct KOVStepRefusal {
    std::string reason;
};

inline constexpr char kKOVStepDamaged[] = "The STEP file is damaged.";

// What the translating process answers first: a structure follows, or the shapes of the one part.
inline constexpr char kKOVStepStructureFollows = 'A';
inline constexpr char kKOVStepOnePart = '1';

// Reads the text into the reader's model, refusing it when the parser finds it damaged. What it found of the
// model's shapes serves the check of their transfer.
KOVStepScreening KOVReadStepModel(XSControl_Reader& reader, const std::string& text);
// Refuses what the transfer did not make, or made unmeasurable.
void KOVCheckStepTransfer(XSControl_Reader& reader, const KOVStepScreening& screening,
                          const TopoDS_Shape& shapes);

// The module's entry: answers the product structure of the text, or the shapes of its one part.
using KOVStepStructureAnswer = void (*)(const std::string& text, std::ostream& answer);
inline constexpr char kKOVStepStructureModule[] = "libkov_step_structure.so";
inline constexpr char kKOVStepStructureEntry[] = "KOVAnswerStepStructure";
