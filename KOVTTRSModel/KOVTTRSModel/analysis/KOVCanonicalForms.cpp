/*
 * Reduces a geometry to the simplest form the modeler can give it. SimplestFormOf unwraps a cell,
 * sends curves to CanonicalCurveOf, and converts a surface through CanonicalSurfaceOf only when
 * its equivalent surface is still of the complex class. Converted forms are taken out of their
 * container, so the returned handle is what stands for them.
 */
#include "KOVCanonicalForms.h"

#include "KOVGeoFactory.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSServices.h"

KOVCurve_var CanonicalCurveOf(const KOVCurve_var& curve)
{
    KOVCurve_var canonic;
    KOVRGEGeometryServices::GetCanonicCurve(curve->GetContainer(), curve, canonic);
    // The conversion may hand back the input itself, which has to stay in its container.
    if (canonic != curve)
        curve->GetContainer()->Remove(canonic);
    return canonic;
}

KOVSurface_var CanonicalSurfaceOf(const KOVSurface_var& surface, const KOVSurLimits* limits)
{
    KOVSurface_var canonic;
    KOVRGEGeometryServices::GetCanonicSurface(surface->GetContainer(), surface, canonic, limits);
    surface->GetContainer()->Remove(canonic);
    return canonic;
}

KOVGeometry_var SimplestFormOf(const KOVGeometry_var& cellOrGeometry)
{
    const KOVCell_var cell{cellOrGeometry};
    const KOVGeometry_var geometry = cell ? cell->GetGeometry() : cellOrGeometry;
    if (const KOVCurve_var curve{geometry})
        return CanonicalCurveOf(curve);
    const KOVSurface_var surface{geometry};
    if (!surface)
        return geometry;

    const KOVSurface_var equivalent = surface->GetEquivalentSurface();
    bool isCurve = false;
    KOVMmrTTRSClass kind = KOVMmrComplexTTRSClass;
    KOVTTRSServices::AnalyseTTRSClassFromGeom(equivalent, isCurve, kind);
    if (kind != KOVMmrComplexTTRSClass)
        return equivalent;
    // A face narrows the fit to its own limits; a bare surface is fitted over its full ones.
    const KOVFace_var face{cell};
    const KOVSurLimits limits = face ? face->GetLimits() : surface->GetLimits();
    return CanonicalSurfaceOf(surface, &limits);
}
