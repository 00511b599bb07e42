/*
 * Keeps one table loader for the whole process and turns a null table into a thrown error carrying
 * the loader's words.
 */
#include "KOVModelingModule.h"

#include "KOVLoadedModule.h"

const KOVModelingOperations& KOVLoadedModeling()
{
    static KOVLoadedTable<KOVModelingOperations> modeling{kKOVModelingModule, kKOVModelingEntry};
    std::string failure;
    const KOVModelingOperations* operations = modeling.Load(failure);
    if (operations == nullptr)
        KOVThrow("The kernel's blends, offsets and pipes are missing (" + failure + ").");
    return *operations;
}
