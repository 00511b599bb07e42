// On which side of the surfaces of a TTRS the material lies. Each rule writes `external`: true when the
// surfaces enclose material (a pin, a tab), false when they enclose a void (a hole, a slot).
#include "KOVMmrTTRSImpl.h"

#include "KOVBody.h"
#include "KOVINUVFeatures.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVIRGETopology.h"
#include "KOVITTRSQuantitativeData.h"
#include "KOVIWEPMCXServices.h"
#include "KOVIWEPManageRGEInfo.h"
#include "KOVPassedOnQuestion.h"
#include "KOVRGEGeometryServices.h"
#include "KOVRGENUVGeometryAccess.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "KOVVAQEntityQueries.h"

namespace {

using Components = KOVListValKOVBaseUnknown_var;

HRESULT SideOf(const KOVBaseUnknown_var& ttrs, bool& external)
{
    const KOVIWEPTTRS_var analysed{ttrs};
    return analysed ? analysed->GetSizeAnalysisFlag(external) : E_FAIL;
}

// Applies a rule to each item. All must succeed and agree; the result is that of the last.
template <class Items, class Rule>
HRESULT CommonSide(const Items& items, bool& external, Rule rule)
{
    HRESULT result = E_FAIL;
    std::optional<bool> common;
    for (const auto& item : items) {
        bool side = true;
        if (result = rule(item, side); FAILED(result))
            return result;
        if (common && side != *common)
            return E_FAIL;
        common = side;
    }
    external = common.value_or(external);
    return result;
}

// A thread is on the side of the cylinder that it represents.
HRESULT SideOfThreads(const Components& threads, bool& external)
{
    return CommonSide(threads, external, [](const KOVBaseUnknown_var& thread, bool& side) {
        return KOVPassedOnQuestion::Ask(thread.get(), "GetSizeAnalysisFlag",
                                        [&] { return SideOf(RepresentedTTRSOf(thread), side); });
    });
}

HRESULT SignOf(const KOVBaseUnknown_var& rge, int& sign)
{
    const KOVIRGETopology_var topology{rge};
    return topology ? topology->GetTopologyStatus(sign) : E_FAIL;
}

// The normal of a surface of revolution points away from its axis, so the sign of a face tells its side.
// Faces without a sign may come first; from the first that has one, all must agree.
template <class ReadSign>
HRESULT SideBySigns(const Components& rges, bool& external, ReadSign readSign)
{
    int reference = 0;
    for (const KOVBaseUnknown_var& component : rges) {
        const KOVIRGE_var rge{component};
        int sign = 0;
        if (const HRESULT result = rge ? readSign(rge, sign) : E_FAIL; FAILED(result))
            return result;
        if (reference != 0 && sign != reference)
            return E_FAIL;
        reference = sign;
    }
    external = reference > 0;
    return S_OK;
}

bool IsFreeFormSweep(const KOVIRGE_var& rge)
{
    KOVRGEGeometryServices geometry;
    return SUCCEEDED(geometry.SearchGeometry(rge)) &&
           !(geometry.GetFoundType() & (KOVRGEGeometry::kCylinder | KOVRGEGeometry::kTorus));
}

HRESULT SideOfCircularSweep(const Components& rges, bool& external)
{
    return SideBySigns(rges, external, [&](const KOVIRGE_var& rge, int& sign) {
        const int mode = rges.Size() == 1 || IsFreeFormSweep(rge) ? kReverseOffsetsAndSweeps : 0;
        if (const KOVIWEPRGETopology_var topology{rge})
            topology->GetTopologyStatus(mode, sign);
        return S_OK;
    });
}

// What turns the orientation of a face in its shell into its side: a sheet and a solid count oppositely,
// and so do an import in context and its original. An import with a link keeps its faces as they were.
int BodySign(const KOVIRGE_var& rge)
{
    KOVBaseUnknown_var sheet;
    if (const KOVIWEPManageRGEInfo_var info{rge})
        info->GetBiDimResult(sheet);
    int sign = sheet ? 1 : -1;

    KOVIWEPMCXServices_var assemblies;
    KOVBaseUnknown_var context;
    if (KOVVAQ_IsImportedGeomRGE(rge) && SUCCEEDED(CreateKOVIWEPMCXServices(assemblies)) &&
        SUCCEEDED(assemblies->GetPLOContext2(rge, context)) && context)
        sign = -sign;

    int sense = 1;
    if (const KOVINUVThickness_var thickness{sheet}; thickness && SUCCEEDED(thickness->GetOrientation(sense)))
        sign *= sense;
    return sign;
}

bool IsCurved(const KOVFace_var& face)
{
    KOVMathVector normal;
    return !KOVRGENUVGeometryAccess::GetPlaneNormal(face->GetSurface(), normal);
}

// A circle takes the side of the first curved face along it, and a face its own.
HRESULT SideOfCurvedFaceAt(const KOVIRGE_var& rge, bool& external)
{
    if (!rge)
        return E_FAIL;
    external = false;
    Components cells, bodies, around;
    KOVIRGEAssociativityServices_var associativity;
    if (FAILED(KOVTTRSGeometryServices::GetCellListAndBodyListFromRGE(rge, cells, bodies)) ||
        FAILED(CreateKOVIRGEAssociativityServices(associativity)))
        return E_FAIL;
    const KOVBody_var body{bodies[1]};
    associativity->AppendGuardedResult(KOVCell_var{cells[1]}, body, around);
    if (around.IsEmpty())
        return S_OK;

    const std::vector<KOVFace_var> faces = Answering<KOVFace>(around);
    const auto curved = std::ranges::find_if(faces, IsCurved);
    const std::optional<int> shellSide = curved == faces.end() ? std::nullopt : body->GetShellSide(*curved);
    if (!shellSide)
        return E_FAIL;
    external = (*curved)->GetOrientation() * *shellSide * BodySign(rge) > 0;
    return S_OK;
}

struct FaceSample {
    KOVMathPoint point;
    KOVMathVector normal; // out of the material
};

std::optional<FaceSample> SampleOf(const KOVIRGE_var& rge)
{
    Components cells, bodies;
    if (const KOVIWEPRGETopology_var imported{rge})
        imported->GetCellsAndBodiesRecursive(cells, bodies);
    if (cells.IsEmpty())
        KOVTTRSGeometryServices::GetCellListAndBodyListFromRGE(rge, cells, bodies);
    if (cells.IsEmpty() || bodies.IsEmpty())
        return std::nullopt;

    const KOVFace_var face{cells[1]};
    const KOVBody_var body{bodies[1]};
    if (!face || !body)
        return std::nullopt;
    const KOVMathVector normal = face->GetInnerNormal();
    return FaceSample{face->GetInnerPoint(), body->GetShellSide(face) == 1 ? -normal : normal};
}

// Two faces bound a tab when their normals lead away from each other.
HRESULT SideOfOpposedFaces(const KOVIRGE_var& first, const KOVIRGE_var& second, bool& external)
{
    if (!first || !second)
        return E_INVALIDARG;
    const std::optional<FaceSample> a = SampleOf(first), b = SampleOf(second);
    if (!a || !b)
        return E_FAIL;
    external = Dot(b->point - a->point, b->normal - a->normal) > KOVGetDefaultTolerance().resolution;
    return S_OK;
}

HRESULT SideOfTabSlot(const Components& sides, KOVMmrTTRSSurfaceCanonicity canonicity, bool& external)
{
    if (sides.Size() != 2)
        return E_FAIL;
    const KOVIRGE_var first = FirstComponentOf<KOVIRGE>(sides[1]),
                      second = FirstComponentOf<KOVIRGE>(sides[2]);
    if (!first || !second)
        return E_FAIL;
    if (canonicity != KOVCanonicityCylindricalTabSlot)
        return SideOfOpposedFaces(first, second, external);

    int firstSign = 0, secondSign = 0;
    if (FAILED(SignOf(first, firstSign)) || FAILED(SignOf(second, secondSign)))
        return E_FAIL;
    // Only two faces of one sign tell the side.
    if (firstSign == secondSign && (firstSign == 1 || firstSign == -1))
        external = firstSign > 0;
    return S_OK;
}

// An elongated or rectangular pin or hole takes the side of a pair of its flats. Its last component does
// not count.
HRESULT SideOfShapedPinHole(const Components& components, bool& external)
{
    for (int i = 1; i < components.Size(); ++i) {
        if (CanonicityOf(components[i]) == KOVCanonicityTabSlot)
            return SideOf(components[i], external);
    }
    return E_FAIL;
}

double RadiusOf(const KOVBaseUnknown_var& ttrs)
{
    const KOVTTRSGeometryServices geometry{KOVITTRS_var{ttrs}};
    double radius = 0;
    if (CanonicityOf(ttrs) == KOVCanonicitySphere)
        geometry.GetSphereRadius(radius);
    else if (CanonicityOf(ttrs) == KOVCanonicityCylinder)
        geometry.GetCylinderRadius(radius);
    return radius;
}

double MeasureOf(const KOVBaseUnknown_var& ttrs)
{
    double measure = 0;
    if (const KOVITTRSQuantitativeData_var data{ttrs})
        data->GetMeasure(measure);
    return measure;
}

// Of two nested surfaces of opposite sides, the outer decides: a pin around a hole is a wall.
HRESULT SideOfOuterSurface(const Components& pair, double (*measureOf)(const KOVBaseUnknown_var&),
                           bool& external)
{
    bool first = true, second = true;
    if (SideOf(pair[1], first) != S_OK || SideOf(pair[2], second) != S_OK || first == second)
        return E_FAIL;
    const double firstMeasure = measureOf(pair[1]), secondMeasure = measureOf(pair[2]);
    if (std::max(firstMeasure, secondMeasure) <= 0)
        return E_FAIL;
    external = secondMeasure > firstMeasure ? second : first;
    return S_OK;
}

HRESULT SideOfFacingLists(const Components& pair, bool& external)
{
    const std::vector<KOVIRGE_var> first = RGEsOf(pair[1]), second = RGEsOf(pair[2]);
    if (first.size() != second.size())
        return E_FAIL;
    return CommonSide(
        std::views::iota(std::size_t{0}, first.size()), external,
        [&](std::size_t i, bool& side) { return SideOfOpposedFaces(first[i], second[i], side); });
}

// A node of no particular shape: a wall of constant thickness, or else whatever its first face says.
HRESULT SideOfFreeFormNode(const KOVITTRS_var& node, const Components& components, bool& external)
{
    KOVTTRSGeometryServices geometry{node};
    const std::optional<double> precision = geometry.LengthPrecision();
    double thickness = 0;
    geometry.GetConstantTicknessFromTTRS(thickness);
    if (!precision || thickness <= *precision) {
        const std::vector<KOVIRGE_var> rges = RGEsOf(node);
        return rges.empty() ? E_FAIL : SideOfCurvedFaceAt(rges.back(), external);
    }

    if (components.Size() != 2)
        return E_FAIL;
    switch (ClassOf(node)) {
    case KOVMmrSphericalTTRSClass:
    case KOVMmrCylindricalTTRSClass:
        return SideOfOuterSurface(components, RadiusOf, external);
    case KOVMmrRevoluteTTRSClass:
        return SideOfOuterSurface(components, MeasureOf, external);
    case KOVMmrPrismaticTTRSClass:
    case KOVMmrComplexTTRSClass:
        return SideOfFacingLists(components, external);
    default:
        return E_FAIL;
    }
}

HRESULT SideOfNode(const KOVITTRS_var& node, const Components& components, bool& external)
{
    const KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(node);
    switch (canonicity) {
    case KOVCanonicityTabSlot:
    case KOVCanonicityAngularTabSlot:
    case KOVCanonicityCylindricalTabSlot:
        return SideOfTabSlot(components, canonicity, external);
    case KOVCanonicityElongatedPinHole:
    case KOVCanonicityRectangularPinHole:
    case KOVCanonicityRoundedRectangularPinHole:
        return SideOfShapedPinHole(components, external);
    default:
        break;
    }
    if (AdmissibleTypeOf(node) & (KOVAdmissible::kCylinders | KOVAdmissible::kMixedCylinders))
        return FAILED(CommonSide(components, external, SideOf)) ? E_FAIL : S_OK;
    if (IsWithoutCanonicity(canonicity) || canonicity == KOVCanonicityMixedRevolution)
        return SideOfFreeFormNode(node, components, external);
    return E_FAIL;
}

HRESULT SideOfRevoluteSupport(const Components& rges, KOVMmrTTRSSurfaceCanonicity canonicity, bool& external)
{
    switch (canonicity) {
    case KOVCanonicityCircle:
        return SideOfCurvedFaceAt(KOVIRGE_var{rges[1]}, external);
    case KOVCanonicityTorus:
    case KOVCanonicityCone:
    case KOVCanonicityMixedRevolution:
        return SideBySigns(rges, external, SignOf);
    default:
        return E_FAIL;
    }
}

} // namespace

HRESULT KOVMmrTTRSImpl::GetSizeAnalysisFlag(bool& flag)
{
    flag = true;
    const KOVITTRS_var ttrs{this};
    const Components components = ComponentsOf(ttrs);
    const KOVMmrTTRSSurfaceCanonicity canonicity = CanonicityOf(ttrs);
    if (canonicity == KOVCanonicityThread || (AdmissibleTypeOf(ttrs) & KOVAdmissible::kThreads))
        return SideOfThreads(IsNode(ttrs) ? components : Components{ttrs}, flag);
    if (components.IsEmpty())
        return E_FAIL;

    HRESULT result = E_FAIL;
    const KOVMmrTTRSClass ttrsClass = ClassOf(ttrs);
    // A damaged document may list the node below itself: there its side fails, as that of a component which
    // tells none.
    if (IsNode(ttrs))
        result =
            KOVPassedOnQuestion::Ask(this, "SideOfNode", [&] { return SideOfNode(ttrs, components, flag); });
    else if (ttrsClass == KOVMmrSphericalTTRSClass || ttrsClass == KOVMmrCylindricalTTRSClass)
        return SideBySigns(components, flag, SignOf);
    else if (ttrsClass == KOVMmrRevoluteTTRSClass)
        return SideOfRevoluteSupport(components, canonicity, flag);
    else if (canonicity == KOVCanonicityCircularSweep)
        return SideOfCircularSweep(components, flag);

    // Having no side is no failure in what is no feature of size.
    return FAILED(result) && GetfeatureOfSize() == KOVFoS::kNo ? S_FALSE : result;
}
