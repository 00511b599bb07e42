// The highlight path of an RGE: the way down to the geometry that it designates, as that is displayed.
#include "KOVElementQueries.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIPrtPart.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVITTRSSetCacheServices.h"
#include "KOVIVisProperties.h"
#include "KOVPathElement.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

#include <unordered_set>

namespace {

using Accesses = std::vector<KOVIBRepAccess_var>;

// The features built on a support, as candidates to show geometry that the support itself does not.
class CandidateWalk {
public:
    // The walk starts at the support and so makes it a candidate as well. Without a cache
    // ChildrenOf gives nothing, and the support is then the only candidate there can be.
    explicit CandidateWalk(const KOVISpecObject_var& support)
    {
        CreateKOVITTRSSetParentChildCacheMngtServices(_childCache);
        CollectDisplayedChildren(support);
    }

    // The one with most built on it first; among equals, the one visited later.
    std::vector<KOVBaseUnknown_var> InOrderOfTrial()
    {
        // The sort is ascending and stable, and reading it backwards gives both rules at once. Say
        // S carries A and B, and A carries C: the visit order is S, A, C, B with heights 2, 1, 0,
        // 0. Sorting gives C, B, A, S, so the trial order is S, A, B, C.
        std::ranges::stable_sort(_candidates, {}, &Candidate::height);
        std::vector<KOVBaseUnknown_var> features;
        for (const Candidate& candidate : _candidates | std::views::reverse)
            features.push_back(candidate.feature);
        return features;
    }

private:
    // A longer list of children counts as none, which bounds the walk.
    static constexpr int kTooManyChildren = 100;

    struct Candidate {
        KOVBaseUnknown_var feature;
        int height = 0;
    };

    // Gives the height of the feature; 0 for one that is passed over.
    int CollectDisplayedChildren(const KOVBaseUnknown_var& feature)
    {
        // A feature reached a second time gives 0 and is not walked again, which also ends a
        // cycle. Its parent still counts it as a child, so that parent gets a height of at least
        // 1.
        const bool isGeometric =
            feature && (KOVAnswers<KOVIMfGeom>(feature) || feature->IsAKindOf("RelationExpPg"));
        if (!isGeometric || !_visited.insert(feature).second)
            return 0;

        // The place is kept as an index because the recursion below appends to _candidates, and a
        // reference to the entry could dangle when the vector grows.
        const std::size_t place = _candidates.size();
        _candidates.push_back({feature});
        int height = 0;
        for (const KOVBaseUnknown_var& child : ChildrenOf(feature))
            height = std::max(height, CollectDisplayedChildren(child) + 1);
        return _candidates[place].height = height;
    }

    // A list of 99 children is followed, one of 100 is not. The feature then has height 0, as if
    // nothing were built on it, but stays a candidate itself.
    KOVListValKOVBaseUnknown_var ChildrenOf(const KOVBaseUnknown_var& feature) const
    {
        KOVListValKOVBaseUnknown_var children;
        if (const KOVIParentChildrenList_var parent{feature}; parent && _childCache)
            KOVGuarded([&] { _childCache->GetChildren(parent, children); });
        return children.Size() < kTooManyChildren ? children : KOVListValKOVBaseUnknown_var{};
    }

    KOVITTRSSetParentChildCacheMngtServices_var _childCache;
    std::vector<Candidate> _candidates;
    std::unordered_set<KOVBaseUnknown_var> _visited;
};

bool IsDisplayed(const KOVBaseUnknown_var& object)
{
    const KOVIGraphicProperties_var properties{object};
    return properties && properties->IsDisplayed();
}

// Both the feature and each element of its highlight path must be displayed; a hidden element
// anywhere on the path rules the feature out. Without a path the feature's own state decides.
bool IsDisplayedAlongItsPath(const KOVBaseUnknown_var& feature)
{
    const KOVPathElement_var path = HighlightPathOf(feature);
    return IsDisplayed(feature) && (!path || std::ranges::all_of(path->GetElements(), IsDisplayed));
}

Accesses DecodeIn(const KOVIMfBRep_var& bRep, const KOVBaseUnknown_var& feature)
{
    return KOVGuarded({}, [&] { return bRep->GetBRepAccesses(KOVISpecObject_var{feature}); });
}

// The first candidate in which the B-rep decodes to something wins, and the rest are not tried.
// Hidden candidates are skipped before the decoding.
Accesses SearchDisplayedChildren(const KOVIMfBRep_var& bRep, const KOVISpecObject_var& support)
{
    for (const KOVBaseUnknown_var& candidate : CandidateWalk{support}.InOrderOfTrial()) {
        if (!KOVAnswers<KOVISpecObject>(candidate) || !IsDisplayedAlongItsPath(candidate))
            continue;
        if (Accesses accesses = DecodeIn(bRep, candidate); !accesses.empty())
            return accesses;
    }
    return {};
}

// Where a B-rep shows: in a displayed feature built on its own, at the end of its history, where its
// contract resolves it, or in the part's body.
Accesses SearchAccesses(const KOVIMfBRep_var& bRep)
{
    const KOVISpecObject_var support = bRep ? bRep->GetFeature() : nullptr;
    if (!support)
        return {};

    // An empty search is no failure: each step below is tried only when the ones before it gave no
    // access.
    if (SUCCEEDED(KOVTTRSServices::IsRecusiveSearchOfDisplayedChildrenNeeded(support))) {
        if (Accesses accesses = SearchDisplayedChildren(bRep, support); !accesses.empty())
            return accesses;
    }

    // When no last single child is found, the support itself stands for the end of its history.
    KOVBaseUnknown_var last;
    if (FAILED(KOVRGEGeometryServices::GetLastSingleChildren(support, last)))
        last = support;
    if (Accesses accesses = DecodeIn(bRep, KOVIGeometricalElement_var{last}); !accesses.empty())
        return accesses;

    // This step gives one access at most, where the decoding steps can give several.
    if (const KOVIBRepAccess_var resolved = CorrespondingBRepAccessOf(KOVIMmiGeometryAccess_var{bRep}))
        return {resolved};

    const KOVIPrtPart_var part = KOVGetPartOf(support);
    return part ? DecodeIn(bRep, part->GetMainBody()) : Accesses{};
}

// False also when there is no geometry or the services cannot be created; GetPaths then goes on to
// the search of accesses.
bool HasDynamicContract(const KOVIMmiGeometryAccess_var& geometry)
{
    KOVIRGEAssociativityServices_var associativity;
    return geometry && SUCCEEDED(CreateKOVIRGEAssociativityServices(associativity)) &&
           associativity->IsDynamicContract(geometry->GetContract());
}

// Needs both the cells and their body; if either cannot be had, the list is empty and PathThrough
// gives null. Otherwise there is one entry for each cell, in the order of the cells, so the first
// cell leads the path.
Accesses DecodeCells(const KOVIMmiGeometryAccess_var& geometry)
{
    KOVListValKOVBaseUnknown_var cells;
    KOVBody_var body;
    if (FAILED(KOVRGEGeometryServices::Get_GeomAccess_Cells(geometry, cells)) ||
        FAILED(KOVRGEGeometryServices::Get_GeomAccess_Body(geometry, body)))
        return {};

    Accesses accesses;
    for (const KOVBaseUnknown_var& cell : cells)
        KOVRGEGeometryServices::KOVBRepDecodeCell(geometry, KOVCell_var{cell}, body, accesses.emplace_back());
    return accesses;
}

// The path of the first access, with the others as its brothers.
KOVPathElement_var PathThrough(const Accesses& accesses)
{
    // The first access alone decides whether there is a path: when it has none the result is null,
    // even if a later access has one.
    const KOVPathElement_var path = accesses.empty() ? nullptr : HighlightPathOf(accesses.front());
    if (!path)
        return nullptr;
    for (const KOVIPathAccess_var& brother : Answering<KOVIPathAccess>(accesses | std::views::drop(1)))
        path->AddBrotherElement(brother);
    return path;
}

} // namespace

// Turns the geometry that an RGE designates into a path, by a way that depends on its route. The
// accesses found on that way become one path, the first as the main one and the others beside it.
class KOVEPathAccessRGE : public KOVIPathAccess {
public:
    KOVPathElement_var GetPaths() override;
};

KOV_EXTENSION(KOVEPathAccessRGE, KOVLateType::kRGE, KOVIPathAccess);
KOV_EXTENSION(KOVEPathAccessRGE, KOVLateType::kRGEExtension, KOVIPathAccess);

KOVPathElement_var KOVEPathAccessRGE::GetPaths()
{
    const KOVIRGE_var rge{this};
    const KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge);
    const KOVIRGEInternal_var internal{this};
    // Geometry that is the RGE itself is turned down like missing geometry, as it leads no further
    // down.
    if (!geometry || geometry == rge || !internal)
        return nullptr;

    const KOVMmrRGEType route = internal->GetType();
    KOVPathElement_var path;
    // A linked B-rep with a dynamic contract is decoded from its own cells and is not searched
    // for, even when those give no path. A linked B-rep without one takes the second branch, and a
    // connector takes neither.
    if (const KOVIMmiGeometryAccess_var access{geometry};
        route == KOVMmrRGELinkedBRep && HasDynamicContract(access))
        path = PathThrough(DecodeCells(access));
    else if (!IsConnectorRoute(route))
        path = PathThrough(SearchAccesses(KOVIMfBRep_var{geometry}));

    // The geometry's own highlight path is a second choice for routes that are not B-rep routes. A
    // B-rep route without a path goes straight to the last line.
    if (!path && !IsBRepRoute(route))
        path = HighlightPathOf(geometry);
    // From here on a caller gets a path in any case: the last resort is one made of the geometry
    // alone.
    return path ? path : KOVNew<KOVPathElement>(geometry);
}
