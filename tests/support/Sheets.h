// Sheets in the tree of a part: features whose result is a body given as it stands.
#pragma once

#include "KOVBody.h"
#include "KOVIBRepAccess.h"
#include "Shapes.h"

// The feature is brought up to date.
KOVISpecObject_var AddSheetFeature(const Part& part, const KOVBody_var& body);
// Its first face.
KOVIBRepAccess_var AddSheet(const Part& part, const KOVBody_var& body);

// The edge of a feature's result that passes nearest to a point.
KOVIBRepAccess_var EdgeNear(const KOVISpecObject_var& feature, const KOVMathPoint& point);
