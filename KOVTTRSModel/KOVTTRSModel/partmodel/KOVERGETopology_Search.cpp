// The general search for the cells of an RGE: read them directly where the element allows it, else decode
// its B-rep in one candidate feature after another.
#include "KOVERGETopology.h"

#include "KOVBody.h"
#include "KOVElementQueries.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIConnector.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSGeometry.h"
#include "KOVIWEPMCXServices.h"
#include "KOVIWEPManageRGEInfo.h"
#include "KOVMfServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTraces.h"

#include <unordered_set>

namespace {

// Whole geometry is looked for before the connector, so an element that offers both is not
// followed to its connected element. An element with neither comes back unchanged.
KOVBaseUnknown_var BehindConnector(const KOVBaseUnknown_var& element)
{
    if (const KOVITTRSGeometry_var whole = TTRSGeometryOf(element))
        return whole;
    if (const KOVIConnector_var connector{element})
        return KOVGuarded({}, [&] { return connector->GetConnectedElement(); });
    return element;
}

// A shape outside any ordered set or body has no history of its own: only the path along which it is
// shown tells in which surface its cells lie.
bool IsContextual(const KOVISpecObject_var& master)
{
    // A solid, or anything that is not a shape, is settled here and is not contextual.
    const KOVIMf3DBehavior_var behavior{master};
    if (!behavior || SUCCEEDED(behavior->IsASolid()) || FAILED(behavior->IsAShape()))
        return false;

    // Without a father, or without the service that could classify it, the shape counts as
    // contextual.
    const KOVISpecObject_var father = master->GetFather();
    KOVIMmiSetServices_var sets;
    if (!father || FAILED(KOVMmiImplementServicesAccess::CreateMmiSetServices(sets)))
        return true;
    // Compared with S_OK and not through SUCCEEDED, because S_FALSE also passes for success there.
    return sets->IsAnOrderedSet(father) != S_OK && sets->IsASolidBody(father) != S_OK;
}

// Follows the first child only. Null, for a feature without navigator or children, ends the
// descent in DecodeAlongHistory.
KOVISpecObject_var NextInHistory(const KOVBaseUnknown_var& feature)
{
    const KOVISpecNavigator_var navigator{feature};
    if (!navigator)
        return nullptr;
    const std::vector<KOVISpecObject_var> children = navigator->GetChildren(kNavigationContext);
    return children.empty() ? nullptr : children.front();
}

} // namespace

HRESULT KOVERGETopology::SearchCellsAndBodies(const KOVIRGE_var& rge, Topology& topology,
                                              SearchMode mode) const
{
    KOVBaseUnknown_var element = ReferencedGeometryOf(rge);
    if (!element)
        return E_FAIL;

    // Only the assembly mode replaces the element by what its descriptor designates, and a failure
    // there ends the search. When the service itself cannot be created, the search goes on with
    // the element as it is.
    KOVIWEPMCXServices_var mcxServices;
    if (mode == SearchMode::Assembly && SUCCEEDED(CreateKOVIWEPMCXServices(mcxServices))) {
        if (const HRESULT result = mcxServices->GetImportedGeometryDescriptorInfo(element, element);
            FAILED(result))
            return result;
    }
    element = BehindConnector(element);

    // A non-empty list of accesses settles the route, even if none of them has both a cell and a
    // body. This branch adds to the topology where the other two replace it, so callers should
    // pass an empty one.
    if (const std::vector<KOVIBRepAccess_var> accesses = ListAccesses(element); !accesses.empty())
        AppendCellsAndBodies(accesses, topology.cells, topology.bodies);
    else if (const KOVIMfBRep_var bRep{element})
        topology = DecodeAlongHistory(bRep);
    else
        topology = ReadWholeElement(element);
    return topology.IsEmpty() ? E_FAIL : S_OK;
}

// A feature's accesses are read in its last single child, while a selection lists its own.
std::vector<KOVIBRepAccess_var> KOVERGETopology::ListAccesses(const KOVBaseUnknown_var& element) const
{
    if (const KOVIMfGeometryAccess_var geometry{element})
        return geometry->GetBRepAccesses(LastSingleChildOf(KOVISpecObject_var{element}));
    if (const KOVIBRepAccess_var access{element})
        return access->GetBRepAccesses();
    return {};
}

KOVERGETopology::Topology KOVERGETopology::DecodeAlongHistory(const KOVIMfBRep_var& bRep) const
{
    const KOVISpecObject_var master = bRep->GetFeature();
    if (!master)
        return {};

    KOVBaseUnknown_var candidate;
    // A master that can be navigated starts from the end of its chain of single children; any
    // other starts from the support of the B-rep.
    if (KOVAnswers<KOVISpecNavigator>(master)) {
        candidate = LastSingleChildOf(master);
    } else {
        if (const KOVIAlias_var alias{master}) {
            KOVTTRSTraces::TraceTTRS("Master feature's name: ");
            KOVTTRSTraces::TraceTTRS(alias->GetAlias());
        }
        candidate = bRep->GetSupport();
    }
    if (!candidate)
        return {};

    // Stays null for a master that is not contextual, and decoding then takes place in the
    // candidates themselves.
    KOVBaseUnknown_var shownSurface;
    if (IsContextual(master))
        GetRGEBiDimResult(shownSurface);

    Topology topology;
    // Returns the scope really used, not the feature passed in, so the descent goes on from there.
    // A null feature stays null even when there is a shown surface, which lets the loop end.
    const auto decodeIn = [&](const KOVBaseUnknown_var& feature) {
        const KOVBaseUnknown_var& scope = shownSurface && feature ? shownSurface : feature;
        GetCellAndBodiesFromGeom(bRep, scope, &topology.cells, &topology.bodies);
        return scope;
    };

    candidate = decodeIn(candidate);
    // The main body is one extra try. Its scope is not kept, so the descent below still starts
    // from the first candidate.
    if (const KOVIPrtPart_var part = KOVGetPartOf(master); part && topology.IsEmpty())
        decodeIn(part->GetMainBody());

    // The shown surface takes the place of every candidate, so the descent can come back to it.
    std::unordered_set<KOVBaseUnknown_var> tried;
    // With a shown surface S that has a child, the first pass records S, decodes in S again and
    // gets S back; the second pass finds it recorded and stops.
    while (topology.IsEmpty() && candidate && tried.insert(candidate).second)
        candidate = decodeIn(NextInHistory(candidate));
    return topology;
}

KOVERGETopology::Topology KOVERGETopology::ReadWholeElement(const KOVBaseUnknown_var& element)
{
    if (const KOVITTRSGeometry_var geometry{element})
        return Topology::Of(geometry);

    const KOVIGeometricalElement_var geometrical{element};
    // For the output of a user feature the first cell stands for the whole body, however many
    // there are.
    if (geometrical && KOVMmiUdfServices::IsAUserFeatureOutput(element)) {
        const KOVBody_var body = geometrical->GetBodyResult();
        if (!body || body->GetCells().empty())
            return {};
        return Topology::InBody({body->GetCells().front()}, body);
    }

    const KOVISpecObject_var feature{element};
    if (!feature || !KOVAnswers<KOVIMfGeometryAccess>(element))
        return {};
    // Several bodies, or none, would leave the choice open, so only a single result is accepted.
    const KOVListValKOVBaseUnknown_var results = feature->GetImplementationValue("KOVBody");
    const KOVBody_var body{results.Size() == 1 ? results[1] : nullptr};
    if (!body)
        return {};
    // A solid body is read by its faces and a wire by its edges. Just one such cell is accepted: a
    // body with six faces gives an empty topology.
    const std::vector<KOVCell_var>& cells = body->GetCells(std::min(body->GetDimension(), kFaceDimension));
    return cells.size() == 1 ? Topology::InBody({cells.front()}, body) : Topology{};
}

// Null when the RGE offers no such service or no child is found; the status of the call is not
// passed on.
KOVISpecObject_var KOVERGETopology::LastSingleChildOf(const KOVISpecObject_var& feature) const
{
    KOVBaseUnknown_var child;
    if (const KOVIWEPManageRGEInfo_var info{this})
        info->GetLastSingleChildren(feature, child);
    return KOVISpecObject_var{child};
}

HRESULT KOVERGETopology::GetRGEBiDimResult(KOVBaseUnknown_var& result) const
{
    const KOVIWEPManageRGEInfo_var info{this};
    return info ? info->GetBiDimResult(result) : E_FAIL;
}
