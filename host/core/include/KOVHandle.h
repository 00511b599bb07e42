// Counted and weak handles of components. Making a handle of one interface from another queries it:
//
//     if (KOVIAlias_var alias{feature})
//         name = alias->GetAlias();
#pragma once

#include "KOVBaseUnknown.h"

#include <concepts>
#include <functional>
#include <utility>

// Raises the platform's null-handle error.
[[noreturn]] void KOVThrowNullHandle();

// Copying, comparing and dropping a handle do not need the definition of T.
template <class T>
class KOVHandle {
public:
    KOVHandle() = default;
    KOVHandle(std::nullptr_t) {}

    // From a pointer or handle of T or of a class derived from it: implicit, and never fails.
    // A handle has no constness of its own, so `this` will do in a const operation.
    template <std::derived_from<KOVBaseUnknown> U>
    explicit(!std::is_convertible_v<U*, T*>) KOVHandle(const U* component)
    {
        U* object = const_cast<U*>(component);
        if constexpr (std::is_convertible_v<U*, T*>)
            Share(object, object);
        else
            Query(object);
    }

    // From any other: explicit, and null when the component does not answer T.
    template <class U>
    explicit(!std::is_convertible_v<U*, T*> && !std::is_same_v<T, KOVBaseUnknown>)
        KOVHandle(const KOVHandle<U>& other)
    {
        if constexpr (std::is_same_v<T, KOVBaseUnknown>)
            Share(other._base, other._base);
        else if constexpr (std::is_convertible_v<U*, T*>)
            Share(other._object, other._base);
        else
            Query(other._base);
    }

    KOVHandle(const KOVHandle& other) { Share(other._object, other._base); }
    KOVHandle(KOVHandle&& other) noexcept { Swap(other); }
    KOVHandle& operator=(KOVHandle other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~KOVHandle()
    {
        if (_base)
            _base->Release();
    }

    // Takes over the reference that a new object starts with.
    static KOVHandle Adopt(T* object)
    {
        KOVHandle handle;
        handle._object = object;
        handle._base = object;
        return handle;
    }

    explicit operator bool() const { return _object != nullptr; }
    T* get() const { return _object; }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!_object)
            KOVThrowNullHandle();
        return _object;
    }

    // Handles are equal when they hold the same component, through whichever interfaces.
    const KOVBaseUnknown* GetIdentity() const { return _base ? _base->GetIdentity() : nullptr; }
    template <class U>
    bool operator==(const KOVHandle<U>& other) const
    {
        return GetIdentity() == other.GetIdentity();
    }
    bool operator==(std::nullptr_t) const { return !_object; }

private:
    template <class>
    friend class KOVHandle;
    template <class>
    friend class KOVWeak;

    void Share(T* object, KOVBaseUnknown* base)
    {
        _object = object;
        _base = base;
        if (_base)
            _base->AddRef();
    }

    void Query(const KOVBaseUnknown* component)
    {
        void* object = nullptr;
        _base = component ? component->QueryInterface(IIDOf<T>(), object) : nullptr;
        _object = static_cast<T*>(object);
    }

    void Swap(KOVHandle& other) noexcept
    {
        std::swap(_object, other._object);
        std::swap(_base, other._base);
    }

    T* _object = nullptr;
    KOVBaseUnknown* _base = nullptr;
};

template <class T>
struct std::hash<KOVHandle<T>> {
    std::size_t operator()(const KOVHandle<T>& handle) const noexcept
    {
        return std::hash<const void*>{}(handle.GetIdentity());
    }
};

// Declares a component class and its handle, `Class_var`.
#define KOV_DECLARE_HANDLE(Class)                                                                            \
    class Class;                                                                                             \
    using Class##_var = KOVHandle<Class>

KOV_DECLARE_HANDLE(KOVBaseUnknown);

inline constexpr std::nullptr_t NULL_var = nullptr;

template <class T, class... Arguments>
KOVHandle<T> KOVNew(Arguments&&... arguments)
{
    return KOVHandle<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

// Whether a component, given by pointer or handle, answers an interface.
template <class Interface, class Component>
bool KOVAnswers(const Component& component)
{
    return static_cast<bool>(KOVHandle<Interface>{component});
}

// A reference that does not keep its component alive. It expires when the component is destroyed
// or removed.
template <class T>
class KOVWeak {
public:
    KOVWeak() = default;
    KOVWeak(std::nullptr_t) {}

    template <class U>
    KOVWeak(const KOVHandle<U>& handle) : KOVWeak(handle._base)
    {}

    KOVWeak(const KOVBaseUnknown* component)
    {
        if (component) {
            _component = component->GetIdentity();
            _alive = _component->AliveFlag();
        }
    }

    bool IsExpired() const { return !_alive || !*_alive; }
    KOVHandle<T> Lock() const { return IsExpired() ? KOVHandle<T>{} : KOVHandle<T>{_component}; }

    bool operator==(const KOVWeak& other) const { return _alive == other._alive; }

private:
    KOVBaseUnknown* _component = nullptr;
    std::shared_ptr<bool> _alive;
};

using KOVBaseUnknown_WR = KOVWeak<KOVBaseUnknown>;
