// Topological cells. A cell knows what bounds it; what lies around it is asked of a body (KOVBody.h).
//
// There are no seams and no degenerate edges. A closed face or edge is split in two, and the halves share
// one geometry object (a whole torus, closed both ways, gives four).
#pragma once

#include "KOVList.h"
#include "KOVSurface.h"

#include <optional>

KOV_DECLARE_HANDLE(KOVCell);
KOV_DECLARE_HANDLE(KOVVertex);
KOV_DECLARE_HANDLE(KOVEdge);
KOV_DECLARE_HANDLE(KOVFace);
KOV_DECLARE_HANDLE(KOVVolume);

using KOVListPtrKOVCell = KOVList<KOVCell_var>;

inline constexpr int kAnyDimension = -1;
inline constexpr int kVertexDimension = 0;
inline constexpr int kEdgeDimension = 1;
inline constexpr int kFaceDimension = 2;
inline constexpr int kVolumeDimension = 3;

class KOVCell : public virtual KOVGeometry {
public:
    virtual int GetDimension() const = 0;

    // A KOVPoint, KOVEdgeCurve or KOVSurface; null for a volume.
    virtual KOVGeometry_var GetGeometry() const = 0;

    // +1 or -1: see KOVFace and KOVEdge. Always +1 for a vertex or a volume.
    virtual int GetOrientation() const = 0;

    // The centroid, which need not lie on the cell.
    virtual KOVMathPoint GetCentroid() const = 0;

    // The length, area or volume; 0 for a vertex.
    virtual double GetMeasure() const = 0;

    // The cells of the next lower dimension that bound this one, each once; a face's loop by loop.
    virtual const std::vector<KOVCell_var>& GetBoundary() const = 0;

    // Whether a cell of any lower dimension lies on the boundary.
    virtual bool IsBoundedBy(const KOVCell_var& cell) const = 0;

    // The bounding cells of one dimension; and those that also bound another cell, which takes the time
    // of the smaller boundary.
    std::vector<KOVCell_var> GetBoundingCells(int dimension) const;
    std::vector<KOVCell_var> GetCommonBorder(const KOVCell_var& other, int dimension) const;
};

class KOVVertex : public virtual KOVCell {
public:
    virtual KOVPoint_var GetPoint() const = 0;
    KOVMathPoint GetMathPoint() const { return GetPoint()->GetMathPoint(); }
};

// An edge runs the way of its curve. Its orientation is -1 when it is a conic that turns clockwise about the
// normal of the first plane it lies on. So for a circular border of a planar sheet, face orientation x
// edge orientation x side is +1 around a disc and -1 around a hole.
class KOVEdge : public virtual KOVCell {
public:
    virtual KOVEdgeCurve_var GetCurve() const = 0;

    // The stretch of the curve that this edge covers.
    virtual KOVCrvLimits GetLimits() const = 0;

    virtual KOVVertex_var GetStartVertex() const = 0;
    virtual KOVVertex_var GetEndVertex() const = 0;
};

enum KOVLoopLocation { KOVLocationInner = -1, KOVLocationOuter = 1 };

// A closed chain of edges that bounds a face.
struct KOVLoop {
    KOVLoopLocation location = KOVLocationOuter;
    std::vector<KOVEdge_var> edges; // in chain order
};

// The normal of a face of a solid points out of the material. The orientation is +1 when that is the
// normal of its surface.
class KOVFace : public virtual KOVCell {
public:
    virtual KOVSurface_var GetSurface() const = 0;

    // The part of the surface that this face covers.
    virtual KOVSurLimits GetLimits() const = 0;

    // A parameter well inside the face: the middle of its limits whenever that is.
    virtual KOVSurParam GetInnerParam() const = 0;
    KOVMathPoint GetInnerPoint() const { return GetSurface()->EvalPoint(GetInnerParam()); }

    KOVMathDirection EvalNormal(const KOVSurParam& param) const
    {
        return GetOrientation() * GetSurface()->EvalNormal(param);
    }
    KOVMathDirection GetInnerNormal() const { return EvalNormal(GetInnerParam()); }

    // The outer loop first.
    virtual const std::vector<KOVLoop>& GetLoops() const = 0;

    // None for an edge that does not bound the face. The side is +1 when the face lies to the left of the
    // edge, seen from the tip of the face's normal.
    virtual std::optional<KOVLoopLocation> GetLocationOf(const KOVCell_var& edge) const = 0;
    virtual std::optional<int> GetSideOf(const KOVCell_var& edge) const = 0;
};

class KOVVolume : public virtual KOVCell {};
