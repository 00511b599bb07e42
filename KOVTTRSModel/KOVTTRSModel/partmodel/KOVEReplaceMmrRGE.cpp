// Gives an RGE other geometry. When that geometry has an RGE already, the two merge into that one. Either way
// the TTRSs above follow, and their annotations hear whether the geometry really changed.
#include "KOVAfterReplaceClients.h"
#include "KOVBody.h"
#include "KOVEUpgradeTTRS.h"
#include "KOVError.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiDelegate.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVIRGELifeCycleManagement.h"
#include "KOVMfServices.h"
#include "KOVPathElement.h"
#include "KOVRGEGeometryServices.h"
#include "KOVSpecExtensions.h"
#include "KOVSpecServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

// Stores nothing itself: the work is in the helpers below, and Replace fixes their order.
class KOVEReplaceMmrRGE : public KOVSpecReplaceExt {
public:
    HRESULT Replace(const KOVUnicodeString& role, const KOVBaseUnknown_var& newElement,
                    const KOVBaseUnknown_var& oldValue) override;
};

KOV_EXTENSION(KOVEReplaceMmrRGE, KOVLateType::kRGE, KOVIReplace);

namespace {

// What stands for a feature that replaces a face, an edge or a vertex: the first of its several cells, or
// its only edge. Null when the feature is to be used whole.
KOVIBRepAccess_var FirstCandidateOf(const KOVBaseUnknown_var& element)
{
    // Features without a highlight path and the two curve kinds named here are used whole.
    const KOVISpecObject_var feature{element};
    if (!feature || !HighlightPathOf(feature) || feature->IsAKindOf("ElecCurve") ||
        feature->IsAKindOf("KOVZevFlexCurve"))
        return nullptr;
    const KOVListValKOVBaseUnknown_var results = feature->GetImplementationValue("KOVBody");
    const KOVBody_var body{results.Size() == 1 ? results[1] : nullptr};
    if (!body || !KOVAnswers<KOVIGeometricalElement>(feature))
        return nullptr;

    // Only cells of the body's own dimension count. One face gives null, so the feature is used
    // whole; one edge goes on to be decoded.
    const std::vector<KOVCell_var>& cells = body->GetCells(body->GetDimension());
    if (cells.size() == 1 && body->GetDimension() != kEdgeDimension)
        return nullptr;
    // With three faces of which the first cannot be decoded, the second is taken. When none can
    // be, the feature is used whole.
    for (const KOVCell_var& cell : cells) {
        if (const KOVIBRepAccess_var access = KOVBRepDecode(cell, feature))
            return access;
    }
    return nullptr;
}

// Compares the volume and then each side along the axes. The volume alone would not do: flat boxes
// of 2 x 3 x 0 and 3 x 2 x 0 both have volume 0, but their sides differ by 1.
bool HaveSameSize(const KOVMathBox& first, const KOVMathBox& second, double tolerance)
{
    const KOVMathVector a = first.GetHigh() - first.GetLow(), b = second.GetHigh() - second.GetLow();
    const std::array differences{a.x * a.y * a.z - b.x * b.y * b.z, a.x - b.x, a.y - b.y, a.z - b.z};
    return std::ranges::all_of(differences, [&](double each) { return std::abs(each) <= tolerance; });
}

// Equal centroids are enough for faces and vertices, but edges must also have boxes of equal size:
// two lines that cross at their midpoints share a centroid. A null cell coincides with nothing.
bool Coincide(const KOVCell_var& first, const KOVCell_var& second)
{
    const double tolerance = KOVGetDefaultTolerance().resolution;
    return first && second && first->GetDimension() == second->GetDimension() &&
           first->GetCentroid().DistanceTo(second->GetCentroid()) <= tolerance &&
           (first->GetDimension() != kEdgeDimension ||
            HaveSameSize(first->GetBox(), second->GetBox(), tolerance));
}

// Must run once the RGE holds its new geometry, since it compares that geometry with the former
// access. When the master feature or the former access is absent, the answer is false and Replace
// reports a change.
bool IsSameGeometry(const KOVIRGE_var& rge, const KOVIBRepAccess_var& former)
{
    const KOVIMmiGeometryAccess_var geometry{ReferencedGeometryOf(rge)};
    const KOVIMmiDelegateAccess_var delegate{geometry};
    const KOVISpecObject_var master =
        delegate ? KOVMfProceduralServices::GetMasterFeature(delegate->GetDelegate()) : nullptr;
    if (!master || !former)
        return false;

    // The former access is decoded in the master feature of the present geometry, so that both
    // lists describe cells of the same feature.
    KOVListValKOVBaseUnknown_var formerCells, cells;
    for (const KOVIBRepAccess_var& piece : former->DecodeIn(master))
        formerCells.Append(piece->GetCell());
    KOVRGEGeometryServices::Get_GeomAccess_Cells(geometry, cells);
    bool same = false;
    KOVTTRSServices::IsSameLists(&formerCells, &cells, &same);
    // Lists that differ may still stand for the same place, so the cells of the two accesses are
    // compared by position as a second chance.
    return same || Coincide(former->GetCell(), geometry->GetBRepAccess()->GetCell());
}

// The feature is marked out of date before Update, so that the update does not find it already
// current. An object that is no feature is passed over.
void ForceUpdate(const KOVBaseUnknown_var& object)
{
    if (const KOVISpecObject_var feature{object}) {
        KOVGuarded([&] {
            feature->SetUpToDate(false);
            feature->Update();
        });
    }
}

// The object must offer its attributes, as is the case for the RGEs and TTRSs passed here.
std::vector<KOVITTRS_var> TTRSsAbove(const KOVBaseUnknown_var& object)
{
    const KOVISpecAttrAccess_var attributes{object};
    return attributes->ListPointingObjects<KOVITTRS>();
}

void RebranchPointingTTRS(const KOVIRGE_var& rge, const KOVIRGE_var& holder)
{
    // Listed before the rebranching, because afterwards these TTRSs point to the holder and could
    // no longer be found from the RGE.
    const std::vector<KOVITTRS_var> supports = TTRSsAbove(rge);
    if (holder != rge)
        KOVEUpgradeTTRS::RebranchAllTTRSOnItem(KOVISpecObject_var{rge}, KOVISpecObject_var{holder},
                                               /*keepStamps*/ false);
    // When the RGE keeps its place, only the TTRSs directly on it are updated. After a merge, the
    // TTRSs above each of those are updated too.
    for (const KOVITTRS_var& support : supports) {
        ForceUpdate(support);
        if (holder != rge)
            std::ranges::for_each(TTRSsAbove(support), ForceUpdate);
    }
}

// A B-rep feature is aggregated and any other feature referenced, and each route reads only one of the two.
bool CanDesignate(const KOVIRGE_var& rge, const KOVBaseUnknown_var& element)
{
    const KOVMmrRGEType route = RouteOf(rge);
    // A B-rep or a selection also fits an owned route, provided that the RGE references an object.
    // A plain feature fits the referenced route alone.
    if (KOVAnswers<KOVIMfBRep>(element) || KOVAnswers<KOVIBRepAccess>(element))
        return IsBRepRoute(route) || (route == KOVMmrRGEOwned && ReferencedObjectOf(rge));
    return route == KOVMmrRGEReferenced && KOVAnswers<KOVISpecObject>(element);
}

KOVISpecObject_var FeatureFor(const KOVIRGE_var& rge, KOVBaseUnknown_var element)
{
    KOVIRGEAssociativityServices_var associativity;
    // The linked route wants a dynamic B-rep feature; if none can be created, the element itself
    // goes on. On the other routes a selection is turned into a feature. The result may be null,
    // which Designate treats as a failure.
    if (RouteOf(rge) == KOVMmrRGELinkedBRep) {
        if (KOVBaseUnknown_var dynamic; SUCCEEDED(CreateKOVIRGEAssociativityServices(associativity)) &&
                                        SUCCEEDED(associativity->CreateDynamicBrepFeature(element, dynamic)))
            element = dynamic;
    } else if (const KOVIFeaturize_var selection{element}) {
        element = selection->Featurize();
    }
    return KOVISpecObject_var{element};
}

// What the RGE owned no longer speaks to it, and goes unless another feature uses it.
void LetGo(const KOVIRGE_var& rge, const KOVISpecAttrAccess_var& former)
{
    // The listener is detached before the test for removal, while the feature still exists. A null
    // former feature passes through without effect.
    KOVIRGEAssociativityServices_var associativity;
    if (const KOVIMfBRep_var bRep{former};
        bRep && SUCCEEDED(CreateKOVIRGEAssociativityServices(associativity)))
        associativity->DetachDelegateListener(bRep, rge);
    if (former && former->GetPointingObjects().empty())
        KOVRemoveFeature(former);
}

HRESULT Designate(const KOVIRGE_var& rge, const KOVBaseUnknown_var& element)
{
    // An unsuitable element is refused before anything on the RGE changes.
    const KOVISpecObject_var feature = CanDesignate(rge, element) ? FeatureFor(rge, element) : nullptr;
    if (!feature)
        return E_FAIL;

    const KOVISpecAttrAccess_var attributes{rge};
    // Read before the new feature is stored, since storing under the same key overwrites it.
    // NotifyReplace is sent only when the RGE had aggregated geometry.
    const KOVISpecAttrAccess_var former{attributes->GetSpecObject(KOVAttr::kAggregatedGeom, 1)};
    if (const KOVIRGELifeCycleManagement_var lifeCycle{rge}; lifeCycle && former)
        lifeCycle->NotifyReplace();

    // Decided by the feature that FeatureFor returned, not by the element passed in: a selection
    // may have become a B-rep feature and is then aggregated.
    const KOVAttrKey key =
        KOVAnswers<KOVIMfBRep>(feature) ? KOVAttr::kAggregatedGeom : KOVAttr::kReferencedGeom;
    // Only a feature that FeatureFor made is removed on failure; one equal to the element belongs
    // to the caller.
    if (FAILED(attributes->SetSpecObject(key, feature, 1))) {
        // Geometry of another document cannot be aggregated.
        if (feature != element)
            KOVRemoveFeature(feature);
        if (const KOVIRGELifeCycleManagement_var lifeCycle{rge})
            lifeCycle->AfterBuild();
        return E_FAIL;
    }
    // Setting the same feature again must not let it go, or the RGE would lose its listener on
    // geometry that it still uses.
    if (former != feature)
        LetGo(rge, former);
    return S_OK;
}

} // namespace

// Works in a fixed order: choose the element, collect the clients, find the RGE that holds the
// element or designate it here, move the TTRSs, tell the clients, then drop this RGE if it was
// merged. A failure to designate returns before any TTRS is moved.
HRESULT KOVEReplaceMmrRGE::Replace(const KOVUnicodeString& /*role*/, const KOVBaseUnknown_var& newElement,
                                   const KOVBaseUnknown_var& oldValue)
{
    // Null when the old value is no B-rep access. The new element is then taken as it is, without
    // looking for one of its cells.
    const KOVIBRepAccess_var former{oldValue};
    KOVBaseUnknown_var element = newElement;
    if (const KOVIBRepAccess_var candidate = former ? FirstCandidateOf(newElement) : nullptr) {
        // The chosen cell is the one already designated, so nothing is updated and no client is
        // told.
        if (candidate == former)
            return S_OK;
        element = candidate;
    }

    const KOVIRGE_var rge{this};
    if (!rge)
        return E_FAIL;
    // Collected while the TTRSs still point to this RGE; the rebranching may move them to the
    // holder.
    const std::vector<KOVIVAQAfterReplace_var> clients = CollectAfterReplaceClients(rge);

    const KOVIRGELifeCycleManagement_var lifeCycle{rge};
    KOVIRGE_var holder;
    // When an RGE of the element exists, it becomes the holder and this one is not given the
    // geometry. Otherwise this RGE designates the element and is its own holder.
    if (!lifeCycle || FAILED(lifeCycle->FindRGEOfElement(element, holder))) {
        if (FAILED(Designate(rge, element)))
            return E_FAIL;
        holder = rge;
    }

    RebranchPointingTTRS(rge, holder);
    // The comparison is made only when some client will hear of it, and after the holder has its
    // final geometry.
    const bool changed = !clients.empty() && !IsSameGeometry(holder, former);
    // Clients receive the element as the caller passed it, not the single cell that may have been
    // chosen from it.
    for (const KOVIVAQAfterReplace_var& client : clients)
        client->AfterReplace(rge, newElement, changed);

    // Comes after the clients have been told, because AfterReplace is handed this RGE.
    if (holder != rge)
        KOVEUpgradeTTRS::RemoveItem(KOVISpecObject_var{rge}, /*restoreFatherStamp*/ false);
    if (lifeCycle) {
        lifeCycle->NotifyReplace();
        lifeCycle->AfterBuild();
    }
    // The holder is the RGE that remains, whether or not there was a merge, so it is the one
    // brought up to date last.
    ForceUpdate(holder);
    return S_OK;
}
