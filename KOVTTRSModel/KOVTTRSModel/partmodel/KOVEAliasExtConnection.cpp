// An RGE extension has no name of its own: it shows that of the feature it extends.
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSTraces.h"

class KOVEAliasExtConnection : public KOVIAlias {
public:
    void SetAlias(const KOVUnicodeString&) override {}

    KOVUnicodeString GetAlias() override
    {
        KOVTTRSTraces::TraceTTRS("KOVEAliasExtConnection::GetAlias Begin");
        const KOVIOsmExtension_var extension{this};
        const KOVIAlias_var extended{extension ? extension->GetBaseObject() : nullptr};
        const KOVUnicodeString alias = extended ? extended->GetAlias() : "";
        KOVTTRSTraces::TraceTTRS("KOVEAliasExtConnection::GetAlias End");
        return alias;
    }
};

KOV_EXTENSION(KOVEAliasExtConnection, KOVLateType::kRGEExtension, KOVIAlias);
