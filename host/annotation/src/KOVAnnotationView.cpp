/*
 * Makes two kinds of product reference, the annotation view and the supplemental geometry, and
 * gives each the interfaces by which its features are reached. A creation function makes a
 * document, and ProductOf wraps it in a product of the matching type. From then on the type names
 * do the work: the extensions registered at the end of the anonymous code attach to the product,
 * the document or the container by that name. A request for the applicative container goes from
 * the product through its first representation to the container of the type asked for.
 */
#include "KOVAnnotationView.h"

#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVIGeometryContainerAccess.h"
#include "KOVRepresentation.h"
#include "KOVStartUp.h"
#include "KOVViewInterfaces.h"

namespace {

constexpr char kViewType[] = "PCCMemMBDView";
constexpr char kSupplementalGeometryType[] = "PCCMemDIFSupplementalGeometry";
constexpr char kViewDocumentType[] = "KOVMBDViewDocument";
constexpr char kViewContainerType[] = "KOVDifCoreFeatCont";
constexpr char kViewRootType[] = "MBDViewRoot";

class KOVViewRoot final : public KOVFeature {};

// The root holds the view's features as a component list, so what is listed there belongs to it
// rather than being merely linked.
const KOVStartUp kRootStartUp{
    {.type = kViewRootType,
     .attributes = {{std::string{kFeatureListKey}, KOVAttrType::Component, KOVAttrShape::List}},
     .make = KOVMakeFeature<KOVViewRoot>}};

// Null while the product's own representation is not in the edit mode.
KOVIContainer_var ContainerOf(const KOVProductReference_var& product, const char* type)
{
    // front() below needs at least one instance, so a product without a representation is turned
    // away here.
    if (!product || product->GetRepInstances().empty())
        return nullptr;
    // Only the first representation instance is looked at. For a product from ProductOf that is
    // the document it was made with, so another one must not be put before it.
    return KOVIContainer_var{
        product->GetRepInstances().front()->GetRepresentation()->GetApplicativeContainer(type)};
}

class KOVEView final : public KOVIMBDView, public KOVIDifApplicativeContAccess {
public:
    KOVIContainer_var GetApplicativeContainer() override
    {
        // The extension holds no state: it asks the object it extends for its product reference at
        // each call.
        return ContainerOf(KOVProductReference_var{this}, kViewContainerType);
    }
};

class KOVESupplementalGeometry final : public KOVIDifSupplementalGeometry,
                                       public KOVIDifApplicativeContAccess {
public:
    KOVIContainer_var GetApplicativeContainer() override
    {
        return ContainerOf(KOVProductReference_var{this}, kPartContainerType);
    }
};

// What stands above the features of a view is the view itself, which is no part of its document.
class KOVEViewDocument final : public KOVIDocRoots {
public:
    // No value at all, as opposed to an empty list of roots.
    std::optional<KOVListValKOVBaseUnknown_var> GetDocRoots() override { return std::nullopt; }
};

class KOVEViewContainer final : public KOVIDifCoreFeatContainer,
                                public KOVIDifCoreAuthViewsContainer,
                                public KOVIGeometryContainerAccess {
public:
    KOVBaseUnknown_var GetRoot() override
    {
        const KOVIContainer_var container{this};
        if (!container)
            return nullptr;
        // The root is found by its class, not by its name or a stored link. If there were several,
        // the first listed would count.
        const auto roots = container->ListMembers<KOVViewRoot>();
        return roots.empty() ? nullptr : roots.front();
    }

    KOVGeoFactory_var GetGeometryContainer() override { return _factory; }

private:
    // Made together with the extension object and handed out again at each call, so all geometry
    // asked for through one extension object shares one factory.
    KOVGeoFactory_var _factory = KOVCreateRMQContainer();
};

KOVProductReference_var ProductOf(const KOVDocument_var& document, const char* type,
                                  const KOVUnicodeString& name)
{
    const auto product = KOVNew<KOVProductReference>(name, type);
    product->AddRepresentation(document, name);
    return product;
}

} // namespace

// The type names here must be the ones that the creation functions use, or the objects made would
// not answer these interfaces.
KOV_EXTENSION(KOVEView, kViewType, KOVIMBDView, KOVIDifApplicativeContAccess);
KOV_EXTENSION(KOVESupplementalGeometry, kSupplementalGeometryType, KOVIDifSupplementalGeometry,
              KOVIDifApplicativeContAccess);
KOV_EXTENSION(KOVEViewDocument, kViewDocumentType, KOVIDocRoots);
KOV_EXTENSION(KOVEViewContainer, kViewContainerType, KOVIDifCoreFeatContainer, KOVIDifCoreAuthViewsContainer,
              KOVIGeometryContainerAccess);

KOVProductReference_var KOVCreateAnnotationView(const KOVUnicodeString& name)
{
    const KOVDocument_var document = KOVDocument::Create(kViewDocumentType);
    // The root is created with the container, so GetRoot has something to return from the start.
    // It bears the same name as the product.
    KOVFeature::Create(kViewRootType, name, document->AddContainer(kViewContainerType, kViewContainerType));
    return ProductOf(document, kViewType, name);
}

KOVProductReference_var KOVCreateSupplementalGeometry(const KOVUnicodeString& name)
{
    // The part document is used as it comes: no view root is added, and its features are reached
    // through the part container type.
    return ProductOf(KOVCreatePartDocument(), kSupplementalGeometryType, name);
}
