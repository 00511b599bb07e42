// The TTRS class of a geometry, of an element, and of what an RGE references.
#include "KOVTTRSServices.h"

#include "KOVCanonicalForms.h"
#include "KOVCell.h"
#include "KOVElementQueries.h"
#include "KOVError.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVITTRS.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSGeometry.h"
#include "KOVMathRGE.h"
#include "KOVProductInterfaces.h"
#include "KOVRGEGeometryServices.h"
#include "KOVRGENUVGeometryAccess.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTraces.h"
#include "KOVTopologicalOperators.h"

#include <algorithm>

namespace {

// A row of the lookup table below. Rows for particular kinds must stay ahead of the general curve
// and surface rows at the end, which would otherwise claim lines and planes as complex.
struct GeometryKind {
    bool (*matches)(const KOVGeometry_var&);
    KOVMmrTTRSClass ttrsClass;
    // Decides whether AnalyseTTRSClass goes on to look at what the geometry sweeps.
    bool isCurve;
};

// The first row that matches decides.
constexpr GeometryKind kGeometryKinds[] = {
    {KOVAnswers<KOVPlane>, KOVMmrPlanarTTRSClass, false},
    {KOVAnswers<KOVCylinder>, KOVMmrCylindricalTTRSClass, false},
    {KOVAnswers<KOVCircle>, KOVMmrRevoluteTTRSClass, true},
    {KOVAnswers<KOVCone>, KOVMmrRevoluteTTRSClass, false},
    {KOVAnswers<KOVRevolutionSurface>, KOVMmrRevoluteTTRSClass, false},
    {KOVAnswers<KOVLine>, KOVMmrCylindricalTTRSClass, true},
    {KOVAnswers<KOVPoint>, KOVMmrSphericalTTRSClass, false},
    {KOVAnswers<KOVTabulatedCylinder>, KOVMmrPrismaticTTRSClass, false},
    {KOVAnswers<KOVSphere>, KOVMmrSphericalTTRSClass, false},
    {KOVAnswers<KOVTorus>, KOVMmrRevoluteTTRSClass, false},
    {KOVAnswers<KOVCurve>, KOVMmrComplexTTRSClass, true},
    {KOVAnswers<KOVSurface>, KOVMmrComplexTTRSClass, false},
};

// The first cell of the context: of its geometry access, else of the B-rep feature.
KOVCell_var FirstCellOf(const KOVBaseUnknown_var& context)
{
    // A geometry access has the last word: when it has no cells the result is null, and the B-rep
    // feature is not asked.
    if (const KOVIMmiGeometryAccess_var access{context}) {
        KOVListValKOVBaseUnknown_var cells;
        KOVRGEGeometryServices::Get_GeomAccess_Cells(access, cells);
        return cells.IsEmpty() ? nullptr : KOVCell_var{cells[1]};
    }
    const KOVIMfBRep_var bRep{context};
    const std::vector<KOVCell_var> cells = bRep ? bRep->GetCells() : std::vector<KOVCell_var>{};
    return cells.empty() ? nullptr : cells.front();
}

// Gives a general curve the class of a line or a circle when its maths form is one. With no form
// at all it stays complex.
KOVMmrTTRSClass ClassByMathForm(const KOVCurve_var& curve)
{
    std::unique_ptr<KOVMathCurve> form;
    KOVGuarded([&] { form = curve->GetMathCurve(); });
    if (form && form->As<KOVMathLine>())
        return KOVMmrCylindricalTTRSClass;
    return form && form->As<KOVMathCircle>() ? KOVMmrRevoluteTTRSClass : KOVMmrComplexTTRSClass;
}

} // namespace

// Null geometry fails and leaves both outputs untouched. Any other geometry succeeds, even when no
// row matches and the class is KOVMmrNoTTRSClass.
HRESULT KOVTTRSServices::AnalyseTTRSClassFromGeom(const KOVGeometry_var& geometry, bool& isCurve,
                                                  KOVMmrTTRSClass& ttrsClass)
{
    if (!geometry)
        return E_FAIL;
    const auto kind =
        std::ranges::find_if(kGeometryKinds, [&](const GeometryKind& row) { return row.matches(geometry); });
    const bool known = kind != std::end(kGeometryKinds);
    // Counting an unknown kind as a curve lets AnalyseTTRSClass go on to the swept analysis, which
    // may still find a plane or a cylinder.
    isCurve = !known || kind->isCurve;
    ttrsClass = known ? kind->ttrsClass : KOVMmrNoTTRSClass;
    // Just the general curve row gets here: lines and circles already have a simpler class, and an
    // unknown kind has none.
    if (isCurve && ttrsClass == KOVMmrComplexTTRSClass)
        ttrsClass = ClassByMathForm(KOVCurve_var{geometry});
    return S_OK;
}

// Classes the geometry by its kind, then lets the swept shape override the result for curves. A
// line is cylindrical by kind but becomes planar when the analysis finds a plane.
KOVMmrTTRSClass KOVTTRSServices::AnalyseTTRSClass(const KOVBaseUnknown_var& element,
                                                  const KOVBaseUnknown_var& context, const KOVIRGE_var& rge)
{
    KOVTTRSTraces::TraceTTRS("KOVTTRSServices::AnalyseTTRSClass (element geom)");
    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    // The facets of a mesh say nothing of the shape that they approximate.
    if (KOVAnswers<KOVGeometry>(element) && KOVJEBTopTools::IsARMQPolyhedralTopology(FirstCellOf(context)))
        return ttrsClass;
    bool isCurve = false;
    // Missing geometry leaves the class at KOVMmrNoTTRSClass, as set above. Surfaces and points
    // are settled here and skip the swept analysis.
    if (FAILED(AnalyseTTRSClassFromGeom(FirstGeometryOf(element), isCurve, ttrsClass)) || !isCurve)
        return ttrsClass;

    // The edge of a thin part stands for the plane or the cylinder that it sweeps.
    KOVRGENUVGeometryAccess swept;
    swept.AnalyseGeometry(context ? context : element, rge);
    if (swept.GetFoundType() == KOVRGEGeometry::kPlane)
        return KOVMmrPlanarTTRSClass;
    // The cylinder is tested as a flag, the plane above as the whole value. When neither is found,
    // the curve keeps the class of its own kind.
    return swept.GetFoundType() & KOVRGEGeometry::kCylinder ? KOVMmrCylindricalTTRSClass : ttrsClass;
}

// Goes from the direct answer to costlier ones and stops at the first simple class: the element as
// given, then the geometry of its cell, then a canonical or equivalent form of that geometry.
KOVMmrTTRSClass KOVTTRSServices::GetLocalTTRSClass(const KOVBaseUnknown_var& element,
                                                   const KOVBaseUnknown_var& context, const KOVIRGE_var& rge)
{
    KOVMmrTTRSClass ttrsClass = AnalyseTTRSClass(element, context, rge);
    if (ttrsClass != KOVMmrComplexTTRSClass && ttrsClass != KOVMmrNoTTRSClass)
        return ttrsClass;

    KOVBaseUnknown_var geometry;
    // A cell is used as it is; another element is replaced by its selected cell or geometry, or
    // kept when none can be had.
    if (KOVAnswers<KOVCell>(element) || FAILED(GetSelCellFromFeat(element, geometry)))
        geometry = element;
    const KOVCell_var cell{geometry};
    if (cell) {
        geometry = cell->GetGeometry();
        // The class is worked out again on the geometry of the cell, this time without the RGE.
        ttrsClass = AnalyseTTRSClass(geometry, context, nullptr);
    }

    // Free-form geometry may yet be a simpler kind in disguise.
    const auto reconsider = [&](const KOVGeometry_var& form) {
        // A failed conversion gives a null form, which must not overwrite the class found so far.
        if (form)
            ttrsClass = AnalyseTTRSClass(form, context, nullptr);
    };
    // Having no class also ends here, since the conversions below are meant for complex geometry.
    if (ttrsClass != KOVMmrComplexTTRSClass)
        return ttrsClass;
    if (const KOVSurface_var surface{geometry}) {
        const KOVFace_var face{cell};
        // The limits of the face take precedence over those of the surface, so the conversion is
        // asked about the part that the face uses.
        const KOVSurLimits limits = face ? face->GetLimits() : surface->GetLimits();
        reconsider(CanonicalSurfaceOf(surface, &limits));
        // The equivalent surface is tried last, and only if the canonical form has not already
        // given a simpler class.
        if (ttrsClass == KOVMmrComplexTTRSClass && KOVAnswers<KOVProceduralSurface>(surface))
            KOVGuarded([&] { reconsider(surface->GetEquivalentSurface()); });
    } else if (const KOVCurve_var curve{geometry}) {
        reconsider(CanonicalCurveOf(curve));
    }
    return ttrsClass;
}

// Without a context there is no cell for the mesh test, and the swept analysis works from the
// element itself.
KOVMmrTTRSClass KOVTTRSServices::GetTTRSClass(const KOVBaseUnknown_var& element)
{
    return GetLocalTTRSClass(element, nullptr, nullptr);
}

// A single geometry is classed on its own, with the element as context. None or several go through
// ComposeGeometries, and a null composition gives no class.
KOVMmrTTRSClass KOVTTRSServices::GetRefGeomTTRSClass(const KOVBaseUnknown_var& referenced,
                                                     const KOVIRGE_var& rge)
{
    const KOVITTRSGeometry_var whole = TTRSGeometryOf(referenced);
    // When the reference leads to a TTRS geometry, that one replaces it for everything that
    // follows.
    const KOVBaseUnknown_var element = whole ? KOVBaseUnknown_var{whole} : referenced;
    if (KOVAnswers<KOVIProduct>(whole) || KOVAnswers<KOVIPrdObject>(element))
        return KOVMmrComplexTTRSClass;

    KOVListValKOVBaseUnknown_var geometries;
    GetGeometryList(element, geometries, false);
    if (geometries.Size() == 1)
        return GetLocalTTRSClass(geometries[1], element, rge);
    const std::unique_ptr<KOVMathRGE> composed = ComposeGeometries(geometries, element);
    return composed ? composed->GetTTRSClass() : KOVMmrNoTTRSClass;
}

// Components of unknown canonicity are passed over, so unknown, plane, plane succeeds with plane,
// while plane, cylinder fails. If all are unknown, the call succeeds with KOVCanonicityUnknown.
HRESULT KOVTTRSServices::CheckAllSameCanonicitySupport(const KOVITTRS_var& ttrs,
                                                       KOVMmrTTRSSurfaceCanonicity& canonicity)
{
    if (!ttrs)
        return E_INVALIDARG;
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(ttrs);
    if (components.Size() < 2)
        return S_OK;

    canonicity = KOVCanonicityUnknown;
    for (const KOVITTRS_var& component : Answering<KOVITTRS>(components)) {
        // A TTRS that is not a support counts as unknown and so cannot cause a mismatch.
        const auto own =
            component->GetNature() == KOVMmrSupportTTRS ? CanonicityOf(component) : KOVCanonicityUnknown;
        if (canonicity == KOVCanonicityUnknown) {
            canonicity = own;
        } else if (own != KOVCanonicityUnknown && own != canonicity) {
            // Reset, so that a failure does not leave the canonicity of the earlier components in
            // the output.
            canonicity = KOVCanonicityUnknown;
            return E_FAIL;
        }
    }
    return S_OK;
}

// Geometry that is null, not a surface or not convertible gives E_FAIL, and the output handle then
// keeps its former value.
HRESULT KOVTTRSServices::CreateCanonicalSurface(const KOVGeometry_var& geometry, const KOVSurLimits* limits,
                                                KOVGeometry_var& canonical)
{
    const KOVSurface_var surface{geometry};
    const KOVSurface_var converted = surface ? CanonicalSurfaceOf(surface, limits) : nullptr;
    if (!converted)
        return E_FAIL;
    canonical = converted;
    return S_OK;
}
