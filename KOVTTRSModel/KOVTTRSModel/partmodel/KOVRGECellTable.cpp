/*
 * Maps a cell, and on request its body, to an RGE through weak handles. The vector owns the
 * entries in order of insertion, and the hash index holds plain pointers to them, so an entry has
 * to leave the index before the vector frees it. Lookups build a probe entry with MakeKey and let
 * the index compare it with the stored ones.
 */
#include "KOVRGECellTable.h"

#include "KOVBody.h"
#include "KOVIRGE.h"
#include "KOVTTRSModule.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCellTagShift = 16;
constexpr int kAddressShift = 2;

template <class Geometry>
std::uint32_t TagOf(const KOVBaseUnknown_var& component)
{
    const KOVHandle<Geometry> geometry{component};
    return geometry ? geometry->GetPersistentTag() : 0;
}

} // namespace

KOVRGECellTable::KOVRGECellTable(int initialSize)
    : KOVRGECellTable(initialSize, KOVGetLoadSwitches().differentGeomInIsolatedSurface)
{}

KOVRGECellTable::KOVRGECellTable(int initialSize, bool keyOnBody)
    : _keyOnBody(keyOnBody), _index(std::max(initialSize, 1))
{}

// Identity comes first so that an entry whose cell is gone can still be found by its own pointer,
// which RemoveAt relies on. Two different entries with lost cells do not count as equal.
bool KOVRGECellTable::SameKey::operator()(const Entry* a, const Entry* b) const
{
    return a == b || (!a->key.cell.IsExpired() && a->key.cell == b->key.cell && a->key.body == b->key.body);
}

KOVRGECellTable::Key KOVRGECellTable::MakeKey(const KOVBaseUnknown_var& cell,
                                              const KOVBaseUnknown_var& body) const
{
    // With cell tag 3 and body tag 5 the hash is (3 << 16) + 5 = 196613. Hashes may collide, since
    // SameKey compares the cells and bodies themselves.
    if (_keyOnBody && body && !body->IsNull())
        return {cell, body, (TagOf<KOVCell>(cell) << kCellTagShift) + TagOf<KOVBody>(body)};
    // Without a body in the key, the cell's address is the hash, less its two lowest bits: 0x1000
    // gives 0x400.
    const auto address = reinterpret_cast<std::uintptr_t>(cell.GetIdentity());
    return {cell, nullptr, static_cast<std::uint32_t>(address >> kAddressShift)};
}

KOVRGECellTable::Entry* KOVRGECellTable::Locate(const KOVBaseUnknown_var& cell,
                                                const KOVBaseUnknown_var& body) const
{
    Entry probe{MakeKey(cell, body), nullptr};
    const auto found = _index.find(&probe);
    return found == _index.end() ? nullptr : *found;
}

HRESULT KOVRGECellTable::Insert(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body,
                                const KOVBaseUnknown_var& rge)
{
    if (!cell || !rge)
        return E_FAIL;
    if (Locate(cell, body))
        return Replace(cell, body, rge);
    _entries.push_back(std::make_unique<Entry>(Entry{MakeKey(cell, body), rge}));
    _index.insert(_entries.back().get());
    return S_OK;
}

HRESULT KOVRGECellTable::Replace(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body,
                                 const KOVBaseUnknown_var& rge)
{
    Entry* entry = Locate(cell, body);
    if (!entry || !rge)
        return E_FAIL;
    entry->rge = rge;
    return S_OK;
}

HRESULT KOVRGECellTable::Remove(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body,
                                const KOVBaseUnknown_var& rge)
{
    const Entry* entry = Locate(cell, body);
    // Given an RGE, an entry whose own RGE has expired does not match it and stays.
    if (!entry || (rge && KOVIRGE_var{entry->rge.Lock()} != rge))
        return E_FAIL;
    const auto found = std::ranges::find(_entries, entry, &std::unique_ptr<Entry>::get);
    return RemoveAt(static_cast<int>(found - _entries.begin()));
}

HRESULT KOVRGECellTable::Find(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body,
                              KOVIRGE_var& rge, bool* stale) const
{
    const Entry* entry = Locate(cell, body);
    if (stale)
        *stale = entry && entry->rge.IsExpired();
    // On this failure the caller's handle is left as it was.
    if (!entry || entry->rge.IsExpired())
        return E_FAIL;
    rge = KOVIRGE_var{entry->rge.Lock()};
    return rge ? S_OK : E_NOINTERFACE;
}

HRESULT KOVRGECellTable::Purge()
{
    const auto isDead = [](const std::unique_ptr<Entry>& entry) { return entry->key.cell.IsExpired(); };
    if (std::ranges::none_of(_entries, isDead))
        return S_FALSE;

    // An entry that has lost its body is from now on known by its cell alone.
    _index.clear();
    // The index is already empty here, because it would otherwise point at entries that this line
    // frees.
    std::erase_if(_entries, isDead);
    for (const std::unique_ptr<Entry>& entry : _entries) {
        entry->key = MakeKey(entry->key.cell.Lock(), entry->key.body.Lock());
        // Two entries for one cell that differed by body get the same key once both bodies are
        // gone. The second insertion then fails and the whole table is emptied, so the caller has
        // to fill it again.
        if (!_index.insert(entry.get()).second) {
            Clear();
            return E_FAIL;
        }
    }
    return S_OK;
}

HRESULT KOVRGECellTable::Clear()
{
    _index.clear();
    _entries.clear();
    return S_OK;
}

HRESULT KOVRGECellTable::GetCellAt(int position, KOVBaseUnknown_var* cell) const
{
    if (!cell || !HasPosition(position) || _entries[position]->key.cell.IsExpired())
        return E_FAIL;
    *cell = _entries[position]->key.cell.Lock();
    return S_OK;
}

HRESULT KOVRGECellTable::GetRGEAt(int position, KOVIRGE_var* rge) const
{
    if (!rge)
        return E_INVALIDARG;
    if (!HasPosition(position) || _entries[position]->rge.IsExpired())
        return E_FAIL;
    *rge = KOVIRGE_var{_entries[position]->rge.Lock()};
    return *rge ? S_OK : E_NOINTERFACE;
}

HRESULT KOVRGECellTable::RemoveAt(int position)
{
    if (position < 0)
        return E_INVALIDARG;
    if (!HasPosition(position))
        return E_FAIL;
    // Erasing from the index reads the entry's stored hash, so the entry must still exist.
    _index.erase(_entries[position].get());
    _entries.erase(_entries.begin() + position);
    return S_OK;
}

HRESULT KOVRGECellTable::PrintStatistics() const
{
    std::printf("KOVRGECellTable: %zu entries in %zu buckets\n", _index.size(), _index.bucket_count());
    return S_OK;
}
