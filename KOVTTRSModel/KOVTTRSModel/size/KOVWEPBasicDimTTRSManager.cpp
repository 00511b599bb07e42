/*
 * Keeps one byte for each pair of integers in a hash table, reached through a single shared
 * instance. GetInstance makes that instance when the shared pointer is null, and the destructor
 * resets the pointer, so a deleted table is followed by a fresh, empty one. Clear empties the
 * table but keeps the instance.
 */
#include "KOVWEPBasicDimTTRSManager.h"

#include <climits>

namespace {

constexpr std::size_t kInitialBuckets = 8;

// 64-bit FNV-1a of the four bytes, lowest first.
std::uint64_t Fnv1a(std::uint32_t value)
{
    constexpr std::uint64_t kOffsetBasis = 0xCBF29CE484222325;
    constexpr std::uint64_t kPrime = 0x100000001B3;
    std::uint64_t hash = kOffsetBasis;
    for (std::size_t byte = 0; byte < sizeof value; ++byte)
        hash = (hash ^ static_cast<std::uint8_t>(value >> (byte * CHAR_BIT))) * kPrime;
    return hash;
}

} // namespace

KOVWEPBasicDimTTRSManager* KOVWEPBasicDimTTRSManager::_BasicDimTTRSManager = nullptr;

std::size_t KOVWEPBasicDimTTRSManager::KeyHash::operator()(const Key& key) const
{
    // The shift makes the order of the pair count. With a plain exclusive or, (1, 2) and (2, 1)
    // would collide, and every pair of equal numbers would hash to 0.
    return Fnv1a(key.first) ^ (Fnv1a(key.second) << 2);
}

KOVWEPBasicDimTTRSManager::KOVWEPBasicDimTTRSManager() : _values(kInitialBuckets) {}

KOVWEPBasicDimTTRSManager::~KOVWEPBasicDimTTRSManager()
{
    _BasicDimTTRSManager = nullptr;
}

KOVWEPBasicDimTTRSManager* KOVWEPBasicDimTTRSManager::GetInstance()
{
    if (!_BasicDimTTRSManager)
        _BasicDimTTRSManager = new KOVWEPBasicDimTTRSManager;
    return _BasicDimTTRSManager;
}

void KOVWEPBasicDimTTRSManager::Add(Key key, const std::uint8_t& value)
{
    _values[key] = value;
}

bool KOVWEPBasicDimTTRSManager::IsKeyExist(Key key, std::uint8_t& value) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return false;
    value = found->second;
    return true;
}

void KOVWEPBasicDimTTRSManager::Clear()
{
    _values.clear();
}
