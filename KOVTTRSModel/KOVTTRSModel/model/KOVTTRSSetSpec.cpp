// A TTRS set is a feature like any other.
#include "KOVDictionary.h"
#include "KOVSpecExtensions.h"
#include "KOVTTRSNames.h"

class KOVTTRSSetSpec : public KOVSpecObjectExt {};

KOV_EXTENSION(KOVTTRSSetSpec, KOVLateType::kSet, KOVISpecObject);
