// The route within an annotation view, where an RGE reaches geometry of another document by a connector.
#include "KOVETTRSSetRGEFactory.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVCheck.h"
#include "KOVElementQueries.h"
#include "KOVIContainer.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIPrtPart.h"
#include "KOVIRGE.h"
#include "KOVITTRSGeometry.h"
#include "KOVSpecServices.h"
#include "KOVTTRSIssues.h"
#include "KOVTTRSPLMServices.h"
#include "KOVViewInterfaces.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

namespace {

using Descriptor = PLMIOmbVirtualObjectDescriptor;
using Descriptor_var = PLMIOmbVirtualObjectDescriptor_var;

// Where a connector's father holds it. Adopt needs this key to move the connector from there to
// the RGE.
constexpr KOVAttrKey kConnectorsOfFather = "AggregatedElem";

// Null when the geometry does not answer KOVIAnnBaseReference, so callers must test the result.
KOVIAnnAnnotable_var CreateConnector(const KOVBaseUnknown_var& geometry, const KOVIContainer_var& container)
{
    const KOVIAnnBaseReference_var reference{geometry};
    return KOVIAnnAnnotable_var{reference ? reference->CreateReference(container) : nullptr};
}

// Leaves the user an error that lists what could be selected instead.
HRESULT RefuseAsAmbiguous(const Descriptor_var& descriptor, const std::vector<KOVPathElement_var>& candidates)
{
    // Each candidate gets a descriptor of its own made from the given one, with the candidate's
    // leaf as its object. The issue takes the place of the last error, and its code goes back
    // through Complete to the caller.
    const auto issue = KOVNew<KOVTTRSIssues>();
    for (const KOVPathElement_var& candidate : candidates) {
        const Descriptor_var input = Descriptor::MakeDescriptor(descriptor);
        input->SetObject(candidate->GetLeaf());
        issue->AddInput(input);
    }
    KOVCleanLastError();
    return KOVSetLastError(issue);
}

// Narrows a descriptor to the one piece of geometry that its object stands for.
HRESULT Complete(const Descriptor_var& descriptor)
{
    // Geometry that answers KOVITTRSGeometry, or that offers no completion, is already precise
    // enough: the path stays null and the descriptor is left as it is.
    const KOVBaseUnknown_var object = descriptor->GetObject();
    const KOVIVAQPathCompletion_var completion{object};
    const KOVPathElement_var path =
        completion && !KOVAnswers<KOVITTRSGeometry>(object) ? HighlightPathOf(object) : nullptr;
    if (!path)
        return S_OK;

    std::vector<KOVPathElement_var> candidates;
    if (const HRESULT result = completion->CompletePath(path, candidates); FAILED(result))
        return result;
    if (!candidates.empty())
        return RefuseAsAmbiguous(descriptor, candidates);
    // The object is written only when it differs, and the caller compares it with the earlier
    // selection to learn whether the descriptor was narrowed.
    if (path->GetLeaf() != object)
        descriptor->SetObject(path->GetLeaf());
    return S_OK;
}

// The descriptor that the geometry is, or one for a feature outside any assembly.
Descriptor_var DescriptorFor(const KOVBaseUnknown_var& geometry)
{
    // A feature that is not also a geometry access gets a new descriptor. Anything else is only
    // queried for being one, and null sends the caller on to the B-rep access.
    if (KOVAnswers<KOVISpecObject>(geometry) && !KOVAnswers<KOVIMmiGeometryAccess>(geometry))
        return Descriptor::MakeDescriptorFromConcreteOrVirtualObject(geometry);
    return Descriptor_var{geometry};
}

} // namespace

// A container that is not a part's counts as a view by itself. A part's container counts only if
// its PLM reference answers KOVIDifSupplementalGeometry.
bool KOVETTRSSetRGEFactory::IsInAnnotationView() const
{
    const KOVIContainer_var container = Container();
    if (!KOVAnswers<KOVIPrtContainer>(container))
        return static_cast<bool>(container);

    KOVBaseUnknown_var reference;
    KOVTTRSMdl_FetchMBDPLMRefFromLinkable(KOVILinkableObject_var{this}, reference);
    return KOVAnswers<KOVIDifSupplementalGeometry>(reference);
}

// Success is read from the RGE and not from the code of CreateOnAnnotable, so an RGE whose
// attributes failed to write still counts. This relies on the RGE being null on entry.
HRESULT KOVETTRSSetRGEFactory::CreateInAnnotationView(const KOVBaseUnknown_var& geometry, KOVIRGE_var& rge)
{
    if (const KOVIAnnAnnotable_var given{geometry}) {
        CreateOnAnnotable(given, rge);
        return rge ? S_OK : E_FAIL;
    }

    KOVIAnnAnnotable_var connector;
    if (const Descriptor_var descriptor = DescriptorFor(geometry)) {
        // Taken before Complete, which may put another object in the descriptor.
        const KOVBaseUnknown_var selected = descriptor->GetObject();
        if (const HRESULT result = Complete(descriptor); FAILED(result))
            return result;
        // The piece that the selection stands for may have its RGE already.
        if (KOVBaseUnknown_var piece = descriptor; descriptor->GetObject() != selected)
            return CreateRGE(piece, rge, nullptr);
        connector = CreateConnector(descriptor, Container());
    } else if (const KOVIMmiGeometryAccess_var access{geometry}) {
        connector = CreateConnector(access->GetBRepAccess(), Container());
        if (!KOVCheckPointer(connector))
            return E_UNEXPECTED;
    }

    if (connector)
        CreateOnAnnotable(connector, rge);
    // The connector was made here and nothing holds it without an RGE. An annotable given by the
    // caller leaves by the first branch and is never removed.
    if (!rge)
        KOVRemoveFeature(connector);
    return rge ? S_OK : E_FAIL;
}

HRESULT KOVETTRSSetRGEFactory::CreateOnAnnotable(const KOVIAnnAnnotable_var& annotable, KOVIRGE_var& rge)
{
    const KOVIAnnLink_var link{annotable};
    if (!KOVCheckPointer(link))
        return E_UNEXPECTED;
    KOVIAnnAnnotable_var linked;
    if (FAILED(link->GetAnnotable(linked)) || !linked)
        return E_FAIL;

    // A B-rep access behind the link decides the route. Without one, the geometry is the object of
    // the connector's descriptor, which also serves to find the class.
    KOVBaseUnknown_var geometry = BRepAccessBehind(linked);
    const KOVMmrRGEType route = geometry ? KOVMmrRGEBRepConnector : KOVMmrRGEDescriptorConnector;
    if (const KOVIAnnBaseConnectorModel_var model{annotable}; model && !geometry) {
        if (const Descriptor_var descriptor = model->GetDescriptor())
            geometry = descriptor->GetObject();
    }

    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    if (!geometry || FAILED(Begin(geometry, ttrsClass, rge)))
        return E_FAIL;
    // The RGE stays even if this fails: it still adopts the connector and is finished, and the
    // caller gets the code of the writing. No referenced geometry is passed, as the RGE aggregates
    // the connector instead.
    const HRESULT result = WriteRGEAttributes(rge, ttrsClass, route);
    Adopt(rge, annotable, kConnectorsOfFather);
    Finish(rge);
    return result;
}
