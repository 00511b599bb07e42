// Modules of the geometry layer lie beside it, and are loaded when they are first needed, or ahead of work
// that will soon need them, and then left loaded: what they make outlives the call that made it.
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <string>

// The entry of that name in the module, or null, with the loader's words for why in `failure`.
void* KOVModuleEntry(const char* module, const char* entry, std::string& failure);

// The table of operations that a module's entry gives, loaded by whichever thread asks first. A failure is
// not kept: the next call tries again, as a passing shortage may have caused it.
template <class Table>
class KOVLoadedTable {
public:
    using Entry = const Table* (*)();

    KOVLoadedTable(const char* module, const char* entry) : _module(module), _entry(entry) {}

    // The table, or null with the loader's words in `failure`.
    const Table* Load(std::string& failure) noexcept
    {
        if (const Table* table = _table.load(std::memory_order_acquire))
            return table;
        try {
            const std::scoped_lock lock{_loading};
            if (const Table* table = _table.load(std::memory_order_relaxed))
                return table;
            const auto entry = reinterpret_cast<Entry>(KOVModuleEntry(_module, _entry, failure));
            if (entry == nullptr)
                return nullptr;
            const Table* table = entry();
            _table.store(table, std::memory_order_release);
            return table;
        } catch (const std::exception& error) {
            failure = error.what();
            return nullptr;
        }
    }

private:
    const char* _module;
    const char* _entry;
    std::atomic<const Table*> _table{nullptr};
    std::mutex _loading;
};
