// Tells the display of annotations where the geometry of an RGE comes from.
#include "KOVDictionary.h"
#include "KOVIRGEPresentation.h"
#include "KOVITTRSGeometry.h"
#include "KOVIWEPMCXProxy.h"
#include "KOVImportInterfaces.h"
#include "KOVPLOInterfaces.h"
#include "KOVPathElement.h"
#include "KOVTTRSImplBase.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

namespace {

// A proxy whose location cannot be read, or is not one of these three, does not count as standing
// for another product.
bool StandsForAnotherProduct(const KOVIWEPMCXProxy_var& proxy)
{
    KOVMCXProxyLocation location = KOVProxyLocationUnknown;
    return SUCCEEDED(proxy->GetLocation(location)) &&
           Contains(std::array{KOVProxyInChildProduct, KOVProxyInSiblingProduct, KOVProxyInFatherProduct},
                    location);
}

} // namespace

class KOVERGEPresentation : public KOVTTRSImplBase, public KOVIRGEPresentationInternal {
public:
    HRESULT IsExternalGeometry(bool& external) override
    {
        external = false;
        KOVBaseUnknown_var geometry = ReferencedGeometryOf(this);
        ResolveBodyRequest(geometry);
        // An import source settles the answer alone: external when it has a source PLO, not
        // external when it has none. The tests below are then not reached.
        if (KOVIMmiContextualImport_var import{GetImportSource(geometry)}) {
            external = static_cast<bool>(import->GetSourcePLO());
            return S_OK;
        }
        if (!KOVAnswers<KOVITTRSGeometry>(geometry))
            return E_FAIL;
        const KOVIWEPMCXProxy_var proxy{geometry};
        // If there is a proxy, its location decides, even for geometry that is also a product
        // object. Only without a proxy does being a KOVIPrdObject make the geometry external.
        external = proxy ? StandsForAnotherProduct(proxy) : KOVAnswers<KOVIPrdObject>(geometry);
        return S_OK;
    }

    HRESULT GetSupport(KOVBaseUnknown_var* support) override
    {
        if (!support)
            return E_INVALIDARG;
        // Any success code becomes S_OK and any failure E_FAIL, so callers cannot tell the causes
        // apart.
        return SUCCEEDED(GetImportedGeometryDescriptorInfo(ReferencedGeometryOf(this), *support)) ? S_OK
                                                                                                  : E_FAIL;
    }

    HRESULT GetBuildPath(KOVPathElement_var* path) override
    {
        if (!path)
            return E_INVALIDARG;
        KOVBaseUnknown_var geometry = ReferencedGeometryOf(this), context;
        // When the geometry has a PLO context, the path is built from that context and not from
        // the geometry. There is no second try: if the context gives no path, the result is
        // E_FAIL.
        if (SUCCEEDED(GetPLOContext(geometry, context)))
            *path = BuildPathOf(KOVIOmbVirtualObject_var{context});
        else
            *path = BuildPathOf(geometry);
        return *path ? S_OK : E_FAIL;
    }

    HRESULT GetImportedGeometryDescriptor(PLMIOmbVirtualObjectDescriptor_var* descriptor) override
    {
        if (!descriptor)
            return E_INVALIDARG;
        KOVBaseUnknown_var geometry = ReferencedGeometryOf(this);
        // The class name is needed: the override with one parameter hides the base method of the
        // same name, so an unqualified call with two arguments would not compile.
        return KOVTTRSImplBase::GetImportedGeometryDescriptor(geometry, *descriptor);
    }
};

KOV_EXTENSION(KOVERGEPresentation, KOVLateType::kRGE, KOVIRGEPresentation, KOVIRGEPresentationInternal);
