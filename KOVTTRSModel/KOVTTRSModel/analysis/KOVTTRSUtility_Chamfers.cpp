// Whether a chamfer dimension can be placed on a TTRS: by the feature that made it, or by its neighbours.
#include "KOVTTRSUtility.h"

#include "KOVChamferSide.h"
#include "KOVITTRSAdvanced.h"
#include "KOVPartDesign.h"
#include "KOVTTRSAdvisorServices.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSQueries.h"

using namespace KOVAssociation;

namespace {

// A selection with any other canonicity gets S_FALSE before its feature is looked up. Unknown and
// none are admitted, so such a TTRS is still judged by the feature that made it.
constexpr std::array kChamferCanonicities{KOVCanonicityUnknown, KOVCanonicityNone,
                                          KOVCanonicityCone,    KOVCanonicityMixedRevolution,
                                          KOVCanonicityPlane,   KOVCanonicityAngularTabSlot};

// The two faces between which a cone is a chamfer, in either order, and the case that the three then have
// besides kPlanePerpendicularToRevolute.
struct RevoluteChamfer {
    KOVMmrTTRSSurfaceCanonicity first, second;
    KOVMmrTTRSAssociationCase associationCase;
};

// The faces here are the neighbours, not the cone: a cone between an end plane and a cylinder
// matches the first row, a cone joining two coaxial cylinders the second.
constexpr RevoluteChamfer kRevoluteChamfers[]{
    {KOVCanonicityPlane, KOVCanonicityCylinder, kCylinderCoaxialWithRevolute},
    {KOVCanonicityCylinder, KOVCanonicityCylinder, kCylinderCoaxialWithRevolute},
    {KOVCanonicityPlane, KOVCanonicityCone, kCoaxialRevolutes},
};

bool IsSupport(const KOVBaseUnknown_var& component)
{
    return KOVAnswers<KOVITTRS>(component) && !IsNode(component);
}

// The RGEs of a node of two supports that have one each.
std::optional<std::array<KOVIRGE_var, 2>> PairOf(const KOVITTRS_var& node)
{
    // Exactly one RGE is asked of each support, so that the pair stands for two single faces and
    // no RGE is silently left out.
    const auto isSingleSupport = [](const KOVBaseUnknown_var& component) {
        return IsSupport(component) && ComponentsOf(component).Size() == 1 &&
               FirstComponentOf<KOVIRGE>(component);
    };
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(node);
    if (components.Size() != 2 || !std::ranges::all_of(components, isSingleSupport))
        return std::nullopt;
    // The list counts from 1 and the array from 0. The order is kept, because callers treat the
    // first face as the candidate chamfer.
    return std::array{FirstComponentOf<KOVIRGE>(components[1]), FirstComponentOf<KOVIRGE>(components[2])};
}

// The first face of a pair, and the edge along which it meets the second.
struct Joint {
    KOVChamferSide side;
    KOVEdge_var edge;

    KOVFace_var FaceAcross(const KOVEdge_var& farEdge) const
    {
        return side.body->GetFaceAcross(side.face, farEdge);
    }
};

// Nothing unless the faces meet in a curve of that kind.
template <class Kind>
std::optional<Joint> JointOf(const std::array<KOVIRGE_var, 2>& rges)
{
    // Only the first side is stored in the joint, so swapping the RGEs would make the far-edge
    // searches run on the other face.
    const std::optional<KOVChamferSide> first = KOVChamferSide::Of(rges[0]),
                                        second = KOVChamferSide::Of(rges[1]);
    const KOVEdge_var edge = first && second ? first->FindCommonEdge(*second) : nullptr;
    if (!edge || !KOVAnswers<Kind>(edge->GetCurve()))
        return std::nullopt;
    return Joint{*first, edge};
}

bool IsPlanar(const KOVFace_var& face)
{
    return KOVAnswers<KOVPlane>(face->GetSurface());
}

// True at 45 degrees, false at 0 or 90 within the tolerance. Both vectors must be unit vectors, as
// the two relations do not normalise.
bool AreOblique(const KOVMathVector& u, const KOVMathVector& v)
{
    return !KOVTTRSUtility::IsParallel(u, v) && !KOVTTRSUtility::IsPerpendicular(u, v);
}

} // namespace

// There are three routes. An angular tab or slot and a node around a cone are judged by the
// geometry of their two faces; everything else, other nodes included, must come from a chamfer
// feature. Only the last route can fill the mode and values, so asking for them on the other two
// gives E_FAIL.
HRESULT KOVTTRSUtility::GetChamferDimUsingSelectionTTRS(const KOVBaseUnknown_var& selection, bool& possible,
                                                        int* mode, KOVRawColldouble* values)
{
    // Cleared before the first check, so that each early return leaves a definite false.
    possible = false;
    if (!selection)
        return E_INVALIDARG;
    const KOVITTRS_var ttrs{selection};
    if (!ttrs || !KOVAnswers<KOVITTRSAdvanced>(ttrs))
        return E_FAIL;
    const KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(ttrs);
    if (!Contains(kChamferCanonicities, canonicity))
        return S_FALSE;

    // Two faces tell whether there is a chamfer, but not how it was specified.
    const bool wantsValues = mode && values;
    if (IsNode(ttrs)) {
        if (canonicity == KOVCanonicityAngularTabSlot)
            return wantsValues ? E_FAIL : GetPossibleFromVTabSlotChamferDimensions(ttrs, possible);
        if (Contains(std::array{kPlanePerpendicularToRevolute, kCylinderCoaxialWithRevolute},
                     AssociationCaseOf(ttrs)))
            return wantsValues ? E_FAIL : GetPossibleAroundConicSurfaceChamferDimensions(ttrs, possible);
    }

    // The result is not tested here: the conversion to a chamfer below decides, and a null chamfer
    // ends in E_FAIL.
    KOVBaseUnknown_var feature;
    GetUnderlyingPartFeature(ttrs, IIDOf<KOVIChamfer>(), feature);
    const KOVIChamfer_var chamfer{feature};
    if (!chamfer || FAILED(CheckChamferDimCreationIsValidAndPossible(ttrs)))
        return E_FAIL;

    possible = true;
    if (wantsValues) {
        const KOVPrtChamfer definition = chamfer->GetDefinition();
        *mode = definition.mode;
        *values = {definition.first, definition.second};
    }
    return S_OK;
}

// A node passes at once, since the three-face rule is meant for the single support of the chamfer
// face. For a support, the advisor supplies the TTRS of the chamfer and its two neighbours.
HRESULT KOVTTRSUtility::CheckChamferDimCreationIsValidAndPossible(const KOVITTRS_var& ttrs)
{
    if (!ttrs)
        return E_INVALIDARG;
    if (IsNode(ttrs))
        return S_OK;
    KOVITTRS_var threeFaces;
    KOVTTRSAdvisorServices{}.GetChamferTTRS(ttrs, threeFaces, nullptr);
    return RuleForChamferDim(threeFaces) ? S_OK : E_FAIL;
}

// The chamfer face must come first and its neighbours second and third. Flat chamfers are judged
// by the angles between normals, conical ones by the table of neighbours; a TTRS of another class
// is refused.
bool KOVTTRSUtility::RuleForChamferDim(const KOVITTRS_var& ttrs)
{
    const KOVListValKOVBaseUnknown_var faces = ComponentsOf(ttrs);
    if (faces.Size() != 3 || !std::ranges::all_of(faces, IsSupport))
        return false;
    const KOVMmrTTRSAssociationCase associationCase = AssociationCaseOf(ttrs);

    if (ClassOf(ttrs) == KOVMmrPrismaticTTRSClass) {
        const auto normalOf = [&](int position) {
            KOVMathLine axis;
            GetTTRSAxisCompInternal(KOVITTRS_var{faces[position]}, axis);
            return axis.GetDirection();
        };
        // The normal of the chamfer is captured once and compared with each neighbour. Neighbours
        // with normals at 0 and 90 degrees accept a chamfer at 45, but refuse one at 0 or 90.
        const auto isOblique = [chamfer = normalOf(1)](const KOVMathVector& normal) {
            return !chamfer.IsParallel(normal) && !chamfer.IsOrthogonal(normal);
        };
        return associationCase == kPlaneParallelToPrism &&
               std::ranges::count(faces, KOVCanonicityPlane, CanonicityOf) == faces.Size() &&
               isOblique(normalOf(2)) && isOblique(normalOf(3));
    }

    if (ClassOf(ttrs) != KOVMmrRevoluteTTRSClass || CanonicityOf(faces[1]) != KOVCanonicityCone)
        return false;
    const std::array neighbours{CanonicityOf(faces[2]), CanonicityOf(faces[3])};
    // The permutation test accepts the neighbours in either order: plane then cylinder matches the
    // same row as cylinder then plane. The association case must then be that of the row or the
    // perpendicular one.
    return std::ranges::any_of(kRevoluteChamfers, [&](const RevoluteChamfer& row) {
        return std::ranges::is_permutation(neighbours, std::array{row.first, row.second}) &&
               (associationCase == row.associationCase || associationCase == kPlanePerpendicularToRevolute);
    });
}

// Gives a plane's normal, else the line, else only an origin. The line is left as it was when
// there are no elements or the class is complex; that exit must stay first, because the last
// branch reads the point without a test.
void KOVTTRSUtility::GetTTRSAxisCompInternal(const KOVITTRS_var& ttrs, KOVMathLine& line)
{
    const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(ttrs);
    if (!elements || elements->GetTTRSClass() == KOVMmrComplexTTRSClass)
        return;
    if (const std::optional<KOVMathPlane>& plane = elements->Plane())
        line = {plane->GetOrigin(), plane->GetNormal()};
    else if (elements->Line())
        line = *elements->Line();
    else
        line.SetOrigin(*elements->Point());
}

// The first support must be the cone. S_FALSE means that the pair is of the wrong kind, E_FAIL
// that the shared circle or the precision could not be obtained.
HRESULT KOVTTRSUtility::GetPossibleAroundConicSurfaceChamferDimensions(const KOVITTRS_var& ttrs,
                                                                       bool& possible)
{
    possible = false;
    if (!ttrs)
        return E_INVALIDARG;
    const auto rges = PairOf(ttrs);
    const KOVListValKOVBaseUnknown_var supports = ComponentsOf(ttrs);
    if (!rges || CanonicityOf(supports[1]) != KOVCanonicityCone)
        return S_FALSE;

    const std::optional<Joint> joint = JointOf<KOVCircle>(*rges);
    const std::optional<double> precision = KOVTTRSGeometryServices{ttrs}.LengthPrecision();
    if (!joint || !precision)
        return E_FAIL;
    // Looks for the other end of the cone. From a shared circle of radius 10, a far circle of
    // radius 8 lying 2 further along the axis differs in both radius and centre, so it counts.
    const std::vector<KOVEdge_var> farEdges =
        joint->side.FindCirclesApartFrom(joint->edge, *precision, [](bool otherRadius, bool otherCentre) {
            return otherRadius && otherCentre;
        });

    // A cone between two planes is a taper.
    possible = !farEdges.empty();
    // With a planar second face, the face beyond the far circle must exist and not be planar. With
    // any other second face, the far circle alone is enough.
    if (possible && ClassOf(supports[2]) == KOVMmrPlanarTTRSClass) {
        const KOVFace_var beyond = joint->FaceAcross(farEdges.front());
        possible = beyond && !IsPlanar(beyond);
    }
    return S_OK;
}

// The first support is the candidate chamfer and the second one neighbour. The other neighbour is
// not in the TTRS, so it is found on the solid, across the far edge of the first face.
HRESULT KOVTTRSUtility::GetPossibleFromVTabSlotChamferDimensions(const KOVITTRS_var& ttrs, bool& possible)
{
    possible = false;
    if (!ttrs)
        return E_INVALIDARG;
    const auto rges = PairOf(ttrs);
    if (!rges)
        return S_FALSE;
    const KOVListValKOVBaseUnknown_var supports = ComponentsOf(ttrs);
    // Two sides at right angles are an ordinary corner, so they leave with S_FALSE before the
    // solid is searched.
    const std::optional<KOVMathPlane> first = PlaneOf(supports[1]), second = PlaneOf(supports[2]);
    if (!first || !second || !AreOblique(first->GetNormal(), second->GetNormal()))
        return S_FALSE;

    const std::optional<Joint> joint = JointOf<KOVLine>(*rges);
    const std::optional<double> precision = KOVTTRSGeometryServices{ttrs}.AngularPrecision();
    if (!joint || !precision)
        return E_FAIL;
    // The far edge runs parallel to the shared one, hence the angular precision here where the
    // cone needs a length. Without such an edge there is no face beyond, and the answer is false
    // with S_OK.
    const std::vector<KOVEdge_var> farEdges = joint->side.FindEdgesParallelTo(joint->edge, *precision);
    const KOVFace_var beyond = farEdges.empty() ? nullptr : joint->FaceAcross(farEdges.front());

    // Both normals are the solid's: the plane of an imported face lies in the frame of another part.
    possible = beyond && IsPlanar(beyond) &&
               AreOblique(beyond->GetInnerNormal(), joint->side.face->GetInnerNormal());
    return S_OK;
}
