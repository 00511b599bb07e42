// The dictionary: which class serves which interface of which late type, and which classes are
// created by name. Each module fills its own section as it loads and withdraws it as it unloads.
//
//     KOV_EXTENSION(KOVEAliasOfPoint, "Point", KOVIAlias);
//     KOV_SERVICE(KOVPositionServices, KOVIPositionServices);
#pragma once

#include "KOVHandle.h"
#include "KOVMetaClass.h"

#include <string>
#include <string_view>
#include <vector>

struct KOVDictionaryEntry {
    enum class Kind {
        Extension, // `className` serves `interface` for the components of `lateType`
        Service,   // the stand-alone class `className` implements `interface`
        Creator,   // `className` is created by the name `lateType`
        Identifier // the module declares `interface`
    };

    Kind kind;
    std::string className;
    std::string lateType;
    const IID* interface = nullptr;
    KOVBaseUnknown* (*create)() = nullptr;
    const KOVMetaClass* createdClass = nullptr;
};

// The record of a shared object, and its section of the dictionary.
class KOVModule {
public:
    static KOVModule& Named(std::string_view name);

    const std::vector<const KOVDictionaryEntry*>& GetDictionary() const { return _entries; }

    void Enter(const KOVDictionaryEntry& entry);
    void Withdraw(const KOVDictionaryEntry& entry);

    // A new component of the class registered under a name, or null.
    static KOVBaseUnknown_var Instantiate(std::string_view name);

private:
    std::vector<const KOVDictionaryEntry*> _entries;
};

// Keeps entries in a module's section for its own lifetime.
class KOVRegistration {
public:
    KOVRegistration(std::string_view module, std::vector<KOVDictionaryEntry> entries);
    KOVRegistration(const KOVRegistration&) = delete;
    KOVRegistration& operator=(const KOVRegistration&) = delete;
    ~KOVRegistration();

private:
    KOVModule& _module;
    std::vector<KOVDictionaryEntry> _entries;
};

// The entries that tie a class to the interfaces it implements.
template <class Class, class... Interfaces>
class KOVTie {
    static_assert((std::derived_from<Class, Interfaces> && ...), "a class inherits the interfaces it serves");
    using Kind = KOVDictionaryEntry::Kind;

public:
    static std::vector<KOVDictionaryEntry> Extending(std::string_view lateType)
    {
        return {Entry(Kind::Extension, lateType, &IIDOf<Interfaces>())...};
    }

    static std::vector<KOVDictionaryEntry> CreatedAs(std::string_view name)
    {
        return {Entry(Kind::Creator, name, nullptr), Entry(Kind::Service, name, &IIDOf<Interfaces>())...};
    }

private:
    static KOVDictionaryEntry Entry(Kind kind, std::string_view lateType, const IID* interface)
    {
        const KOVMetaClass& meta = KOVMetaClass::OfClass(typeid(Class));
        const auto create = []() -> KOVBaseUnknown* { return new Class; };
        return {kind, meta.GetName(), std::string{lateType}, interface, create, &meta};
    }
};

// E_FAIL for an unknown name, E_NOINTERFACE when the component lacks the interface.
template <class Interface>
HRESULT KOVInstantiateComponent(std::string_view name, KOVHandle<Interface>& component)
{
    const KOVBaseUnknown_var created = KOVModule::Instantiate(name);
    component = KOVHandle<Interface>{created};
    if (!created)
        return E_FAIL;
    return component ? S_OK : E_NOINTERFACE;
}

#define KOV_PASTE(a, b) a##b
#define KOV_UNIQUE_NAME(line) KOV_PASTE(kRegistration, line)
#define KOV_REGISTER(...) static const KOVRegistration KOV_UNIQUE_NAME(__LINE__)(KOV_MODULE_NAME, __VA_ARGS__)

// Class serves the listed interfaces for every component of a late type and of its subtypes.
#define KOV_EXTENSION(Class, lateType, ...) KOV_REGISTER(KOVTie<Class, __VA_ARGS__>::Extending(lateType))

// Class is created by its own name, or by the name given.
#define KOV_SERVICE(Class, ...) KOV_SERVICE_NAMED(Class, #Class, __VA_ARGS__)
#define KOV_SERVICE_NAMED(Class, name, ...) KOV_REGISTER(KOVTie<Class, __VA_ARGS__>::CreatedAs(name))

// The module declares the identifier of an interface.
#define KOV_INTERFACE_IDENTIFIER(Interface)                                                                  \
    KOV_REGISTER({{.kind = KOVDictionaryEntry::Kind::Identifier, .interface = &IIDOf<Interface>()}})
