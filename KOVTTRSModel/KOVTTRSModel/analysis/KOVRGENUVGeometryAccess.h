// Reads an edge of thin shape-design geometry as the plane or cylinder that it sweeps.
//
// It walks the edge's history back to the extrude, projection or sketch that made it. The RGE build stores
// what it finds as the RGE's projected data.
#pragma once

#include "KOVHandle.h"
#include "KOVMathAxis.h"
#include "KOVMathPlane.h"
#include "KOVMathTransformation.h"
#include "KOVRGEGeometrySearchType.h"
#include "KOVTTRSModelExport.h"

#include <optional>
#include <vector>

KOV_DECLARE_HANDLE(KOVCurve);
KOV_DECLARE_HANDLE(KOVGeometry);
KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVISpecObject);

class KOVTTRSMODEL_API KOVRGENUVGeometryAccess {
public:
    virtual ~KOVRGENUVGeometryAccess() = default;

    // The RGE, which may be null, only tells by its creation level whether border edges are read.
    HRESULT AnalyseGeometry(const KOVBaseUnknown_var& element, const KOVIRGE_var& rge);

    // A cylinder, a plane, other projected data, or 0.
    KOVRGEGeometrySearchType GetFoundType() const { return _foundType; }
    HRESULT GetRadiusAndAxis(double& radius, KOVMathAxis& axis) const;
    HRESULT GetExtremities(KOVMathPoint& start, KOVMathPoint& end) const;
    HRESULT GetPlane(KOVMathPlane& plane) const;
    HRESULT GetThickness(double& thickness) const;

    // True when the geometry is a plane, as it stands or in its equivalent or canonical form.
    static bool GetPlaneNormal(const KOVGeometry_var& geometry, KOVMathVector& normal);

private:
    // A curve and the direction in which it is swept, both as they were before the transformation.
    struct SweptCurve {
        KOVCurve_var curve;
        KOVMathVector direction;
        KOVMathTransformation transformation;
        KOVMathPoint start; // the ends of the designated edge itself
        KOVMathPoint end;
        double thickness = 0;
    };

    // The feature that made a curve, found back through the history, and the access of the curve in it.
    struct Producer {
        KOVISpecObject_var feature;
        KOVIBRepAccess_var access;
        KOVMathTransformation transformation;
    };

    // What a producer sweeps, and the direction that it gives, if any.
    struct Sweep {
        KOVISpecObject_var profile;
        std::optional<KOVMathVector> direction;
    };

    std::optional<SweptCurve> AnalyseNUVFeature(const KOVBaseUnknown_var& element);
    static Sweep SweepOf(const KOVISpecObject_var& producer);
    static std::optional<SweptCurve> AnalyseBRepBorderEdge(const KOVBaseUnknown_var& element);
    std::optional<Producer> WalkNUVHistory(const KOVISpecObject_var& feature,
                                           const KOVIBRepAccess_var& access,
                                           const KOVMathTransformation& transformation);
    std::optional<Producer> WalkNUVInput(const KOVISpecObject_var& input, const KOVIBRepAccess_var& access,
                                         const KOVMathTransformation& transformation);
    void Record(const SweptCurve& swept);

    std::vector<KOVISpecObject_var> _visited;

    KOVRGEGeometrySearchType _foundType = 0;
    KOVMathAxis _axis;
    double _radius = 0;
    KOVMathPlane _plane;
    KOVMathPoint _start;
    KOVMathPoint _end;
    double _thickness = 0;
};
