#include "KOVShapeToolsModule.h"

#include "KOVLoadedModule.h"

#include <atomic>
#include <exception>
#include <mutex>

namespace {

std::atomic<const KOVShapeTools*> loaded{nullptr};
std::mutex loading;

// The tools, loaded by whichever thread comes first; null, with the loader's words in `failure`, when they
// cannot be. A failure is not kept: the next call tries again, as a passing shortage may have caused it.
const KOVShapeTools* Load(std::string& failure) noexcept
{
    if (const KOVShapeTools* tools = loaded.load(std::memory_order_acquire))
        return tools;
    try {
        const std::scoped_lock lock{loading};
        if (const KOVShapeTools* tools = loaded.load(std::memory_order_relaxed))
            return tools;
        const auto entry = reinterpret_cast<KOVShapeToolsEntry>(
            KOVModuleEntry(kKOVShapeToolsModule, kKOVShapeToolsEntry, failure));
        if (entry == nullptr)
            return nullptr;
        const KOVShapeTools* tools = entry();
        loaded.store(tools, std::memory_order_release);
        return tools;
    } catch (const std::exception& error) {
        failure = error.what();
        return nullptr;
    }
}

} // namespace

const KOVShapeTools& KOVLoadedShapeTools()
{
    std::string failure;
    const KOVShapeTools* tools = Load(failure);
    if (tools == nullptr)
        KOVThrow("The kernel's booleans, sweeps, meshes and face builder are missing (" + failure + ").");
    return *tools;
}

void KOVLoadShapeToolsAhead() noexcept
{
    std::string failure;
    Load(failure);
}
