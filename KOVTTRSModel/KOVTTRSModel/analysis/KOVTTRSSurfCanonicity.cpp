/*
 * Classifies the surfaces of a TTRS by gathering its supports and their RGEs, scanning the
 * geometry, refining the material sense and then deciding by the class of the TTRS. The steps
 * communicate through members: the scan's findings and reference sizes feed the decisions, and the
 * mode tells a decision whether to measure as well. GetGeometricalCharacteristics therefore runs
 * the classification itself before it reads any dimension.
 */
#include "KOVTTRSSurfCanonicity.h"

#include "KOVCell.h"
#include "KOVIRGETopology.h"
#include "KOVITTRSPriv.h"
#include "KOVIWEPTTRS.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"
#include "KOVTTRSUtility.h"

namespace {

HRESULT ReadStored(const KOVBaseUnknown_var& feature, std::string_view attribute, int& value)
{
    const std::optional<int> stored = StoredInteger(feature, attribute);
    // Without a stored value the caller's value stays as it was, and E_FAIL is the only sign of
    // it.
    value = stored.value_or(value);
    return stored ? S_OK : E_FAIL;
}

// The normal of an RGE's first face, turned by the side of its material.
std::optional<KOVMathVector> MaterialNormalOf(const KOVBaseUnknown_var& rge)
{
    const KOVListPtrKOVCell cells = CellsOf(rge);
    const KOVFace_var face{cells.IsEmpty() ? nullptr : cells[1]};
    int sign = 0;
    if (!face || FAILED(KOVIRGETopology_var(rge)->GetTopologyStatus(sign)))
        return std::nullopt;
    // The sign lets parallel faces with material on opposite sides be told apart: the same normal
    // with signs 1 and -1 gives vectors half a turn apart.
    return sign * face->GetSurface()->EvalNormal(face->GetInnerParam());
}

} // namespace

KOVTTRSSurfCanonicity::KOVTTRSSurfCanonicity(const KOVBaseUnknown_var& ttrs)
    : _ttrs{ttrs}, _nature{NatureOf(ttrs)}
{
    // Without this interface the class stays KOVMmrNoTTRSClass, for which DecideByClass finds no
    // shape.
    if (const KOVITTRSPriv_var stored{ttrs})
        stored->GetTTRSClass(_class);
    // Without this interface the TTRS stays legacy, which turns off both the thread scan and the
    // refinement of the material sense.
    if (const KOVIWEPTTRS_var wep{_ttrs})
        _legacy = !wep->IsSetModelLevelAtLeast15();
    KOVTTRSGeometryServices geometry{_ttrs};
    _lengthPrecision = geometry.LengthPrecision();
    _angularPrecision = geometry.AngularPrecision();
}

KOVTTRSSurfCanonicity::Code KOVTTRSSurfCanonicity::GetSurfCanonicity(int mode)
{
    _mode = mode;
    if (!_ttrs)
        return KOVCanonicityUnknown;

    // A TTRS that is not a node stands as its own single support, so the later steps can treat
    // both cases alike.
    _supports = _nature == KOVMmrNodeTTRS ? KOVListValKOVBaseUnknown_var{SupportsBelow(_ttrs)}
                                          : KOVListValKOVBaseUnknown_var{_ttrs};
    KOVListValKOVBaseUnknown_var rges;
    for (const KOVBaseUnknown_var& support : _supports)
        rges.AppendAll(ComponentsOf(support));

    const auto isThread = [](const KOVBaseUnknown_var& support) {
        return CanonicityOf(support) == KOVCanonicityThread;
    };
    if (_class == KOVMmrCylindricalTTRSClass && !_legacy && std::ranges::all_of(_supports, isThread))
        CheckGeomCharacteristicsForThreadCase();
    else if (FAILED(CheckGeomCharacteristicsForOtherCases(rges)))
        return KOVCanonicityNone;

    // The refinement runs after the scan and can only withdraw a material sense that the scan
    // found to be the same. A single RGE has nothing to be compared with.
    if (!_legacy && _found.sameMaterial && rges.Size() > 1)
        RefineSameMaterialSenseForNode(rges);

    const Code code = DecideByClass();
    return code == KOVCanonicityUnknown ? KOVCanonicityNone : code;
}

HRESULT KOVTTRSSurfCanonicity::GetGeometricalCharacteristics(KOVRawColldouble& values)
{
    const auto append = [&](std::initializer_list<double> measures) {
        values.AppendAll(measures);
        return S_OK;
    };
    // Measuring mode is needed because some dimensions, such as the width of a tab slot, are not
    // worked out when only classifying.
    switch (GetSurfCanonicity(kMeasure)) {
    case KOVCanonicitySphere:
    case KOVCanonicityCircle:
    case KOVCanonicityCylinder:
        return append({2 * _reference.radius});
    case KOVCanonicityTorus:
        // The tube comes before the centre circle, both as diameters: radii of 2 and 10 give 4 and
        // 20.
        return append({2 * _reference.tubeRadius, 2 * _reference.centreCircleRadius});
    case KOVCanonicityCone:
        return append({_reference.coneAngle});
    case KOVCanonicityTabSlot:
        return append({_measures.width});
    case KOVCanonicityAngularTabSlot:
        return append({_measures.angle});
    case KOVCanonicityCylindricalTabSlot:
        return append({_measures.firstLength});
    case KOVCanonicityElongatedPinHole:
        return append({_measures.firstLength, _measures.width});
    case KOVCanonicityRectangularPinHole:
        return append({_measures.firstLength, _measures.secondLength});
    case KOVCanonicityRoundedRectangularPinHole:
        return append({_measures.firstLength, _measures.secondLength, _measures.cornerDiameter});
    case KOVCanonicitySmallSphere:
        return append({0});
    default:
        return S_FALSE;
    }
}

HRESULT KOVTTRSSurfCanonicity::GetAssociationCase(const KOVBaseUnknown_var& feature, int& associationCase)
{
    return ReadStored(feature, KOVAttr::kAssocCase, associationCase);
}

HRESULT KOVTTRSSurfCanonicity::GetAdmissibleType(const KOVBaseUnknown_var& feature, int& admissibleType)
{
    return ReadStored(feature, KOVAttr::kAdmisType, admissibleType);
}

bool KOVTTRSSurfCanonicity::SameLength(double a, double b) const
{
    // The limit itself counts as equal. With a precision of 0.01, 10 and 10.005 are the same
    // length, and 10 and 10.02 are not.
    return _lengthPrecision && std::abs(a - b) <= *_lengthPrecision;
}

void KOVTTRSSurfCanonicity::RefineSameMaterialSenseForNode(const KOVListValKOVBaseUnknown_var& rges)
{
    if (_class == KOVMmrPlanarTTRSClass && _found.coplanar)
        return InspectMaterialSenseForPlanarCase(rges);

    // Only two known genders that differ count against it.
    KOVTTRSGenderRedefinedType reference = KOVGender::kNone;
    for (const KOVBaseUnknown_var& support : _supports | std::views::reverse) {
        KOVTTRSGenderRedefinedType gender = KOVGender::kNone;
        // A gender that cannot be evaluated ends the comparison and leaves the scan's finding in
        // place.
        if (FAILED(KOVTTRSRedefinedFeatureOfSize{KOVITTRS_var{support}}.EvaluateGenderRedefinedAttr(gender)))
            return;
        // Unknown genders met before the first known one leave the reference open, so they do not
        // count as a difference.
        if (reference == KOVGender::kNone)
            reference = gender;
        if (gender != reference) {
            _found.sameMaterial = gender == KOVGender::kNone;
            return;
        }
    }
}

void KOVTTRSSurfCanonicity::InspectMaterialSenseForPlanarCase(const KOVListValKOVBaseUnknown_var& rges)
{
    const std::optional<KOVMathVector> reference = MaterialNormalOf(rges[1]);
    // Each RGE must have a readable normal within the angular precision of the first. While that
    // precision is unknown the comparison is false even for the first RGE, and the material sense
    // counts as different.
    _found.sameMaterial = reference && std::ranges::all_of(rges, [&](const KOVBaseUnknown_var& rge) {
                              const std::optional<KOVMathVector> normal = MaterialNormalOf(rge);
                              return normal && normal->GetAngleTo(*reference) <= _angularPrecision;
                          });
}

KOVTTRSSurfCanonicity::Code KOVTTRSSurfCanonicity::DecideByClass()
{
    switch (_class) {
    case KOVMmrSphericalTTRSClass:
        return GetSphericalSurfCanonicity();
    case KOVMmrCylindricalTTRSClass:
        return GetCylindricalSurfCanonicity();
    case KOVMmrPlanarTTRSClass:
        return GetPlanarSurfCanonicity();
    case KOVMmrPrismaticTTRSClass:
        return GetPrismaticSurfCanonicity();
    case KOVMmrRevoluteTTRSClass:
        return GetRevoluteSurfCanonicity();
    case KOVMmrComplexTTRSClass:
        return GetComplexSurfCanonicity();
    default:
        return KOVCanonicityUnknown;
    }
}

KOVTTRSSurfCanonicity::Code KOVTTRSSurfCanonicity::GetSphericalSurfCanonicity() const
{
    if (_found.sameRadius && _found.sameMaterial)
        return _found.small ? KOVCanonicitySmallSphere : KOVCanonicitySphere;
    return KOVCanonicityUnknown;
}

KOVTTRSSurfCanonicity::Code KOVTTRSSurfCanonicity::GetCylindricalSurfCanonicity() const
{
    if (_found.sameRadius && _found.sameMaterial)
        return _found.small ? KOVCanonicitySmallCylinder : KOVCanonicityCylinder;
    // A thread is reported only when the radius and material tests have not already given a
    // cylinder.
    return _thread ? KOVCanonicityThread : KOVCanonicityUnknown;
}

KOVTTRSSurfCanonicity::Code KOVTTRSSurfCanonicity::GetPlanarSurfCanonicity()
{
    if (_found.coplanar && _found.sameMaterial)
        return KOVCanonicityPlane;

    const auto isPlane = [](const KOVBaseUnknown_var& support) {
        // This relies on the code stored on each support and does not classify it again. A support
        // without a stored code is no plane here.
        return StoredInteger(support, KOVAttr::kSurfCan) == KOVCanonicityPlane;
    };
    // Planes that fail the test above can still form a tab slot, if there are exactly two supports
    // under a node and the stored association case is that of parallel planes. A missing
    // association case compares as unequal and rules it out.
    if (!IsNodeOfTwoSupports() || !std::ranges::all_of(_supports, isPlane) ||
        StoredInteger(_ttrs, KOVAttr::kAssocCase) != KOVAssociation::kParallelPlanes)
        return KOVCanonicityUnknown;
    // The width is a by-product for GetGeometricalCharacteristics; the code returned is the same
    // in either mode.
    if (_mode == kMeasure)
        KOVTTRSUtility::GetDimensionOfTabSlotTTRS(_ttrs, _measures.width);
    return KOVCanonicityTabSlot;
}

KOVTTRSSurfCanonicity::Code KOVTTRSSurfCanonicity::GetRevoluteSurfCanonicity() const
{
    if (_found.sameRevolution) {
        // The order sets the priority when several kinds were met: cones, then tori, then circles.
        // Circles need no common material side, so cones and circles of differing material give
        // KOVCanonicityCircle.
        if (_found.counts.cones > 0 && _found.sameMaterial)
            return KOVCanonicityCone;
        if (_found.counts.tori > 0 && _found.sameMaterial)
            return KOVCanonicityTorus;
        if (_found.counts.circles > 0)
            return KOVCanonicityCircle;
    }
    // This is also reached when the sizes agree but no kind above qualified. Two cones of
    // differing material and no circle end as KOVCanonicityUnknown, which GetSurfCanonicity turns
    // into KOVCanonicityNone.
    return _found.mixedRevolution && _found.sameMaterial ? KOVCanonicityMixedRevolution
                                                         : KOVCanonicityUnknown;
}
