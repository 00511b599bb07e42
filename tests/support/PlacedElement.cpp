/*
 * Registers a feature type whose connector answers are plain fields, and makes an RGE that refers
 * to its element through such a connector. The connector is created in the part's own container
 * and filled in first; the part's factory then makes the RGE on it, and the link back to the
 * connector is stored on the RGE as an attribute.
 */
#include "PlacedElement.h"

#include "KOVFeature.h"
#include "KOVIConnector.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"

namespace {

struct Connector : KOVFeature, KOVIConnector {
    KOVBaseUnknown_var GetConnectedElement() override { return element; }
    KOVBaseUnknown_var GetProduct() override { return product; }
    std::optional<KOVMathTransformation> GetTransformation() override { return placement; }
    // The faces and solid features that tests place have no geometry of their own.
    std::vector<KOVBaseUnknown_var> ListGeometries(std::string_view, const KOVMathTransformation*) override
    {
        return {};
    }

    KOVBaseUnknown_var element, product;
    KOVMathTransformation placement;
};

// The type name has to equal the one that RGEThroughConnector passes when it creates the
// connector.
const KOVStartUp kConnector{{.type = "PlacedElement", .make = KOVMakeFeature<Connector>}};

} // namespace

KOVIRGE_var RGEThroughConnector(const Part& part, const KOVBaseUnknown_var& element,
                                const KOVMathTransformation& placement, const KOVBaseUnknown_var& product)
{
    const KOVHandle<Connector> connector{
        KOVCreateEarlySpec("Connector", "PlacedElement", KOVIContainer_var{part.Container()})};
    connector->element = element;
    connector->product = product;
    connector->placement = placement;

    KOVIRGE_var rge;
    RGEFactoryOf(part)->CreateRGEOnObject(connector, rge);
    KOVISpecObject_var(rge)->AddAttribute({std::string{KOVAttr::kGeomLink}, KOVAttrType::SpecObject});
    KOVISpecAttrAccess_var(rge)->SetSpecObject(KOVAttr::kGeomLink, connector);
    return rge;
}
