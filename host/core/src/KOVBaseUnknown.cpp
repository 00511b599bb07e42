#include "KOVBaseUnknown.h"

#include "KOVDictionary.h"
#include "KOVMetaClass.h"

#include <algorithm>
#include <utility>

IID::IID(const std::type_info& type, Cast cast) : _name(&KOVMetaClass::OfClass(type).GetName()), _cast(cast)
{}

KOVBaseUnknown::KOVBaseUnknown() = default;

KOVBaseUnknown::~KOVBaseUnknown()
{
    Retire();
}

void KOVBaseUnknown::AddRef() const
{
    ++_references;
    if (_extended)
        _extended->AddRef();
}

void KOVBaseUnknown::Release() const
{
    const KOVBaseUnknown* extended = _extended;
    if (--_references == 0 && !_kept) {
        // Destructors may still make handles: these must neither revive nor delete the object.
        _references = 1;
        if (_alive)
            *_alive = false;
        delete this;
    }
    if (extended)
        extended->Release();
}

KOVBaseUnknown* KOVBaseUnknown::QueryInterface(const IID& iid) const
{
    KOVBaseUnknown* implementation = GetImpl();
    if (!implementation)
        return nullptr;

    for (const KOVMetaClass* type = &implementation->GetMetaObject(); type; type = type->GetSupertype()) {
        if (const KOVDictionaryEntry* tie = type->FindTie(iid)) {
            const auto extension = KOVBaseUnknown_var::Adopt(implementation->AcquireExtension(*tie));
            if (extension->Answers(iid)) {
                extension->AddRef();
                return extension.get();
            }
        }
    }

    if (!iid.CastOf(implementation) || !implementation->Answers(iid))
        return nullptr;
    implementation->AddRef();
    return implementation;
}

bool KOVBaseUnknown::Answers(const IID& /*iid*/) const
{
    return true;
}

const KOVMetaClass& KOVBaseUnknown::GetMetaObject() const
{
    return KOVMetaClass::OfClass(typeid(*this));
}

const std::string& KOVBaseUnknown::IsA() const
{
    return GetIdentity()->GetMetaObject().GetName();
}

bool KOVBaseUnknown::IsAKindOf(std::string_view type) const
{
    return GetIdentity()->GetMetaObject().IsAKindOf(type);
}

void KOVBaseUnknown::Retire()
{
    _removed = true;
    if (_alive)
        *_alive = false;
    DropExtensions();
}

// The extension of an entry's class, with a new reference. One object serves all its interfaces.
KOVBaseUnknown* KOVBaseUnknown::AcquireExtension(const KOVDictionaryEntry& entry)
{
    const auto kept = std::ranges::find(_extensions, entry.createdClass, &Extension::kind);
    if (kept != _extensions.end()) {
        kept->object->AddRef();
        return kept->object;
    }

    const auto extension = KOVBaseUnknown_var::Adopt(entry.create());
    extension->_extended = this;
    AddRef();
    if (extension->ServesForLife()) {
        extension->_kept = true;
        _extensions.push_back({entry.createdClass, extension.get()});
    }
    extension->OnAttached();
    extension->AddRef();
    return extension.get();
}

void KOVBaseUnknown::DropExtensions()
{
    // Take a reference to each first: one extension's destructor may release another.
    const std::vector<Extension> extensions = std::exchange(_extensions, {});
    for (const Extension& extension : extensions) {
        extension.object->AddRef();
        extension.object->_kept = false;
    }
    for (const Extension& extension : extensions)
        extension.object->Release();
}

const std::shared_ptr<bool>& KOVBaseUnknown::AliveFlag() const
{
    if (!_alive)
        _alive = std::make_shared<bool>(!_removed);
    return _alive;
}
