#include "KOVMetaClass.h"

#include "KOVRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace {

std::string ClassNameOf(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> name{
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free};
    return name ? name.get() : type.name();
}

} // namespace

// The tables are never destroyed: static objects of any module may use them as the process ends.

KOVMetaClass& KOVMetaClass::Named(std::string_view name)
{
    static auto& types = *new KOVRegistry<KOVMetaClass>;
    return EntryOf(types, name, name);
}

KOVMetaClass& KOVMetaClass::OfClass(const std::type_info& type)
{
    static auto& classes = *new std::unordered_map<const std::type_info*, KOVMetaClass*>;
    KOVMetaClass*& meta = classes[&type];
    if (!meta)
        meta = &Named(ClassNameOf(type));
    return *meta;
}

HRESULT KOVMetaClass::SetSupertype(const KOVMetaClass& supertype)
{
    if (supertype.IsAKindOf(_name))
        return E_INVALIDARG;
    _supertype = &supertype;
    return S_OK;
}

bool KOVMetaClass::IsAKindOf(std::string_view name) const
{
    return _name == name || (_supertype && _supertype->IsAKindOf(name));
}

const KOVDictionaryEntry* KOVMetaClass::FindTie(const IID& iid) const
{
    const auto found = _ties.find(&iid.GetName());
    return found == _ties.end() ? nullptr : found->second;
}
