// The base of every component and interface: counted, and asked for its other interfaces.
//
// A component is one implementation object plus the extensions that the dictionary attaches to its
// late type. Whichever of them one holds, all answer the same queries and have one identity.
#pragma once

#include "KOVResult.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class KOVBaseUnknown;
class KOVMetaClass;
struct KOVDictionaryEntry;

// The identifier of an interface, or of any component class that can be asked for. See IIDOf.
class IID {
public:
    using Cast = void* (*)(KOVBaseUnknown*);

    IID(const std::type_info& type, Cast cast);

    const std::string& GetName() const { return *_name; }

    // A small number of its own, the same whichever module asks, for tables by interface.
    std::size_t GetIndex() const { return _index; }

    // The object as this interface when its own class derives from it, else null.
    void* CastOf(KOVBaseUnknown* object) const { return _cast(object); }

    bool operator==(const IID& other) const { return _name == other._name; }

private:
    const std::string* _name; // interned: one string for a type, whichever module asks
    std::size_t _index;
    Cast _cast;
};

// dynamic_cast<Target*>, remembered for each layout of object. Across modules the cast compares type names,
// and components are cast all the time. The vtable that a base points to fixes the class of the whole object
// and where the base lies in it, in construction and destruction too, and so fixes where the target lies.
template <class Target, class Base>
Target* KOVCast(Base* object)
{
    if (!object)
        return nullptr;
    constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
    // Components are counted without atomics, so are used from one thread. The table is never destroyed:
    // static objects may cast as the process ends.
    using Offsets = std::unordered_map<const void*, std::ptrdiff_t>;
    static auto& offsets = *new Offsets;
    // The same class is often cast many times in a row: the last one's entry is kept, a single pointer to its
    // layout and offset together. Like the table, it is meant for the one thread that uses components.
    static std::atomic<const Offsets::value_type*> last{nullptr};

    const void* layout = nullptr;
    std::memcpy(&layout, static_cast<const void*>(object), sizeof layout);
    char* const from = reinterpret_cast<char*>(const_cast<std::remove_cv_t<Base>*>(object));
    const Offsets::value_type* known = last.load(std::memory_order_acquire);
    if (!known || known->first != layout) {
        const auto [entry, isNew] = offsets.try_emplace(layout, kNone);
        if (isNew) {
            if (Target* target = dynamic_cast<Target*>(object))
                entry->second = reinterpret_cast<char*>(target) - from;
        }
        known = &*entry;
        last.store(known, std::memory_order_release);
    }
    return known->second == kNone ? nullptr : reinterpret_cast<Target*>(from + known->second);
}

template <class Interface>
const IID& IIDOf()
{
    static const IID iid{typeid(Interface),
                         [](KOVBaseUnknown* object) -> void* { return KOVCast<Interface>(object); }};
    return iid;
}

class KOVBaseUnknown {
public:
    // An object starts with its creator's reference, so one built on the stack is never deleted.
    KOVBaseUnknown();
    KOVBaseUnknown(const KOVBaseUnknown&) = delete;
    KOVBaseUnknown& operator=(const KOVBaseUnknown&) = delete;
    virtual ~KOVBaseUnknown();

    // For KOVHandle. A reference to an extension also keeps its implementation alive. Handles are made
    // and dropped all the time, so the counting is inline; only the end of a life is not.
    void AddRef() const
    {
        for (const KOVBaseUnknown* object = this; object; object = object->_extended)
            ++object->_references;
    }
    void Release() const
    {
        for (const KOVBaseUnknown* object = this; object;) {
            const KOVBaseUnknown* extended = object->_extended; // read first: the object may go
            if (--object->_references == 0 && !object->_kept)
                object->Destroy();
            object = extended;
        }
    }

    // The object that serves an interface, with a new reference; null when none does. The extensions
    // of the late type come first, then those of its supertypes, then the implementation itself.
    KOVBaseUnknown* QueryInterface(const IID& iid) const;

    // Lets an implementation or extension decline an interface that its class has.
    virtual bool Answers(const IID& iid) const;

    // The implementation object of the component; null once it has been removed.
    KOVBaseUnknown* GetImpl() const { return IsNull() ? nullptr : GetIdentity(); }

    // A removed component stays safe to hold, but answers no query.
    bool IsNull() const { return GetIdentity()->_removed; }

    // The same address for every interface of a component, also after its removal.
    KOVBaseUnknown* GetIdentity() const { return _extended ? _extended : const_cast<KOVBaseUnknown*>(this); }
    bool IsEqual(const KOVBaseUnknown* other) const { return other && other->GetIdentity() == GetIdentity(); }

    // The type of this object: the one named after its class, unless it has a late type of its own.
    virtual const KOVMetaClass& GetMetaObject() const;

    // The late type of the component, and whether it is the named type or one of its subtypes.
    const std::string& IsA() const;
    bool IsAKindOf(std::string_view type) const;

protected:
    // Ends the component's life while references to it remain. Its extensions go, with all they hold,
    // as soon as nobody is using them. The caller must hold a reference.
    void Retire();

    // Called on an extension once it can reach its implementation, which its constructor cannot.
    virtual void OnAttached() {}

    // An extension that answers false is made anew for each query.
    virtual bool ServesForLife() const { return true; }

private:
    template <class>
    friend class KOVHandle;
    template <class>
    friend class KOVWeak;

    // QueryInterface, also giving the object as the interface, so that a handle need not cast it again.
    KOVBaseUnknown* QueryInterface(const IID& iid, void*& object) const;

    struct Extension {
        const void* kind;
        KOVBaseUnknown* object;
    };

    void Destroy() const;
    KOVBaseUnknown* AcquireExtension(const KOVDictionaryEntry& entry);
    void DropExtensions();
    const std::shared_ptr<bool>& AliveFlag() const;

    mutable int _references = 1;
    bool _removed = false;
    bool _kept = false;                  // an extension that its implementation keeps for later queries
    KOVBaseUnknown* _extended = nullptr; // the implementation, for an extension
    std::vector<Extension> _extensions;
    mutable std::shared_ptr<bool> _alive; // shared with weak references; made on demand
};
