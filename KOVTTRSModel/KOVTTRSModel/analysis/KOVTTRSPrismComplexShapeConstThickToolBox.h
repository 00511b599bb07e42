// Tells whether a prismatic or complex node is a wall of constant thickness, and where to show that
// thickness.
#pragma once

#include "KOVHandle.h"
#include "KOVMathVector.h"
#include "KOVTTRSModelExport.h"

#include <array>

KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSMODEL_API KOVTTRSPrismComplexShapeConstThickToolBox {
public:
    KOVTTRSPrismComplexShapeConstThickToolBox() = delete;

    // Succeeds for any node. For a wall, the point is one of its first face, in that face's own frame.
    static HRESULT CheckPrismaticComplexShapeGeomWithConstThickness(const KOVITTRS_var& ttrs,
                                                                    bool& isConstant, KOVMathPoint& point);

    // That point and the one across the wall from it, each placed where its RGE is seen.
    static HRESULT GetSelectedElementForPrismaticComplexParallelFaces(const KOVITTRS_var& ttrs,
                                                                      std::array<KOVMathPoint, 2>* points);

private:
    static HRESULT GetMathPointWithTransformation(const KOVIRGE_var& rge, const KOVMathPoint& point,
                                                  KOVMathPoint& placed);
};
