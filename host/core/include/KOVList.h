// The platform's lists, which count from 1, and the few algorithms that go with lists of handles.
#pragma once

#include "KOVHandle.h"
#include "KOVUnicodeString.h"

#include <algorithm>
#include <initializer_list>
#include <ranges>
#include <vector>

// Raises the platform's error for a position outside a list.
[[noreturn]] void KOVThrowOutOfRange(int position, int size);

template <class T>
class KOVList {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    KOVList() = default;
    KOVList(std::initializer_list<T> items) : _items(items) {}

    // From any other sequence; handles of another interface are queried.
    template <std::ranges::input_range Range>
    explicit KOVList(const Range& items)
    {
        AppendAll(items);
    }

    int Size() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    T& operator[](int position) { return _items[IndexOf(position, Size())]; }
    const T& operator[](int position) const { return _items[IndexOf(position, Size())]; }

    // The first position of an item, or 0.
    int Locate(const T& item) const
    {
        const auto found = std::find(begin(), end(), item);
        return found == end() ? 0 : static_cast<int>(found - begin()) + 1;
    }

    void Append(T item) { _items.push_back(std::move(item)); }

    template <std::ranges::input_range Range>
    void AppendAll(const Range& items)
    {
        for (const auto& item : items)
            _items.emplace_back(item);
    }

    // The item takes the position, which may be one past the end.
    void InsertAt(int position, T item)
    {
        _items.insert(begin() + IndexOf(position, Size() + 1), std::move(item));
    }

    void RemovePosition(int position) { _items.erase(begin() + IndexOf(position, Size())); }

    // Removes the first occurrence and gives its position, or 0.
    int RemoveValue(const T& item)
    {
        const int position = Locate(item);
        if (position != 0)
            RemovePosition(position);
        return position;
    }

    void RemoveAll() { _items.clear(); }

    // Keeps the first occurrence of each item, in order.
    void RemoveDuplicates()
    {
        std::vector<T> kept;
        for (T& item : _items) {
            if (std::find(kept.begin(), kept.end(), item) == kept.end())
                kept.push_back(std::move(item));
        }
        _items = std::move(kept);
    }

    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    bool operator==(const KOVList&) const = default;

private:
    static int IndexOf(int position, int last)
    {
        if (position < 1 || position > last)
            KOVThrowOutOfRange(position, last);
        return position - 1;
    }

    std::vector<T> _items;
};

using KOVRawCollint = KOVList<int>;
using KOVRawColldouble = KOVList<double>;
using KOVRawCollPV = KOVList<void*>;
using KOVListValKOVUnicodeString = KOVList<KOVUnicodeString>;
using KOVListValKOVBaseUnknown_var = KOVList<KOVBaseUnknown_var>;
using KOVListValKOVBaseUnknown_WR = KOVList<KOVBaseUnknown_WR>;
using KOVListValKOVListValKOVBaseUnknown_var = KOVList<KOVListValKOVBaseUnknown_var>;

template <class Range, class T>
bool Contains(const Range& items, const T& item)
{
    return std::find(std::begin(items), std::end(items), item) != std::end(items);
}

// Appends an item unless the list holds it already, and tells whether it did.
template <class T, class U>
bool AppendOnce(std::vector<T>& items, const U& item)
{
    if (Contains(items, item))
        return false;
    items.emplace_back(item);
    return true;
}

template <class T, class U>
bool AppendOnce(KOVList<T>& items, const U& item)
{
    if (Contains(items, item))
        return false;
    items.Append(T(item));
    return true;
}

// The components of a sequence that answer an interface, in order.
template <class Interface, class Range>
std::vector<KOVHandle<Interface>> Answering(const Range& components)
{
    std::vector<KOVHandle<Interface>> answering;
    for (const auto& component : components) {
        if (KOVHandle<Interface> handle{component})
            answering.push_back(std::move(handle));
    }
    return answering;
}
