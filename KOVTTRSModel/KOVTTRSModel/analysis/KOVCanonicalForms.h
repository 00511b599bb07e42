// Canonical forms that an analysis makes for itself. They belong to no factory, and go with their handle.
#pragma once

#include "KOVSurface.h"

// The line or circle that a free-form curve is; else the curve itself. Null when the modeler fails.
KOVCurve_var CanonicalCurveOf(const KOVCurve_var& curve);

// The plane or elementary surface that fits a surface over the limits (its own by default), or null.
KOVSurface_var CanonicalSurfaceOf(const KOVSurface_var& surface, const KOVSurLimits* limits = nullptr);

// What stands for a geometry, or for that of a cell: its canonical form when it is free-form, else itself.
// Null for a free-form surface that has no such form.
KOVGeometry_var SimplestFormOf(const KOVGeometry_var& cellOrGeometry);
