// The base of the topology extensions of an RGE and of an RGE extension: the work that they share.
#pragma once

#include "KOVIRGETopology.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(KOVIMfBRep);

class KOVTTRSMODEL_API KOVERGETopologyAdapt : public virtual KOVBaseUnknown {
public:
    HRESULT GetMatrixFromRGETransfo(const KOVMathTransformation* transformation, KOV4x4Matrix& matrix) const;

protected:
    // The cells and the transformation of an RGE that references a feature connector. Each output is
    // optional; E_FAIL when neither is asked for.
    HRESULT AnalyseRGE(KOVListPtrKOVCell* cells, KOVMathTransformation* transformation) const;

    // E_FAIL when some element is no cell; the others are appended all the same.
    HRESULT AppendCell(const KOVListValKOVBaseUnknown_var& elements, KOVListPtrKOVCell* cells) const;

    // Appends what the B-rep designates in the result of a feature, which may be nothing.
    HRESULT GetCellAndBodiesFromGeom(const KOVIMfBRep_var& bRep, const KOVBaseUnknown_var& feature,
                                     KOVListValKOVBaseUnknown_var* cells,
                                     KOVListValKOVBaseUnknown_var* bodies) const;

    // Appends the cell and the body of each access that has both.
    static void AppendCellsAndBodies(const std::vector<KOVIBRepAccess_var>& accesses,
                                     KOVListValKOVBaseUnknown_var& cells,
                                     KOVListValKOVBaseUnknown_var& bodies);

    // Also true when the object's level cannot be read.
    bool IsCreatedByPrecedentRelease(const KOVBaseUnknown_var& object, int version, int release,
                                     int servicePack) const;

    // Older RGEs keep their cells in the order in which they were found.
    bool RangesItsCells() const;

    // The side of a sheet on which its thickness lies; +1 for a sheet without one.
    static int ThicknessSenseOf(const KOVBaseUnknown_var& surface);

    // Moves the first cell of the highest dimension, with its body, to the front.
    HRESULT RangeCellsAndBodies(KOVListValKOVBaseUnknown_var* cells,
                                KOVListValKOVBaseUnknown_var* bodies) const;
};
