/*
 * Checks the rules that order feature type codes, split them into kinds and let association cases
 * through. The codes are plain integers, so the tests feed in whole ranges, with values outside
 * the accepted ones, and compare the answers with tables written out here. Sorting works in place
 * on the caller's list, and its HRESULT tells whether there was anything to sort.
 */
#include "KOVVAQFeatureTypeRules.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

TEST(FeatureTypeOrder, IsTheDisplayOrderOfEveryClassifiedCode)
{
    const KOVRawCollint displayed{44, 81, 20, 21, 22, 23, 24, 25, 26, 27, 28, 85, 84, 35, 36, 37, 86,
                                  38, 39, 40, 41, 60, 55, 56, 48, 46, 47, 49, 50, 51, 52, 53, 54, 57,
                                  58, 59, 33, 34, 45, 61, 29, 31, 32, 30, 43, 62, 80, 63, 64, 65, 67,
                                  68, 69, 70, 71, 72, 78, 73, 74, 66, 75, 76, 77, 79, 42, 0,  88, 87};
    KOVRawCollint codes = displayed;
    std::ranges::sort(codes);
    EXPECT_EQ(KOVVAQSortFeatureType(codes), S_OK);
    EXPECT_EQ(codes, displayed);

    int rank = -1;
    // A code that is not listed, such as 83, leaves the caller's rank as it was. Ranks count from
    // one: 0 is the 66th entry above.
    EXPECT_EQ(KOVVAQGetFeatureTypeDisplayRank(83, rank), E_FAIL);
    EXPECT_EQ(rank, -1);
    EXPECT_EQ(KOVVAQGetFeatureTypeDisplayRank(0, rank), S_OK);
    EXPECT_EQ(rank, 66);
}

TEST(FeatureTypeOrder, TellsTheSizeOfTheListAndLeavesItAloneOnFailure)
{
    // A single code gives S_FALSE even if, like 5, it is not in the display order; among several,
    // the same 5 makes the sort fail with the order untouched. Duplicates are kept.
    const struct {
        KOVRawCollint given;
        HRESULT result;
        KOVRawCollint sorted;
    } cases[] = {{{}, E_INVALIDARG, {}},
                 {{5}, S_FALSE, {5}},
                 {{29, 20, 29}, S_OK, {20, 29, 29}},
                 {{29, 5, 20}, E_FAIL, {29, 5, 20}}};
    for (auto [codes, result, sorted] : cases) {
        EXPECT_EQ(KOVVAQSortFeatureType(codes), result);
        EXPECT_EQ(codes, sorted);
    }
}

TEST(FeatureTypeKinds, SplitTheCodesIntoCollectionsUniqueFeaturesAndTheRest)
{
    for (int code = -1; code <= 89; ++code) {
        const bool collection =
            Contains(std::array{2, 4, 5, 6, 17, 18, 19, 87}, code) || (code >= 45 && code <= 62);
        const bool neither =
            code <= 0 || Contains(std::array{13, 15, 42, 86, 88, 89}, code) || (code >= 63 && code <= 83);
        EXPECT_EQ(KOVVAQIsFeatureTypeACollection(code), collection) << code;
        EXPECT_EQ(KOVVAQIsFeatureTypeAUniqueFeature(code), !collection && !neither) << code;
    }
}

TEST(AssociationCases, OnlyTheValidOnesPassTheConversion)
{
    std::vector<int> passed;
    for (int value = -5; value <= 800; ++value) {
        // 1 is the answer for a refused value. The converted number is kept, so a value mapped to
        // a different one would show in the list.
        if (const int converted = KOVVAQConvertAssocCase(value); converted != 1)
            passed.push_back(converted);
    }
    EXPECT_THAT(passed,
                ElementsAre(0, 110, 111, 120, 121, 130, 131, 150, 151, 160, 170, 220, 221, 222, 223, 230, 231,
                            232, 233, 250, 253, 260, 262, 263, 270, 330, 331, 332, 333, 334, 335, 350, 351,
                            352, 360, 362, 370, 550, 551, 552, 560, 562, 570, 660, 662, 670, 770));
}

} // namespace
