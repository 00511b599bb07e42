// An RGE outside any document, on cells or on geometry that a test makes with the modeler alone.
#pragma once

#include "KOVCell.h"
#include "KOVIRGE.h"
#include "KOVIRGETopology.h"
#include "KOVMathTransformation.h"

// Answers the queries for geometry, cells and placement from values fixed at construction, and
// refuses the other requests with E_FAIL. One constructor takes cells with their placement and the
// other takes a geometry, so an object carries one kind of content and leaves the other empty. The
// two functions after the class build such an object and return it as an interface handle.
class LooseRGE : public KOVIRGE, public KOVIRGETopology {
public:
    explicit LooseRGE(const std::vector<KOVCell_var>& cells, const KOVMathTransformation& placement = {})
        : _cells(cells), _placement(placement)
    {}
    explicit LooseRGE(KOVBaseUnknown_var geometry) : _geometry(std::move(geometry)) {}

    HRESULT GetReferencedGeometry(KOVBaseUnknown_var& element) override
    {
        // On an object made from cells this is an empty handle with S_OK, so the result code alone
        // doesn't tell a caller which kind it has.
        element = _geometry;
        return S_OK;
    }
    HRESULT GetCells(KOVListPtrKOVCell& cells) override
    {
        // Cells already in the caller's list stay, and an object made on geometry adds none.
        cells.AppendAll(_cells);
        return S_OK;
    }
    HRESULT GetTransformation(KOVMathTransformation& transformation) override
    {
        transformation = _placement;
        return S_OK;
    }

    HRESULT GetTTRSClass(KOVMmrTTRSClass&) override { return E_FAIL; }
    HRESULT GetRepresentations(KOVPoint_var&, KOVLine_var&, KOVPlane_var&) override { return E_FAIL; }
    HRESULT Reserved() override { return E_FAIL; }
    HRESULT SetReferencedGeometry(const KOVBaseUnknown_var&) override { return E_FAIL; }
    HRESULT GetMathRGE(std::unique_ptr<KOVMathRGE>&) override { return E_FAIL; }
    HRESULT GetCellsAndBodies(KOVListValKOVBaseUnknown_var&, KOVListValKOVBaseUnknown_var&) override
    {
        return E_FAIL;
    }
    HRESULT GetTopologyStatus(int&) override { return E_FAIL; }

private:
    std::vector<KOVCell_var> _cells;
    KOVBaseUnknown_var _geometry;
    KOVMathTransformation _placement;
};

inline KOVIRGE_var RGEOnCells(const std::vector<KOVCell_var>& cells,
                              const KOVMathTransformation& placement = {})
{
    return KOVNew<LooseRGE>(cells, placement);
}

inline KOVIRGE_var RGEOnGeometry(const KOVBaseUnknown_var& geometry)
{
    return KOVNew<LooseRGE>(geometry);
}
