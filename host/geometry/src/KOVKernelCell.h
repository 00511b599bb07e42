// Cells as kernel shapes that have no seam. Each holds its boundary, so cells outlive their bodies.
#pragma once

#include "KOVCell.h"
#include "KOVKernelSurface.h"

#include <TopAbs_State.hxx>
#include <gp_Pnt2d.hxx>

class KOVFaceClassifier;

class KOVKernelCell : public KOVKernelGeometry, public virtual KOVCell {
public:
    KOVKernelCell(KOVGeoFactory_var container, TopoDS_Shape shape, std::vector<KOVCell_var> boundary);

    KOVMathBox GetBox() const override;
    int GetOrientation() const override { return 1; }
    KOVMathPoint GetCentroid() const override { return GetMass().centroid; }
    double GetMeasure() const override { return GetMass().measure; }
    const std::vector<KOVCell_var>& GetBoundary() const override { return _boundary; }
    bool IsBoundedBy(const KOVCell_var& cell) const override;

    const TopoDS_Shape& GetShape() const { return _shape; }

    // Of a mesh: see KOVJEBTopTools. The body builder tells, once the cell is made.
    bool IsPolyhedral() const { return _polyhedral; }
    void SetPolyhedral() { _polyhedral = true; }

private:
    struct Mass {
        double measure;
        KOVMathPoint centroid;
    };

    const Mass& GetMass() const;

    TopoDS_Shape _shape;
    std::vector<KOVCell_var> _boundary;
    bool _polyhedral = false;
    mutable std::unordered_set<KOVCell_var> _closure; // the bounding cells of every dimension
    mutable std::optional<KOVMathBox> _box;
    mutable std::optional<Mass> _mass;
};

class KOVKernelVertex final : public KOVKernelCell, public KOVVertex {
public:
    KOVKernelVertex(const KOVGeoFactory_var& container, const TopoDS_Shape& shape);

    int GetDimension() const override { return kVertexDimension; }
    KOVGeometry_var GetGeometry() const override { return _point; }
    KOVPoint_var GetPoint() const override { return _point; }

private:
    KOVPoint_var _point;
};

class KOVKernelEdge final : public KOVKernelCell, public KOVEdge {
public:
    KOVKernelEdge(const TopoDS_Shape& shape, const KOVEdgeCurve_var& curve, const KOVCrvLimits& limits,
                  const KOVCell_var& start, const KOVCell_var& end);

    int GetDimension() const override { return kEdgeDimension; }
    KOVGeometry_var GetGeometry() const override { return _curve; }
    int GetOrientation() const override;
    KOVEdgeCurve_var GetCurve() const override { return _curve; }
    KOVCrvLimits GetLimits() const override { return _limits; }
    KOVVertex_var GetStartVertex() const override { return KOVVertex_var{GetBoundary().front()}; }
    KOVVertex_var GetEndVertex() const override { return KOVVertex_var{GetBoundary().back()}; }

private:
    KOVEdgeCurve_var _curve;
    KOVCrvLimits _limits;
};

// How the parameters of a kernel face read on its KOVSurface, whose carrier may have been turned over to
// follow our conventions: first u and v may change places, then u may run the other way.
struct KOVParamMap {
    std::optional<double> mirror; // u becomes mirror - u
    bool transposed = false;

    // From the kernel face's parameters to ours, and back.
    KOVSurParam operator()(const KOVSurParam& param) const;
    KOVSurLimits operator()(const KOVSurLimits& limits) const;
    KOVSurParam Inverse(const KOVSurParam& param) const;
    KOVSurLimits Inverse(const KOVSurLimits& limits) const;
    bool ReversesNormal() const { return mirror.has_value() != transposed; }
};

class KOVKernelFace final : public KOVKernelCell, public KOVFace {
public:
    struct Layout {
        KOVParamMap map;
        KOVSurLimits limits;
        std::vector<KOVLoop> loops;
        std::vector<int> sides; // of the edges of all loops, in order
    };

    KOVKernelFace(const TopoDS_Shape& shape, const KOVSurface_var& surface, Layout layout);
    ~KOVKernelFace() override;

    int GetDimension() const override { return kFaceDimension; }
    KOVGeometry_var GetGeometry() const override { return _surface; }
    int GetOrientation() const override;
    KOVSurface_var GetSurface() const override { return _surface; }
    KOVSurLimits GetLimits() const override { return _layout.limits; }
    KOVSurParam GetInnerParam() const override;
    const std::vector<KOVLoop>& GetLoops() const override { return _layout.loops; }
    std::optional<KOVLoopLocation> GetLocationOf(const KOVCell_var& edge) const override;
    std::optional<int> GetSideOf(const KOVCell_var& edge) const override;

    const Layout& GetLayout() const { return _layout; }
    const KOVKernelSurface& GetKernelSurface() const { return Unwrap<KOVKernelSurface>(_surface); }
    TopAbs_State Classify(const KOVSurParam& param) const;

private:
    struct Use {
        KOVLoopLocation location;
        int side;
    };

    KOVSurface_var _surface;
    Layout _layout;
    std::unordered_map<KOVCell_var, Use> _uses;
    mutable std::optional<KOVSurParam> _innerParam;
    mutable std::unique_ptr<KOVFaceClassifier> _classifier;
};

class KOVKernelVolume final : public KOVKernelCell, public KOVVolume {
public:
    using KOVKernelCell::KOVKernelCell;

    int GetDimension() const override { return kVolumeDimension; }
    KOVGeometry_var GetGeometry() const override { return nullptr; }
};

// The cells without repetition, in the order of their first places.
std::vector<KOVCell_var> Distinct(const std::vector<KOVCell_var>& cells);
