#include "Sheets.h"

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
    sheet->body = body;
    sheet->Update();
    return KOVISpecObject_var{sheet};
}

KOVIBRepAccess_var AddSheet(const Part& part, const KOVBody_var& body)
{
    const KOVHandle<GivenSheet> sheet{AddSheetFeature(part, body)};
    return sheet->Decode(body->GetCells(kFaceDimension).front());
}
