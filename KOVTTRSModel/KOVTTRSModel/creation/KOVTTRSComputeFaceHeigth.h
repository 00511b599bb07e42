// Measures how far a TTRS, or one RGE, extends along a line, by projecting samples of its edges on it.
//
// It extends every TTRS. One built on the stack has no TTRS, and serves to measure single RGEs.
#pragma once

#include "KOVITTRSHeigthAlongRGELineDirection.h"
#include "KOVMathSetOfPointsND.h"
#include "KOVTTRSModelExport.h"

#include <array>
#include <optional>

KOV_DECLARE_HANDLE(KOVCell);
KOV_DECLARE_HANDLE(KOVIRGE);

class KOVTTRSMODEL_API KOVTTRSComputeFaceHeigth : public KOVITTRSHeigthAlongRGELineDirection {
public:
    using Extremes = std::array<KOVMathPoint, 2>;

    HRESULT GetHeight(KOVICkeParm_var& height, int sagFactor, const KOVMathVector* direction) override;
    HRESULT GetExtremePoints(const KOVMathVector* direction, KOVListValKOVMathPoint& points,
                             int sagFactor) override;

    HRESULT GetExtremePointsOfRGE(const KOVIRGE_var& rge, const KOVMathLine& line, Extremes& extremes,
                                  int sagFactor);

    // E_INVALIDARG until an edge has been sampled, which gives the tolerance.
    HRESULT ComputeExtremePointsAlongLine(const KOVMathSetOfPointsND& points, const KOVMathLine& line,
                                          Extremes& extremes) const;
    HRESULT AddEdgeTessellation(const KOVCell_var& edge, KOVMathSetOfPointsND& points, int sagFactor);

private:
    HRESULT AddSamplesOfRGE(const KOVIRGE_var& rge, KOVMathSetOfPointsND& points, int sagFactor);

    std::optional<double> _tolerance;
};
