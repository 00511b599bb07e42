/*
 * Searches a small product tree for the occurrence of an object, seen from its father, from the
 * root, from the product of an annotation set, or from the deepest product shared with that set.
 * The searches write into members of the fixture, and the tests compare these with occurrences
 * that In() builds from a product and a path of instances. GoogleTest makes a new fixture, and so
 * a new tree, for each test.
 */
#include "KOVRGEGeometryServices.h"

#include "KOVDocument.h"
#include "KOVProduct.h"
#include "Tolerancing.h"

#include <gtest/gtest.h>

namespace {

using Services = KOVRGEGeometryServices;

// A machine of a frame and two gearboxes, each with a housing and a shaft. The housing is toleranced.
class OccurrenceSearch : public testing::Test {
protected:
    // The path lists instances from the outermost inwards; an empty one stands for the product's
    // own occurrence.
    KOVOccurrence_var In(const KOVProductReference_var& product,
                         const std::vector<KOVProductInstance_var>& path)
    {
        return product->GetRootOccurrence()->GetDescendant(path);
    }

    // Members are initialised in the order of their declaration, so rge and housing must stay
    // below part, and the instances below the products they join.
    Part part = Block(100, 60, 20);
    KOVIRGE_var rge = RGEOf(part.FaceAt({50, 30, 20}));
    KOVProductReference_var housing = part.Product();
    KOVProductReference_var machine = KOVNew<KOVProductReference>("Machine"),
                            gearbox = KOVNew<KOVProductReference>("Gearbox");
    KOVProductInstance_var housing1 = gearbox->AddInstance(housing, "Housing.1");
    KOVProductInstance_var shaft1 = gearbox->AddInstance(KOVNew<KOVProductReference>("Shaft"), "Shaft.1");
    KOVProductInstance_var frame1 = machine->AddInstance(KOVNew<KOVProductReference>("Frame"), "Frame.1");
    KOVProductInstance_var gearbox1 = machine->AddInstance(gearbox, "Gearbox.1");

    KOVIPLMNavOccurrence_var found, ofSet;
    KOVIPrdObject_var product, setProduct;
};

TEST_F(OccurrenceSearch, FindsAnObjectInItsFatherAndInTheRoot)
{
    // The path starts in the machine, but the father of shaft1 is the gearbox, so gearbox1 drops
    // out of the result.
    ASSERT_EQ(Services::GetOccurrenceInFatherProduct(In(machine, {gearbox1, shaft1}), found, product), S_OK);
    EXPECT_EQ(product, gearbox);
    EXPECT_EQ(found, In(gearbox, {shaft1}));

    // A bare instance carries no path; the root can still be found because the gearbox is placed
    // only once in the machine.
    ASSERT_EQ(Services::GetOccurrenceInRootProduct(shaft1, found, product), S_OK);
    EXPECT_EQ(product, machine);
    EXPECT_EQ(found, In(machine, {gearbox1, shaft1}));

    // By its own path, an occurrence is rooted where it is seen from.
    ASSERT_EQ(Services::GetOccurrenceInRootProduct(In(gearbox, {shaft1}), found, product, true), S_OK);
    EXPECT_EQ(product, gearbox->GetRootOccurrence());

    EXPECT_EQ(Services::GetOccurrenceInRootProduct(rge, found, product), E_INVALIDARG);
    // found is still set after the refused call, so only the return code tells whether a search
    // succeeded.
    EXPECT_TRUE(found);
    EXPECT_EQ(Services::GetOccurrenceInFatherProduct(machine, found, product), E_FAIL);
}

TEST_F(OccurrenceSearch, TakesTheFirstOfSeveralOccurrences)
{
    // With a second gearbox in the machine the plain search has two candidates and fails, while
    // the "First" variants settle on gearbox1.
    machine->AddInstance(gearbox, "Gearbox.2");
    EXPECT_EQ(Services::GetOccurrenceInRootProduct(gearbox, found, product), E_FAIL);

    ASSERT_EQ(Services::GetFirstOccurrenceInRootProduct(gearbox, found, product), S_OK);
    EXPECT_EQ(found, In(machine, {gearbox1}));

    ASSERT_EQ(Services::GetFirstOccurrenceInRootProductFromOccurrence(In(gearbox, {shaft1}), found, product),
              S_OK);
    EXPECT_EQ(found, In(machine, {gearbox1, shaft1}));
    EXPECT_EQ(product, machine);
}

TEST_F(OccurrenceSearch, MeetsTheSetOfAnRGEInTheDeepestProductTheyShare)
{
    const struct {
        KOVOccurrence_var context;
        KOVProductReference_var common;
        // Both paths start at common: one leads to the context, the other to the housing that
        // carries the set.
        std::vector<KOVProductInstance_var> toContext, toSet;
    } cases[] = {
        {In(machine, {gearbox1, shaft1}), gearbox, {shaft1}, {housing1}},
        {In(machine, {frame1}), machine, {frame1}, {gearbox1, housing1}},
        {In(machine, {gearbox1}), gearbox, {}, {housing1}},
    };
    // shaft1 and housing1 part inside the gearbox, so they meet there. From frame1 the only shared
    // product is the machine, and the way to the set grows to gearbox1, housing1. When the context
    // is gearbox1 itself, they meet in its own product and its path is empty.
    for (const auto& [context, common, toContext, toSet] : cases) {
        ASSERT_EQ(
            Services::GetOccurrenceInCommonFatherProduct(rge, context, found, ofSet, product, setProduct),
            S_OK);
        EXPECT_EQ(product, common);
        EXPECT_EQ(found, In(common, toContext));
        EXPECT_EQ(ofSet, In(common, toSet));
        EXPECT_EQ(setProduct, housing);
    }
}

TEST_F(OccurrenceSearch, FindsOnlyWhatLiesInTheProductOfTheSet)
{
    // The insert sits inside the housing, so of the path gearbox1, housing1, insert only the last
    // step remains.
    const KOVProductInstance_var insert =
        housing->AddInstance(KOVNew<KOVProductReference>("Insert"), "Insert.1");
    ASSERT_EQ(Services::GetOccurrenceInAnnotationSetProduct(rge, In(machine, {gearbox1, housing1, insert}),
                                                            found, product),
              S_OK);
    EXPECT_EQ(found, In(housing, {insert}));

    EXPECT_EQ(Services::GetOccurrenceInAnnotationSetProduct(rge, frame1, found, product), E_FAIL);
    EXPECT_EQ(product, housing);
}

} // namespace
