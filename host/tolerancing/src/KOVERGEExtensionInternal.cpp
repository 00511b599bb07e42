// The route of an RGE extension, without which it has no highlight path: it references its connector.
#include "KOVDictionary.h"
#include "KOVIRGE.h"
#include "KOVTTRSNames.h"

class KOVERGEExtensionInternal : public KOVIRGEInternal {
public:
    KOVMmrRGEType GetType() override { return KOVMmrRGEReferenced; }

    HRESULT GetReferencedObject(KOVBaseUnknown_var& element) override
    {
        const KOVIRGE_var rge{this};
        return rge ? rge->GetReferencedGeometry(element) : E_FAIL;
    }

    HRESULT HasStaticBRepLinkInOrderedBody(bool& answer) override
    {
        answer = false;
        return S_FALSE;
    }

    // No extension lies in an annotation view.
    HRESULT IsSameConnectorGeometry(const KOVIRGE_var& /*other*/, bool& same) override
    {
        same = false;
        return E_FAIL;
    }
};

KOV_EXTENSION(KOVERGEExtensionInternal, KOVLateType::kRGEExtension, KOVIRGEInternal);
