// A supplemental geometry keeps its TTRS set in its own container, which is a part container.
#include "KOVDictionary.h"
#include "KOVTTRSDocumentAdapt.h"

class KOVETTRSDocSupplementalGeometry : public KOVTTRSApplicativeDocumentAdapt {};

KOV_EXTENSION(KOVETTRSDocSupplementalGeometry, "PCCMemDIFSupplementalGeometry", KOVITTRSDocument);
