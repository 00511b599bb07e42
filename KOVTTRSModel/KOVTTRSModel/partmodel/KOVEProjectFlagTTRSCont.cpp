// Marks the documents that hold a tolerancing container.
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVTTRSNames.h"

class KOVEProjectFlagTTRSCont : public KOVIProjectFlag {
public:
    // The list has one entry, with the space inside it. GetFlags2 forwards here, so a change shows
    // in both answers.
    KOVListValKOVUnicodeString GetFlags() override { return {"KOVTTRSCont W3R7"}; }
    KOVListValKOVUnicodeString GetFlags2() override { return GetFlags(); }
};

KOV_EXTENSION(KOVEProjectFlagTTRSCont, KOVLateType::kContainer, KOVIProjectFlag);
