// How an attribute of a feature is declared.
#pragma once

#include <string>
#include <string_view>

// An attribute is addressed by its name. A list also answers to its name followed by kListKeySuffix.
using KOVAttrKey = std::string_view;
inline constexpr std::string_view kListKeySuffix = "liste_specobj";

// The list in which a feature aggregates its children.
inline constexpr KOVAttrKey kFeatureListKey = "_FtrList";

// What an attribute is meant to hold. It is not enforced: every attribute has integer, real, string and
// object cells, each kind counted from 1 on its own.
enum class KOVAttrType {
    None = 0,
    Integer = 1,
    Boolean = 2,
    Double = 3,
    String = 4,
    SpecObject = 24, // links to features that live their own life
    List = 25,       // only an answer of KOVISpecAttrAccess::GetKeyType
    Component = 26,  // features that the holder aggregates: it is their father and they go with it
};

// The part an attribute plays in the update.
enum class KOVAttrMode {
    Neutral = 1,  // a result or a note: changing it makes nothing stale, and the update ignores its links
    Input = 1024, // changing it makes the feature stale, and the features it links to are built first
};

enum class KOVAttrShape {
    Single, // a write at index 0 replaces the value
    List,   // a write at index 0 appends, and the list closes up when a member leaves
    Slots,  // a list whose positions have a meaning: a member that leaves leaves an empty cell
};

struct KOVAttrDeclaration {
    std::string name;
    KOVAttrType type = KOVAttrType::None;
    KOVAttrShape shape = KOVAttrShape::Single;
    KOVAttrMode mode = KOVAttrMode::Input;
    std::string blockType = {}; // the early-data block that brought the attribute, if any

    auto operator<=>(const KOVAttrDeclaration&) const = default;
};
