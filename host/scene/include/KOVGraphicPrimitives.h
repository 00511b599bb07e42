// What representations are made of: triangles, polylines and markers.
#pragma once

#include "KOVHandle.h"
#include "KOVMathBox.h"

#include <array>
#include <vector>

KOV_DECLARE_HANDLE(KOVGraphicPrimitive);
KOV_DECLARE_HANDLE(KOV3DFaceGP);
KOV_DECLARE_HANDLE(KOV3DLineGP);
KOV_DECLARE_HANDLE(KOV3DMarkerGP);

class KOVGraphicPrimitive : public virtual KOVBaseUnknown {
public:
    explicit KOVGraphicPrimitive(std::vector<KOVMathPoint> points) : _points(std::move(points)) {}

    // Read-only access: the points are fixed at construction, which lets copies of a
    // representation share faces and lines.
    const std::vector<KOVMathPoint>& GetPoints() const { return _points; }
    KOVMathBox GetBox() const;

private:
    std::vector<KOVMathPoint> _points;
};

class KOV3DFaceGP : public KOVGraphicPrimitive {
public:
    // Indices into the points, from 0.
    using Triangle = std::array<int, 3>;

    // The indices are stored unchecked, so the caller must keep each one below the number of
    // points. A square with four points can be given as {0, 1, 2} and {0, 2, 3}.
    KOV3DFaceGP(std::vector<KOVMathPoint> points, std::vector<Triangle> triangles)
        : KOVGraphicPrimitive(std::move(points)), _triangles(std::move(triangles))
    {}

    const std::vector<Triangle>& GetTriangles() const { return _triangles; }

private:
    std::vector<Triangle> _triangles;
};

// A polyline through its points.
class KOV3DLineGP : public KOVGraphicPrimitive {
public:
    using KOVGraphicPrimitive::KOVGraphicPrimitive;
};

// A symbol at each of its points.
class KOV3DMarkerGP : public KOVGraphicPrimitive {
public:
    using KOVGraphicPrimitive::KOVGraphicPrimitive;

    unsigned GetSymbolType() const { return _symbol; }
    // The change shows in every representation that holds this marker; KOVLeafRep::CopyInto
    // therefore gives each copy markers of its own.
    void SetSymbolType(unsigned symbol) { _symbol = symbol; }

private:
    unsigned _symbol = 1;
};
