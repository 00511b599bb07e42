/*
 * Wraps a ready-made body in a feature of a part, so that its faces and edges can be referred to
 * like those of other features, and finds the edge of a feature nearest to a point. AddSheet
 * builds on AddSheetFeature and returns the access to the first face of the body.
 */
#include "Sheets.h"

#include "KOVGeometricOperators.h"
#include "KOVIGeometricalElement.h"
#include "KOVPrtFeature.h"
#include "KOVStartUp.h"
#include "Wireframe.h"

namespace {

struct GivenSheet : KOVPrtShapeFeature {
    std::optional<KOVNamedBody> Compute() override
    {
        KOVNamedBody named{body};
        named.Name(body->GetCells(kFaceDimension), GetId(), "sheet");
        return named;
    }

    KOVBody_var body;
};

const KOVStartUp kGivenSheet{
    {.type = "GivenSheet", .superType = kShapeFeatureType, .make = KOVMakeFeature<GivenSheet>}};

} // namespace

KOVISpecObject_var AddSheetFeature(const Part& part, const KOVBody_var& body)
{
    const KOVHandle<GivenSheet> sheet{InTree(KOVCreatePrtFeature(part.Container(), "GivenSheet"))};
    // Compute reads the body, so it has to be set before the update.
    sheet->body = body;
    sheet->Update();
    return KOVISpecObject_var{sheet};
}

KOVIBRepAccess_var AddSheet(const Part& part, const KOVBody_var& body)
{
    const KOVHandle<GivenSheet> sheet{AddSheetFeature(part, body)};
    return sheet->Decode(body->GetCells(kFaceDimension).front());
}

KOVIBRepAccess_var EdgeNear(const KOVISpecObject_var& feature, const KOVMathPoint& point)
{
    const auto distance = [&](const KOVCell_var& edge) {
        return KOVJEBNearestPoint(point, edge).DistanceTo(point);
    };
    const KOVIGeometricalElement_var element{feature};
    // The feature needs at least one edge, because the minimum is dereferenced. There is no limit
    // on the distance, and of equally near edges the first is taken.
    const std::vector<KOVCell_var>& edges = element->GetBodyResult()->GetCells(kEdgeDimension);
    return KOVBRepDecode(*std::ranges::min_element(edges, {}, distance), feature);
}
