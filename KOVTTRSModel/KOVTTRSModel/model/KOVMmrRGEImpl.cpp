/*
 * Answers for an RGE from its stored attributes: its class, its route, the features that stand for
 * its point, line and plane, and a mathematical element made from them. The route selects the
 * attribute list to read, and the class selects the position inside it. GetMathRGE starts from the
 * geometry of the cells, then lets projected geometry or owned features replace what was read.
 * SetReferencedGeometry compares that mathematical element with the one of a candidate before it
 * changes the link.
 */
#include "KOVMmrRGEImpl.h"

#include "KOVCurve.h"
#include "KOVDictionary.h"
#include "KOVIMmiContract.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVISpecAttrAccess.h"
#include "KOVRGEGeometryServices.h"
#include "KOVSurface.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"
#include "KOVTTRSTraces.h"

KOV_EXTENSION(KOVMmrRGEImpl, KOVLateType::kRGE, KOVIRGE, KOVIRGEInternal, KOVIRGEWEPServices,
              KOVIDrwConnectorAggregation);

// Where an RGE lists its point, its line or its plane.
struct KOVMmrRGEImpl::Representation {
    std::string_view operation;
    std::array<int, KOVMmrNoTTRSClass + 1> itemByClass; // 0 when the class has no such element
};

namespace {

// The limit itself is excluded: positions 0.00005 apart match, positions 0.0001 apart do not.
constexpr double kSamePosition = 0.0001;

// The classes that one element represents.
bool IsElementary(KOVMmrTTRSClass ttrsClass)
{
    return ttrsClass == KOVMmrSphericalTTRSClass || ttrsClass == KOVMmrCylindricalTTRSClass ||
           ttrsClass == KOVMmrPlanarTTRSClass;
}

// The list that holds the representations; none on the routes that have no such features.
std::optional<KOVAttrKey> RepresentationListOf(KOVMmrRGEType route)
{
    if (route == KOVMmrRGEReferenced)
        return KOVAttr::kReferencedGeom;
    if (route == KOVMmrRGEOwned)
        return KOVAttr::kAggregatedGeom;
    return std::nullopt;
}

template <class Kind>
KOVHandle<Kind> GeometryAs(const KOVBaseUnknown_var& feature)
{
    // A null feature leaves this null, which is how GetRepresentations ends up with null for an
    // element that the RGE lacks.
    KOVGeometry_var geometry;
    if (feature)
        KOVTTRSServices::GetGeometry(feature, geometry);
    return KOVHandle<Kind>{geometry};
}

// An edge of thin geometry stands for the cylinder or the plane that it sweeps, not for its own curve.
void ReadProjectedElement(const KOVIRGE_var& rge, KOVMmrTTRSClass ttrsClass, KOVMathLine& line,
                          KOVMathPlane& plane)
{
    // The caller's line is replaced only when both the search and the reading of the axis succeed,
    // so a line read earlier from the cells survives a failed search. A spherical class matches
    // neither branch and keeps its point.
    KOVRGEGeometryServices geometry;
    const auto finds = [&](KOVRGEGeometrySearchType kind) {
        geometry.SetSearchedType(kind);
        return SUCCEEDED(geometry.SearchGeometry(rge, /*onlyProjected*/ true));
    };
    KOVMathAxis axis;
    if (ttrsClass == KOVMmrCylindricalTTRSClass && finds(KOVRGEGeometry::kCylinder) &&
        SUCCEEDED(geometry.GetSurfaceAxis(axis)))
        line = {axis.GetOrigin(), axis.GetThirdDirection()};
    else if (ttrsClass == KOVMmrPlanarTTRSClass && finds(KOVRGEGeometry::kPlane))
        geometry.GetPlaneAxis(plane);
}

// Whether the candidate lies as the current element does, as far as the class asks.
bool LiesAlike(const KOVMathRGE& current, const KOVMathRGE& candidate)
{
    // Each case relies on the current element having what its class calls for. A candidate that
    // lacks it is compared through a default value instead.
    const KOVMathLine line = candidate.Line().value_or(KOVMathLine{});
    const auto parallelLines = [&] { return current.Line()->GetDirection().IsParallel(line.GetDirection()); };
    switch (current.GetTTRSClass()) {
    case KOVMmrSphericalTTRSClass:
        return current.Point()->DistanceTo(candidate.Point().value_or(KOVMathO)) < kSamePosition;
    case KOVMmrCylindricalTTRSClass:
    case KOVMmrRevoluteTTRSClass:
        // Parallelism has to be tested as well, because two crossing lines are at distance zero
        // without being alike.
        return parallelLines() && current.Line()->DistanceTo(line) < kSamePosition;
    case KOVMmrPlanarTTRSClass:
        // Only the normals count, so a parallel plane at another height is still accepted.
        return current.Plane()->GetNormal().IsParallel(
            candidate.Plane().value_or(KOVMathPlane{}).GetNormal());
    case KOVMmrPrismaticTTRSClass:
        return parallelLines();
    default:
        return true;
    }
}

bool IsEquivalent(const KOVIRGE_var& rge, const KOVBaseUnknown_var& element)
{
    // The class is compared first, and a difference settles the matter. If either side then has no
    // mathematical element, the equal class is enough and the positions are not compared.
    if (KOVTTRSServices::GetRefGeomTTRSClass(element, rge) != ClassOf(rge))
        return false;
    const std::unique_ptr<KOVMathRGE> current = MathRGEOf(rge);
    std::unique_ptr<KOVMathRGE> candidate;
    KOVTTRSServices::GetMathRGE(GeometryAs<KOVGeometry>(element), candidate);
    return !current || !candidate || LiesAlike(*current, *candidate);
}

} // namespace

HRESULT KOVMmrRGEImpl::GetTTRSClass(KOVMmrTTRSClass& ttrsClass)
{
    ttrsClass = KOVTTRSClassOfCode(KOVISpecAttrAccess_var(this)->GetInteger(KOVAttr::kTTRSClass));
    return S_OK;
}

KOVMmrRGEType KOVMmrRGEImpl::GetType()
{
    const KOVISpecAttrAccess_var attributes{this};
    return attributes ? static_cast<KOVMmrRGEType>(attributes->GetInteger(KOVAttr::kType))
                      : KOVMmrRGEUnlinkedBRep;
}

HRESULT KOVMmrRGEImpl::GetRepresentation(const Representation& representation, KOVBaseUnknown_var& feature)
{
    KOVTTRSTraces::TraceTTRS(representation.operation);
    if (!GetImpl())
        return E_POINTER;

    // The class value is the index, and the classes left out of a braced list get 0, the mark for
    // no such element.
    const int item = representation.itemByClass[ClassOf(this)];
    const KOVMmrRGEType route = GetType();
    // S_OK means that the class has a position on this route. The feature found there is handed
    // over untested, so callers still have to check it for null.
    if (const auto list = RepresentationListOf(route); list && item != 0) {
        feature = KOVISpecAttrAccess_var(this)->GetSpecObject(*list, item);
        return S_OK;
    }
    // A B-rep route has no representation list, so its failure is expected and stays out of the
    // trace unless the class lacks the element anyway.
    if (item == 0 || !IsBRepRoute(route))
        KOVTTRSTraces::TraceTTRS(" " + std::string{representation.operation} + " => ECHEC");
    return E_FAIL;
}

HRESULT KOVMmrRGEImpl::GetPointRepresentation(KOVBaseUnknown_var& feature)
{
    // The three tables share one layout. Class value 5 has its point at position 2, its line at 3
    // and its plane at 4, while class values 0 to 2 have a single element at position 1.
    return GetRepresentation({"KOVMmrRGEImpl::GetPointRepresentation", {1, 0, 0, 0, 2, 2}}, feature);
}

HRESULT KOVMmrRGEImpl::GetLineRepresentation(KOVBaseUnknown_var& feature)
{
    return GetRepresentation({"KOVMmrRGEImpl::GetLineRepresentation", {0, 1, 0, 3, 3, 3}}, feature);
}

HRESULT KOVMmrRGEImpl::GetPlaneRepresentation(KOVBaseUnknown_var& feature)
{
    return GetRepresentation({"KOVMmrRGEImpl::GetPlaneRepresentation", {0, 0, 1, 4, 0, 4}}, feature);
}

std::array<KOVBaseUnknown_var, 3> KOVMmrRGEImpl::RepresentationFeatures()
{
    // The results of the three calls can be ignored, since a failing GetRepresentation does not
    // write to its feature and the slot stays null.
    std::array<KOVBaseUnknown_var, 3> features;
    GetPointRepresentation(features[0]);
    GetLineRepresentation(features[1]);
    GetPlaneRepresentation(features[2]);
    return features;
}

HRESULT KOVMmrRGEImpl::GetRepresentations(KOVPoint_var& point, KOVLine_var& line, KOVPlane_var& plane)
{
    const auto [pointFeature, lineFeature, planeFeature] = RepresentationFeatures();
    point = GeometryAs<KOVPoint>(pointFeature);
    line = GeometryAs<KOVLine>(lineFeature);
    plane = GeometryAs<KOVPlane>(planeFeature);
    return point || line || plane ? S_OK : E_FAIL;
}

HRESULT KOVMmrRGEImpl::GetMathRGE(std::unique_ptr<KOVMathRGE>& mathRGE)
{
    mathRGE = nullptr;
    const KOVIRGE_var rge{this};
    if (!GetImpl())
        return E_FAIL;
    const KOVMmrTTRSClass ttrsClass = ClassOf(rge);

    // What cannot be read keeps its default: the RGE of an occurrence has no geometry, yet is composed.
    KOVMathPoint point;
    KOVMathLine line;
    KOVMathPlane plane;
    // The result is kept because it is also the answer at the end, when no element can be created.
    const HRESULT read = KOVTTRSServices::GetGeometries(rge, point, line, plane);
    // Ambiguous cells give no usable point, line or plane, so the element is composed from the
    // characteristics instead. It is kept only if its class is the stored one.
    if (read == kAmbiguousCells) {
        KOVMmrTTRSClass composedClass = KOVMmrNoTTRSClass;
        std::unique_ptr<KOVMathRGE> composed;
        if (SUCCEEDED(KOVTTRSServices::GetMathematicalRGEChracteristics(rge, composedClass, composed)) &&
            composedClass == ttrsClass)
            mathRGE = std::move(composed);
        return mathRGE ? S_OK : E_FAIL;
    }

    if (IsElementary(ttrsClass)) {
        ReadProjectedElement(rge, ttrsClass, line, plane);
    } else if (GetType() == KOVMmrRGEOwned) {
        // It owns several features and so designates none: read each of them.
        KOVPoint_var ownPoint;
        KOVLine_var ownLine;
        KOVPlane_var ownPlane;
        GetRepresentations(ownPoint, ownLine, ownPlane);
        // Each owned feature replaces just its own value, and a missing one leaves what the cells
        // gave.
        point = ownPoint ? ownPoint->GetMathPoint() : point;
        line = ownLine ? ownLine->GetMathLine() : line;
        plane = ownPlane ? ownPlane->GetMathPlane() : plane;
    }
    mathRGE = KOVMathRGE::Create(ttrsClass, point, line, plane);
    return mathRGE ? S_OK : read;
}

HRESULT KOVMmrRGEImpl::SetReferencedGeometry(const KOVBaseUnknown_var& element)
{
    const KOVISpecObject_var feature{element};
    KOVIRGE_var carried;
    // Everything is checked before the write, so a refused element leaves the existing link as it
    // was. An element that already carries an RGE is refused too.
    if (!feature || !GetImpl() || KOVTTRSServices::RetrieveRGE(element, carried) == E_FAIL || carried ||
        !IsEquivalent(this, element))
        return E_FAIL;

    const KOVMmrRGEType route = GetType();
    // A B-rep route accepts any class, as position 1 of the aggregated list is where
    // GetReferencedGeometryImpl looks. On the other routes a composed class is refused, because
    // its features start at position 2 and writing position 1 would not change them.
    const std::optional<KOVAttrKey> list = IsBRepRoute(route)            ? KOVAttr::kAggregatedGeom
                                           : IsElementary(ClassOf(this)) ? RepresentationListOf(route)
                                                                         : std::nullopt;
    return list ? KOVISpecAttrAccess_var(this)->SetSpecObject(*list, feature, 1) : E_FAIL;
}

HRESULT KOVMmrRGEImpl::AggregateConnector(const KOVBaseUnknown_var& connector)
{
    if (!connector)
        return E_INVALIDARG;
    const KOVISpecAttrAccess_var attributes{this};
    const KOVISpecObject_var feature{connector};
    return attributes && feature ? attributes->SetSpecObject(kFeatureListKey, feature) : E_FAIL;
}

HRESULT KOVMmrRGEImpl::HasStaticBRepLinkInOrderedBody(bool& answer)
{
    answer = false;
    // S_FALSE tells that the question does not apply to this RGE, with the answer left at false.
    if (GetType() != KOVMmrRGELinkedBRep)
        return S_FALSE;
    const KOVIMmiGeometryAccess_var access{ReferencedObjectOf(this)};
    if (!access)
        return S_FALSE;

    // The exclusion counts only when the call returns exactly S_OK, so any other result leaves the
    // support as not excluded.
    bool excluded = false;
    const bool isExcluded =
        KOVTTRSServices::IsNotUnderAnOGSOrAnHybridBody(access->GetSupport(), &excluded) == S_OK && excluded;
    answer = !isExcluded && !KOVAnswers<KOVIMmiContractDynamic>(access->GetContract());
    return S_OK;
}
