#include "KOVRGENUVGeometryAccess.h"

#include "KOVBody.h"
#include "KOVCanonicalForms.h"
#include "KOVElementQueries.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIRGE.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVIWireframe.h"

#include <algorithm>
#include <ranges>

using namespace KOVRGEGeometry;

namespace {

// RGEs of earlier releases took a border edge for the curve that it is, and must go on doing so.
bool ReadsBorderEdges(const KOVIRGE_var& rge)
{
    constexpr int kFirstReleaseOfVersion5 = 32, kFirstReleaseOfVersion8 = 224;
    KOVITTRSVersionningServices_var versioning;
    int version = 0, release = 0, servicePack = 0;
    if (FAILED(CreateKOVITTRSVersionningServices(versioning)) ||
        FAILED(versioning->GetReleaseInfo(rge, version, release, servicePack)))
        return false;
    return version > 8 || (version == 8 && release >= kFirstReleaseOfVersion8) ||
           (version == 5 && release >= kFirstReleaseOfVersion5);
}

// The last edge among the element's B-rep accesses; the first access when none is an edge.
KOVIBRepAccess_var GetBRepAccess(const KOVBaseUnknown_var& element)
{
    if (const KOVIMmiGeometryAccess_var selection{element})
        return CorrespondingBRepAccessOf(selection);
    const std::vector<KOVIBRepAccess_var> accesses = BRepAccessesOf(element);
    for (const KOVIBRepAccess_var& access : accesses | std::views::reverse) {
        if (access->GetDimension() == kEdgeDimension)
            return access;
    }
    return accesses.empty() ? nullptr : accesses.front();
}

} // namespace

HRESULT KOVRGENUVGeometryAccess::AnalyseGeometry(const KOVBaseUnknown_var& designated, const KOVIRGE_var& rge)
{
    _foundType = 0;
    const KOVIBRepAccess_var linked = CorrespondingBRepAccessOf(LinkedGeometryAccessOf(designated));
    const KOVBaseUnknown_var element = linked ? KOVBaseUnknown_var{linked} : designated;

    const std::optional<SweptCurve> swept = AnalyseBRepBorderEdge(element);
    if (!swept || (rge && !ReadsBorderEdges(rge)))
        return E_FAIL;
    Record(*swept);
    return S_OK;
}

// A straight or circular border of a planar sheet is swept along the normal of the sheet.
std::optional<KOVRGENUVGeometryAccess::SweptCurve>
KOVRGENUVGeometryAccess::AnalyseBRepBorderEdge(const KOVBaseUnknown_var& element)
{
    if (KOVAnswers<KOVIMf3DAxisSystem>(element) || KOVAnswers<KOVINUVPlane>(element))
        return std::nullopt;
    const KOVIBorderREdge_var border{GetBRepAccess(element)};
    const KOVEdge_var edge{border ? border->GetCell() : nullptr};
    const KOVBody_var sheet = edge ? border->GetBody() : nullptr;
    if (!sheet)
        return std::nullopt;

    SweptCurve swept;
    swept.curve = CanonicalCurveOf(edge->GetCurve());
    const std::vector<KOVCell_var>& faces = sheet->GetNeighbours(edge);
    if ((!KOVAnswers<KOVLine>(swept.curve) && !KOVAnswers<KOVCircle>(swept.curve)) || faces.empty() ||
        !GetPlaneNormal(faces.front()->GetGeometry(), swept.direction))
        return std::nullopt;
    swept.start = edge->GetStartVertex()->GetMathPoint();
    swept.end = edge->GetEndVertex()->GetMathPoint();
    return swept;
}

void KOVRGENUVGeometryAccess::Record(const SweptCurve& swept)
{
    _start = swept.start;
    _end = swept.end;
    _thickness = swept.thickness;

    const KOVMathTransformation& history = swept.transformation;
    if (const KOVLine_var line{swept.curve}) {
        const KOVMathVector along = history * line->GetMathLine().GetDirection(),
                            across = history * swept.direction;
        _plane = {_start + 0.5 * KOVMathDirection{_end - _start}, along.ComponentAcross(across), across};
        _foundType = kPlane;
    } else if (const KOVCircle_var circle{swept.curve}) {
        if (!history.GetMatrix().IsScaling())
            return;
        const KOVMathPlane plane = history * circle->GetPlane();
        const KOVMathVector rise =
            (Midpoint(_start, _end) - plane.GetOrigin()).ComponentAlong(plane.GetNormal());
        _axis = {plane.GetOrigin() + rise, plane.GetFirstDirection(), plane.GetSecondDirection(),
                 plane.GetNormal()};
        _radius = circle->GetRadius() * history.GetMatrix().columns[0].Norm();
        _foundType = kCylinder;
    } else {
        _foundType = kOtherProjected;
    }
}

HRESULT KOVRGENUVGeometryAccess::GetRadiusAndAxis(double& radius, KOVMathAxis& axis) const
{
    if (_foundType != kCylinder)
        return E_FAIL;
    radius = _radius;
    axis = _axis;
    return S_OK;
}

HRESULT KOVRGENUVGeometryAccess::GetExtremities(KOVMathPoint& start, KOVMathPoint& end) const
{
    if (_foundType == 0)
        return E_FAIL;
    start = _start;
    end = _end;
    return S_OK;
}

HRESULT KOVRGENUVGeometryAccess::GetPlane(KOVMathPlane& plane) const
{
    if (_foundType != kPlane)
        return E_FAIL;
    plane = _plane;
    return S_OK;
}

HRESULT KOVRGENUVGeometryAccess::GetThickness(double& thickness) const
{
    const bool hasThickness = _foundType == kPlane || _foundType == kCylinder;
    thickness = hasThickness ? _thickness : 0;
    return hasThickness ? S_OK : E_FAIL;
}

bool KOVRGENUVGeometryAccess::GetPlaneNormal(const KOVGeometry_var& geometry, KOVMathVector& normal)
{
    const KOVSurface_var surface{geometry};
    if (!surface || KOVAnswers<KOVElementarySurface>(surface))
        return false;
    KOVPlane_var plane{surface->GetEquivalentSurface()};
    if (!plane)
        plane = KOVPlane_var{CanonicalSurfaceOf(surface)};
    if (plane)
        normal = plane->GetMathPlane().GetNormal();
    return static_cast<bool>(plane);
}
