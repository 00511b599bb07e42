// The point, line and plane of a geometry, and the maths RGEs made of them.
#include "KOVTTRSServices.h"

#include "KOVCanonicalForms.h"
#include "KOVCell.h"
#include "KOVIRGE.h"
#include "KOVIRGETopology.h"
#include "KOVITTRS.h"
#include "KOVMathComputeRGE.h"
#include "KOVRGENUVGeometryAccess.h"
#include "KOVTTRSBaseServices.h"
#include "KOVTTRSTraces.h"

namespace {

template <class Element>
HRESULT Give(Element& output, const std::type_identity_t<Element>& element, std::string_view trace = {})
{
    if (!trace.empty())
        KOVTTRSTraces::TraceTTRS(trace);
    output = element;
    return S_OK;
}

KOVMathLine ThirdLineOf(const KOVMathAxis& axis)
{
    return {axis.GetOrigin(), axis.GetThirdDirection()};
}

KOVMathPlane TangentPlane(const KOVSurface_var& surface, const KOVSurParam& at)
{
    return {surface->EvalPoint(at), surface->EvalNormal(at)};
}

KOVMathPlane MiddleTangentPlane(const KOVSurface_var& surface)
{
    return TangentPlane(surface, surface->GetLimits().GetMiddle());
}

// A surface that has no reference elements of its own, and so takes them from its middle; else null.
KOVSurface_var AsComplexSurface(const KOVGeometry_var& geometry)
{
    const bool simple = KOVAnswers<KOVElementarySurface>(geometry) || KOVAnswers<KOVPlane>(geometry) ||
                        KOVAnswers<KOVRevolutionSurface>(geometry);
    return simple ? nullptr : KOVSurface_var{geometry};
}

// What the edge of a thin part sweeps: the context is asked first, then the geometry itself.
KOVRGENUVGeometryAccess SweptGeometry(const KOVGeometry_var& geometry, const KOVBaseUnknown_var& context,
                                      KOVRGEGeometrySearchType wanted)
{
    KOVRGENUVGeometryAccess swept;
    swept.AnalyseGeometry(context, nullptr);
    if (swept.GetFoundType() != wanted)
        swept.AnalyseGeometry(geometry, nullptr);
    return swept;
}

} // namespace

HRESULT KOVTTRSServices::GetMathPoint(const KOVGeometry_var& geometry, KOVMathPoint& point)
{
    if (const KOVPoint_var own{geometry})
        return Give(point, own->GetMathPoint(), "KOVTRSServices::GetMathPoint(point)");
    if (const KOVSphere_var sphere{geometry})
        return Give(point, sphere->GetAxis().GetOrigin(), "KOVTRSServices::GetMathPoint(sphere)");
    if (const KOVCircle_var circle{geometry})
        return Give(point, circle->GetPlane().GetOrigin(), "KOVTRSServices::GetMathPoint(circle)");
    if (const KOVCone_var cone{geometry})
        return Give(point, cone->GetApex(), "KOVTRSServices::GetMathPoint(cone)");
    if (const KOVTorus_var torus{geometry})
        return Give(point, torus->GetAxis().GetOrigin(), "KOVTRSServices::GetMathPoint(tore)");
    if (const KOVRevolutionSurface_var revolution{geometry})
        return Give(point, revolution->GetAxis().GetOrigin(),
                    "KOVTRSServices::GetMathPoint(revolution_surface)");
    if (const KOVSurface_var surface = AsComplexSurface(geometry))
        return Give(point, surface->EvalPoint(surface->GetLimits().GetMiddle()),
                    "KOVTRSServices::GetMathPoint(surface_complexe)");
    if (const KOVCurve_var curve{geometry})
        return Give(point, curve->GetStartPoint());
    if (const KOVCell_var cell{geometry}; cell && SUCCEEDED(GetMathPoint(cell->GetGeometry(), point)))
        return S_OK;
    KOVTTRSTraces::TraceTTRS("KOVTTRSServices::GetMathPoint -> pas de point, sortie E_FAIL ");
    return E_FAIL;
}

HRESULT KOVTTRSServices::GetMathLine(const KOVGeometry_var& geometry, KOVMathLine& line)
{
    return GetLocalMathLine(geometry, false, line);
}

HRESULT KOVTTRSServices::GetLocalMathLine(const KOVGeometry_var& geometry, bool isCanonical,
                                          KOVMathLine& line)
{
    if (const KOVLine_var own{geometry})
        return Give(line, {own->GetMathLine().GetOrigin(), own->GetMathLine().GetDirection()},
                    "KOVTTRSServices::GetMathLine(line)");
    if (const KOVCylinder_var cylinder{geometry})
        return Give(line, ThirdLineOf(cylinder->GetAxis()), "KOVTTRSServices::GetMathLine(cylinder)");
    if (const KOVCircle_var circle{geometry})
        return Give(line, {circle->GetPlane().GetOrigin(), circle->GetPlane().GetNormal()},
                    "KOVTTRSServices::GetMathLine(circle)");
    if (const KOVCone_var cone{geometry})
        return Give(line, ThirdLineOf(cone->GetAxis()), "KOVTTRSServices::GetMathLine(cone)");
    if (const KOVTorus_var torus{geometry})
        return Give(line, ThirdLineOf(torus->GetAxis()), "KOVTTRSServices::GetMathLine(tore)");
    if (const KOVRevolutionSurface_var revolution{geometry})
        return Give(line, ThirdLineOf(revolution->GetAxis()),
                    "KOVTTRSServices::GetMathLine(revolution surface)");
    if (const KOVTabulatedCylinder_var prism{geometry})
        return Give(line, {prism->EvalPoint({0, 0}), prism->GetDirection()},
                    "KOVTTRSServices::GetMathLine(tabulatedcylinder)");
    if (const KOVSurface_var surface = AsComplexSurface(geometry)) {
        if (!isCanonical && SUCCEEDED(GetLocalMathLine(CanonicalSurfaceOf(surface), true, line)))
            return S_OK;
        const KOVMathPlane tangent = MiddleTangentPlane(surface);
        return Give(line, {tangent.GetOrigin(), tangent.GetFirstDirection()},
                    "KOVTTRSServices::GetMathLine(surface complexe)");
    }
    if (const KOVCurve_var curve{geometry})
        return Give(line, {curve->GetStartPoint(), KOVMathK});
    const KOVCell_var cell{geometry};
    return cell ? GetMathLine(cell->GetGeometry(), line) : E_FAIL;
}

HRESULT KOVTTRSServices::GetMathPlane(const KOVGeometry_var& geometry, KOVMathPlane& plane)
{
    if (const KOVPlane_var own{geometry})
        return Give(plane, own->GetMathPlane(), "KOVTTRSServices::GetMathPlane(plan)");
    if (const KOVTabulatedCylinder_var prism{geometry})
        return Give(plane, TangentPlane(prism, {0, 0}), "KOVTTRSServices::GetMathPlane(tabulatedCylinder)");
    if (const KOVSurface_var surface = AsComplexSurface(geometry))
        return Give(plane, MiddleTangentPlane(surface), "KOVTTRSServices::GetMathPlane(surface complexe)");
    if (const KOVCurve_var curve{geometry}; curve && !KOVAnswers<KOVCircle>(curve))
        return Give(plane, {curve->GetStartPoint(), KOVMathI, KOVMathK});
    const KOVCell_var cell{geometry};
    return cell ? GetMathPlane(cell->GetGeometry(), plane) : E_FAIL;
}

HRESULT KOVTTRSServices::GetMathRGE(const KOVGeometry_var& geometry, std::unique_ptr<KOVMathRGE>& mathRGE)
{
    return GetLocalMathRGE(geometry, nullptr, mathRGE);
}

HRESULT KOVTTRSServices::GetLocalMathRGE(const KOVGeometry_var& geometry, const KOVBaseUnknown_var& context,
                                         std::unique_ptr<KOVMathRGE>& mathRGE)
{
    const KOVMmrTTRSClass ttrsClass = GetLocalTTRSClass(geometry, context, nullptr);
    if (ttrsClass == KOVMmrNoTTRSClass)
        return S_OK;

    // Free-form geometry that owes its class to a canonical form owes its elements to that form too.
    const KOVGeometry_var simplest = ttrsClass == KOVMmrComplexTTRSClass ? nullptr : SimplestFormOf(geometry);
    const KOVGeometry_var& source = simplest && GetTTRSClass(simplest) == ttrsClass ? simplest : geometry;

    KOVMathPoint point;
    KOVMathLine line;
    KOVMathPlane plane;
    switch (ttrsClass) {
    case KOVMmrSphericalTTRSClass:
        GetMathPoint(source, point);
        break;
    case KOVMmrCylindricalTTRSClass: {
        double radius = 0;
        KOVMathAxis axis;
        if (SUCCEEDED(
                SweptGeometry(geometry, context, KOVRGEGeometry::kCylinder).GetRadiusAndAxis(radius, axis)))
            line = ThirdLineOf(axis);
        else
            GetMathLine(source, line);
        break;
    }
    case KOVMmrPlanarTTRSClass:
        if (FAILED(SweptGeometry(geometry, context, KOVRGEGeometry::kPlane).GetPlane(plane)))
            GetMathPlane(source, plane);
        break;
    default:
        if (ttrsClass != KOVMmrPrismaticTTRSClass)
            GetMathPoint(source, point);
        GetMathLine(source, line);
        if (ttrsClass != KOVMmrRevoluteTTRSClass)
            GetMathPlane(source, plane);
    }
    mathRGE = KOVMathRGE::Create(ttrsClass, point, line, plane);
    return S_OK;
}

std::unique_ptr<KOVMathRGE> KOVTTRSServices::ComposeGeometries(const KOVListValKOVBaseUnknown_var& geometries,
                                                               const KOVBaseUnknown_var& element)
{
    // A whole feature is no context for any one of its faces.
    bool isHighLevel = false;
    KOVTTRSBaseServices::IsHighLevelFeature(element, &isHighLevel);

    KOVMathRGEList mathRGEs;
    for (const KOVGeometry_var& geometry : Answering<KOVGeometry>(geometries)) {
        std::unique_ptr<KOVMathRGE> mathRGE;
        GetLocalMathRGE(geometry, isHighLevel ? nullptr : element, mathRGE);
        if (mathRGE)
            mathRGEs.push_back(std::move(mathRGE));
    }
    return KOVMathComputeRGE::ComputeRGE(std::move(mathRGEs));
}

HRESULT KOVTTRSServices::GetMathematicalRGEChracteristics(const KOVIRGE_var& rge, KOVMmrTTRSClass& ttrsClass,
                                                          std::unique_ptr<KOVMathRGE>& mathRGE)
{
    if (!rge)
        return E_INVALIDARG;
    ttrsClass = KOVMmrNoTTRSClass;
    KOVBaseUnknown_var element;
    KOVListValKOVBaseUnknown_var geometries;
    if (FAILED(rge->GetReferencedGeometry(element)) || FAILED(GetGeometryList(element, geometries, false)))
        return E_FAIL;

    mathRGE = ComposeGeometries(geometries, element);
    if (!mathRGE)
        return E_FAIL;
    ttrsClass = mathRGE->GetTTRSClass();
    return S_OK;
}

HRESULT KOVTTRSServices::GetGeometries(const KOVIRGE_var& rge, KOVMathPoint& point, KOVMathLine& line,
                                       KOVMathPlane& plane)
{
    if (!rge)
        return E_FAIL;
    KOVGeometry_var geometry;
    const HRESULT fromCells = GetGeometryUsingCells(rge, geometry);
    if (fromCells == kAmbiguousCells)
        return fromCells;
    if (KOVBaseUnknown_var element; FAILED(fromCells) && SUCCEEDED(rge->GetReferencedGeometry(element)))
        GetGeometry(element, geometry);
    if (!geometry)
        return E_FAIL;

    GetMathPoint(geometry, point);
    GetMathLine(geometry, line);
    GetMathPlane(geometry, plane);

    KOVMathTransformation placement;
    if (const KOVIRGETopology_var topology{rge})
        topology->GetTransformation(placement);
    if (!placement.IsIdentity()) {
        point = placement * point;
        line = placement * line;
        plane = placement * plane;
    }
    return S_OK;
}

HRESULT KOVTTRSServices::GetDirectionVector(const KOVITTRS_var& ttrs, KOVMathVector& direction)
{
    if (!ttrs)
        return E_INVALIDARG;
    std::unique_ptr<KOVMathRGE> mathRGE;
    const HRESULT result = ttrs->GetMathRGE(mathRGE);
    if (!mathRGE)
        return result;
    if (mathRGE->Line())
        return Give(direction, mathRGE->Line()->GetDirection());
    return mathRGE->Plane() ? Give(direction, mathRGE->Plane()->GetNormal()) : E_FAIL;
}
