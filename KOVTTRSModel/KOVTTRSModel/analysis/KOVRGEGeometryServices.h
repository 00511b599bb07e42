// Tells what geometry an RGE designates, and measures it.
//
// Build one on the stack, state the kinds of interest, search, then read the measures of the kind found:
//
//     KOVRGEGeometryServices geometry;
//     geometry.SetSearchedType(KOVRGEGeometry::kCylinder);
//     if (SUCCEEDED(geometry.SearchGeometry(rge)))
//         geometry.GetCylinderRadius(radius);
//
// The B-rep and occurrence operations need no search, and are static.
#pragma once

#include "KOVCell.h"
#include "KOVMathTransformation.h"
#include "KOVRGEGeometrySearchType.h"
#include "KOVRGEProjectedData.h"
#include "KOVTTRSCodes.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVBody);
KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(KOVIGeometricalElement);
KOV_DECLARE_HANDLE(KOVIMmiGeometryAccess);
KOV_DECLARE_HANDLE(KOVIPLMNavOccurrence);
KOV_DECLARE_HANDLE(KOVIPrdInstance);
KOV_DECLARE_HANDLE(KOVIPrdObject);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVISpecObject);

class KOVTTRSMODEL_API KOVRGEGeometryServices {
public:
    KOVRGEGeometryServices() = default;
    KOVRGEGeometryServices(const KOVRGEGeometryServices&) = delete;
    KOVRGEGeometryServices& operator=(const KOVRGEGeometryServices&) = delete;
    virtual ~KOVRGEGeometryServices();

    // Search. Each one drops what the previous one found, and succeeds when it meets a searched kind.

    void SetSearchedType(KOVRGEGeometrySearchType mask) { _searchedType = mask; }
    KOVRGEGeometrySearchType GetFoundType() const { return _foundType; }

    // Tries the RGE's projected data, then its cells, then the geometry that it references.
    HRESULT SearchGeometry(const KOVIRGE_var& rge, bool onlyProjected = false);
    bool IsProjectedNUVGeometry() const { return !_projected.IsEmpty(); }

    // The same classification for a curve or a surface that no RGE designates.
    HRESULT AnalyseCurve(const KOVCurve_var& curve, KOVRGEGeometrySearchType mask);
    HRESULT AnalyseSurface(const KOVSurface_var& surface, KOVRGEGeometrySearchType mask,
                           const KOVSurLimits* limits = nullptr,
                           KOVMmrTTRSClass rgeClass = KOVMmrNoTTRSClass);

    // The canonical form is created in the factory; the caller removes it from there.
    static HRESULT GetCanonicCurve(const KOVGeoFactory_var& factory, const KOVCurve_var& curve,
                                   KOVCurve_var& canonic);
    static HRESULT GetCanonicSurface(const KOVGeoFactory_var& factory, const KOVSurface_var& surface,
                                     KOVSurface_var& canonic, const KOVSurLimits* limits = nullptr);
    static bool IsConstantRadiusFillet(const KOVSurface_var& surface);
    // True when the edges, in the order given, chain end to end and come back to their start.
    static bool IsEdgeContourClosed(const KOVListPtrKOVCell& cells);

    // Measures of what the last search found, in the frame in which the RGE is seen. Each gives E_FAIL,
    // and writes nothing, when another kind was found.

    HRESULT GetCylinderRadius(double& radius) const;
    HRESULT GetSphereRadius(double& radius) const;
    HRESULT GetTorusRadiiAndAxis(double& tubeRadius, double& centreCircleRadius, KOVMathAxis& axis,
                                 double& angle) const;
    HRESULT GetConeAngleAndApex(double& angle, KOVMathPoint& apex, double& halfAngle) const;
    HRESULT GetCircleRadiusAndOrigin(double& radius, KOVMathPoint& centre) const;
    HRESULT GetPlaneAxis(KOVMathPlane& plane) const;
    HRESULT GetSurfaceAxis(KOVMathAxis& axis) const;
    HRESULT GetSurfaceThicknessForNUVGeom(double& thickness) const;
    HRESULT GetNUVGeometryExtremities(KOVMathPoint& start, KOVMathPoint& end) const;
    HRESULT GetRadiusOfFillet(double& radius) const;
    // Needs a search for circular sweeps alone. A torus or a cylinder, when accepted, gives no middle plane.
    HRESULT GetCircularSweepData(double& radius, double& area, KOVMathPlane& startPlane,
                                 KOVMathPlane& middlePlane, KOVMathPlane& endPlane,
                                 bool acceptElementary) const;
    HRESULT GetSurface(KOVSurface_var* surface) const;
    HRESULT GetCurve(KOVCurve_var* curve) const;
    HRESULT GetPoint(KOVPoint_var* point) const;

    // What lies behind a geometry access.

    static HRESULT GetFeatResultOut(const KOVIMmiGeometryAccess_var& access,
                                    KOVIGeometricalElement_var& result);
    static HRESULT Get_GeomAccess_Body(const KOVIMmiGeometryAccess_var& access, KOVBody_var& body);
    static HRESULT Get_GeomAccess_Cells(const KOVIMmiGeometryAccess_var& access,
                                        KOVListValKOVBaseUnknown_var& cells);
    static HRESULT KOVBRepDecodeCell(const KOVIMmiGeometryAccess_var& access, const KOVCell_var& cell,
                                     const KOVBody_var& body, KOVIBRepAccess_var& brepAccess);
    static HRESULT GetCorrespondingBRepAccess(const KOVIMmiGeometryAccess_var& access,
                                              KOVIBRepAccess_var& brepAccess);
    static HRESULT GetLastSingleChildren(const KOVISpecObject_var& feature, KOVBaseUnknown_var& child);

    // Occurrences of product objects. A feature given as the object is an invalid argument.

    static HRESULT GetOccurrenceInContextProduct(const KOVBaseUnknown_var& object,
                                                 const KOVIPrdObject_var& context,
                                                 KOVIPLMNavOccurrence_var& occurrence);
    static HRESULT GetOccurrenceInFatherProduct(const KOVBaseUnknown_var& object,
                                                KOVIPLMNavOccurrence_var& occurrence,
                                                KOVIPrdObject_var& father);
    static HRESULT GetOccurrenceInRootProduct(const KOVBaseUnknown_var& object,
                                              KOVIPLMNavOccurrence_var& occurrence, KOVIPrdObject_var& root,
                                              bool useOccurrencePath = false);
    static HRESULT GetFirstOccurrenceInRootProduct(const KOVBaseUnknown_var& object,
                                                   KOVIPLMNavOccurrence_var& occurrence,
                                                   KOVIPrdObject_var& root);
    static HRESULT GetFirstOccurrenceInRootProductFromOccurrence(const KOVIPLMNavOccurrence_var& source,
                                                                 KOVIPLMNavOccurrence_var& occurrence,
                                                                 KOVIPrdObject_var& root,
                                                                 bool useOccurrencePath = false);
    static HRESULT GetOccurrenceInAnnotationSetProduct(const KOVIRGE_var& rge,
                                                       const KOVBaseUnknown_var& object,
                                                       KOVIPLMNavOccurrence_var& occurrence,
                                                       KOVIPrdObject_var& setProduct);
    static HRESULT GetOccurrenceInCommonFatherProduct(const KOVIRGE_var& rge,
                                                      const KOVBaseUnknown_var& context,
                                                      KOVIPLMNavOccurrence_var& contextOccurrence,
                                                      KOVIPLMNavOccurrence_var& setOccurrence,
                                                      KOVIPrdObject_var& commonFather,
                                                      KOVIPrdObject_var& setProduct);
    static HRESULT GetVisulizedRootProduct(const KOVIPrdInstance_var& instance, KOVIPrdObject_var& root);
    static HRESULT GetVisulizedRootProductOfOccurrence(const KOVIPLMNavOccurrence_var& occurrence,
                                                       KOVIPrdObject_var& root);

private:
    struct CircularSweepDataHolder {
        double radius = 0;
        double area = 0;
        KOVMathPlane startPlane;
        KOVMathPlane middlePlane;
        KOVMathPlane endPlane;
        bool valid = false;
    };

    void DropResults();
    HRESULT GetNUVGeometryData(const KOVIRGE_var& rge);
    void SearchCells(const KOVIRGE_var& rge, const KOVListPtrKOVCell& cells);
    void SearchOwnGeometry(const KOVIRGE_var& rge);
    void ClassifyPoint(const KOVPoint_var& point);
    bool ClassifyCurve(const KOVCurve_var& curve, KOVRGEGeometrySearchType mask);
    bool ClassifySurface(const KOVSurface_var& surface, KOVRGEGeometrySearchType mask,
                         const KOVSurLimits* limits, KOVMmrTTRSClass rgeClass);
    bool ClassifyProceduralSurface(const KOVSurface_var& surface, KOVRGEGeometrySearchType mask,
                                   KOVMmrTTRSClass rgeClass);
    bool AcceptSurface(const KOVSurface_var& surface, KOVRGEGeometrySearchType kind);
    static bool IsConstantRadiusCircularSweep(const KOVSurface_var& surface,
                                              CircularSweepDataHolder* data = nullptr);

    KOVSurface_var _surface;
    KOVCurve_var _curve;
    KOVPoint_var _point;
    KOVMathTransformation _placement; // from the found geometry to where the RGE is seen
    bool _ownsSurface = false;
    bool _ownsCurve = false;
    KOVRGEProjectedData _projected;
    KOVRGEGeometrySearchType _searchedType = KOVRGEGeometry::kAll;
    KOVRGEGeometrySearchType _foundType = 0;
};
