/*
 * Checks the five size getters of a TTRS against a table of specimens and the sizes each should
 * have. The parameterized test runs all the getters on each specimen and requires the missing
 * sizes to fail without touching the outputs. The single tests then cover which component carries
 * a size, how the last argument of the getters changes the answer, and a width between ends on
 * different levels.
 */
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSFeatureOfSize.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Specimens.h"

using namespace Specimens;

namespace {

constexpr std::array kGetters{&KOVITTRSFeatureOfSize::GetDiameter, &KOVITTRSFeatureOfSize::GetTorusSize,
                              &KOVITTRSFeatureOfSize::GetAngle, &KOVITTRSFeatureOfSize::GetWidth,
                              &KOVITTRSFeatureOfSize::GetPinHoleSize};

// In the order of the getters; 0 where there is no such size.
using Sizes = std::array<double, kGetters.size()>;

// Holds a reference, so the specimen must outlive the table. Sizes left out of a row are 0, which
// the test reads as "this getter fails".
struct Case {
    const Specimen& specimen;
    Sizes sizes;
    bool several = false;
};

// Found by GoogleTest through the namespace of Case, so it has to stay next to it; failures then
// show the name of the specimen.
void PrintTo(const Case& each, std::ostream* out)
{
    *out << each.specimen.name;
}

// Between the normals of the two flanks.
const double kVeeAngle = KOVPI - 2 * std::atan(1.0 / 3);

const Case kCases[] = {
    {kTop, {}},
    {kFillet, {}},
    {kHexagon, {}},
    {kBall, {10}},
    {kHole, {8}},
    {kCircle, {30}},
    {kRod, {6}},
    {kRing, {8, 40}},
    {kCone, {0, 0, KOVPI / 2}},
    {kVee, {0, 0, kVeeAngle}},
    {kSlot, {0, 0, 0, 8}},
    {kRoundEnds, {10, 0, 0, 20}},
    {kElongated, {10, 0, 0, 20}},
    {kRectangular, {0, 0, 0, 30, 20}},
    {kRounded, {6, 0, 0, 30, 20}},
    {kPipeWall, {0, 0, 0, 5}},
    {kFoldedWall, {0, 0, 0, 3}},
    {kFourHoles, {8}, true},
    {kUnequalHoles, {}},
    {kTwoBalls, {20}, true},
    {kTwoRings, {10, 20}, true},
    {kTwoCircles, {30}, true},
    {kTwoCones, {0, 0, KOVPI / 2}, true},
    {kTwoVees, {0, 0, kVeeAngle}, true},
    {kTwoSlots, {0, 0, 0, 8}, true},
    {kTwoRoundEnds, {10, 0, 0, 20}, true},
    {kTwoElongated, {10, 0, 0, 20}, true},
    {kUnequalElongated, {0, 0, 0, 20}, true},
    {kTwoRectangular, {0, 0, 0, 30, 20}, true},
    {kTwoRounded, {6, 0, 0, 30, 20}, true},
};

class RespecifiedSize : public testing::TestWithParam<Case> {};

TEST_P(RespecifiedSize, IsThatOfTheFirstFeatureType)
{
    const Case& expected = GetParam();
    const auto [part, ttrs] = expected.specimen.Make(Placements().back());
    for (std::size_t i = 0; i < kGetters.size(); ++i) {
        SCOPED_TRACE(i);
        const bool exists = expected.sizes[i] != 0;
        double value = 0;
        KOVITTRS_var element;
        // Starts as the opposite of the expected flag: a getter that succeeds has to set it, one
        // that fails has to leave it wrong. For four holes it starts as false, and just the
        // diameter turns it to true.
        bool several = !expected.several;
        EXPECT_EQ((*KOVITTRSFeatureOfSize_var{ttrs}.*kGetters[i])(value, element, several, true),
                  exists ? S_OK : E_FAIL);
        EXPECT_NEAR(value, expected.sizes[i], kTestPrecision);
        EXPECT_EQ(element != nullptr, exists);
        EXPECT_EQ(several == expected.several, exists);
    }
}

// The specimen names become test names, so they must be unique in the table.
INSTANTIATE_TEST_SUITE_P(, RespecifiedSize, testing::ValuesIn(kCases),
                         [](const auto& test) { return test.param.specimen.name; });

TEST(SizeOfATTRS, IsCarriedByTheComponentThatHasIt)
{
    const auto [part, holes] = kTwoElongated.Make();
    double value = 0;
    KOVITTRS_var element;
    bool several = false;
    ASSERT_EQ(KOVITTRSFeatureOfSize_var(holes)->GetWidth(value, element, several, true), S_OK);
    // The width belongs to the second component of the first hole, not to the node that was asked.
    EXPECT_EQ(element, ComponentsOf(ComponentsOf(holes)[1])[2]);
}

TEST(SizeOfATTRS, HasOneGateForTheAnalysisAndOneForTheRedefinition)
{
    // Drops the result code; a getter that fails shows up as 0.
    const auto diameterOf = [](const KOVITTRS_var& ttrs, bool respecified) {
        double value = 0;
        KOVITTRS_var element;
        bool several = false;
        KOVITTRSFeatureOfSize_var(ttrs)->GetDiameter(value, element, several, respecified);
        return value;
    };
    const auto [part, fillet] = kFillet.Make();
    EXPECT_NEAR(diameterOf(fillet, false), 10, kTestPrecision);
    EXPECT_EQ(diameterOf(fillet, true), 0);
    ASSERT_EQ(KOVITTRSCanonicityRespec_var(fillet)->SetFoSRedefined(KOVFoSRedefined::kOnlyByAnalysis), S_OK);
    EXPECT_NEAR(diameterOf(fillet, true), 10, kTestPrecision);
    // The temporary part lives until the end of the full expression, so it outlasts the query.
    EXPECT_EQ(diameterOf(kUnequalHoles.Make().ttrs, false), 0);
}

TEST(SizeOfATTRS, BetweenRoundEndsOnTwoLevelsIsThatBetweenTheirAxes)
{
    const Part part = Plate().WithGroove(0, 40).WithElongatedHole(30, 50, 30, 5);
    double value = 0;
    KOVITTRS_var element;
    bool several = false;
    // The groove up to x = 40 lowers one end only. The ends have radius 5 about x = 30 and x = 50,
    // so the width is 20 and not the 30 between the picked points.
    const KOVITTRSFeatureOfSize_var ends{NodeOfFaces(part, {{25, 30, 5}, {55, 30, 5}})};
    ASSERT_EQ(ends->GetWidth(value, element, several, true), S_OK);
    EXPECT_NEAR(value, 20, kTestPrecision);
}

} // namespace
