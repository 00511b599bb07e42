/*
 * Checks when a TTRS counts as geometrically consistent, when two placements count as equal, and
 * in what order touching cells are chained, on small solids built within each test. IsConsistent
 * reads nature, class and canonicity from the TTRS itself and expects S_OK, so cases that must
 * fail call IsGeometryConsistent directly and look at its return code.
 */
#include "CanonicalShapes.h"
#include "KOVBody.h"
#include "KOVETTRSFeatureType.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSQueries.h"
#include "PlacedElement.h"
#include "Wireframe.h"

#include <gmock/gmock.h>

namespace {

bool IsConsistent(const KOVITTRS_var& ttrs)
{
    // Starts as false, so a call that fails without answering cannot pass for a consistent TTRS.
    bool consistent = false;
    EXPECT_EQ(KOVETTRSFeatureType::IsGeometryConsistent(ttrs, NatureOf(ttrs), ClassOf(ttrs),
                                                        CanonicityOf(ttrs), &consistent),
              S_OK);
    return consistent;
}

TEST(Consistency, WantsFacesThatTouchAndWhereTheShapeIsSmoothNoKink)
{
    const Part steps = Plate().WithGroove(0, 20).WithGroove(80, 100);
    EXPECT_TRUE(IsConsistent(SupportAt(steps, {10, 30, 10})));
    // The two floors share a height but lie 60 apart. The side face at x = 0 does touch the first
    // floor, but at a right angle.
    EXPECT_FALSE(IsConsistent(SupportOfFaces(steps, {{10, 30, 10}, {90, 30, 10}})));
    EXPECT_FALSE(IsConsistent(SupportOfFaces(steps, {{10, 30, 10}, {0, 30, 5}})));

    const ElongatedHole elongated;
    const RectangularHole rectangular;
    const BentRod rod;
    EXPECT_TRUE(IsConsistent(elongated.Whole()));
    EXPECT_TRUE(IsConsistent(rectangular.Whole()));
    EXPECT_TRUE(IsConsistent(NodeOfFaces(rod.part, BentRod::Faces())));
}

TEST(Consistency, JoinsEdgesAtTheirVertices)
{
    const ElongatedHole hole;
    const auto chain = [&](const KOVMathPoint& a, const KOVMathPoint& b) {
        return Support(Picks{hole.part.EdgeAt(a), hole.part.EdgeAt(b)});
    };
    EXPECT_TRUE(IsConsistent(chain({40, 25, 20}, {55, 30, 20})));
    EXPECT_FALSE(IsConsistent(chain({40, 25, 20}, {55, 30, 0})));
    // These two outer edges of the top do meet, at the corner 0, 0, 20, but at a right angle.
    EXPECT_FALSE(IsConsistent(chain({50, 0, 20}, {0, 30, 20})));
}

TEST(Consistency, LeavesTheCallersAnswerWhenItCannotTell)
{
    const RectangularHole hole{3};
    const auto test = [](const KOVITTRS_var& node, bool* consistent) {
        return KOVETTRSFeatureType::IsGeometryConsistent(node, KOVMmrNodeTTRS, ClassOf(node),
                                                         CanonicityOf(node), consistent);
    };
    // Starts as true, so that an unwanted write of false by the failing calls would show.
    bool consistent = true;
    EXPECT_EQ(test(hole.Length(), nullptr), E_INVALIDARG);
    EXPECT_EQ(test(nullptr, &consistent), E_FAIL);
    // Of nested nodes, only the elongated and the sharp rectangular hole are looked into.
    EXPECT_EQ(test(hole.Whole(), &consistent), E_FAIL);
    EXPECT_TRUE(consistent);
}

TEST(Consistency, ComparesPlacementsWithinTheResolution)
{
    const Part part = Plate();
    const auto equal = [&](const KOVMathTransformation& other) {
        return KOVETTRSFeatureType::AreTransformationsEqual({}, other, part.Solid());
    };
    // This shift is about 0.00127 long, more than the 0.0011 refused next, so the limit holds for
    // each coordinate and not for the distance.
    EXPECT_TRUE(equal(KOVMathTransformation::Translation({0.0009, 0.0009, 0})));
    EXPECT_FALSE(equal(KOVMathTransformation::Translation({0, 0, 0.0011})));
    EXPECT_FALSE(equal(KOVMathTransformation::Rotation({KOVMathO, KOVMathK}, 0.01)));
    // Even identical placements are unequal when no solid is given.
    EXPECT_FALSE(KOVETTRSFeatureType::AreTransformationsEqual({}, {}, nullptr));
}

TEST(ConnexityDiagnosis, LeavesTheCellsInTheOrderInWhichTheyJoin)
{
    const Part part = Plate().WithHexagonalHole(50, 30, 20);
    const auto walls = [&](const std::vector<std::size_t>& numbers) {
        KOVListValKOVBaseUnknown_var cells;
        for (const std::size_t number : numbers)
            cells.Append(part.FaceAt(HexagonWalls(50, 30)[number])->GetCell());
        return cells;
    };
    const auto joined = [&](const std::vector<std::size_t>& numbers, bool continuity = false) {
        // The diagnosis reorders the list it is given, so the result is read back from this one.
        // No value stands for cells that do not connect.
        KOVListValKOVBaseUnknown_var cells = walls(numbers);
        const bool connected =
            KOVTTRSGeometryServices::GetConnexityAndContinuityDiagnosis(cells, kEdgeDimension, continuity);
        return connected ? std::optional{cells} : std::nullopt;
    };
    // Wall 2 does not touch wall 0 and has to wait until wall 1 has joined.
    EXPECT_EQ(joined({0, 2, 1}), walls({0, 1, 2}));
    // The chain runs out at wall 3, and goes on from the other side of wall 1.
    EXPECT_EQ(joined({1, 0, 3, 2}), walls({1, 2, 3, 0}));
    EXPECT_EQ(joined({4}), walls({4}));
    EXPECT_FALSE(joined({0, 1, 3}));
    // Neighbouring walls meet at an angle, so they connect but fail once continuity is asked for
    // as well.
    EXPECT_FALSE(joined({0, 1}, true));
    EXPECT_FALSE(joined({}));
}

TEST(Consistency, WantsOneBodyInOnePlace)
{
    const ElongatedHole hole;
    const auto withEndMoved = [&](double shift) {
        KOVListValKOVBaseUnknown_var rges{
            RGEOf(hole.part.FaceAt(ElongatedHole::FlatFaces()[0])),
            RGEThroughConnector(hole.part, hole.part.FaceAt(ElongatedHole::EndFaces()[0]),
                                KOVMathTransformation::Translation(shift * KOVMathK))};
        KOVITTRS_var support;
        TTRSFactoryOf(hole.part)->CreateTTRS(rges, support);
        return support;
    };
    EXPECT_TRUE(IsConsistent(withEndMoved(0)));
    // The faces are the same as before; only the connector's placement differs, by far more than
    // the 0.0011 already refused above.
    EXPECT_FALSE(IsConsistent(withEndMoved(0.01)));
    EXPECT_FALSE(IsConsistent(Support(Picks{hole.part.FaceAt({10, 10, 20}), PlaneFeature(hole.part, 20)})));
}

} // namespace
