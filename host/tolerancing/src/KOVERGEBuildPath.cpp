// An RGE is displayed where its geometry is: its path is the one that selecting that geometry would give.
#include "KOVDictionary.h"
#include "KOVIRGE.h"
#include "KOVPathElement.h"

class KOVERGEBuildPath : public KOVIBuildPath {
public:
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override
    {
        KOVBaseUnknown_var geometry;
        if (const KOVIRGE_var rge{this})
            rge->GetReferencedGeometry(geometry);
        path = BuildPathOf(geometry, context);
        return path ? S_OK : E_FAIL;
    }
};

KOV_EXTENSION(KOVERGEBuildPath, "KOVMmrRGE", KOVIBuildPath);
KOV_EXTENSION(KOVERGEBuildPath, "KOVMFRGE", KOVIBuildPath);
KOV_EXTENSION(KOVERGEBuildPath, "KOVMFRGEExtension", KOVIBuildPath);
