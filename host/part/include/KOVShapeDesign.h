// Shape-design features: a sketch, the sheet that an extrude sweeps from it, and features built on a sheet.
// Each one leads from a cell of its result to the cells of its input (KOVINUVHistory).
//
//     auto sketch = KOVAddSketch(container, KOVPrtProfile::Polygon(ground, {{0, 0}, {80, 0}}));
//     auto sheet = KOVAddExtrude(container, sketch, std::nullopt, 20); // along the sketch's normal
//
// Lengths of shape-design parameters are in metres, as the knowledge parameters hold them.
#pragma once

#include "KOVINUVFeatures.h"
#include "KOVPartDesign.h"

KOV_DECLARE_HANDLE(KOVIContainer);

// Each is made in a part's container, put in its tree and brought up to date.
KOVISpecObject_var KOVAddSketch(const KOVIContainer_var& container, const KOVPrtProfile& profile);
// Without a direction, along the normal of the sketch.
KOVISpecObject_var KOVAddExtrude(const KOVIContainer_var& container, const KOVISpecObject_var& profile,
                                 const std::optional<KOVMathVector>& direction, double length);
// Without a direction, along the normal of the support, a planar sheet.
KOVISpecObject_var KOVAddProjection(const KOVIContainer_var& container, const KOVISpecObject_var& profile,
                                    const KOVISpecObject_var& support,
                                    const std::optional<KOVMathVector>& direction);
KOVISpecObject_var KOVAddSplit(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                               const std::vector<KOVISpecObject_var>& cutters);
KOVISpecObject_var KOVAddAssemble(const KOVIContainer_var& container,
                                  const std::vector<KOVISpecObject_var>& elements);
// A sheet swept from a wire profile along a wire guide; without a profile, from a circle of the radius, in
// metres, square to the guide at one of its ends.
KOVISpecObject_var KOVAddSweep(const KOVIContainer_var& container, const KOVISpecObject_var& profile,
                               const KOVISpecObject_var& guide, double radius = 0);
// Two sheets cut by each other and joined. Of each, the pieces on the side of the other's normal are kept
// for a sense of +1, and those on the opposite side for -1.
KOVISpecObject_var KOVAddTrim(const KOVIContainer_var& container, const KOVISpecObject_var& first,
                              const KOVISpecObject_var& second, int firstSense = 1, int secondSense = 1);
KOVISpecObject_var KOVAddIntersect(const KOVIContainer_var& container, const KOVISpecObject_var& first,
                                   const KOVISpecObject_var& second);
// Along the normals of the sheet, by a distance in metres.
KOVISpecObject_var KOVAddOffset(const KOVIContainer_var& container, const KOVISpecObject_var& sheet,
                                double distance, const KOVISpecObject_var& side = nullptr);
// Offsets in metres; the sense is +1 when the material lies on the side of the sheet's normal, else -1.
KOVISpecObject_var KOVAddThickness(const KOVIContainer_var& container, const KOVISpecObject_var& sheet,
                                   double firstOffset, double secondOffset, int sense = 1);
// References are point, line, plane or axis-system features, or one vertex, edge or face: a B-rep element, or
// a feature whose result is that one cell.
KOVISpecObject_var KOVAddSymmetry(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                  const KOVISpecObject_var& reference);
KOVISpecObject_var KOVAddRotate(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                const KOVISpecObject_var& axis, double angle);
KOVISpecObject_var KOVAddScaling(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                 const KOVISpecObject_var& reference, double ratio);
KOVISpecObject_var KOVAddAffinity(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                  const KOVISpecObject_var& axisSystem, const KOVMathVector& ratios);
KOVISpecObject_var KOVAddAxisToAxis(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                    const KOVISpecObject_var& from, const KOVISpecObject_var& to);
KOVISpecObject_var KOVAddTranslate(const KOVIContainer_var& container, const KOVISpecObject_var& element,
                                   KOVINUVTranslate::Mode mode, const KOVMathVector& first,
                                   const KOVMathVector& second = {}, double distance = 0);
