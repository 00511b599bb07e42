/*
 * Tells whether the geometry of an RGE is supplemental, and finds the properties and events that
 * stand for what it shows. The second answer starts from the build path of the RGE, whose leaf and
 * enclosing feature are read into a Shown. When the leaf has no properties, the search goes
 * through a connector to the access behind it, or falls back on the feature itself. The first
 * answer does not use the path: it goes by the route and, for a connector, by the object in its
 * descriptor.
 */
#include "KOVERGEGeomServicesForVisProperties.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVBody.h"
#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVIContainer.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIModelEvents.h"
#include "KOVIVisProperties.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSPLMServices.h"
#include "KOVTTRSQueries.h"
#include "KOVViewInterfaces.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

KOV_EXTENSION(KOVERGEGeomServicesForVisProperties, KOVLateType::kRGE, KOVIRGEGeomServicesForVisProperties);

namespace {

// What a path shows: the properties of its leaf, and the feature whose result holds that leaf.
struct Shown {
    Shown() = default;
    // The path must not be null. events is built from element, so element has to stay declared
    // before events: members are initialised in the order of their declaration.
    explicit Shown(const KOVPathElement_var& path)
        : properties(path->GetLeaf()), element(path->Search<KOVI3DGeometricalElement>()), events(element)
    {}

    KOVIVisProperties_var properties;
    KOVI3DGeometricalElement_var element;
    KOVIModelEvents_var events;
};

// A connector has no properties: those of the face, edge or vertex behind it count.
HRESULT LookBehindConnector(const KOVBaseUnknown_var& leaf, Shown& shown)
{
    const KOVIAnnApplicativeConnectorBase_var connector{leaf};
    const KOVIMmiGeometryAccess_var geometry = connector ? connector->GetGeometryAccess() : nullptr;
    const KOVIBRepAccess_var access = geometry ? geometry->GetBRepAccess() : nullptr;
    if (!access)
        return E_FAIL;

    const KOVPathElement_var path = HighlightPathOf(access);
    // Without a path the Shown is emptied and the result is still S_OK; FindShown then stops at
    // its check of the element with E_UNEXPECTED.
    shown = path ? Shown{path} : Shown{};
    return !path || (shown.properties && shown.events) ? S_OK : E_FAIL;
}

// A feature's properties will do when its result is just that geometry: one cell, or two of one name.
HRESULT FallBackOnElement(Shown& shown)
{
    const KOVBody_var body = shown.element->GetBodyResult();
    if (!KOVCheckPointer(body))
        return E_UNEXPECTED;
    // Above the dimension of a face the feature's properties are not taken for those of the
    // geometry.
    if (body->GetDimension() > kFaceDimension)
        return E_FAIL;

    const std::vector<KOVCell_var>& cells = body->GetCells(body->GetDimension());
    const KOVIBRepAccess_var first = cells.size() == 2 ? KOVBRepDecode(cells[0], shown.element) : nullptr;
    // With one face the feature's properties are taken. With two, both must decode to the same
    // name, and if the first does not decode the fallback fails. Three cells fail at once, as
    // first is then null.
    if (cells.size() < 2 || (first && first->IsSameName(KOVBRepDecode(cells[1], shown.element))))
        shown.properties = KOVIVisProperties_var{shown.element};
    return shown.properties ? S_OK : E_FAIL;
}

HRESULT FindShown(const KOVPathElement_var& path, KOVMmrRGEType route, Shown& shown)
{
    shown = Shown{path};
    // The connector way replaces the whole Shown, so element and events then come from the path
    // behind the connector. On other ways missing events end the search, while missing properties
    // can still be made up for by the feature.
    if (route == KOVMmrRGEBRepConnector && !shown.properties) {
        if (const HRESULT result = LookBehindConnector(path->GetLeaf(), shown); FAILED(result))
            return result;
    } else if (!shown.events) {
        return E_FAIL;
    }
    if (!KOVCheckPointer(shown.element.get()))
        return E_UNEXPECTED;
    return shown.properties ? S_OK : FallBackOnElement(shown);
}

} // namespace

HRESULT KOVERGEGeomServicesForVisProperties::IsSupplementalGeometry(bool& supplemental)
{
    supplemental = false;
    if (!KOVAnswers<KOVIRGEInternal>(this))
        return E_FAIL;
    // The descriptor matters for a connector only; on any other route the answer is true at once.
    if (!IsConnectorRoute(RouteOf(this))) {
        supplemental = true;
        return S_OK;
    }

    const KOVIAnnBaseConnectorModel_var connector{ReferencedGeometryOf(this)};
    const PLMIOmbVirtualObjectDescriptor_var descriptor = connector ? connector->GetDescriptor() : nullptr;
    const KOVBaseUnknown_var object = descriptor ? descriptor->GetObject() : nullptr;
    if (!object)
        return S_OK;

    const KOVIBRepAccess_var access{object};
    // When the object is a B-rep access, its support is what can be linked; otherwise the object
    // itself is tried.
    const KOVILinkableObject_var linkable{access ? KOVBaseUnknown_var{access->GetSupport()} : object};
    KOVBaseUnknown_var reference;
    // S_FALSE means that no reference was found to judge by; supplemental is then still false.
    if (!linkable || FAILED(KOVTTRSMdl_FetchMBDPLMRefFromLinkable(linkable, reference)) || !reference)
        return S_FALSE;
    supplemental = KOVAnswers<KOVIDifSupplementalGeometry>(reference);
    return S_OK;
}

HRESULT KOVERGEGeomServicesForVisProperties::GetVisPropertiesElement(KOVIVisProperties_var& properties,
                                                                     KOVIModelEvents_var& events)
{
    // Both outputs are cleared first and filled together at the end, so a failure never leaves
    // just one of them set.
    properties = nullptr;
    events = nullptr;
    const KOVIBuildPath_var builder{this};
    if (!KOVCheckPointer(builder))
        return E_UNEXPECTED;
    const KOVPathElement_var path = BuildPathOf(builder);
    if (!KOVCheckPointer(path.get()))
        return E_UNEXPECTED;

    Shown shown;
    if (const HRESULT result = FindShown(path, RouteOf(this), shown); FAILED(result))
        return result;
    properties = shown.properties;
    events = shown.events;
    return S_OK;
}
