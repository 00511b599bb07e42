#include "KOVRGEProjectedDataWriter.h"

#include "KOVIEarlySpec.h"
#include "KOVRGEGeometrySearchType.h"
#include "KOVRGENUVGeometryAccess.h"
#include "KOVTTRSNames.h"

std::vector<double> MeasureProjectedData(const KOVBaseUnknown_var& element, const KOVIRGE_var& rge)
{
    KOVRGENUVGeometryAccess geometry;
    geometry.AnalyseGeometry(element, rge);
    const KOVRGEGeometrySearchType found = geometry.GetFoundType();
    if (found != KOVRGEGeometry::kPlane && found != KOVRGEGeometry::kOtherProjected &&
        !(found & KOVRGEGeometry::kCylinder))
        return {};

    std::vector<double> values;
    const auto append = [&values](const auto&... triples) {
        (values.insert(values.end(), {triples.x, triples.y, triples.z}), ...);
    };

    KOVMathPoint start, end;
    geometry.GetExtremities(start, end);
    append(start, end);

    KOVMathAxis axis;
    if (KOVMathPlane plane; SUCCEEDED(geometry.GetPlane(plane))) {
        append(plane.GetOrigin(), plane.GetFirstDirection(), plane.GetSecondDirection(), plane.GetNormal());
    } else if (double radius = 0; SUCCEEDED(geometry.GetRadiusAndAxis(radius, axis))) {
        append(axis.GetOrigin(), axis.GetFirstDirection(), axis.GetSecondDirection(),
               axis.GetThirdDirection());
        values.push_back(radius);
    }
    if (double thickness = 0; SUCCEEDED(geometry.GetThickness(thickness)))
        values.push_back(thickness);
    return values;
}

void StoreProjectedData(const KOVBaseUnknown_var& rge, const std::vector<double>& values)
{
    const KOVIEarlySpec_var attributes{rge};
    if (!values.empty() && !attributes->HasAttribute(KOVAttr::kNUVCurve))
        attributes->AddAttribute(KOVBlock::kNUVCurve, KOVAttr::kNUVCurve, KOVAttrMode::Input,
                                 /*isList*/ false, /*select*/ true);
    if (attributes->Select(KOVAttr::kNUVCurve))
        attributes->SetDoubles(values);
}
