// Hashing that remembers the order of insertion, so that no result depends on an address.
#pragma once

#include <algorithm>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Insertion, lookup and removal take constant time. Positions count from 0, oldest entry first.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class KOVSysSimpleHashTable {
public:
    using Entry = std::pair<const Key, Value>;

    KOVSysSimpleHashTable() = default;
    KOVSysSimpleHashTable(KOVSysSimpleHashTable&&) noexcept = default;
    KOVSysSimpleHashTable& operator=(KOVSysSimpleHashTable&&) noexcept = default;

    int Size() const { return static_cast<int>(_entries.size()); }
    bool IsEmpty() const { return _entries.empty(); }

    // False, with nothing changed, when the key is there already.
    bool Insert(const Key& key, Value value)
    {
        if (_index.contains(key))
            return false;
        _index.emplace(key, _entries.emplace(_entries.end(), key, std::move(value)));
        return true;
    }

    // The value of a key, added as a default one when missing.
    Value& operator[](const Key& key)
    {
        Insert(key, Value{});
        return *Locate(key);
    }

    Value* Locate(const Key& key) const
    {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &found->second->second;
    }

    // The entry at a position, or null. It walks there: iterate to visit them all.
    const Entry* At(int position) const
    {
        return position >= 0 && position < Size() ? &*std::next(_entries.begin(), position) : nullptr;
    }

    bool Remove(const Key& key)
    {
        const auto node = _index.extract(key);
        if (node)
            _entries.erase(node.mapped());
        return !node.empty();
    }

    void RemoveAll()
    {
        _index.clear();
        _entries.clear();
    }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::list<Entry> _entries;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash, Equal> _index;
};

// The items of a sequence, each once, in the order of first appearance.
template <class Range>
auto Distinct(const Range& items)
{
    using Item = std::remove_cvref_t<decltype(*std::begin(items))>;
    std::vector<Item> distinct;
    std::unordered_set<Item> seen;
    for (const Item& item : items) {
        if (seen.insert(item).second)
            distinct.push_back(item);
    }
    return distinct;
}
