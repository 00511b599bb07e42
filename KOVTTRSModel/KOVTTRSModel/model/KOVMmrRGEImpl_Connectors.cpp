// Tells whether the connectors of two RGEs of annotation views lie on the same geometry.
#include "KOVMmrRGEImpl.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVElementQueries.h"
#include "KOVError.h"
#include "KOVIPrtPart.h"
#include "KOVISpecObject.h"
#include "KOVITTRSGeometry.h"
#include "KOVMfServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

namespace {

using Descriptor = PLMIOmbVirtualObjectDescriptor_var;

// The connector of an RGE, while its geometry is in session.
KOVIAnnBaseConnectorModel_var ResolvedConnectorOf(const KOVIRGE_var& rge)
{
    const KOVIAnnBaseConnectorModel_var connector{ReferencedGeometryOf(rge)};
    return connector && connector->GetMode() == KOVAnnConnectorResolved ? connector : nullptr;
}

Descriptor DescriptorOf(const KOVIAnnBaseConnectorModel_var& connector)
{
    // The connector must not be null here, since it is used directly when it is not an applicative
    // one. Both callers test it first.
    const KOVIAnnApplicativeConnectorBase_var applicative{connector};
    return applicative ? applicative->GetDescriptor() : connector->GetDescriptor();
}

// The descriptor of an applicative connector stops short of its face, edge or vertex.
void AddBRepAccess(const KOVIAnnBaseConnectorModel_var& connector, const Descriptor& descriptor)
{
    // This changes the descriptor itself, so it has to come before the comparison that needs the
    // finer element. Without a B-rep access or a descriptor nothing happens.
    if (const KOVIBRepAccess_var brep = BRepAccessBehind(connector); brep && descriptor)
        descriptor->SetObject(brep);
}

bool IsSameBRep(const KOVIBRepAccess_var& first, const KOVIBRepAccess_var& second)
{
    // Different names end the comparison at once, and the cells are fetched only when one of the
    // two lies in an unfolded view.
    if (!first || !second || !first->IsSameName(second))
        return false;
    if (!KOVMmrRGEImpl::IsInUnfoldedView(first) && !KOVMmrRGEImpl::IsInUnfoldedView(second))
        return true;

    // One name shows other cells in the unfolded view than in the folded one.
    const KOVListValKOVBaseUnknown_var firstCells{first->GetCells()};
    KOVListValKOVBaseUnknown_var secondCells{second->GetCells()};
    // Starts at false, so a comparison of the lists that sets nothing counts as different.
    bool same = false;
    KOVTTRSServices::IsSameLists(&firstCells, &secondCells, &same);
    return same;
}

} // namespace

HRESULT KOVMmrRGEImpl::IsSameConnectorGeometry(const KOVIRGE_var& other, bool& same)
{
    same = false;
    if (IsNull() || !other || other->IsNull())
        return E_INVALIDARG;
    // An RGE matches itself even when its connector is not resolved, which is why this comes
    // before the search for the connector.
    if (IsEqual(other.get())) {
        same = true;
        return S_OK;
    }

    const KOVIAnnBaseConnectorModel_var connector =
        IsConnectorRoute(GetType()) ? ResolvedConnectorOf(this) : nullptr;
    if (!connector)
        return E_FAIL;
    // This may be null, in which case IsSameBRepGeometry refuses it with E_INVALIDARG.
    const Descriptor descriptor = DescriptorOf(connector);
    AddBRepAccess(connector, descriptor);
    return IsSameBRepGeometry(descriptor, other, same, /*strict*/ false);
}

HRESULT KOVMmrRGEImpl::IsSameBRepGeometry(const Descriptor& descriptor, const KOVIRGE_var& other, bool& same,
                                          bool strict)
{
    same = false;
    if (!descriptor || !other)
        return E_INVALIDARG;
    // Failure means that the two cannot be compared, which callers must keep apart from S_OK with
    // same at false.
    const KOVIAnnBaseConnectorModel_var connector = ResolvedConnectorOf(other);
    const Descriptor theirs = connector ? DescriptorOf(connector) : nullptr;
    if (!theirs)
        return E_FAIL;

    // The other descriptor is completed only when the plain comparison fails, and then compared
    // once more.
    if (!descriptor->IsSameAs(theirs))
        AddBRepAccess(connector, theirs);
    if (descriptor->IsSameAs(theirs)) {
        // Take one face seen in two occurrences with different component paths. Without strict,
        // the shared representation leads to IsSameBRep and the faces can match. With strict, the
        // path test sends them to the last branch, which asks for the same path again and answers
        // false.
        same = true;
    } else if (descriptor->HasSameRepresentation(theirs) &&
               (!strict ||
                (descriptor->HasSameComponentPath(theirs) && descriptor->HasSameRepInstance(theirs)))) {
        same =
            IsSameBRep(KOVIBRepAccess_var{descriptor->GetObject()}, KOVIBRepAccess_var{theirs->GetObject()});
    } else {
        // Outside a shared representation, only the very same geometry object counts as a match.
        const KOVITTRSGeometry_var geometry{descriptor->GetObject()};
        same = geometry && geometry == theirs->GetObject() &&
               (!strict || descriptor->HasSameComponentPath(theirs));
    }
    return S_OK;
}

bool KOVMmrRGEImpl::IsInUnfoldedView(const KOVIBRepAccess_var& brep)
{
    // A null B-rep, a missing body and the fallback given to KOVGuarded all answer false, so
    // IsSameBRep then relies on the names alone.
    return brep && KOVGuarded(false, [&] {
               const KOVIBodyRequest_var body{KOVMfProceduralServices::GetMechanicalTool(brep->GetFeature())};
               if (!body)
                   return false;
               // One result with unfolded view data is enough, and a body without results answers
               // false.
               return std::ranges::any_of(Answering<KOVIStructureAnalyse>(body->GetResults(kMfDefault3DView)),
                                          [](const KOVIStructureAnalyse_var& result) {
                                              return !result->StructureAnalyse("MfUnfoldedView").empty();
                                          });
           });
}
