// Lists that are components themselves. Unlike KOVList they count from 0.
#pragma once

#include "KOVHandle.h"

#include <vector>

template <class Item>
class KOVComponentList : public virtual KOVBaseUnknown {
public:
    using Handle = KOVHandle<Item>;

    KOVComponentList() = default;
    explicit KOVComponentList(std::vector<Handle> items) : _items(std::move(items)) {}

    int Count() const { return static_cast<int>(_items.size()); }

    // Null outside the list.
    Handle GetItem(int index) const { return index >= 0 && index < Count() ? _items[index] : Handle{}; }

    // Inserts at an index, which may be Count().
    HRESULT Add(int index, Handle item)
    {
        if (index < 0 || index > Count())
            return E_INVALIDARG;
        _items.insert(_items.begin() + index, std::move(item));
        return S_OK;
    }

    HRESULT Remove(int index)
    {
        if (index < 0 || index >= Count())
            return E_INVALIDARG;
        _items.erase(_items.begin() + index);
        return S_OK;
    }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<Handle> _items;
};

using KOVIUnknownList = KOVComponentList<KOVBaseUnknown>;
using KOVIUnknownList_var = KOVHandle<KOVIUnknownList>;
