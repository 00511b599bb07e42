// Whatever can be toleranced in a part reads the same from a view, wherever its occurrence lies.
#include "KOVIMfBRep.h"
#include "KOVITTRS3DGeoVisu.h"
#include "KOVITTRSFeatureOfSize.h"
#include "KOVITTRSFeatureType.h"
#include "KOVITTRSLocalAxisSystem.h"
#include "KOVTTRSAdvisorServices.h"
#include "Specimens.h"
#include "ViewFixture.h"

namespace {

using namespace Specimens;

// Both sides of a comparison must ask for the same wording, so it is fixed here to ISO.
KOVRawCollint FeatureTypesOf(const KOVITTRS_var& ttrs)
{
    const KOVITTRSFeatureType_var types{ttrs};
    KOVRawCollint codes;
    types->GetFeatureTypes(&codes, KOVWordingISO);
    return codes;
}

// 0 for a size that the TTRS does not have.
std::vector<double> SizesOf(const KOVITTRS_var& ttrs)
{
    using Sizes = KOVITTRSFeatureOfSize;
    // The result holds four entries in the order of the queries: diameter, torus size, angle,
    // width. Two results can therefore be compared position by position.
    const KOVITTRSFeatureOfSize_var sized{ttrs};
    std::vector<double> sizes;
    for (const auto query : {&Sizes::GetDiameter, &Sizes::GetTorusSize, &Sizes::GetAngle, &Sizes::GetWidth}) {
        KOVITTRS_var element;
        bool several = false;
        // The new element starts at 0 and the query receives a reference to it. The query's result
        // code is not looked at, so a query that writes nothing leaves the 0 in place.
        std::invoke(query, *sized, sizes.emplace_back(), element, several, /*respecified*/ true);
    }
    return sizes;
}

KOVMathPoint LocalOriginOf(const KOVITTRS_var& ttrs)
{
    const KOVITTRSLocalAxisSystem_var local{ttrs};
    KOVMathAxis axis;
    EXPECT_EQ(local->GetAxisSystem(&axis), S_OK);
    return axis.GetOrigin();
}

// Places the specimen's part, moved and turned, in an assembly with a view, and rebuilds the
// part's TTRS from selections in that view. The members depend on each other in the order of their
// declaration: the part goes into the root, and the view is made on that root last.
class SpecimenInView : public testing::TestWithParam<Specimen> {
protected:
    // Takes the geometry below each RGE of the part's TTRS and prefixes it with the occurrence.
    // The order of the RGEs is kept.
    Picks PathsOf(const KOVITTRS_var& ttrs) const
    {
        Picks paths;
        for (const KOVIRGE_var& rge : RGEsInOrderOf(ttrs))
            paths.push_back(PathIn(_occurrence, ReferencedGeometryOf(rge)));
        return paths;
    }

    // Copies the structure from the bottom up. A TTRS with TTRSs below it becomes a node of their
    // copies, in the same order; one without becomes a support on the paths of its own geometry.
    // Two holes grouped in one TTRS thus give two supports and a node over them.
    KOVITTRS_var SelectInView(const KOVITTRS_var& ttrs) const
    {
        KOVListValKOVBaseUnknown_var components;
        for (const KOVITTRS_var& component : ComponentsOf<KOVITTRS>(ttrs))
            components.Append(SelectInView(component));
        if (components.IsEmpty())
            return _view.Support(PathsOf(ttrs));
        return Node({components.begin(), components.end()});
    }

    Specimen::Made _made = GetParam().Make();
    Assembly _root{"R"};
    KOVOccurrence_var _occurrence = _root.Add(_made.part, "A.1", MovedAndTurned());
    View _view{_root, "Front"};
};

TEST_P(SpecimenInView, HasTheSameTypesAndSizesAndLiesInItsOccurrence)
{
    const KOVITTRS_var inPart = _made.ttrs, inView = SelectInView(inPart);
    for (const char* attribute : {"TTRSClass", "AssocCase", "SurfCan", "AdmisType", "FoS", "Validity"})
        EXPECT_EQ(Stored(inView, attribute), Stored(inPart, attribute)) << attribute;
    EXPECT_EQ(FeatureTypesOf(inView), FeatureTypesOf(inPart));
    // Sizes are compared without the placement, because moving and turning a part changes none of
    // them.
    EXPECT_THAT(SizesOf(inView), testing::Pointwise(testing::DoubleNear(kTestPrecision), SizesOf(inPart)));

    // The part's TTRS decides which elements are compared, as not every specimen has a point, a
    // line and a plane. The placement is applied to the part's element, since the view gives its
    // own in the coordinates of the assembly.
    const std::unique_ptr<KOVMathRGE> seen = ElementsOf(inView), drawn = ElementsOf(inPart);
    if (drawn->Point()) {
        EXPECT_THAT(seen->Point().value(), IsNear(MovedAndTurned() * *drawn->Point()));
    }
    if (drawn->Line()) {
        EXPECT_THAT(seen->Line().value(), IsSameLineAs(MovedAndTurned() * *drawn->Line()));
    }
    if (drawn->Plane()) {
        EXPECT_THAT(seen->Plane().value(), IsSamePlaneAs(MovedAndTurned() * *drawn->Plane()));
    }
    EXPECT_THAT(LocalOriginOf(inView), IsNear(MovedAndTurned() * LocalOriginOf(inPart)));

    const KOVITTRS3DGeoVisu_var shown{inView};
    KOVMathPoint centre;
    EXPECT_EQ(shown->GetRepCenter(centre.x, centre.y, centre.z), S_OK);
    // This is a bound and not an exact position: the centre has to lie within 110 of the point to
    // which the placement takes the part's origin.
    EXPECT_LT(centre.DistanceTo(MovedAndTurned() * KOVMathO), 110);
}

TEST_P(SpecimenInView, GetsTheSameAdvice)
{
    // Both calls get the same selection, made of paths through the occurrence. Only the target
    // differs: the view's product in one, null in the other.
    const KOVListValKOVBaseUnknown_var selection{PathsOf(_made.ttrs)};
    const auto adviceIn = [&](const KOVBaseUnknown_var& target) {
        KOVRawCollint codes;
        KOVListValKOVUnicodeString names;
        int index = 0;
        KOVTTRSAdvisorServices advisor;
        EXPECT_EQ(advisor.GetProposedFeatureTypes(&selection, codes, names, index, target, KOVWordingISO, 4),
                  S_OK);
        return std::pair{codes, index};
    };
    EXPECT_EQ(adviceIn(_view.Product()), adviceIn(nullptr));
    // Asking for advice must not leave a feature behind in the view.
    EXPECT_EQ(_view.FeatureCount(), 2u); // its root and its set
}

// The last argument names each test after its specimen. GoogleTest requires these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, SpecimenInView,
                         testing::Values(kVertex, kEdge, kTop, kHole, kPin, kCircle, kCone, kBall, kRing,
                                         kFillet, kRod, kSlot, kStep, kVee, kRoundEnds, kElongated,
                                         kRectangular, kRounded, kHexagon, kCountersunkHole, kPipeWall,
                                         kPipeRim, kFunnelWall, kFoldedWall, kFourHoles, kHoleAndPin,
                                         kTwoCones, kTwoSlots, kTwoElongated, kHoleFeature, kHoleFeatures),
                         [](const auto& info) { return info.param.name; });

} // namespace
