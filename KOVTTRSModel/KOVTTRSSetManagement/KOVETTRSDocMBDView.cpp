// An annotation view keeps its TTRS set in its own container, under that container's root.
#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVIContainer.h"
#include "KOVTTRSDocumentAdapt.h"
#include "KOVViewInterfaces.h"

// Only the root is found differently here; the sets and the container come from the applicative
// base.
class KOVETTRSDocMBDView : public KOVTTRSApplicativeDocumentAdapt {
public:
    HRESULT GetRoot(KOVISpecObject_var& root) override
    {
        KOVIContainer_var container;
        // The result is not read, because a failure shows as a null container in the test below.
        // The caller's root is written only once every step has succeeded.
        GetContainer(container);
        const KOVIDifCoreAuthViewsContainer_var views{container};
        if (!CheckContainer(container) || !KOVCheckPointer(views))
            return E_UNEXPECTED;
        const KOVBaseUnknown_var viewRoot = views->GetRoot();
        if (!KOVCheckPointer(viewRoot))
            return E_UNEXPECTED;
        root = KOVISpecObject_var{viewRoot};
        return S_OK;
    }
};

KOV_EXTENSION(KOVETTRSDocMBDView, "PCCMemMBDView", KOVITTRSDocument);
