// The part geometry behind an RGE: its cells and bodies, where they are seen, and their material side.
#pragma once

#include "KOVERGETopologyAdapt.h"

KOV_DECLARE_HANDLE(KOVBody);
KOV_DECLARE_HANDLE(KOVIMmiGeometryAccess);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVISpecObject);
KOV_DECLARE_HANDLE(KOVITTRSGeometry);

class KOVERGETopology : public KOVERGETopologyAdapt, public KOVIRGETopology, public KOVIWEPRGETopology {
public:
    HRESULT GetCells(KOVListPtrKOVCell& cells) override;
    HRESULT GetCellsAndBodies(KOVListValKOVBaseUnknown_var& cells,
                              KOVListValKOVBaseUnknown_var& bodies) override;
    HRESULT GetTransformation(KOVMathTransformation& transformation) override;
    HRESULT GetTopologyStatus(int& sign) override { return GetTopologyStatus(0, sign); }

    HRESULT GetCellsAndBodiesRecursive(KOVListValKOVBaseUnknown_var& cells,
                                       KOVListValKOVBaseUnknown_var& bodies) override;
    HRESULT GetTopologyStatus(int mode, int& sign) override;
    HRESULT GetMatrixFromRGETransfo(const KOVMathTransformation* transformation,
                                    KOV4x4Matrix& matrix) override;
    HRESULT GetDimension(short& dimension) override;

private:
    // Two lists in step: the body at a position holds the cell at that position.
    struct Topology {
        KOVListValKOVBaseUnknown_var cells;
        KOVListValKOVBaseUnknown_var bodies;

        static Topology InBody(KOVListValKOVBaseUnknown_var cells, const KOVBody_var& body);
        static Topology Of(const KOVITTRSGeometry_var& geometry);
        static Topology Of(const KOVIMmiGeometryAccess_var& access);

        bool IsEmpty() const { return cells.IsEmpty(); }
    };

    // In the assembly mode, imported geometry leads to its original.
    enum class SearchMode { Plain, Assembly };

    static HRESULT ReadLinkedBRep(const KOVIRGE_var& rge, Topology& topology);
    static HRESULT ReadViewConnector(const KOVIRGE_var& rge, Topology& topology);

    HRESULT SearchCellsAndBodies(const KOVIRGE_var& rge, Topology& topology, SearchMode mode) const;
    std::vector<KOVIBRepAccess_var> ListAccesses(const KOVBaseUnknown_var& element) const;
    Topology DecodeAlongHistory(const KOVIMfBRep_var& bRep) const;
    static Topology ReadWholeElement(const KOVBaseUnknown_var& element);

    KOVISpecObject_var LastSingleChildOf(const KOVISpecObject_var& feature) const;
    HRESULT GetRGEBiDimResult(KOVBaseUnknown_var& result) const;

    // The orientation in its body of the first face, or border edge, that has one.
    std::optional<int> OrientationOf(const Topology& topology, bool useShellSide) const;
};
