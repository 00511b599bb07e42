/*
 * Wraps the interface calls on RGEs and TTRSs so that each question returns a plain value and
 * callers need not handle an HRESULT. Many go through Ask, which looks up the interface, runs one
 * getter and falls back to a neutral value; getters that take a pointer are called by hand on a
 * preset variable. Questions on a whole tree either hand the scan to KOVTTRSStructServices or, in
 * RGEsInOrderOf, descend node by node through ComponentsOf.
 */
#include "KOVTTRSQueries.h"

#include "KOVIEarlySpec.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVMathComputeRGE.h"
#include "KOVPassedOnQuestion.h"
#include "KOVTTRSStructServices.h"

namespace {

// What a getter writes, or the fallback when the component lacks its interface or the getter fails.
template <class Interface, class Value>
Value Ask(const KOVBaseUnknown_var& component, HRESULT (Interface::*getter)(Value&),
          std::type_identity_t<Value> fallback = {})
{
    const KOVHandle<Interface> handle{component};
    Value value{};
    // The && stops at a null handle, so the getter is not called through one. Whatever a failing
    // getter has already written into value is dropped in favour of the fallback.
    return handle && SUCCEEDED((handle.get()->*getter)(value)) ? std::move(value) : std::move(fallback);
}

template <class Interface>
std::vector<KOVHandle<Interface>> Scan(const KOVBaseUnknown_var& ttrs, KOVTTRSScanComponentsMode mode)
{
    KOVListValKOVBaseUnknown_var found;
    KOVTTRSStructServices::GetComponentsList(KOVITTRS_var{ttrs}, mode, found);
    return Answering<Interface>(found);
}

} // namespace

KOVMmrTTRSClass ClassOf(const KOVBaseUnknown_var& ttrsOrRGE)
{
    // RGEs are tried first. A component that is neither kind falls to the TTRS branch, where Ask
    // finds no interface and answers KOVMmrNoTTRSClass.
    if (KOVAnswers<KOVIRGE>(ttrsOrRGE))
        return Ask(ttrsOrRGE, &KOVIRGE::GetTTRSClass, KOVMmrNoTTRSClass);
    return Ask(ttrsOrRGE, &KOVITTRS::GetTTRSClass, KOVMmrNoTTRSClass);
}

std::unique_ptr<KOVMathRGE> MathRGEOf(const KOVBaseUnknown_var& ttrsOrRGE)
{
    if (KOVAnswers<KOVIRGE>(ttrsOrRGE))
        return Ask(ttrsOrRGE, &KOVIRGE::GetMathRGE);
    return Ask(ttrsOrRGE, &KOVITTRS::GetMathRGE);
}

KOVMmrTTRSAssociationCase CaseOfPair(const KOVBaseUnknown_var& first, const KOVBaseUnknown_var& second)
{
    // Both owning pointers are temporaries that live until the end of the full expression, so the
    // raw pointers stay valid while Compose runs. Compose is given null for a component without
    // elements.
    return KOVMathComputeRGE::Compose(MathRGEOf(first).get(), MathRGEOf(second).get()).associationCase;
}

std::optional<KOVMathLine> LineOf(const KOVBaseUnknown_var& ttrsOrRGE)
{
    const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(ttrsOrRGE);
    return elements ? elements->Line() : std::nullopt;
}

std::optional<KOVMathPlane> PlaneOf(const KOVBaseUnknown_var& ttrsOrRGE)
{
    const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(ttrsOrRGE);
    return elements ? elements->Plane() : std::nullopt;
}

std::optional<int> StoredInteger(const KOVBaseUnknown_var& ttrsOrRGE, std::string_view attribute)
{
    const KOVIEarlySpec_var attributes{ttrsOrRGE};
    if (!attributes)
        return std::nullopt;
    // The attribute is selected first, because GetInteger is given no name.
    attributes->Select(attribute);
    return attributes->GetInteger(kCurrentValue);
}

KOVMmrTTRSNature NatureOf(const KOVBaseUnknown_var& ttrs)
{
    const KOVITTRS_var handle{ttrs};
    // A null handle or a component that is no TTRS counts as a support, so IsNode answers false
    // for it. That ends the descent of RGEsInOrderOf at whatever is not a node.
    return handle ? handle->GetNature() : KOVMmrSupportTTRS;
}

KOVMmrTTRSSurfaceCanonicity CanonicityOf(const KOVBaseUnknown_var& ttrs)
{
    return Ask(ttrs, &KOVITTRSAdvanced::GetSurfaceCanonicity, KOVCanonicityUnknown);
}

KOVMmrTTRSAssociationCase AssociationCaseOf(const KOVBaseUnknown_var& ttrs)
{
    return Ask(ttrs, &KOVITTRSAdvanced::GetAssociationCase, KOVAssociation::kNotComputed);
}

KOVTTRSAdmissibleTypeMask AdmissibleTypeOf(const KOVBaseUnknown_var& ttrs)
{
    return Ask(ttrs, &KOVITTRSAdvanced::GetAdmissibleType);
}

KOVTTRSFeatureOfSizeKind FeatureOfSizeKindOf(const KOVBaseUnknown_var& ttrs)
{
    return Ask(ttrs, &KOVITTRSAdvanced::GetFeatureOfSizeKind, KOVFoS::kNotComputed);
}

KOVITTRS_var RepresentedTTRSOf(const KOVBaseUnknown_var& ttrs)
{
    return Ask(ttrs, &KOVITTRS::GetRepresentedTTRS);
}

int SecondaryNatureOf(const KOVBaseUnknown_var& ttrs)
{
    // Preset because the result of the call is not looked at: kUnset stands when there is no TTRS
    // or the getter writes nothing.
    int secondaryNature = KOVSecondaryNature::kUnset;
    if (const KOVITTRS_var handle{ttrs})
        handle->GetSecondaryNature(&secondaryNature);
    return secondaryNature;
}

KOVMmrTTRSClass RespecifiedClassOf(const KOVBaseUnknown_var& ttrs)
{
    // HasDeclaredElement relies on this preset: it looks only for the cylindrical and prismatic
    // classes, so a TTRS without a respecification answers false there.
    KOVMmrTTRSClass respecified = KOVMmrSphericalTTRSClass;
    if (const KOVITTRSCanonicityRespec_var respec{ttrs})
        respec->GetRespecifiedClass(&respecified);
    return respecified;
}

KOVITTRS_var RespecifyingTTRSOf(const KOVBaseUnknown_var& ttrs)
{
    return KOVITTRS_var{Ask(ttrs, &KOVITTRSCanonicityRespec::FindRespecifiedTTRS)};
}

KOVListValKOVBaseUnknown_var ComponentsOf(const KOVBaseUnknown_var& ttrs)
{
    return Ask(ttrs, &KOVITTRS::GetComponents);
}

std::vector<KOVIRGE_var> RGEsOf(const KOVBaseUnknown_var& ttrs)
{
    return Scan<KOVIRGE>(ttrs, KOVScanRGEs);
}

std::vector<KOVIRGE_var> RGEsInOrderOf(const KOVBaseUnknown_var& ttrs)
{
    // A support gives its direct RGEs. Take a node with support A holding r1 and r2, then support
    // B holding r3: the result is r1, r2, r3, whereas RGEsOf would start with r3.
    if (!IsNode(ttrs))
        return ComponentsOf<KOVIRGE>(ttrs);
    // A damaged document may list a node below itself: the descent passes over a node that it is already in.
    std::vector<KOVIRGE_var> rges;
    return KOVPassedOnQuestion::Ask(ttrs.get(), "RGEsInOrderOf", rges, [&] {
        for (const KOVBaseUnknown_var& component : ComponentsOf(ttrs))
            std::ranges::move(RGEsInOrderOf(component), std::back_inserter(rges));
        return rges;
    });
}

std::vector<KOVITTRS_var> SupportsBelow(const KOVBaseUnknown_var& ttrs)
{
    return Scan<KOVITTRS>(ttrs, KOVScanSupports);
}

KOVMmrRGEType RouteOf(const KOVBaseUnknown_var& rge)
{
    const KOVIRGEInternal_var internal{rge};
    return internal ? internal->GetType() : KOVMmrRGEUnlinkedBRep;
}

KOVListPtrKOVCell CellsOf(const KOVBaseUnknown_var& rge)
{
    KOVListPtrKOVCell cells;
    if (const KOVIRGETopology_var topology{rge})
        topology->GetCells(cells);
    return cells;
}

KOVBaseUnknown_var ReferencedGeometryOf(const KOVBaseUnknown_var& rge)
{
    return Ask(rge, &KOVIRGE::GetReferencedGeometry);
}

KOVBaseUnknown_var ReferencedObjectOf(const KOVBaseUnknown_var& rge)
{
    return Ask(rge, &KOVIRGEInternal::GetReferencedObject);
}

KOVTTRSModelLevel ModelLevelOf(const KOVBaseUnknown_var& feature)
{
    KOVTTRSReleaseLevel release = 0;
    // Preset because GetReleaseLevel can return S_OK without writing the model level, for a
    // feature that has no release attribute. The release is asked for only to fill the parameter.
    KOVTTRSModelLevel level = KOVModelLevel::kNone;
    if (KOVITTRSVersionningServices_var versioning; SUCCEEDED(CreateKOVITTRSVersionningServices(versioning)))
        versioning->GetReleaseLevel(feature, release, &level);
    return level;
}
