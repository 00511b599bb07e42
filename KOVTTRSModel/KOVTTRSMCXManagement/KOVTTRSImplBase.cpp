#include "KOVTTRSImplBase.h"

#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVISpecObject.h"
#include "KOVImportInterfaces.h"
#include "KOVPLOInterfaces.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

namespace {

// The PLO that an import links to, as things are loaded now.
KOVBaseUnknown_var LinkedObjectOf(const KOVBaseUnknown_var& source)
{
    if (KOVIMmiContextualImport_var contextual{source})
        return contextual->GetSourcePLO();
    if (KOVIMmiImportExtLink_var link{source})
        return link->GetLinkedObject();
    return nullptr;
}

PLMIOmbVirtualObjectDescriptor_var SourceDescriptorOf(const KOVBaseUnknown_var& source)
{
    if (KOVIMmiContextualImport_var contextual{source})
        return contextual->GetSourceDescriptor();
    if (KOVIMmiImportExtLink_var link{source})
        return link->GetSourceDescriptor();
    return nullptr;
}

bool LoadRepresentation(const PLMIOmbVirtualObjectDescriptor_var& descriptor)
{
    const PLMIRepresentationLoadMode_var representation{descriptor ? descriptor->GetObject() : nullptr};
    if (!representation)
        return false;
    if (representation->GetLoadMode() != KOVLoadModeEdit)
        representation->SetLoadMode(KOVLoadModeEdit);
    return representation->GetLoadMode() == KOVLoadModeEdit;
}

} // namespace

HRESULT KOVTTRSImplBase::ResolveBodyRequest(KOVBaseUnknown_var& geometry)
{
    if (KOVIBodyRequest_var body{geometry}) {
        const auto elements = Answering<KOVIGeometricalElement>(body->GetResults(""));
        if (!elements.empty())
            geometry = elements.front();
    }
    return S_OK;
}

KOVBaseUnknown_var KOVTTRSImplBase::GetImportSource(const KOVBaseUnknown_var& geometry)
{
    if (KOVIMfBRep_var bRep{geometry})
        return bRep->GetFeature();
    return geometry;
}

HRESULT KOVTTRSImplBase::GetPLOContext(KOVBaseUnknown_var& geometry, KOVBaseUnknown_var& plo)
{
    ResolveBodyRequest(geometry);
    const KOVBaseUnknown_var source = GetImportSource(geometry);

    KOVBaseUnknown_var linked = LinkedObjectOf(source);
    if (!linked && LoadRepresentation(SourceDescriptorOf(source)))
        linked = LinkedObjectOf(source);
    if (!KOVAnswers<KOVIPrdLinkableObjectMediator>(linked))
        return E_FAIL;
    plo = linked;
    return S_OK;
}

HRESULT KOVTTRSImplBase::GetImportedGeometryDescriptor(KOVBaseUnknown_var& geometry,
                                                       PLMIOmbVirtualObjectDescriptor_var& descriptor)
{
    ResolveBodyRequest(geometry);
    const KOVBaseUnknown_var linked = LinkedObjectOf(GetImportSource(geometry));
    if (!linked)
        return E_FAIL;
    descriptor = PLMIOmbVirtualObjectDescriptor::MakeDescriptorFromConcreteOrVirtualObject(linked);
    return descriptor ? S_OK : E_FAIL;
}

HRESULT KOVTTRSImplBase::GetImportedGeometryDescriptorInfo(KOVBaseUnknown_var geometry,
                                                           KOVBaseUnknown_var& object)
{
    if (!geometry)
        return E_INVALIDARG;
    PLMIOmbVirtualObjectDescriptor_var descriptor;
    if (const HRESULT result = GetImportedGeometryDescriptor(geometry, descriptor); FAILED(result))
        return result;

    const KOVBaseUnknown_var designated = descriptor->GetObject();
    if (!designated)
        return E_FAIL;
    object = designated;
    return S_OK;
}
