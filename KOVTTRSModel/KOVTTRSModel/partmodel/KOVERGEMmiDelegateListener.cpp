// How an RGE hears that the B-rep feature under it is resolved differently: it goes out of date, and when
// its geometry may be another one it first tells the annotations that use it.
#include "KOVIMmiDelegate.h"
#include "KOVIRGE.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVISpecObject.h"
#include "KOVTTRSNames.h"

class KOVERGEMmiDelegateListener : public KOVMmiDelegateListenerAdapter {
public:
    HRESULT InvalidateOnDelegateChange() override
    {
        if (const KOVISpecObject_var feature{this}; feature && feature->IsUpToDate())
            feature->SetUpToDate(false);
        return S_OK;
    }

    HRESULT ReassociateOnDelegateChange() override
    {
        KOVIRGEAssociativityServices_var associativity;
        if (SUCCEEDED(CreateKOVIRGEAssociativityServices(associativity)))
            associativity->AfterReplace(KOVIRGE_var{this});
        return InvalidateOnDelegateChange();
    }

    HRESULT ReassociateOnDelegateChange2() override { return ReassociateOnDelegateChange(); }
};

KOV_EXTENSION(KOVERGEMmiDelegateListener, KOVLateType::kRGE, KOVIMmiDelegateListener);
