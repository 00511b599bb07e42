#include "KOVModelingModule.h"

#include "KOVLoadedModule.h"

namespace {

const KOVModelingOperations& Load()
{
    std::string failure;
    const auto entry = reinterpret_cast<KOVModelingOperationsEntry>(
        KOVModuleEntry(kKOVModelingModule, kKOVModelingEntry, failure));
    if (entry == nullptr)
        KOVThrow("The kernel's blends, offsets and pipes are missing (" + failure + ").");
    return *entry();
}

} // namespace

const KOVModelingOperations& KOVLoadedModeling()
{
    // Loaded once for the whole process.
    static const KOVModelingOperations& operations = Load();
    return operations;
}
