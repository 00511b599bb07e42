// A process-wide component that is made on first use and destroyed on request. Weak references to it then
// expire, even while somebody holds a handle.
#pragma once

#include "KOVHandle.h"

template <class Derived>
class KOVTTRSSingleton : public virtual KOVBaseUnknown {
public:
    static KOVHandle<Derived> Get()
    {
        if (!_instance)
            _instance = KOVNew<Derived>();
        return _instance;
    }

    // Null when there is none; makes none.
    static KOVHandle<Derived> Current() { return _instance; }

    // The caller holds a handle.
    void Destroy()
    {
        Retire();
        _instance = nullptr;
    }

private:
    static inline KOVHandle<Derived> _instance;
};
