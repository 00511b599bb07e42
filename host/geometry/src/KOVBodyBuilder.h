// Makes the body of a kernel shape, in time proportional to its size.
#pragma once

#include "KOVKernelBody.h"

// `records` tells how some faces of the model were made. See KOVBody::KeepsSolidSide.
KOVBody_var BuildBody(const KOVGeoFactory_var& container, const TopoDS_Shape& model,
                      const KOVShapeMap<KOVSurfaceRecord>& records = {}, bool keepsSolidSide = false);
