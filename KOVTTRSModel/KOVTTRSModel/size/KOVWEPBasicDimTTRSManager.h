// A process-wide table in which dimensioning commands remember one byte for a pair of integers.
// What the pair and the byte stand for is the callers' convention.
#pragma once

#include "KOVTTRSModelExport.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

class KOVTTRSMODEL_API KOVWEPBasicDimTTRSManager {
public:
    using Key = std::pair<std::uint32_t, std::uint32_t>;

    // Made empty on first use. It lives until a caller deletes it; the next call then makes another.
    static KOVWEPBasicDimTTRSManager* GetInstance();

    KOVWEPBasicDimTTRSManager(const KOVWEPBasicDimTTRSManager&) = delete;
    KOVWEPBasicDimTTRSManager& operator=(const KOVWEPBasicDimTTRSManager&) = delete;
    virtual ~KOVWEPBasicDimTTRSManager();

    // Replaces the value of a key that is there already.
    void Add(Key key, const std::uint8_t& value);

    // Leaves the value untouched for an unknown key.
    bool IsKeyExist(Key key, std::uint8_t& value) const;

    void Clear();

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    KOVWEPBasicDimTTRSManager();

    // NOLINTNEXTLINE(bugprone-reserved-identifier): the established name of the instance.
    static KOVWEPBasicDimTTRSManager* _BasicDimTTRSManager;
    std::unordered_map<Key, std::uint8_t, KeyHash> _values;
};
