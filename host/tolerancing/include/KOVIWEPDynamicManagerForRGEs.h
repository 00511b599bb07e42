// Tells which RGE of a container already designates a geometry, from a table of cells that its clients
// keep current. An empty table fills itself from the container. Positions count from 0.
#pragma once

#include "KOVDictionary.h"

KOV_DECLARE_HANDLE(KOVIContainer);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVIWEPDynamicManagerForRGEs);

class KOVIWEPDynamicManagerForRGEs : public virtual KOVBaseUnknown {
public:
    // With `check`, an RGE counts only while its geometry is whole and behaves like the one given.
    virtual HRESULT GetRGEForGeometry(const KOVBaseUnknown_var& geometry, KOVIRGE_var& rge, bool check) = 0;

    // Without a cell, registers the RGE under its own cells; with one, re-points that cell's entry.
    // With `check`, a cell that has an RGE keeps it.
    virtual HRESULT AddRGE(const KOVIRGE_var& rge, const KOVBaseUnknown_var& cell, bool check) = 0;
    virtual HRESULT FillFromContainer() = 0;

    // With a cell, drops that cell's entry; without one, only drops the entries whose cells are gone.
    virtual HRESULT RemoveRGE(const KOVIRGE_var& rge, const KOVBaseUnknown_var& cell) = 0;

    virtual HRESULT SetContainer(const KOVIContainer_var& container) = 0;

    // -1 once the manager has given up its table.
    virtual int GetCount() = 0;
    virtual HRESULT PrintStatistics() = 0;
    virtual HRESULT GetCell(int position, KOVBaseUnknown_var& cell) = 0;
    virtual HRESULT GetRGE(int position, KOVIRGE_var& rge) = 0;
    virtual HRESULT RemoveAt(int position) = 0;
};

inline HRESULT CreateKOVIWEPDynamicManagerForRGEs(KOVIWEPDynamicManagerForRGEs_var& manager)
{
    return KOVInstantiateComponent("KOVWEPDynamicManagerForRGEs", manager);
}
