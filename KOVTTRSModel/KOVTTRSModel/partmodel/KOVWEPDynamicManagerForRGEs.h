// Tells which RGE of a container already designates a geometry. It never creates one.
#pragma once

#include "KOVIWEPDynamicManagerForRGEs.h"
#include "KOVRGECellTable.h"

KOV_DECLARE_HANDLE(KOVIBRepAccess);

class KOVWEPDynamicManagerForRGEs : public KOVIWEPDynamicManagerForRGEs {
public:
    HRESULT GetRGEForGeometry(const KOVBaseUnknown_var& geometry, KOVIRGE_var& rge, bool check) override;
    HRESULT AddRGE(const KOVIRGE_var& rge, const KOVBaseUnknown_var& cell, bool check) override;
    HRESULT FillFromContainer() override;
    HRESULT RemoveRGE(const KOVIRGE_var& rge, const KOVBaseUnknown_var& cell) override;
    HRESULT SetContainer(const KOVIContainer_var& container) override;
    int GetCount() override;
    HRESULT PrintStatistics() override;
    HRESULT GetCell(int position, KOVBaseUnknown_var& cell) override;
    HRESULT GetRGE(int position, KOVIRGE_var& rge) override;
    HRESULT RemoveAt(int position) override;

    // Gives up the table and the container for good.
    HRESULT ChangeComponentState();

private:
    // What a geometry is looked up under: its cells, or itself when it has none.
    struct Keys {
        std::vector<KOVBaseUnknown_var> cells;
        KOVBaseUnknown_var body;
    };

    Keys GetCellsOfGeometry(const KOVBaseUnknown_var& geometry) const;
    KOVBaseUnknown_var KeyOfWhole(const KOVBaseUnknown_var& geometry) const;

    KOVIRGE_var FindRGEForCell(const KOVBaseUnknown_var& geometry, const KOVBaseUnknown_var& cell,
                               const KOVBaseUnknown_var& body);
    KOVIRGE_var FindInOtherResults(const KOVIBRepAccess_var& access) const;
    KOVIRGE_var Find(const KOVBaseUnknown_var& cell, const KOVBaseUnknown_var& body) const;
    void FillIfEmpty();

    std::unique_ptr<KOVRGECellTable> _table = std::make_unique<KOVRGECellTable>();
    KOVWeak<KOVIContainer> _container; // it holds the set that holds this manager
};
