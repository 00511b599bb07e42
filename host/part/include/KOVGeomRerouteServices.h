// Describes a cell by where it is, so that it can be recognised in another body.
#pragma once

#include "KOVHandle.h"
#include "KOVMathVector.h"

KOV_DECLARE_HANDLE(KOVCell);

enum class KOVCellKind { Point, Line, Circle, Curve, Plane, Cylinder, Cone, Sphere, Torus, Surface, Volume };

struct KOVCellSignature {
    KOVCellKind kind = KOVCellKind::Point;
    KOVMathPoint point;         // the centroid
    KOVMathDirection direction; // of a face its normal, of an edge its tangent, both in the middle
};

struct KOVGeomRerouteServices {
    static KOVCellSignature GetPointAndDirectionFromCell(const KOVCell_var& cell);
};
