// A feature connector stores a feature, the name of a cell in its result if it stands for one, and the
// occurrence in which they are seen. All three are looked up at each use.
#include "KOVIConnector.h"

#include "KOVBody.h"
#include "KOVFeature.h"
#include "KOVIBRepAccess.h"
#include "KOVIGeometricalElement.h"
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

// Pairs an interface's identity with a test for it, so that a class name given as text can select
// a typed check at run time.
struct GeometryClass {
    const IID& iid;
    bool (*answers)(const KOVGeometry_var&);
};

template <class Interface>
GeometryClass ClassOf()
{
    return {IIDOf<Interface>(), KOVAnswers<Interface, KOVGeometry_var>};
}

// The table is the full list of class names that ListGeometries accepts; a new one needs a row
// here.
const GeometryClass kGeometryClasses[] = {ClassOf<KOVGeometry>(), ClassOf<KOVPoint>(), ClassOf<KOVCurve>(),
                                          ClassOf<KOVSurface>()};

// A shape feature's result is its geometry; a solid's faces belong to the solid.
std::vector<KOVGeometry_var> OwnGeometriesOf(const KOVBaseUnknown_var& element)
{
    const KOVIMf3DBehavior_var behaviour{element};
    const KOVIGeometricalElement_var feature{element};
    // Each condition must hold before the result is asked for; otherwise the body is null and the
    // list comes out empty.
    const KOVBody_var result =
        behaviour && SUCCEEDED(behaviour->IsAShape()) && feature ? feature->GetBodyResult() : nullptr;
    std::vector<KOVGeometry_var> geometries;
    // Only cells of the body's own dimension are taken: a wire gives the curves of its edges, not
    // the points at their ends.
    for (const KOVCell_var& cell :
         result ? result->GetCells(result->GetDimension()) : std::vector<KOVCell_var>{}) {
        // The halves of a closed cell share one geometry.
        if (const KOVGeometry_var geometry = cell->GetGeometry();
            geometry && !std::ranges::count(geometries, geometry))
            geometries.push_back(geometry);
    }
    return geometries;
}

class KOVFeatureConnector : public KOVFeature,
                            public KOVIConnector,
                            public KOVIBuildPath,
                            public KOVIPathAccess,
                            public KOVIMove {
public:
    // Without a cell name the connector stands for the whole support. With one, the name is
    // resolved against the support's present result, so a cell that is no longer found gives null
    // rather than the support. If several accesses match, the first is taken.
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
        // The occurrence is kept as descriptor text, not as a link, and is found again from it.
        // Null covers both a connector made without an occurrence and one whose occurrence cannot
        // be reached; GetTransformation has to tell these two apart.
        const PLMIOmbVirtualObjectDescriptor_var descriptor = Descriptor::FromText(GetString(kOccurrence));
        return descriptor ? descriptor->GetOccurrence() : nullptr;
    }

    std::optional<KOVMathTransformation> GetTransformation() override
    {
        // The stored text is tested, not the product. No text means that the element is seen as
        // drawn, so a default transformation is given; text whose occurrence cannot be found or
        // has no position gives no value, and ListGeometries then lists nothing.
        if (GetString(kOccurrence).empty())
            return KOVMathTransformation{};
        const KOVIMovable_var occurrence{GetProduct()};
        return occurrence ? std::optional{occurrence->GetPosition()} : std::nullopt;
    }

    std::vector<KOVBaseUnknown_var> ListGeometries(std::string_view className,
                                                   const KOVMathTransformation* placement) override
    {
        const auto kind = std::ranges::find(kGeometryClasses, className,
                                            [](const GeometryClass& row) { return row.iid.GetName(); });
        // The placement is only tested for presence and is never applied to the geometry.
        if (!placement || kind == std::end(kGeometryClasses))
            return {};
        std::vector<KOVBaseUnknown_var> listed;
        for (const KOVGeometry_var& geometry : OwnGeometriesOf(GetConnectedElement())) {
            // The classes overlap: one geometry can be listed for "KOVGeometry" and again, in
            // another call, for "KOVSurface".
            if (kind->answers(geometry))
                listed.emplace_back(geometry);
        }
        return listed;
    }

    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override
    {
        const KOVBaseUnknown_var element = GetConnectedElement();
        // A context from the caller takes precedence, and the stored occurrence is then not
        // consulted. Without one, the path is built downwards from the occurrence through the
        // representation that holds the element to the element itself. With neither, the element's
        // path starts without a context.
        const KOVPathElement_var occurrence = element && !context ? BuildPathOf(GetProduct()) : nullptr;
        path = BuildPathOf(element,
                           occurrence ? BuildPathOf(KOVRepReference::Of(element), occurrence) : context);
        return path ? S_OK : E_FAIL;
    }

    KOVPathElement_var GetPaths() override { return BuildPathOf(this); }

    std::vector<KOVBaseUnknown_var> GetMovedObjects() override
    {
        // Moving the connector means moving its occurrence; the support feature is not offered for
        // it.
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
    // For a cell the link goes to the feature that bears it, and the cell is kept by name only.
    // For a feature the link goes to the feature itself, and the name stays unset, which
    // GetConnectedElement reads as the whole support.
    const KOVISpecObject_var support = access ? access->GetSupport() : KOVISpecObject_var{element};
    // Without a support no feature is created, so an unsuitable element leaves nothing behind in
    // the container.
    const KOVFeature_var connector{support ? KOVCreateEarlySpec("Connector", kType, container) : nullptr};
    if (!connector)
        return nullptr;

    connector->SetSpecObject(kSupport, support);
    if (access)
        connector->SetString(kBRepName, access->GetBRepName());
    // Left unset without an occurrence; GetTransformation relies on this to treat the element as
    // drawn.
    if (occurrence)
        connector->SetString(kOccurrence,
                             Descriptor::MakeDescriptorFromConcreteOrVirtualObject(occurrence)->ToText());
    return KOVIConnector_var{connector};
}
