// Measures and stores the projected shape-design data of an RGE, which KOVRGEProjectedData reads back.
#pragma once

#include "KOVHandle.h"

#include <vector>

KOV_DECLARE_HANDLE(KOVIRGE);
class KOVMathTransformation;

// The two extremities; then, of a plane or a cylinder, its frame, a cylinder's radius, and any thickness.
// Empty for an element that has no such reading.
std::vector<double> MeasureProjectedData(const KOVBaseUnknown_var& element, const KOVIRGE_var& rge);

// The same for an element that is seen at a placement, without the thickness.
std::vector<double> MeasurePlacedData(const KOVBaseUnknown_var& element, const KOVIRGE_var& rge,
                                      const KOVMathTransformation& placement);

// The attribute is added when there is first something to put in it.
void StoreProjectedData(const KOVBaseUnknown_var& rge, const std::vector<double>& values);
