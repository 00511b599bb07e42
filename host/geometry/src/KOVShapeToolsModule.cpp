#include "KOVShapeToolsModule.h"

#include "KOVLoadedModule.h"

namespace {

struct Loaded {
    const KOVShapeTools* tools = nullptr;
    std::string failure;
};

Loaded Load()
{
    Loaded loaded;
    const auto entry = reinterpret_cast<KOVShapeToolsEntry>(
        KOVModuleEntry(kKOVShapeToolsModule, kKOVShapeToolsEntry, loaded.failure));
    if (entry != nullptr)
        loaded.tools = entry();
    return loaded;
}

// Loaded once for the whole process, by whichever thread comes first.
const Loaded& Once()
{
    static const Loaded loaded = Load();
    return loaded;
}

} // namespace

const KOVShapeTools& KOVLoadedShapeTools()
{
    const Loaded& loaded = Once();
    if (loaded.tools == nullptr)
        KOVThrow("The kernel's booleans, sweeps and meshes are missing (" + loaded.failure + ").");
    return *loaded.tools;
}

void KOVLoadShapeToolsAhead()
{
    Once();
}
