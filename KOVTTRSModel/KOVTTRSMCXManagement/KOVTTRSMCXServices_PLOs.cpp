// From RGEs to the PLOs that designate their geometry in the assembly.
#include "KOVTTRSMCXServices.h"

#include "KOVCell.h"
#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVIBRepAccess.h"
#include "KOVIRGETopology.h"
#include "KOVITTRSGeometry.h"
#include "KOVITTRSList.h"
#include "KOVIWEPMCXProxy.h"
#include "KOVImportInterfaces.h"
#include "KOVMCXTraces.h"
#include "KOVPathElement.h"
#include "KOVTTRSQueries.h"

namespace {

using Services = KOVTTRSMCXServices;
using PLO_var = KOVIPrdLinkableObjectMediator_var;

// Gathers the PLOs of RGEs, each by the route that its geometry calls for.
struct PLOCollector {
    KOVBaseUnknown_var products;
    KOVPathElement_var contextPath;
    KOVListValKOVBaseUnknown_var& plos;
    bool reachesOutside = false;
    HRESULT lastAttempt = E_FAIL;

    void Visit(const KOVIRGE_var& rge)
    {
        const KOVBaseUnknown_var geometry = Services::ResolvedGeometryOf(rge);
        if (!geometry)
            return;
        if (KOVIMmiMechanicalImportApplicative_var import{Services::GetImportSource(geometry)})
            VisitImport(KOVIMmiContextualImport_var{import});
        else if (!KOVAnswers<KOVITTRSGeometry>(geometry))
            VisitOwnGeometry(rge, KOVIWEPDimensionOnFeature_var{geometry});
        else if (KOVIWEPMCXProxy_var proxy{geometry})
            VisitProxy(proxy);
        else if (KOVAnswers<KOVIPrdObject>(geometry))
            reachesOutside |= Add(BuildPathOf(rge));
    }

    void VisitImport(const KOVIMmiContextualImport_var& import)
    {
        PLO_var source;
        if (!import || FAILED(Services::BuildPLOFromDescriptor(import->GetSourceDescriptor(), source)))
            return;
        const KOVPathElement_var path = BuildPathOf(source);
        if (path)
            KOVMCXTraces::Path("ExtractImpactedInstancePathElementFromMechanicalImport", path);
        reachesOutside |= Add(path);
    }

    void VisitOwnGeometry(const KOVIRGE_var& rge, const KOVIWEPDimensionOnFeature_var& dimension)
    {
        if (contextPath && Add(BuildPathOf(rge, contextPath)) && dimension)
            reachesOutside |= dimension->IsOnImportedFeature();
    }

    void VisitProxy(const KOVIWEPMCXProxy_var& proxy)
    {
        KOVBaseUnknown_var element, connection;
        if (proxy->HasRelatedMCX() && !proxy->IsIsolated())
            proxy->GetMCXObjects(element, connection);
        const KOVIMCXAssemblyBase_var mcx{connection};
        if (!element || !mcx)
            return;
        for (int index = 1; index <= mcx->GetImpactCount(); ++index) {
            if (const PLO_var impact = mcx->GetImpactPLO(index))
                reachesOutside |= Append(impact);
        }
    }

    // Both tell whether a PLO was appended.
    bool Add(const KOVPathElement_var& path) { return path && Append(Services::PLOOfPath(path, products)); }

    bool Append(const PLO_var& plo)
    {
        lastAttempt = plo ? S_OK : E_FAIL;
        if (plo)
            plos.Append(plo);
        return static_cast<bool>(plo);
    }
};

bool Coincide(const KOVCellSignature& reference, const KOVCellSignature& candidate)
{
    KOVMCXTraces::Comparison(reference, candidate);
    return candidate.kind == reference.kind && candidate.point.IsSame(reference.point) &&
           candidate.direction.GetAngleTo(reference.direction) <= KOVGetDefaultTolerance().angleResolution;
}

} // namespace

int CountCommonInstances(const KOVListValKOVIPrdObject_var& a, const KOVListValKOVIPrdObject_var& b)
{
    return static_cast<int>(std::ranges::mismatch(a, b).in1 - a.begin());
}

KOVListValKOVIPrdObject_var InstancesOf(const KOVBaseUnknown_var& plo)
{
    const PLO_var mediator{plo};
    return mediator ? mediator->GetPathOfFirstInstances() : KOVListValKOVIPrdObject_var{};
}

PLO_var PLOUnder(const KOVIPrdObject_var& product, const KOVBaseUnknown_var& object)
{
    const KOVIPrdLinkableObjectFactory_var factory = KOVGetPLOFactory();
    KOVListValKOVIPrdObject_var path;
    PLO_var plo;
    if (SUCCEEDED(factory->GetInstancePath(KOVIPrdObject_var{object}, path)))
        factory->CreatePLO(product, path, plo);
    return plo;
}

HRESULT KOVTTRSMCXServices::CollectLeafRGEs(const KOVITTRS_var& ttrs, KOVListValKOVBaseUnknown_var& rges)
{
    rges.AppendAll(RGEsInOrderOf(ttrs));
    return ttrs && !rges.IsEmpty() ? S_OK : E_FAIL;
}

KOVListValKOVBaseUnknown_var KOVTTRSMCXServices::LeafRGEsOf(const KOVITTRSList_var& ttrsList)
{
    KOVListValKOVBaseUnknown_var rges;
    for (const KOVITTRS_var& ttrs : *ttrsList)
        CollectLeafRGEs(ttrs, rges);
    return rges;
}

KOVBaseUnknown_var KOVTTRSMCXServices::ResolvedGeometryOf(const KOVIRGE_var& rge)
{
    KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge);
    ResolveBodyRequest(geometry);
    return geometry;
}

PLO_var KOVTTRSMCXServices::PLOOfPath(const KOVPathElement_var& path, const KOVBaseUnknown_var& products)
{
    KOVIPLOInfoFactory_var factory;
    if (FAILED(KOVInstantiateComponent("KOVPrdLOFactory", factory)))
        return nullptr;
    return factory->GetPLOOfPath(path, products);
}

HRESULT KOVTTRSMCXServices::BuildPLOFromDescriptor(const PLMIOmbVirtualObjectDescriptor_var& descriptor,
                                                   PLO_var& plo)
{
    if (!descriptor)
        return E_INVALIDARG;
    const KOVIPLOBuilder_var builder = KOVGetPLOFactory()->CreatePLOBuilder();
    builder->SetInstancePath(KOVListValKOVIPrdObject_var{descriptor->GetComponentPath()});
    if (const KOVBaseUnknown_var object = descriptor->GetObject(); !KOVAnswers<KOVIProduct>(object))
        builder->SetTarget(object);
    builder->SetContextObject(descriptor->GetRepInstance());
    plo = builder->Build();
    return plo ? S_OK : E_FAIL;
}

HRESULT KOVTTRSMCXServices::ExtractImpactedInstancePathElementFromMechanicalImport(
    const KOVITTRSList_var& ttrsList, const KOVBaseUnknown_var& products,
    KOVListValKOVBaseUnknown_var& ploList, const KOVPathElement_var& contextPath)
{
    if (!ttrsList)
        return E_FAIL;
    PLOCollector collector{products, contextPath, ploList};
    for (const KOVIRGE_var& rge : Answering<KOVIRGE>(LeafRGEsOf(ttrsList)))
        collector.Visit(rge);
    return collector.reachesOutside ? collector.lastAttempt : E_FAIL;
}

HRESULT KOVTTRSMCXServices::GetPLOInputFromRGE(const KOVBaseUnknown_var& rge,
                                               const KOVPathElement_var& rgePath,
                                               const KOVListValKOVBaseUnknown_var& candidates, PLO_var& plo)
{
    if (!KOVCheckPointer(rgePath.get()))
        return E_UNEXPECTED;
    if (candidates.IsEmpty())
        return S_FALSE;
    const KOVIRGETopology_var topology{rge};
    if (!KOVCheckPointer(topology))
        return E_UNEXPECTED;

    KOVMathTransformation local;
    topology->GetTransformation(local);
    const KOVIMovable_var movable = rgePath->Search<KOVIMovable>();
    const KOVMathTransformation absolute = movable ? movable->GetPosition() : KOVMathTransformation{};
    KOVMCXTraces::Positions(local, absolute);

    KOVListPtrKOVCell cells;
    topology->GetCells(cells);
    if (!KOVCheckBool(!cells.IsEmpty()))
        return E_UNEXPECTED;
    const KOVCell_var cell = *std::ranges::max_element(cells, {}, &KOVCell::GetDimension);
    KOVCellSignature reference = KOVGeomRerouteServices::GetPointAndDirectionFromCell(cell);
    reference.point = absolute * local * reference.point;
    reference.direction = absolute * local * reference.direction;

    const auto matches = [&](const KOVCell_var& other) {
        return other->GetDimension() == cell->GetDimension() &&
               Coincide(reference, KOVGeomRerouteServices::GetPointAndDirectionFromCell(other));
    };
    HRESULT result = E_FAIL;
    for (int position = 1; position <= candidates.Size(); ++position) {
        const KOVBaseUnknown_var& candidate = candidates[position];
        if (!candidate)
            continue;
        const KOVPathElement_var path = BuildPathOf(candidate);
        KOVMCXTraces::Candidate(position, candidate, path);
        if (!path)
            continue;
        if (!KOVCheckPointer(path->GetLeaf()))
            return E_UNEXPECTED;
        if (const KOVIBRepAccess_var leaf{path->GetLeaf()};
            leaf && std::ranges::any_of(leaf->GetCells(), matches)) {
            plo = PLO_var{candidate};
            result = plo ? S_OK : E_NOINTERFACE;
        }
    }
    return result;
}
