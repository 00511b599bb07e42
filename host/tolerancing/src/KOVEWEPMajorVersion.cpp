// The major version of an RGE or a TTRS is that of its attribute; without one it is the first.
#include "KOVIWEPMajorVersion.h"

#include "KOVDictionary.h"
#include "KOVISpecAttrAccess.h"
#include "KOVTTRSNames.h"

class KOVEWEPMajorVersion : public KOVIWEPMajorVersion {
public:
    bool MustSkipBuild(int supportedVersion) override
    {
        return KOVISpecAttrAccess_var(this)->GetInteger(KOVAttr::kMajorVersion) > supportedVersion;
    }
};

KOV_EXTENSION(KOVEWEPMajorVersion, "KOVMmrRGE", KOVIWEPMajorVersion);
KOV_EXTENSION(KOVEWEPMajorVersion, "KOVMmrTTRS", KOVIWEPMajorVersion);
KOV_EXTENSION(KOVEWEPMajorVersion, "KOVMFRGEExtension", KOVIWEPMajorVersion);
