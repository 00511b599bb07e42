// The children of a TTRS set are the members of its list "_FtrList".
#include "KOVDictionary.h"
#include "KOVSpecExtensions.h"
#include "KOVTTRSNames.h"

class KOVETTRSSetDescendants : public KOVSpecDescendantsExt {};

KOV_EXTENSION(KOVETTRSSetDescendants, KOVLateType::kSet, KOVIDescendants);
