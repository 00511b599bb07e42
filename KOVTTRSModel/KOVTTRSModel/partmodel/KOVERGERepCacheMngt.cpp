/*
 * Builds what is displayed for the geometry of an RGE, starting from the element's own
 * representation. A custom representation is cut down to its faces, but its sphere is measured on
 * the full set of primitives, so lines and markers that are dropped still count in it. GetRep
 * builds only when it has no kept bag that it may use, and when it keeps a new one it also enters
 * this object in the set cache. After CleanRep the next call builds afresh.
 */
#include "KOVERGERepCacheMngt.h"

#include "KOVCell.h"
#include "KOVDictionary.h"
#include "KOVITTRSSetCacheServices.h"
#include "KOVRep.h"
#include "KOVTTRSNames.h"

#include <ranges>

KOV_EXTENSION(KOVERGERepCacheMngt, KOVLateType::kRGE, KOVIRGERepCacheMngt);
KOV_EXTENSION(KOVERGERepCacheMngt, KOVLateType::kRGEExtension, KOVIRGERepCacheMngt);

namespace {

constexpr double kMarkerRadius = 10;

KOV3DBoundingSphere SphereAround(const KOVI3DGeoVisu_var& element, const KOV3DCustomRep_var& rep)
{
    KOV3DBoundingSphere sphere;
    if (const KOVFace_var face{element})
        sphere += KOV3DBoundingSphere{face->GetBox()};

    for (const auto& [primitive, attributes] : rep->GetItems() | std::views::reverse) {
        // Only the first point of a marker counts, with a fixed radius around it. A marker without
        // points adds nothing, and the test for that must come before front() is called.
        if (KOVAnswers<KOV3DMarkerGP>(primitive) && !primitive->GetPoints().empty())
            sphere += {primitive->GetPoints().front(), kMarkerRadius};
        else if (KOVAnswers<KOV3DLineGP>(primitive))
            sphere += KOV3DBoundingSphere{primitive->GetBox()};
    }
    return sphere;
}

// The face primitives alone, the last one first; the representation itself when it has none.
KOVHandle<KOVLeafRep> FacesOf(const KOV3DCustomRep_var& rep)
{
    const KOVSurfacicRep_var faces = KOVSurfacicRep::CreateRep();
    for (const auto& [primitive, attributes] : rep->GetItems() | std::views::reverse) {
        if (KOVAnswers<KOV3DFaceGP>(primitive))
            faces->AddGP(primitive, attributes);
    }
    if (faces->GetItems().empty())
        return rep;

    // Only these two flags change; the others keep the values that the new representation came
    // with.
    KOVGraphicAttributeSet attributes = faces->GetGraphicAttributeSet();
    attributes.flags =
        (attributes.flags & ~KOVGraphicAttributeSet::kOpenSkin) | KOVGraphicAttributeSet::kVolume;
    faces->SetGraphicAttributeSet(attributes);
    return faces;
}

KOV3DBagRep_var BuildBag(const KOVI3DGeoVisu_var& element)
{
    KOVRep_var rep = element->BuildRep();
    if (!rep)
        return nullptr;

    if (const KOV3DCustomRep_var custom{rep}) {
        // When there are no face primitives, shown is the custom representation itself, and the
        // sphere is then set on the element's own representation.
        const KOVHandle<KOVLeafRep> shown = FacesOf(custom);
        shown->SetBoundingSphere(SphereAround(element, custom));
        rep = shown;
    }
    KOV3DBagRep_var bag = KOV3DBagRep::CreateRep();
    bag->AddChild(rep);
    return bag;
}

} // namespace

HRESULT KOVERGERepCacheMngt::GetRep(const KOVI3DGeoVisu_var& element, KOV3DBagRep_var* rep)
{
    KOVITTRSSetCacheMngtSinglServices_var setCache;
    if (!element || !rep || FAILED(CreateKOVITTRSSetCacheMngtSinglServices(setCache)))
        return E_FAIL;

    bool caching = false;
    setCache->IsRepCachingOn(caching);
    // While caching is off, a bag kept earlier is neither used nor dropped; it is given out again
    // once caching is back on.
    const KOV3DBagRep_var bag = caching && _cached ? _cached : BuildBag(element);
    // An element without a representation is no error: the result is S_OK, and the caller's handle
    // is left as it was.
    if (!bag)
        return S_OK;

    // Entered in the set cache only when a bag is first kept, not at each call that reuses it.
    if (caching && !_cached) {
        _cached = bag;
        setCache->Add(this);
    }
    *rep = bag;
    return S_OK;
}

HRESULT KOVERGERepCacheMngt::CleanRep()
{
    _cached = nullptr;
    return S_OK;
}
