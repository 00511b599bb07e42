#pragma once

// What the translating process shares with the reader of product structures, a module of its own that it
// loads only for a file that has one: the document reader it uses is slow to load and most files are parts.

#include "KOVStepScreening.h"

#include <Standard_Transient.hxx>
#include <Standard_Type.hxx>

#include <algorithm>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <unordered_map>

class XSControl_Reader;

// Whether a type is any of the kinds, or a subtype of one, as the kernel's test of a kind tells.
inline bool KOVIsAnyOf(const Handle(Standard_Type) & type, std::initializer_list<Handle(Standard_Type)> kinds)
{
    return std::ranges::any_of(kinds,
                               [&](const Handle(Standard_Type) & kind) { return type->SubType(kind); });
}

// What kind each entity of a model is, for a reader that tells several kinds apart: worked out by the rule
// once for each type, since a file's thousands of entities are of a few dozen types, and the kernel's test of
// a kind, or a cast, walks the type's ancestors every time.
template <typename Kind>
class KOVStepKinds {
public:
    using Rule = Kind (*)(const Handle(Standard_Type) & type);
    explicit KOVStepKinds(Rule rule) : _rule(rule) {}

    Kind Of(const Handle(Standard_Transient) & entity)
    {
        const Handle(Standard_Type)& type = entity->DynamicType();
        if (const auto known = _kinds.find(type.get()); known != _kinds.end())
            return known->second;
        return _kinds.emplace(type.get(), _rule(type)).first->second;
    }

private:
    Rule _rule;
    std::unordered_map<const Standard_Type*, Kind> _kinds; // the kernel's types live as long as the process
};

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
