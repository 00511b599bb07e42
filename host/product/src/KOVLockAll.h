// Lists of weak references.
#pragma once

#include "KOVHandle.h"

#include <vector>

// Those that have not expired, in order.
template <class T>
std::vector<KOVHandle<T>> LockAll(const std::vector<KOVWeak<T>>& references)
{
    std::vector<KOVHandle<T>> alive;
    for (const KOVWeak<T>& reference : references) {
        if (KOVHandle<T> handle = reference.Lock())
            alive.push_back(std::move(handle));
    }
    return alive;
}
