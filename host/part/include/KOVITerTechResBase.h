// Technological results: what a hole, a thread or a user feature leaves on a solid, as a feature of its own.
// Its faces are those of the tool that made it, so their normals are opposite to the solid's.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVISpecObject);

inline constexpr char kTechResultType[] = "KOVTechnologicalResult";

KOV_DECLARE_HANDLE(KOVITerTechResBase);
class KOVITerTechResBase : public virtual KOVBaseUnknown {};

// A "KOVTRHole", "KOVTRThread" or "KOVTRUserFeature", made on first request and removed with the feature.
// Null for any other feature.
KOVISpecObject_var KOVGetTechnologicalResult(const KOVISpecObject_var& feature);
