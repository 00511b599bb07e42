#include "KOVRGERegistry.h"

#include "KOVBody.h"
#include "KOVIMfBRep.h"
#include "KOVIRGE.h"
#include "KOVIRGETopology.h"
#include "KOVITTRSSet.h"
#include "KOVIWEPDynamicManagerForRGEs.h"

KOV_EXTENSION(KOVRGERegistry, "TTRSSet", KOVRGERegistry);

namespace {

KOVBaseUnknown_var GeometryOf(const KOVIRGE_var& rge)
{
    KOVBaseUnknown_var geometry;
    rge->GetReferencedGeometry(geometry);
    return geometry;
}

// The body in which a face, an edge or a vertex lies; null for anything else.
KOVBody_var BodyAround(const KOVBaseUnknown_var& element)
{
    if (const KOVIBRepAccess_var access{element})
        return access->GetBody();
    const KOVIMfBRep_var bRep{element};
    return bRep ? bRep->GetBody() : nullptr;
}

KOVListPtrKOVCell CellsOf(const KOVIRGE_var& rge)
{
    KOVListPtrKOVCell cells;
    KOVIRGETopology_var(rge)->GetCells(cells);
    return cells;
}

// The table files a whole feature under its first cell, so one of its several cells must not pass for it.
bool IsOnOneElement(const KOVIRGE_var& rge)
{
    return KOVAnswers<KOVIMfBRep>(GeometryOf(rge)) || CellsOf(rge).Size() == 1;
}

// False when no cell of the RGE led to it.
bool ForgetByCells(KOVIWEPDynamicManagerForRGEs& manager, const KOVIRGE_var& rge)
{
    bool removed = false;
    for (const KOVCell_var& cell : CellsOf(rge)) {
        if (KOVIRGE_var held;
            SUCCEEDED(manager.GetRGEForGeometry(cell, held, /*check*/ false)) && held == rge)
            removed |= SUCCEEDED(manager.RemoveRGE(rge, cell));
    }
    return removed;
}

} // namespace

void KOVRGERegistry::Register(const KOVIRGE_var& rge)
{
    const KOVIWEPDynamicManagerForRGEs_var manager = Manager();
    if (!manager)
        return;
    const KOVBody_var body = BodyAround(GeometryOf(rge));
    CatchUpWith(body);
    manager->AddRGE(rge, nullptr, /*check*/ !body);
}

void KOVRGERegistry::Forget(const KOVIRGE_var& rge)
{
    const KOVIWEPDynamicManagerForRGEs_var manager = Manager();
    if (!manager || ForgetByCells(*manager, rge))
        return;

    // It has no cells left, or is filed under something else.
    for (int position = manager->GetCount(); position-- > 0;) {
        if (KOVIRGE_var held; SUCCEEDED(manager->GetRGE(position, held)) && held == rge)
            manager->RemoveAt(position);
    }
}

KOVIRGE_var KOVRGERegistry::Find(const KOVBaseUnknown_var& element)
{
    const KOVIWEPDynamicManagerForRGEs_var manager = Manager();
    if (!manager)
        return nullptr;
    const KOVBody_var body = BodyAround(element);
    CatchUpWith(body);

    KOVIRGE_var rge;
    if (FAILED(manager->GetRGEForGeometry(element, rge, /*check*/ true)))
        return nullptr;
    return GeometryOf(rge) == element || (body && IsOnOneElement(rge)) ? rge : nullptr;
}

KOVIWEPDynamicManagerForRGEs_var KOVRGERegistry::Manager() const
{
    KOVIWEPDynamicManagerForRGEs_var manager;
    if (const KOVITTRSSet_var set{this})
        set->GetDynamicManagerForRGEs(manager);
    return manager;
}

void KOVRGERegistry::CatchUpWith(const KOVBody_var& body)
{
    if (!body || Contains(_knownBodies, KOVWeak<KOVBody>{body}))
        return;
    std::erase_if(_knownBodies, std::mem_fn(&KOVWeak<KOVBody>::IsExpired));
    _knownBodies.emplace_back(body);

    const KOVIWEPDynamicManagerForRGEs_var manager = Manager();
    manager->FillFromContainer();

    // Removing an RGE without naming a cell drops only the entries of cells that are gone.
    if (KOVIRGE_var newest; SUCCEEDED(manager->GetRGE(manager->GetCount() - 1, newest)))
        manager->RemoveRGE(newest, nullptr);
}
