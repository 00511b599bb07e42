/*
 * Fetches the table of kernel tools through one static holder, shared by the early load and the
 * later use.
 */
#include "KOVShapeToolsModule.h"

#include "KOVLoadedModule.h"

namespace {

KOVLoadedTable<KOVShapeTools>& Module()
{
    static KOVLoadedTable<KOVShapeTools> tools{kKOVShapeToolsModule, kKOVShapeToolsEntry};
    return tools;
}

} // namespace

const KOVShapeTools& KOVLoadedShapeTools()
{
    std::string failure;
    const KOVShapeTools* tools = Module().Load(failure);
    if (tools == nullptr)
        KOVThrow("The kernel's booleans, sweeps, meshes and face builder are missing (" + failure + ").");
    return *tools;
}

void KOVLoadShapeToolsAhead() noexcept
{
    std::string failure;
    // The text of a failure is dropped here; KOVLoadedShapeTools calls Load again and throws on
    // null.
    Module().Load(failure);
}
