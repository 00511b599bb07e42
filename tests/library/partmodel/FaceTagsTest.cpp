/*
 * Checks the service that writes a numbered text attribute on each face of a part. Tag runs it on
 * the part's representation, and ExpectEveryFaceNumbered then compares the attributes with the
 * identifier that the run stored on the root. The result is a number as well as a status: 0 if no
 * face had the attribute before, otherwise the position, counted from 1, of the first that had, or
 * an error code.
 */
#include "KOVITTRSTagFacesServices.h"

#include "KOVCke.h"
#include "KOVDictionary.h"
#include "KOVFeature.h"
#include "KOVIGeometricalElement.h"
#include "KOVIPrtPart.h"
#include "KOVIWireframe.h"
#include "KOVMmrApplicativeAttributes.h"
#include "KOVPLMInterfaces.h"
#include "KOVRepresentation.h"
#include "KOVStartUp.h"
#include "Shapes.h"

#include <gmock/gmock.h>

namespace {

class FaceTags : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(KOVInstantiateComponent("KOVTTRSTagFacesServices", services), S_OK); }

    HRESULT Tag()
    {
        return services->TagFaces(KOVDibPLMComponentsToolbox::GetPLMRepresentation(part.Root()), "Mark");
    }
    std::string Identifier()
    {
        // Throws if no run has stored an identifier yet, so Tag has to come first.
        return KOVIProperty_var(part.Root())->GetProperty("WEPUUIDTagIdentifier").value();
    }
    std::vector<KOVIBRepAccess_var> Faces()
    {
        return KOVIMfGeometryAccess_var(part.FeatureAt({50, 30, 20}))->GetBRepAccesses();
    }

    void ExpectEveryFaceNumbered()
    {
        std::vector<KOVMmrFaceAttributes> attributes;
        ASSERT_EQ(KOVMmrApplicativeAttributes::GetAttributesOnFaces(Faces(), attributes), S_OK);
        ASSERT_EQ(attributes.size(), 6u);
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            // Exactly one attribute on each face: a repeated run must replace the old one and not
            // add to it.
            ASSERT_EQ(attributes[i].size(), 1u);
            EXPECT_EQ(attributes[i][0].name, "Mark");
            // The numbers follow the order of Faces() and start at 1, so the first face ends in
            // #F#1 and the sixth in #F#6.
            EXPECT_EQ(attributes[i][0].value->AsString(), Identifier() + "#F#" + std::to_string(i + 1));
        }
    }

    Part part = Block(100, 60, 20);
    KOVITTRSTagFacesServices_var services;
};

TEST_F(FaceTags, NumberTheFacesUnderANewIdentifierEachTime)
{
    // A point in the part has no face to tag and must disturb neither the result nor the
    // numbering.
    KOVINUVProceduralView_var(KOVINUVFactory_var(part.Container())->CreatePoint({1, 2, 3}))
        ->InsertInProceduralView();
    EXPECT_EQ(Tag(), 0);
    const std::string first = Identifier();
    EXPECT_THAT(first, testing::StartsWith("WEPTagIdentifier"));
    ExpectEveryFaceNumbered();

    // Now the first face bears the attribute from the run before, hence 1.
    EXPECT_EQ(Tag(), 1);
    EXPECT_NE(Identifier(), first);
    ExpectEveryFaceNumbered();
}

TEST_F(FaceTags, ReportTheFirstFaceThatWasTaggedAlready)
{
    const KOVICkeParm_var old = KOVCkeGlobalFunctions::GetVolatileFactory()->CreateString("Old", "old");
    ASSERT_EQ(KOVMmrApplicativeAttributes::SetAttributesOnFaces({Faces()[3]}, {{{"Mark", old}}}), S_OK);
    // Index 3 is the fourth face. The old value is reported but does not stop the run, which
    // numbers all six anew.
    EXPECT_EQ(Tag(), 4);
    ExpectEveryFaceNumbered();
}

// A result that shows a face of a part that has been closed.
class LostFace : public KOVFeature, public KOVIMfGeometryAccess {
    std::vector<KOVIBRepAccess_var> GetBRepAccesses(const KOVISpecObject_var&) override
    {
        // The temporary part is gone when the function returns, so the face that it hands out has
        // lost its part and cannot be written to.
        return {Block(1, 1, 1).FaceAt({0.5, 0.5, 0})};
    }
    std::vector<KOVCell_var> GetCells(const KOVISpecObject_var&) override { return {}; }
};
const KOVStartUp kLostFace{{.type = "LostFace", .make = KOVMakeFeature<LostFace>}};

TEST_F(FaceTags, ReportAWriteThatFailed)
{
    const KOVIDescendants_var set{part.Root()->GetDefaultGeometricalSet()};
    // Placed in the default geometrical set of the part, where the service comes upon it.
    set->AddAggregatedChild(KOVFeature::Create("LostFace", "Lost", KOVIContainer_var{part.Container()}));
    EXPECT_EQ(Tag(), E_INVALIDARG);
}

TEST_F(FaceTags, NeedARepresentation)
{
    EXPECT_EQ(services->TagFaces(nullptr, "Mark"), E_UNEXPECTED);
    // The root of the part is refused like null, because it is not itself the representation.
    EXPECT_EQ(services->TagFaces(part.Root(), "Mark"), E_UNEXPECTED);

    // One that is not loaded shows no part, and there is nothing to do.
    const KOVRepReference_var representation = KOVRepReference::Of(part.Root());
    representation->SetLoadMode(KOVLoadModeNone);
    EXPECT_EQ(services->TagFaces(representation, "Mark"), 0);
    // With nothing to tag, not even an identifier is stored.
    EXPECT_FALSE(KOVIProperty_var(part.Root())->GetProperty("WEPUUIDTagIdentifier"));
}

} // namespace
