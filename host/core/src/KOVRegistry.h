// Process-wide tables of named things.
#pragma once

#include <map>
#include <string>
#include <string_view>

template <class T>
using KOVRegistry = std::map<std::string, T, std::less<>>;

// The entry of a name, built from `arguments` on first use. Its address never changes.
template <class T, class... Arguments>
T& EntryOf(KOVRegistry<T>& registry, std::string_view name, const Arguments&... arguments)
{
    if (const auto found = registry.find(name); found != registry.end())
        return found->second;
    return registry.try_emplace(std::string{name}, arguments...).first->second;
}
