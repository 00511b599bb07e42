// Makes the connector of a descriptor, or of a face, an edge or a vertex outside any assembly.
#include "KOVAnnConnector.h"

#include "KOVDictionary.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

class KOVEAnnBaseReference final : public KOVIAnnBaseReference {
public:
    KOVBaseUnknown_var CreateReference(const KOVBaseUnknown_var& container) override
    {
        return KOVAnnConnector::For(
            PLMIOmbVirtualObjectDescriptor::MakeDescriptorFromConcreteOrVirtualObject(GetImpl()),
            KOVIContainer_var{container});
    }
};

KOV_EXTENSION(KOVEAnnBaseReference, "KOVVirtualObjectDescriptor", KOVIAnnBaseReference);
KOV_EXTENSION(KOVEAnnBaseReference, "KOVBRepAccess", KOVIAnnBaseReference);
