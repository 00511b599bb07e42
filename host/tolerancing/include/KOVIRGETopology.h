// The cells and bodies behind an RGE, where they are seen, and on which side of them the material lies.
#pragma once

#include "KOVCell.h"

KOV_DECLARE_HANDLE(KOVIRGETopology);
KOV_DECLARE_HANDLE(KOVIWEPRGETopology);
class KOV4x4Matrix;
class KOVMathTransformation;

class KOVIRGETopology : public virtual KOVBaseUnknown {
public:
    // Appends the cells. Geometry that is gone has none, which is no failure.
    virtual HRESULT GetCells(KOVListPtrKOVCell& cells) = 0;

    // Two lists in step, a cell of the highest dimension first. A failure leaves both empty.
    virtual HRESULT GetCellsAndBodies(KOVListValKOVBaseUnknown_var& cells,
                                      KOVListValKOVBaseUnknown_var& bodies) = 0;

    // Takes the geometry into the frame of the RGE's own product. A failure leaves the identity.
    virtual HRESULT GetTransformation(KOVMathTransformation& transformation) = 0;

    // +1 or -1. On a solid, +1 when the surface's own normal points out of the material.
    virtual HRESULT GetTopologyStatus(int& sign) = 0;
};

// The orientation mode that reverses the sign of offsets and sweeps without a guiding element.
inline constexpr int kReverseOffsetsAndSweeps = 1;

class KOVIWEPRGETopology : public virtual KOVBaseUnknown {
public:
    // For an RGE on imported geometry: the cells and bodies of the original.
    virtual HRESULT GetCellsAndBodiesRecursive(KOVListValKOVBaseUnknown_var& cells,
                                               KOVListValKOVBaseUnknown_var& bodies) = 0;

    virtual HRESULT GetTopologyStatus(int mode, int& sign) = 0;
    virtual HRESULT GetMatrixFromRGETransfo(const KOVMathTransformation* transformation,
                                            KOV4x4Matrix& matrix) = 0;

    // The lowest dimension among the cells.
    virtual HRESULT GetDimension(short& dimension) = 0;
};
