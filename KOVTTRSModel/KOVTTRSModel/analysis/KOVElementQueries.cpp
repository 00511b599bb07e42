/*
 * Finds the geometry, B-rep accesses or source path behind an element by asking it for one
 * interface after another. Most queries are a single step, and OriginalFaceOf joins them: it
 * follows SourcePathOf for an imported copy and otherwise reads the B-rep feature itself. Handles
 * that do not answer stay null and are passed on, so a chain of queries ends in null instead of an
 * error.
 */
#include "KOVElementQueries.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVDraftingInterfaces.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVITTRSGeometry.h"
#include "KOVIWEPMCXServices.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSQueries.h"

KOVITTRSGeometry_var TTRSGeometryOf(const KOVBaseUnknown_var& element)
{
    if (KOVITTRSGeometry_var own{element})
        return own;
    const KOVIDrwConnectorFeatureAccess_var connector{element};
    return KOVITTRSGeometry_var{connector ? connector->GetFeature() : nullptr};
}

KOVIMmiGeometryAccess_var LinkedGeometryAccessOf(const KOVBaseUnknown_var& element)
{
    // Stays null when the element is no link, and the connector below is then null too.
    KOVIAnnAnnotable_var annotable;
    if (const KOVIAnnLink_var link{element})
        link->GetAnnotable(annotable);
    const KOVIAnnApplicativeConnectorBase_var connector{annotable};
    return connector ? connector->GetGeometryAccess() : nullptr;
}

KOVIBRepAccess_var CorrespondingBRepAccessOf(const KOVIMmiGeometryAccess_var& access)
{
    KOVIBRepAccess_var brepAccess;
    KOVRGEGeometryServices::GetCorrespondingBRepAccess(access, brepAccess);
    return brepAccess;
}

KOVIBRepAccess_var BRepAccessBehind(const KOVBaseUnknown_var& element)
{
    const KOVIAnnApplicativeConnectorBase_var connector{element};
    return connector ? CorrespondingBRepAccessOf(connector->GetGeometryAccess()) : nullptr;
}

std::vector<KOVIBRepAccess_var> BRepAccessesOf(const KOVBaseUnknown_var& element)
{
    // The first interface that answers decides, even if its list is empty.
    if (const KOVIMfGeometryAccess_var feature{element})
        return feature->GetBRepAccesses();
    if (const KOVIMfBRep_var brep{element})
        return brep->GetBRepAccesses();
    if (const KOVIBRepAccess_var access{element})
        return {access};
    return {};
}

KOVPathElement_var SourcePathOf(KOVBaseUnknown_var element)
{
    // Without an element or the assembly services the context stays null, and the path is asked
    // for with that.
    KOVIWEPMCXServices_var assembly;
    KOVBaseUnknown_var plo;
    if (element && SUCCEEDED(CreateKOVIWEPMCXServices(assembly)))
        assembly->GetPLOContext(element, plo);
    return HighlightPathOf(plo);
}

KOVIBRepAccess_var OriginalFaceOf(const KOVIRGE_var& rge)
{
    const KOVBaseUnknown_var element = ReferencedGeometryOf(rge);
    // A source path settles the matter: if it holds no B-rep access the result is null, and the
    // copy is not used in its place.
    if (const KOVPathElement_var source = SourcePathOf(element))
        return source->Search<KOVIBRepAccess>();

    const KOVIMfBRep_var brep{element};
    if (!brep || brep->GetDimension() != kFaceDimension)
        return nullptr;
    const std::vector<KOVIBRepAccess_var> pieces = brep->GetBRepAccesses();
    // A face made of several pieces is represented by its first.
    return pieces.empty() ? nullptr : pieces.front();
}
