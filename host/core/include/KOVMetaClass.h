// The meta object of a type: its name, its supertype and the extensions tied to it.
#pragma once

#include "KOVBaseUnknown.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class KOVMetaClass {
public:
    // The one meta object of that name, made on first use.
    static KOVMetaClass& Named(std::string_view name);
    static KOVMetaClass& OfClass(const std::type_info& type);

    explicit KOVMetaClass(std::string_view name) : _name(name) {}
    KOVMetaClass(const KOVMetaClass&) = delete;
    KOVMetaClass& operator=(const KOVMetaClass&) = delete;

    const std::string& GetName() const { return _name; }

    // A subtype inherits the extensions of its supertype. A type cannot come to derive from itself.
    HRESULT SetSupertype(const KOVMetaClass& supertype);
    const KOVMetaClass* GetSupertype() const { return _supertype; }
    bool IsAKindOf(std::string_view name) const;

    // The dictionary's entry for an interface of this very type, or null.
    const KOVDictionaryEntry* FindTie(const IID& iid) const;

    // The entries for an interface of this type and of its supertypes, nearest first.
    const std::vector<const KOVDictionaryEntry*>& TiesOf(const IID& iid) const;

private:
    friend class KOVModule;

    // Every type's inherited ties are found again after a module enters or leaves, or a supertype is set.
    static void Reshaped();
    const std::vector<const KOVDictionaryEntry*>& RememberTiesOf(const IID& iid) const;

    std::string _name;
    const KOVMetaClass* _supertype = nullptr;
    std::unordered_map<const std::string*, const KOVDictionaryEntry*> _ties; // by interned interface name
    const KOVDictionaryEntry* _creator = nullptr;

    // TiesOf by interface index, remembered with the shape of the dictionary it was found in: components
    // ask all the time, mostly for interfaces that no extension serves.
    mutable std::vector<std::optional<std::vector<const KOVDictionaryEntry*>>> _inherited;
    mutable std::uint64_t _inheritedShape = 0;
};
