// The record of what relating faces of several parts made while a scope is open, and its clearing.
#include "KOVRelationScope.h"

#include "KOVFeatureInterfaces.h"
#include "KOVISpecAttrAccess.h"
#include "KOVISpecObject.h"
#include "KOVITTRS.h"
#include "KOVIWEPMCXServices.h"
#include "KOVMCXInterfaces.h"
#include "KOVSpecServices.h"

#include <algorithm>
#include <vector>

namespace {

struct NotedConnection {
    KOVWeak<KOVITTRS> ttrs;
    KOVWeak<KOVIMCXAssemblyBase> connection;
    KOVWeak<KOVIMAXBase> structure;
    bool made = false;
};

// The scopes open now, and what was made under them.
int gDepth = 0;
std::vector<KOVWeak<KOVISpecObject>> gImports;
std::vector<NotedConnection> gConnections;

bool IsGone(const KOVWeak<KOVITTRS>& ttrs)
{
    const KOVISpecObject_var feature{ttrs.Lock()};
    return !feature || !feature->GetFather();
}

// Only the geometrical set that holds the import points to it: no RGE designates one of its faces.
bool IsUnused(const KOVISpecObject_var& import)
{
    const KOVISpecObject_var father = import->GetFather();
    const KOVISpecAttrAccess_var access{import};
    const auto pointing = access->ListPointingObjects<KOVISpecObject>();
    return std::ranges::all_of(pointing, [&](const KOVISpecObject_var& user) { return user == father; });
}

void RemoveUnusedImports()
{
    for (const KOVWeak<KOVISpecObject>& noted : std::exchange(gImports, {})) {
        if (const KOVISpecObject_var import = noted.Lock(); import && IsUnused(import))
            KOVRemoveFeature(import);
    }
}

// The MAX with the MAX and MSX under it. What they mirror, the TTRSs and imports, stays.
void RemoveStructure(const KOVIMAXBase_var& max, const KOVIMCXManager_var& manager,
                     const KOVIMCXAssemblyManager_var& assemblyManager)
{
    for (int index = max->GetChildCount(); index >= 1; --index) {
        const KOVBaseUnknown_var child = max->GetChild(index);
        if (const KOVIMAXBase_var node{child})
            RemoveStructure(node, manager, assemblyManager);
        else if (const KOVIMSXAssemblyBase_var leaf{child})
            assemblyManager->DeleteMSX(leaf);
    }
    manager->DeleteMAX(max);
}

// A connection made for TTRSs that are all gone goes; in a connection that other TTRSs use, only the
// structure that mirrored a TTRS that is gone.
void RemoveUnusedConnections()
{
    const std::vector<NotedConnection> noted = std::exchange(gConnections, {});
    const auto isKeptIn = [&](const KOVIMCXAssemblyBase_var& connection) {
        return std::ranges::any_of(noted, [&](const NotedConnection& other) {
            return !IsGone(other.ttrs) && other.connection.Lock() == connection;
        });
    };
    KOVIWEPMCXServices_var services;
    if (FAILED(CreateKOVIWEPMCXServices(services)))
        return;
    for (const NotedConnection& made : noted) {
        const KOVIMCXAssemblyBase_var connection = made.connection.Lock();
        if (!connection || !IsGone(made.ttrs))
            continue;
        if (made.made && !isKeptIn(connection)) {
            services->RemoveMCX(connection);
        } else if (const KOVIMAXBase_var structure = made.structure.Lock()) {
            RemoveStructure(structure, KOVCreateMCXManager::CreateManager(),
                            KOVCreateMCXAssemblyManager::CreateAssemblyManager(connection->GetProducts()));
        }
    }
}

} // namespace

KOVRelationScope::KOVRelationScope()
{
    ++gDepth;
}

KOVRelationScope::~KOVRelationScope()
{
    if (--gDepth > 0)
        return;
    RemoveUnusedConnections();
    RemoveUnusedImports();
}

void KOVRelationScope::NoteImport(const KOVISpecObject_var& import)
{
    if (gDepth > 0)
        gImports.emplace_back(import);
}

void KOVRelationScope::NoteConnection(const KOVITTRS_var& ttrs, const KOVBaseUnknown_var& connection,
                                      const KOVBaseUnknown_var& structure, bool madeConnection)
{
    if (gDepth > 0)
        gConnections.push_back(
            {ttrs, KOVIMCXAssemblyBase_var{connection}, KOVIMAXBase_var{structure}, madeConnection});
}
