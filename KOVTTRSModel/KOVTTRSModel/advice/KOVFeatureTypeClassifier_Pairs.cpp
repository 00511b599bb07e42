// The rules for two components: the two sides of a wall, or two features with a dimension between them.

#include "KOVFeatureTypeClassifier.h"

#include "KOVITTRSAdvanced.h"
#include "KOVITTRSFeatureOfSize.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSPrismComplexShapeConstThickToolBox.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"

using namespace KOVAssociation;

namespace {

// Walls of revolution

// What one side of a wall shares with the other, and the radius in which it differs.
struct RevoluteSide {
    KOVMathAxis axis;  // at the centre, or at the apex
    double radius = 0; // of the circle, or of the tube
    // Read for a torus alone. It stays 0 on both sides of a circle pair, so the comparison in
    // IsRevoluteWall then passes.
    double centreCircleRadius = 0;
    double halfAngle = 0;
};

// Fills just the fields that the canonicity supplies. Whatever is neither torus nor cone is read
// as a circle, so the caller must have sorted out the other canonicities first. No geometry, or a
// failed reading, gives an empty result rather than zeros that could pass for sizes.
std::optional<RevoluteSide> MeasureSide(const KOVBaseUnknown_var& support, int canonicity)
{
    const KOVIRGE_var rge = FirstComponentOf<KOVIRGE>(support);
    KOVRGEGeometryServices geometry;
    if (!rge || FAILED(geometry.SearchGeometry(rge)))
        return std::nullopt;

    RevoluteSide side;
    double angle = 0;
    HRESULT result = S_OK;
    if (canonicity == KOVCanonicityTorus) {
        result = geometry.GetTorusRadiiAndAxis(side.radius, side.centreCircleRadius, side.axis, angle);
    } else {
        KOVMathPoint origin;
        result = canonicity == KOVCanonicityCone ? geometry.GetConeAngleAndApex(angle, origin, side.halfAngle)
                                                 : geometry.GetCircleRadiusAndOrigin(side.radius, origin);
        // A circle or cone gives a point but no direction, so the axis keeps the direction it was
        // constructed with. The parallel test in IsRevoluteWall therefore tells something for
        // tori; circles rely on the coaxial association case instead.
        side.axis.SetOrigin(origin);
    }
    return SUCCEEDED(result) ? std::optional{side} : std::nullopt;
}

// For a hole in a pin, a hollow ball or a bent tube: the pin's side is the larger. A boss in a bore, a pin in
// its hole, or a bead in its groove, has the space between them empty.
bool IsPinSideLarger(const KOVBaseUnknown_var& first, double firstSize, double secondSize, double precision)
{
    // Only the first side is asked. That the second has the opposite gender must be known
    // beforehand, which the callers see to with IsTwoComponentMixedGender.
    const std::optional<KOVTTRSGenderRedefinedType> gender = EvaluatedGenderOf(first);
    if (!gender)
        return false;
    const bool firstIsPin = *gender < KOVGender::kNone;
    // The sign matters, not just the gap. With a precision of 0.01, a pin side of 20 and a hole
    // side of 12 give 8 and a wall; a pin of 10 in a hole of 12 gives -2 and none.
    return (firstIsPin ? firstSize - secondSize : secondSize - firstSize) > precision;
}

std::optional<double> DiameterOf(const KOVBaseUnknown_var& ttrs)
{
    const KOVITTRSFeatureOfSize_var sizes{ttrs};
    double diameter = 0;
    KOVITTRS_var element;
    bool several = false;
    // KOVdoubleMax stands for a diameter without a value, even when the call succeeds, and must
    // not reach the subtraction in IsPinSideLarger.
    if (!sizes || FAILED(sizes->GetDiameter(diameter, element, several, /*respecified*/ false)) ||
        diameter == KOVdoubleMax)
        return std::nullopt;
    return diameter;
}

// Related pairs

// Sets of canonicities.
using Shapes = unsigned;

constexpr Shapes ShapeOf(KOVMmrTTRSSurfaceCanonicity canonicity)
{
    // The bounds keep the shift count valid. A canonicity outside them becomes the empty set,
    // which matches no kind and so fails the kRelatable test.
    return canonicity >= 0 && canonicity <= KOVCanonicityCircularSweep ? 1U << canonicity : 0;
}

constexpr Shapes kCentres = ShapeOf(KOVCanonicitySphere) | ShapeOf(KOVCanonicitySmallSphere);
constexpr Shapes kAxes = ShapeOf(KOVCanonicityCylinder) | ShapeOf(KOVCanonicitySmallCylinder);
constexpr Shapes kPlane = ShapeOf(KOVCanonicityPlane);
constexpr Shapes kCircle = ShapeOf(KOVCanonicityCircle);
constexpr Shapes kRevolved = kCircle | ShapeOf(KOVCanonicityTorus) | ShapeOf(KOVCanonicityCone) |
                             ShapeOf(KOVCanonicityMixedRevolution);
constexpr Shapes kRelatable = kCentres | kAxes | kPlane | kRevolved;

struct Pair {
    KOVListValKOVBaseUnknown_var components;
    // The union of both components' kinds, so a rule need not care which component comes first.
    Shapes shapes = 0;
    bool isOfSize = false;
};

// A pair is not related when its dimension is its own size, or when there is nothing between the two to
// measure.

bool IsOfSize(const Pair& pair)
{
    return pair.isOfSize;
}

bool IsCentreLevel(const Pair& pair)
{
    return KOVETTRSFeatureType::IsSphereCentreInAxisPlane(pair.components);
}

bool IsCentreLevelWithCircle(const Pair& pair)
{
    return pair.shapes & kCircle && IsCentreLevel(pair);
}

bool IsCircleOnPlane(const Pair& pair)
{
    return KOVETTRSFeatureType::IsCircleCentreOnPlane(pair.components);
}

bool IsAxisLevelWithCircle(const Pair& pair)
{
    return KOVETTRSFeatureType::IsLineInCirclePlane(pair.components);
}

bool AreCirclesLevel(const Pair& pair)
{
    return KOVETTRSFeatureType::AreCirclesCoplanar(pair.components);
}

// One association case, the kinds of component it relates, and an optional exception. A pair is
// related if the kinds fit and the exception, where there is one, does not hold.
struct RelationRule {
    KOVMmrTTRSAssociationCase position;
    Shapes first;
    Shapes second = 0; // none: both components are of the first kind
    bool (*unless)(const Pair&) = nullptr;

    bool Accepts(Shapes shapes) const
    {
        // With two kinds, each must occur in the union; with one, nothing else may. As kCircle is
        // part of kRevolved, a circle meets both halves of the kCoaxialRevolutes row by itself:
        // circle and cone pass, torus and cone do not.
        return second ? shapes & first && shapes & second : (shapes & ~first) == 0;
    }
};

// Each position has one row, and must keep to one, since the search stops at the first match. A
// position without a row, such as kConcentricSpheres, is never a related pair.
constexpr RelationRule kRelationRules[] = {
    {kDistinctSpheres, kCentres},
    {kSphereOffPlane, kCentres, kPlane},
    {kSphereOffCylinderAxis, kCentres, kAxes},
    {kSphereOffRevoluteAxis, kCentres, kRevolved, IsCentreLevelWithCircle},
    {kSphereOnRevoluteAxis, kCentres, kCircle, IsCentreLevel},
    {kObliquePlanes, kPlane, {}, IsOfSize},
    {kParallelPlanes, kPlane, {}, IsOfSize},
    {kPerpendicularPlanes, kPlane, {}, IsOfSize},
    {kPlaneObliqueToCylinder, kPlane, kAxes},
    {kPlaneParallelToCylinder, kPlane, kAxes},
    {kPlanePerpendicularToCylinder, kPlane, kAxes},
    {kPlaneAndRevolute, kPlane, kRevolved},
    {kPlanePerpendicularToRevolute, kPlane, kRevolved, IsCircleOnPlane},
    {kSkewCylinders, kAxes},
    {kParallelCylinders, kAxes},
    {kSkewPerpendicularCylinders, kAxes},
    {kSecantCylinders, kAxes},
    {kSecantPerpendicularCylinders, kAxes},
    {kCylinderAndRevolute, kAxes, kRevolved, IsAxisLevelWithCircle},
    {kCylinderCoaxialWithRevolute, kAxes, kCircle},
    {kCylinderParallelToRevolute, kAxes, kRevolved},
    {kRevolutes, kRevolved, {}, IsAxisLevelWithCircle},
    {kCoaxialRevolutes, kRevolved, kCircle, AreCirclesLevel},
    {kParallelRevolutes, kRevolved, {}, AreCirclesLevel},
};

} // namespace

void KOVFeatureTypeClassifier::ClassifyPair()
{
    if (_ended || !Has(KOVAdmissible::kTwoComponents))
        return;
    const KOVITTRSAdvanced_var advanced{_ttrs};
    KOVMmrTTRSAssociationCase position = kNotComputed;
    if (!Require(advanced ? advanced->GetAssociationCase(position) : E_NOINTERFACE))
        return;
    // The wall is tried first because kCoaxialRevolutes also has a relation row. A classification
    // that ended inside IsWall must not go on to the relation rules.
    if (IsWall(position))
        Choose(KOVFeatureType::kWallThickness);
    else if (!_ended)
        ClassifyRelatedPair(position);
}

bool KOVFeatureTypeClassifier::IsWall(KOVMmrTTRSAssociationCase position)
{
    const int canonicity = _tests.GetCommonCanonicity(nullptr);
    switch (position) {
    case kParallelPrisms:
    case kComplexes: {
        bool isConstant = false;
        KOVMathPoint point;
        _result = KOVTTRSPrismComplexShapeConstThickToolBox::CheckPrismaticComplexShapeGeomWithConstThickness(
            _ttrs, isConstant, point);
        return SUCCEEDED(_result) && isConstant;
    }
    case kCoaxialRevolutes:
        // Circles have no gender.
        return (canonicity == KOVCanonicityCircle || _tests.IsTwoComponentMixedGender()) &&
               IsRevoluteWall(canonicity);
    case kConcentricSpheres:
        return canonicity == KOVCanonicitySphere && HasMaterialBetween();
    case kCoaxialCylinders:
        return canonicity == KOVCanonicityCylinder && HasMaterialBetween();
    default:
        return false;
    }
}

bool KOVFeatureTypeClassifier::IsRevoluteWall(int canonicity)
{
    KOVTTRSGeometryServices geometry{_ttrs};
    if (canonicity == KOVCanonicityMixedRevolution) {
        KOVFace_var first, second;
        double thickness = 0;
        // Finding both faces is the answer; the thickness itself is not used, and _isOfSize is not
        // asked for as it is below.
        geometry.GetAppropriateFacesAndConstThickness(first, second, thickness);
        return first && second;
    }
    if (!(ShapeOf(static_cast<KOVMmrTTRSSurfaceCanonicity>(canonicity)) & kRevolved))
        return false;

    const KOVListValKOVBaseUnknown_var sides = ReadComponents();
    if (sides.Size() != 2)
        return false;
    const std::optional<double> precision = geometry.LengthPrecision();
    if (!Require(precision ? S_OK : E_FAIL))
        return false;
    const std::optional<RevoluteSide> a = MeasureSide(sides[1], canonicity),
                                      b = MeasureSide(sides[2], canonicity);
    if (!a || !b || !_isOfSize)
        return false;

    const bool sameOrigin = a->axis.GetOrigin().IsSame(b->axis.GetOrigin(), *precision);
    if (canonicity == KOVCanonicityCone) {
        const std::optional<double> angular = geometry.AngularPrecision();
        // Equal half angles with apexes apart make two parallel cone surfaces. With a half angle
        // of 30 degrees and apexes 10 apart along the axis, the wall is 10 * sin 30 = 5 thick. One
        // shared apex would mean one and the same cone.
        return angular && std::abs(a->halfAngle - b->halfAngle) <= *angular && !sameOrigin;
    }
    // The sides must share centre, direction and centre circle, and differ in radius: tubes of 10
    // and 8 around a centre circle of 50 leave a wall of 2.
    if (!sameOrigin || !a->axis.GetThirdDirection().IsParallel(b->axis.GetThirdDirection()) ||
        std::abs(a->centreCircleRadius - b->centreCircleRadius) > *precision ||
        std::abs(a->radius - b->radius) <= *precision)
        return false;
    // Circles have no gender, and so no side for the material.
    return canonicity != KOVCanonicityTorus || IsPinSideLarger(sides[1], a->radius, b->radius, *precision);
}

bool KOVFeatureTypeClassifier::HasMaterialBetween()
{
    if (!_tests.IsTwoComponentMixedGender())
        return false;
    const KOVListValKOVBaseUnknown_var sides = ReadComponents();
    if (sides.Size() != 2)
        return false;
    const std::optional<double> first = DiameterOf(sides[1]), second = DiameterOf(sides[2]),
                                precision = KOVTTRSGeometryServices{_ttrs}.LengthPrecision();
    // A missing diameter or precision is an error and goes through Require; a pair that is not of
    // size is a plain no.
    if (!Require(first && second && precision ? S_OK : E_FAIL) || !_isOfSize)
        return false;
    return IsPinSideLarger(sides[1], *first, *second, *precision);
}

void KOVFeatureTypeClassifier::ClassifyRelatedPair(KOVMmrTTRSAssociationCase position)
{
    Pair pair{.components = ReadComponents(), .isOfSize = _isOfSize};
    // Two components that do not both answer KOVITTRSAdvanced end the classification, whereas
    // unsuitable canonicities below just leave it without a choice.
    if (pair.components.Size() != 2 || Answering<KOVITTRSAdvanced>(pair.components).size() != 2) {
        _ended = true;
        return;
    }
    const Shapes first = ShapeOf(CanonicityOf(pair.components[1])),
                 second = ShapeOf(CanonicityOf(pair.components[2]));
    if (_wording == KOVWordingHost || !(first & kRelatable) || !(second & kRelatable))
        return;
    pair.shapes = first | second;

    const auto rule = std::ranges::find(kRelationRules, position, &RelationRule::position);
    // Accepts comes before the exception, so the geometric questions are put to pairs of fitting
    // kinds only.
    if (rule != std::end(kRelationRules) && rule->Accepts(pair.shapes) &&
        !(rule->unless && rule->unless(pair)))
        Choose(KOVFeatureType::kRelatedPair);
}
