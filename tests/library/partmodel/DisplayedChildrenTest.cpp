// A face of a hidden sheet is highlighted in a displayed feature that was built on the sheet.
#include "KOVModeling.h"
#include "KOVPrtFeature.h"
#include "KOVStartUp.h"
#include "Tolerancing.h"
#include "Wireframe.h"

#include <gmock/gmock.h>

namespace {

// A copy of a sheet, whose faces go on under their names unless it gives them its own.
class Sequel : public KOVPrtShapeFeature {
    // Copies the body of the input without moving it. NameAfter gives the faces names that belong
    // to this feature, while Inherit carries the input's names on, so that a face can still be
    // recognized in the features built later.
    std::optional<KOVNamedBody> Compute() override
    {
        const KOVNamedBody& input = GetResultOf(GetSpecObject("Element"));
        const KOVModelingResult copy = KOVTransform(input.GetBody(), {}, GetGeoFactory());
        KOVNamedBody result{copy.body};
        if (GetBoolean("Renames"))
            result.NameAfter(input, copy.history, KOVDescent::Kept, GetId(), "copy");
        else
            result.Inherit(input, copy.history);
        return result;
    }
};

// Registers the type at program start, before a test creates a feature by the name Sequel.
const KOVStartUp kSequel{
    {.type = "Sequel",
     .superType = kShapeFeatureType,
     .attributes = {{"Element", KOVAttrType::SpecObject}, {"Renames", KOVAttrType::Boolean}},
     .make = KOVMakeFeature<Sequel>}};

void Hide(const KOVBaseUnknown_var& feature)
{
    KOVIVisProperties_var(feature)->SetPropertiesAtt({.hidden = true}, KOVVisProperty::Show,
                                                     KOVVisGeometry::Whole);
}

TEST(DisplayedChildren, TheOneWithMostBuiltOnItShowsTheFace)
{
    const Part part;
    const auto sequelOf = [&](const KOVISpecObject_var& element, bool renames = false) {
        const KOVISpecObject_var sequel = KOVCreatePrtFeature(element->GetFeatContainer(), "Sequel");
        KOVISpecAttrAccess_var(sequel)->SetSpecObject("Element", element);
        KOVISpecAttrAccess_var(sequel)->SetBoolean("Renames", renames);
        InTree(sequel)->Update();
        return sequel;
    };
    // The sheet renames, so its faces are its own and not those of the plane beneath. The sequels
    // keep these names and can therefore show the face in place of the sheet.
    const KOVISpecObject_var sheet = sequelOf(PlaneFeature(part, 0), /*renames*/ true);
    // Two branches leave the sheet: first, with afterFirst built on it, and second, with nothing
    // on it.
    const KOVISpecObject_var first = sequelOf(sheet), second = sequelOf(sheet), afterFirst = sequelOf(first);
    const KOVIRGE_var rge = RGEOf(KOVIMfGeometryAccess_var(sheet)->GetBRepAccesses().at(0));

    // Each round hides the feature just found, so the order of the list is the order of
    // preference. The sheet itself comes first, then first, which has a sequel, ahead of second,
    // which has none.
    for (const KOVISpecObject_var& shown : {sheet, first, second, afterFirst}) {
        EXPECT_EQ(HighlightPathOf(rge)->Search<KOVIMfBiDimResult>(), shown);
        Hide(shown);
    }
    // With every candidate hidden the search falls back to the sheet.
    EXPECT_EQ(HighlightPathOf(rge)->Search<KOVIMfBiDimResult>(), sheet);
}

} // namespace
