#include "KOVDictionary.h"

#include "KOVRegistry.h"

using Kind = KOVDictionaryEntry::Kind;

KOVModule& KOVModule::Named(std::string_view name)
{
    static auto& modules = *new KOVRegistry<KOVModule>;
    return EntryOf(modules, name);
}

void KOVModule::Enter(const KOVDictionaryEntry& entry)
{
    _entries.push_back(&entry);
    if (entry.kind == Kind::Extension)
        KOVMetaClass::Named(entry.lateType)._ties[&entry.interface->GetName()] = &entry;
    else if (entry.kind == Kind::Creator)
        KOVMetaClass::Named(entry.lateType)._creator = &entry;
    KOVMetaClass::Reshaped();
}

void KOVModule::Withdraw(const KOVDictionaryEntry& entry)
{
    std::erase(_entries, &entry);
    KOVMetaClass& type = KOVMetaClass::Named(entry.lateType);
    std::erase_if(type._ties, [&](const auto& tie) { return tie.second == &entry; });
    if (type._creator == &entry)
        type._creator = nullptr;
    KOVMetaClass::Reshaped();
}

KOVBaseUnknown_var KOVModule::Instantiate(std::string_view name)
{
    const KOVDictionaryEntry* creator = KOVMetaClass::Named(name)._creator;
    return creator ? KOVBaseUnknown_var::Adopt(creator->create()) : nullptr;
}

KOVRegistration::KOVRegistration(std::string_view module, std::vector<KOVDictionaryEntry> entries)
    : _module(KOVModule::Named(module)), _entries(std::move(entries))
{
    for (const KOVDictionaryEntry& entry : _entries)
        _module.Enter(entry);
}

KOVRegistration::~KOVRegistration()
{
    for (const KOVDictionaryEntry& entry : _entries)
        _module.Withdraw(entry);
}
