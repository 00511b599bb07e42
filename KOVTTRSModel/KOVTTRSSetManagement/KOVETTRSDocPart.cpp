// A part document keeps its TTRS sets under its part feature.
#include "KOVDictionary.h"
#include "KOVIContainer.h"
#include "KOVIPrtPart.h"
#include "KOVTTRSDocumentAdapt.h"

class KOVETTRSDocPart : public KOVTTRSDocumentAdapt {
public:
    // Goes from the container to its part, and from there to the set manager of that part. A break
    // at any step ends in a null manager and so in E_FAIL.
    HRESULT GetTTRSSets(KOVListValKOVBaseUnknown_var& sets) override
    {
        KOVIContainer_var container;
        GetContainer(container);
        const KOVIPrtContainer_var partContainer{container};
        const KOVITTRSSetManager_var manager{partContainer ? partContainer->GetPart() : nullptr};
        return manager ? manager->GetTTRSSets(sets) : E_FAIL;
    }

    HRESULT GetContainer(KOVIContainer_var& container) override
    {
        if (IsNull())
            return E_FAIL;
        const KOVIContainerOfDocument_var document{this};
        // E_NOINTERFACE tells a document that gives no access to a container from a null object,
        // which gives E_FAIL.
        return document ? document->GetSpecContainer(container) : E_NOINTERFACE;
    }
};

KOV_EXTENSION(KOVETTRSDocPart, kPartDocumentType, KOVITTRSDocument);
