// Turns tolerancing geometry into bodies of the geometric modeler, made in the caller's container.
//
// A null argument gives E_INVALIDARG. An error of the modeler is discarded and gives E_FAIL.
#pragma once

#include "KOVCell.h"
#include "KOVMathPlane.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVBody);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSMODEL_API KOVVAQRMQOperatorsToolBox {
public:
    // Whether the RGE is an edge of a sheet that stands for a plane or a cylinder, and then the direction
    // in which the edge sweeps that surface.
    static bool CheckForNUVCurveAndGetExtrueDirection(const KOVIRGE_var& rge, KOVMathDirection& direction,
                                                      KOVMathPlane& plane, double* thickness = nullptr);

    // The cells of one dimension of every RGE, placed where the RGE sees them and merged. The edge of a sheet
    // is swept into the surface it stands for, unless edges are asked for.
    static HRESULT CreateBodyFromTTRS(const KOVGeoFactory_var& container, const KOVITTRS_var& ttrs,
                                      KOVBody_var& body, int dimension = kAnyDimension);

    // Copies of the cells, each once, where they lie in their own part.
    static HRESULT CreateBodyFromTTRSorRGE(const KOVGeoFactory_var& container,
                                           const KOVBaseUnknown_var& ttrsOrRGE, KOVBody_var& body);

    // The cells themselves.
    static HRESULT CreateBodyFromCellList(const KOVGeoFactory_var& container, const KOVListPtrKOVCell& cells,
                                          KOVBody_var& body);

    // As much of a plane as covers the TTRS.
    static HRESULT CreateBodyFromPlane(const KOVGeoFactory_var& container, const KOVITTRS_var& ttrs,
                                       const KOVMathPlane& plane, KOVBody_var& body);

    static HRESULT GetIntersectionWireFrameBody(const KOVGeoFactory_var& container, const KOVBody_var& first,
                                                const KOVBody_var& second, KOVBody_var& body);

    // A prism that reaches two lengths to either side of the profile.
    static HRESULT GetResultBodyAfterExtrude(const KOVGeoFactory_var& container, const KOVBody_var& profile,
                                             const KOVMathDirection& direction, double length,
                                             KOVBody_var& body);

    // The way a wire runs at one of its vertices. Any other kind of cell gives S_OK and no tangent.
    static HRESULT GetTangent(const KOVGeoFactory_var& container, const KOVBody_var& wire,
                              const KOVCell_var& cell, KOVMathDirection& tangent);

private:
    static HRESULT CreateBodyFromRGE(const KOVGeoFactory_var& container, const KOVITTRS_var& ttrs,
                                     const KOVIRGE_var& rge, KOVBody_var& body, int dimension);
};
