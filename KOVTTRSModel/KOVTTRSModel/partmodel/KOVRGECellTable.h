// The table from topological cells to the RGEs built on them. It keeps nothing alive: an entry outlives its
// cell or its RGE, and is then stale until it is replaced or purged.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSModelExport.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

KOV_DECLARE_HANDLE(KOVIRGE);

class KOVTTRSMODEL_API KOVRGECellTable {
public:
    // Whether the body is part of the key follows the switch KOV_Different_Geom_in_Isolated_Surface.
    explicit KOVRGECellTable(int initialSize = 1);
    KOVRGECellTable(int initialSize, bool keyOnBody);
    virtual ~KOVRGECellTable() = default;
    KOVRGECellTable(const KOVRGECellTable&) = delete;
    KOVRGECellTable& operator=(const KOVRGECellTable&) = delete;

    // The body may be null. An entry with the same key gets the new RGE.
    HRESULT Insert(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body,
                   const KOVBaseUnknown_var& rge);
    HRESULT Replace(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body,
                    const KOVBaseUnknown_var& rge);
    // Given an RGE, removes the entry only if it holds that one.
    HRESULT Remove(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body,
                   const KOVBaseUnknown_var& rge = {});
    // An entry whose RGE is gone gives E_FAIL and sets the stale flag.
    HRESULT Find(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body, KOVIRGE_var& rge,
                 bool* stale = nullptr) const;

    // Drops the entries whose cell is gone; S_FALSE when there is none.
    HRESULT Purge();
    HRESULT Clear();

    // Positions count from 0, oldest entry first.
    HRESULT GetCellAt(int position, KOVBaseUnknown_var* cell) const;
    HRESULT GetRGEAt(int position, KOVIRGE_var* rge) const;
    HRESULT RemoveAt(int position);
    int GetCount() const { return static_cast<int>(_entries.size()); }
    HRESULT PrintStatistics() const;

private:
    struct Key {
        KOVBaseUnknown_WR cell;
        KOVBaseUnknown_WR body;
        std::uint32_t hash = 0; // as of the key's making, so that the entry stays in its bucket until a purge
    };
    struct Entry {
        Key key;
        KOVBaseUnknown_WR rge;
    };
    struct EntryHash {
        std::size_t operator()(const Entry* entry) const { return entry->key.hash; }
    };
    struct SameKey {
        bool operator()(const Entry* a, const Entry* b) const;
    };

    Key MakeKey(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body) const;
    Entry* Locate(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body) const;
    bool HasPosition(int position) const { return position >= 0 && position < GetCount(); }

    bool _keyOnBody;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_set<Entry*, EntryHash, SameKey> _index;
};
