// The container in which geometry is made. It gives the resolution of the model, and lists the points,
// curves, surfaces and bodies made in it until they are removed or nobody holds them any more.
#pragma once

#include "KOVSurface.h"

#include <unordered_set>

enum KOVResolutionType : int { KOVLengthResolution = 0, KOVAngularResolution = 1 };

class KOVGeoFactory : public virtual KOVBaseUnknown {
public:
    explicit KOVGeoFactory(double resolution) { _tolerance.resolution = resolution; }

    const KOVTolerance& GetTolerance() const { return _tolerance; }
    double GetResolution(KOVResolutionType type = KOVLengthResolution) const
    {
        return type == KOVLengthResolution ? _tolerance.resolution : _tolerance.angleResolution;
    }

    // Degenerate input (no length, no radius, three points in line) raises an error.
    KOVPoint_var CreatePoint(const KOVMathPoint& point);
    KOVLine_var CreateLine(const KOVMathPoint& start, const KOVMathPoint& end);
    KOVCircle_var CreateArc(const KOVMathPoint& start, const KOVMathPoint& through, const KOVMathPoint& end);
    KOVCircle_var CreateCircle(const KOVMathPlane& plane, double radius);
    KOVConic_var CreateEllipse(const KOVMathPlane& plane, double majorRadius, double minorRadius);

    // A smooth curve through the points; closed when the last is the first.
    KOVCurve_var CreateSpline(const std::vector<KOVMathPoint>& points);

    KOVPlane_var CreatePlane(const KOVMathPlane& plane, const KOVSurLimits& limits = kDefaultPlaneLimits);

    // A smooth surface through a grid of points, given as rows of equal length.
    KOVNurbsSurface_var CreateNurbsSurface(const std::vector<std::vector<KOVMathPoint>>& rows);

    // A removed object stays usable for those who hold it. Removing null, or twice, does nothing.
    void Remove(const KOVGeometry_var& geometry);
    bool Contains(const KOVGeometry_var& geometry) const;
    std::size_t GetCount() const { return _tags.size(); }

    static constexpr KOVSurLimits kDefaultPlaneLimits{{-100, 100}, {-100, 100}};

private:
    friend class KOVKernelGeometry;

    KOVTolerance _tolerance;
    std::unordered_set<std::uint32_t> _tags;
};

// The container closes with its last handle and its last object.
KOVGeoFactory_var KOVCreateRMQContainer(double resolution = KOVGetDefaultTolerance().resolution);
