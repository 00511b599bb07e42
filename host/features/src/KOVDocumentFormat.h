// The words in which a document's JSON spells the modeler's enumerations.
#pragma once

#include "KOVFeature.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// ValueOf in the reader searches such a table by its words. Count must match the number of rows: a
// larger one would add pairs with an empty word, which an empty text would then match.
template <class Enum, std::size_t Count>
using KOVSpelling = std::array<std::pair<Enum, std::string_view>, Count>;

// These words are stored in files, so changing one makes documents saved with it unreadable:
// ValueOf refuses a word it does not find. A new type needs a row here and a larger Count.
inline constexpr KOVSpelling<KOVAttrType, 8> kTypeWords{{{KOVAttrType::None, "none"},
                                                         {KOVAttrType::Integer, "integer"},
                                                         {KOVAttrType::Boolean, "boolean"},
                                                         {KOVAttrType::Double, "double"},
                                                         {KOVAttrType::String, "string"},
                                                         {KOVAttrType::SpecObject, "object"},
                                                         {KOVAttrType::List, "list"},
                                                         {KOVAttrType::Component, "component"}}};

inline constexpr KOVSpelling<KOVAttrShape, 3> kShapeWords{
    {{KOVAttrShape::Single, "single"}, {KOVAttrShape::List, "list"}, {KOVAttrShape::Slots, "slots"}}};

inline constexpr KOVSpelling<KOVAttrMode, 2> kModeWords{
    {{KOVAttrMode::Neutral, "neutral"}, {KOVAttrMode::Input, "input"}}};

// "component" is a word of kTypeWords too; they do not clash, because each lookup names its table.
inline constexpr KOVSpelling<KOVLinkKind, 3> kLinkWords{{{KOVLinkKind::Reference, "reference"},
                                                         {KOVLinkKind::Component, "component"},
                                                         {KOVLinkKind::Universal, "universal"}}};

// JSON has no numbers for these.
inline constexpr std::string_view kInfinityWord = "infinity";
inline constexpr std::string_view kMinusInfinityWord = "-infinity";
// One word for every NaN, so its sign and payload are not kept.
inline constexpr std::string_view kNotANumberWord = "nan";
