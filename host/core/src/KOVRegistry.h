// Process-wide tables of named things.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

template <class T>
using KOVRegistry = std::map<std::string, T, std::less<>>;

// A hash of a name, that a table may be asked by a view of the name.
struct KOVNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// For a table asked very often, in no order.
template <class T>
using KOVHashedRegistry = std::unordered_map<std::string, T, KOVNameHash, std::equal_to<>>;

// The entry of a name, built from `arguments` on first use. Its address never changes.
template <class Registry, class... Arguments>
typename Registry::mapped_type& EntryOf(Registry& registry, std::string_view name,
                                        const Arguments&... arguments)
{
    if (const auto found = registry.find(name); found != registry.end())
        return found->second;
    return registry.try_emplace(std::string{name}, arguments...).first->second;
}
