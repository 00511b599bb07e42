#include "KOVMetaClass.h"

#include "KOVRegistry.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <unordered_map>

namespace {

std::string ClassNameOf(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> name{
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free};
    return name ? name.get() : type.name();
}

// Changes whenever a module enters or leaves or a supertype is set. It starts above the shape that a new
// meta object remembers, so that each finds its ties the first time.
std::uint64_t dictionaryShape = 1;

} // namespace

// The tables are never destroyed: static objects of any module may use them as the process ends.

KOVMetaClass& KOVMetaClass::Named(std::string_view name)
{
    // Asked for by name at each instantiation of a component, so hashed rather than ordered.
    static auto& types = *new KOVHashedRegistry<KOVMetaClass>;
    return EntryOf(types, name, name);
}

KOVMetaClass& KOVMetaClass::OfClass(const std::type_info& type)
{
    using Classes = std::unordered_map<const std::type_info*, KOVMetaClass*>;
    static auto& classes = *new Classes;
    // The same class is often asked for many times in a row: the last one's entry is kept, a single pointer
    // to the class and its meta object together. Like the table, it is meant for one thread at a time.
    static std::atomic<const Classes::value_type*> last{nullptr};

    const Classes::value_type* known = last.load(std::memory_order_acquire);
    if (!known || known->first != &type) {
        const auto entry = classes.try_emplace(&type, nullptr).first;
        if (!entry->second)
            entry->second = &Named(ClassNameOf(type));
        known = &*entry;
        last.store(known, std::memory_order_release);
    }
    return *known->second;
}

HRESULT KOVMetaClass::SetSupertype(const KOVMetaClass& supertype)
{
    if (supertype.IsAKindOf(_name))
        return E_INVALIDARG;
    _supertype = &supertype;
    Reshaped();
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

const std::vector<const KOVDictionaryEntry*>& KOVMetaClass::TiesOf(const IID& iid) const
{
    if (_inheritedShape == dictionaryShape && iid.GetIndex() < _inherited.size()) {
        if (const auto& known = _inherited[iid.GetIndex()])
            return *known;
    }
    return RememberTiesOf(iid);
}

const std::vector<const KOVDictionaryEntry*>& KOVMetaClass::RememberTiesOf(const IID& iid) const
{
    if (_inheritedShape != dictionaryShape) {
        _inherited.clear();
        _inheritedShape = dictionaryShape;
    }
    if (iid.GetIndex() >= _inherited.size())
        _inherited.resize(iid.GetIndex() + 1);
    std::optional<std::vector<const KOVDictionaryEntry*>>& known = _inherited[iid.GetIndex()];
    known.emplace();
    for (const KOVMetaClass* type = this; type; type = type->GetSupertype()) {
        if (const KOVDictionaryEntry* tie = type->FindTie(iid))
            known->push_back(tie);
    }
    return *known;
}

void KOVMetaClass::Reshaped()
{
    ++dictionaryShape;
}
