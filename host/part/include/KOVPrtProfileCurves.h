// The curves of a profile.
#pragma once

#include "KOVGeoFactory.h"
#include "KOVPartDesign.h"

enum class KOVPrtClosure { Open, Closed };

// One curve for each segment, in order. A closed profile goes on from its last vertex to its first.
std::vector<KOVCurve_var> KOVMakeProfileCurves(const KOVGeoFactory_var& factory, const KOVPrtProfile& profile,
                                               KOVPrtClosure closure);

// Whether the segments of an edited profile can be taken, one by one, for those it had before. Not so when
// their number or kinds differ, nor when the outline looks numbered anew.
bool KOVHaveSameSegments(const KOVPrtProfile& before, const KOVPrtProfile& after);
