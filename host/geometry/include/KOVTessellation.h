// Polylines and triangles that stand for one curve or cell. They stray from it by no more than the sag, and
// turn by no more than the angle from one piece to the next.
#pragma once

#include "KOVCell.h"

#include <array>

// The platform's angle for point clouds that stand for a curve: an eighth of a turn.
inline constexpr double KOVTessellationAngle = KOVPI / 4;

// From start to end. A curve is taken over its limits, so an edge curve gives both halves of a closed edge.
std::vector<KOVMathPoint> KOVTessellateCurve(const KOVCurve_var& curve, double sag, double angle);
std::vector<KOVMathPoint> KOVTessellateEdge(const KOVEdge_var& edge, double sag, double angle);

struct KOVFaceMesh {
    std::vector<KOVMathPoint> points;
    std::vector<KOVMathDirection> normals;     // the face's, at each point, unless they are left out
    std::vector<std::array<int, 3>> triangles; // indices from 0, counter-clockwise about the face's normal
};

// A normal costs an evaluation of the surface at each point, which a caller of the triangles alone can spare.
enum class KOVMeshNormals { kWith, kWithout };

KOVFaceMesh KOVTessellateFace(const KOVFace_var& face, double sag, double angle,
                              KOVMeshNormals normals = KOVMeshNormals::kWith);
