// The cells beside a picked vertex or edge that line up with a direction.

#include "Assembly.h"
#include "KOVBody.h"
#include "KOVDictionary.h"
#include "KOVITTRSAdvisorForSmarterSelection.h"
#include "MathMatchers.h"
#include "Shapes.h"

namespace {

using Descriptors = KOVListPtrPLMIOmbVirtualObjectDescriptor;

// The block spans 0 to 100, 0 to 60 and 0 to 20 along the axes, which is where the expected
// centroids come from: the middle of its top is {50, 30, 20}.
class SmarterSelection : public testing::Test {
protected:
    SmarterSelection()
    {
        KOVBaseUnknown_var services;
        EXPECT_EQ(KOVInstantiateComponent("KOVTTRSAdvisorServices", services), S_OK);
        _advisor = KOVITTRSAdvisorForSmarterSelection_var{services};
    }

    HRESULT Advise(const KOVBaseUnknown_var& pick, const KOVMathVector& direction,
                   std::unique_ptr<Descriptors>& advised) const
    {
        // The list is passed by address: the advisor creates it when the pointer is empty and
        // appends to it otherwise, so a caller who wants only the new cells passes an empty
        // pointer.
        return _advisor->GetAdvisedDescriptors(
            PLMIOmbVirtualObjectDescriptor::MakeDescriptorFromConcreteOrVirtualObject(pick), &advised,
            &direction);
    }

    // Where the advised cells lie.
    std::vector<KOVMathPoint> Centroids(const KOVBaseUnknown_var& pick, const KOVMathVector& direction) const
    {
        std::unique_ptr<Descriptors> advised;
        std::vector<KOVMathPoint> centroids;
        // A refusal can leave the pointer empty, so the list is read only after success.
        if (FAILED(Advise(pick, direction, advised)))
            return centroids;
        for (const PLMIOmbVirtualObjectDescriptor_var& descriptor : *advised)
            centroids.push_back(KOVIBRepAccess_var(descriptor->GetObject())->GetCell()->GetCentroid());
        return centroids;
    }

    Part _block = Block(100, 60, 20);
    KOVITTRSAdvisorForSmarterSelection_var _advisor;
};

TEST_F(SmarterSelection, OffersTheFacesAlongAnEdgeThatHoldTheDirection)
{
    // This edge runs along x between the top and the side at y = 0. Both faces contain x, but z
    // lies only in the side, hence two cells and then one.
    const KOVIBRepAccess_var edge = _block.EdgeAt({50, 0, 20});
    EXPECT_THAT(Centroids(edge, KOVMathI), testing::UnorderedElementsAre(IsNear(KOVMathPoint{50, 30, 20}),
                                                                         IsNear(KOVMathPoint{50, 0, 10})));
    EXPECT_THAT(Centroids(edge, KOVMathK), testing::ElementsAre(IsNear(KOVMathPoint{50, 0, 10})));
}

TEST_F(SmarterSelection, OffersTheEdgesAtAVertexThatRunAlongTheDirection)
{
    const KOVIBRepAccess_var corner = _block.VertexAt({0, 0, 0});
    // Either sense of the direction finds the same edge.
    for (const KOVMathVector& direction : {KOVMathVector{1, 0, 0}, KOVMathVector{-1, 0, 0}})
        EXPECT_THAT(Centroids(corner, direction), testing::ElementsAre(IsNear(KOVMathPoint{50, 0, 0})));

    // Appended to the caller's list.
    std::unique_ptr<Descriptors> advised;
    ASSERT_EQ(Advise(corner, KOVMathJ, advised), S_OK);
    ASSERT_EQ(Advise(corner, KOVMathK, advised), S_OK);
    EXPECT_EQ(advised->Size(), 2);
}

TEST_F(SmarterSelection, TurnsTheCellsWithTheProductThatHoldsThem)
{
    Assembly root{"R"};
    const KOVMathTransformation placement = MovedAndTurned();
    const KOVPathElement_var edge = PathIn(root.Add(_block, "A.1", placement), _block.EdgeAt({50, 0, 20}));
    // The direction is turned along with the part, so the counts match those of the unplaced
    // block: one face for z, two for x.
    EXPECT_EQ(Centroids(edge, placement * KOVMathK).size(), 1u);
    EXPECT_EQ(Centroids(edge, placement * KOVMathI).size(), 2u);
}

TEST_F(SmarterSelection, RefusesFacesNothingAlignedAndAMissingDirection)
{
    std::unique_ptr<Descriptors> advised;
    EXPECT_EQ(Advise(_block.FaceAt({50, 30, 20}), KOVMathI, advised), E_FAIL);
    // No edge at this corner runs along the diagonal, and the failed calls leave the list
    // uncreated.
    EXPECT_EQ(Advise(_block.VertexAt({0, 0, 0}), KOVMathVector{1, 1, 0}, advised), E_FAIL);
    EXPECT_FALSE(advised);
    const auto selection =
        PLMIOmbVirtualObjectDescriptor::MakeDescriptorFromConcreteOrVirtualObject(_block.EdgeAt({50, 0, 20}));
    // Advise cannot pass a null direction, so the advisor is called directly.
    EXPECT_EQ(_advisor->GetAdvisedDescriptors(selection, &advised, nullptr), E_INVALIDARG);
    EXPECT_EQ(_advisor->GetAdvisedDescriptors(nullptr, &advised, &KOVMathI), E_INVALIDARG);
}

} // namespace
