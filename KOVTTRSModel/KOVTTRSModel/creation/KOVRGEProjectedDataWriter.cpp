/*
 * Analyses the geometry of an element, flattens what it finds into one list of doubles, and stores
 * such a list on an RGE. The numbers carry no labels, so their order is the format and must stay
 * in step with the reader.
 */
#include "KOVRGEProjectedDataWriter.h"

#include "KOVIEarlySpec.h"
#include "KOVRGEGeometrySearchType.h"
#include "KOVRGENUVGeometryAccess.h"
#include "KOVTTRSNames.h"

namespace {

std::vector<double> ListMeasures(const KOVRGENUVGeometryAccess& geometry,
                                 const KOVMathTransformation& placement)
{
    // The cylinder is tested as a bit and may come with others, while the other two types must
    // match exactly.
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
    append(placement * start, placement * end);

    KOVMathAxis axis;
    // The plane is tried first, and a radius and axis only without one. Before any thickness that
    // makes 6 + 12 = 18 numbers for a plane, 19 for a cylinder, and 6 when neither is read.
    if (KOVMathPlane plane; SUCCEEDED(geometry.GetPlane(plane))) {
        plane = placement * plane;
        append(plane.GetOrigin(), plane.GetFirstDirection(), plane.GetSecondDirection(), plane.GetNormal());
    } else if (double radius = 0; SUCCEEDED(geometry.GetRadiusAndAxis(radius, axis))) {
        axis = placement * axis;
        append(axis.GetOrigin(), axis.GetFirstDirection(), axis.GetSecondDirection(),
               axis.GetThirdDirection());
        values.push_back(radius);
    }
    return values;
}

} // namespace

std::vector<double> MeasureProjectedData(const KOVBaseUnknown_var& element, const KOVIRGE_var& rge)
{
    KOVRGENUVGeometryAccess geometry;
    geometry.AnalyseGeometry(element, rge);
    std::vector<double> values = ListMeasures(geometry, {});
    // A thickness alone is never added: an empty list must stay empty, as it means that there is
    // no reading.
    if (double thickness = 0; !values.empty() && SUCCEEDED(geometry.GetThickness(thickness)))
        values.push_back(thickness);
    return values;
}

std::vector<double> MeasurePlacedData(const KOVBaseUnknown_var& element, const KOVIRGE_var& rge,
                                      const KOVMathTransformation& placement)
{
    KOVRGENUVGeometryAccess geometry;
    geometry.AnalyseGeometry(element, rge);
    return ListMeasures(geometry, placement);
}

void StoreProjectedData(const KOVBaseUnknown_var& rge, const std::vector<double>& values)
{
    const KOVIEarlySpec_var attributes{rge};
    if (!values.empty() && !attributes->HasAttribute(KOVAttr::kNUVCurve))
        attributes->AddAttribute(KOVBlock::kNUVCurve, KOVAttr::kNUVCurve, KOVAttrMode::Input,
                                 /*isList*/ false, /*select*/ true);
    // An empty list is still written to an existing attribute, in place of the earlier measures.
    if (attributes->Select(KOVAttr::kNUVCurve))
        attributes->SetDoubles(values);
}
