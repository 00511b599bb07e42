// A feature connector stores a feature, the name of a cell in its result if it stands for one, and the
// occurrence in which they are seen. All three are looked up at each use.
#include "KOVIConnector.h"

#include "KOVFeature.h"
#include "KOVIBRepAccess.h"
#include "KOVIPrtPart.h"
#include "KOVPathElement.h"
#include "KOVProductInterfaces.h"
#include "KOVRepresentation.h"
#include "KOVStartUp.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

namespace {

using Descriptor = PLMIOmbVirtualObjectDescriptor;

constexpr char kType[] = "KOVFeatureConnector";
constexpr char kSupport[] = "Support";
constexpr char kBRepName[] = "BRepName";
constexpr char kOccurrence[] = "Occurrence";

class KOVFeatureConnector : public KOVFeature,
                            public KOVIConnector,
                            public KOVIBuildPath,
                            public KOVIPathAccess,
                            public KOVIMove {
public:
    KOVBaseUnknown_var GetConnectedElement() override
    {
        const KOVISpecObject_var support = GetSpecObject(kSupport);
        const KOVUnicodeString name = GetString(kBRepName);
        if (!support || name.empty())
            return support;
        const std::vector<KOVIBRepAccess_var> accesses = KOVBRepResolve(name, support);
        return accesses.empty() ? nullptr : accesses.front();
    }

    KOVBaseUnknown_var GetProduct() override
    {
        const PLMIOmbVirtualObjectDescriptor_var descriptor = Descriptor::FromText(GetString(kOccurrence));
        return descriptor ? descriptor->GetOccurrence() : nullptr;
    }

    std::optional<KOVMathTransformation> GetTransformation() override
    {
        if (GetString(kOccurrence).empty())
            return KOVMathTransformation{};
        const KOVIMovable_var occurrence{GetProduct()};
        return occurrence ? std::optional{occurrence->GetPosition()} : std::nullopt;
    }

    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override
    {
        const KOVBaseUnknown_var element = GetConnectedElement();
        const KOVPathElement_var occurrence = element && !context ? BuildPathOf(GetProduct()) : nullptr;
        path = BuildPathOf(element,
                           occurrence ? BuildPathOf(KOVRepReference::Of(element), occurrence) : context);
        return path ? S_OK : E_FAIL;
    }

    KOVPathElement_var GetPaths() override { return BuildPathOf(this); }

    std::vector<KOVBaseUnknown_var> GetMovedObjects() override
    {
        return Answering<KOVBaseUnknown>(std::array{GetProduct()});
    }
};

const KOVStartUp kStartUp{{.type = kType,
                           .attributes = {{kSupport, KOVAttrType::SpecObject},
                                          {kBRepName, KOVAttrType::String},
                                          {kOccurrence, KOVAttrType::String}},
                           .make = KOVMakeFeature<KOVFeatureConnector>}};

} // namespace

KOVIConnector_var KOVCreateConnector(const KOVIContainer_var& container, const KOVBaseUnknown_var& element,
                                     const KOVIPLMNavOccurrence_var& occurrence)
{
    const KOVIBRepAccess_var access{element};
    const KOVISpecObject_var support = access ? access->GetSupport() : KOVISpecObject_var{element};
    const KOVFeature_var connector{support ? KOVCreateEarlySpec("Connector", kType, container) : nullptr};
    if (!connector)
        return nullptr;

    connector->SetSpecObject(kSupport, support);
    if (access)
        connector->SetString(kBRepName, access->GetBRepName());
    if (occurrence)
        connector->SetString(kOccurrence,
                             Descriptor::MakeDescriptorFromConcreteOrVirtualObject(occurrence)->ToText());
    return KOVIConnector_var{connector};
}
