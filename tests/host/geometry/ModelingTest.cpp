/*
 * Runs the modelling operators on small bodies and compares what comes back with volumes, areas
 * and positions worked out by hand. A typical test builds its input with the fixture, applies an
 * operator and takes both the new body and its history. The history is asked with a cell or curve
 * of the input, and its answer is compared with the cell found at a known point of the result.
 * Steps joined with Then answer for the whole chain, so a profile curve can be followed into the
 * final solid. The closing test covers input that must raise KOVException.
 */
#include "GeometryFixture.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;
using enum KOVDescent;

class Modeling : public GeometryFixture {
protected:
    static Cells Faces(Cells cells)
    {
        // Start and End results can hold edges beside faces, as the prism test shows, so this
        // drops whatever is not a face. The list is a copy, which leaves the history's own cells
        // alone.
        std::erase_if(cells, [](const KOVCell_var& cell) { return cell->GetDimension() != kFaceDimension; });
        return cells;
    }

    static void ExpectEveryFaceHasAnOrigin(const KOVModelingResult& result)
    {
        // Without this check a body that has no faces would pass, since the loop below would never
        // run.
        EXPECT_THAT(result.body->GetCells(kFaceDimension), testing::Not(IsEmpty()));
        for (const KOVCell_var& face : result.body->GetCells(kFaceDimension))
            EXPECT_FALSE(result.history.GetOrigins(face).empty()) << face->GetCentroid();
    }

    // Two faces at a right angle: x = 10 and y = 0, 10 wide and 5 high, their normals away from (5, 5).
    KOVBody_var Angle() const
    {
        return KOVExtrude(KOVMakeWire(Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})).body, KOVMathK, 0, 5)
            .body;
    }
};

TEST_F(Modeling, APrismTracesItsFacesToTheProfilesCurves)
{
    // A slot with a hole; the curves run either way.
    const Curves profile{_factory->CreateLine({20, -5, 0}, {0, -5, 0}),
                         _factory->CreateArc({20, -5, 0}, {25, 0, 0}, {20, 5, 0}),
                         _factory->CreateLine({0, 5, 0}, {20, 5, 0}),
                         _factory->CreateArc({0, 5, 0}, {-5, 0, 0}, {0, -5, 0}), Circle({10, 0, 0}, 2)};
    const KOVModelingResult sheet = Sheet(profile);
    // From the start at 3, one end lies above and one below, so the prism is 5 high both times but
    // runs with the normal once and against it once.
    for (const double end : {8.0, -2.0}) {
        const auto [body, history] = sheet.Then(KOVExtrude(sheet.body, KOVMathK, 3, end));
        // Halfway up, at 5.5 or 0.5, a point on a wall stays clear of the edges at both ends and
        // picks the wall itself.
        const double z = (3 + end) / 2;
        ExpectSoundSolid(body);
        // The slot is a 20 x 10 rectangle and two half discs of radius 5, less a hole of radius 2:
        // 200 + 25 pi - 4 pi, times the height of 5.
        EXPECT_NEAR(Volume(body), (200 + 21 * KOVPI) * 5, kClose);
        EXPECT_THAT(history.GetResults(profile[0], Generated), ElementsAre(FaceAt(body, {10, -5, z})));
        EXPECT_THAT(history.GetResults(profile[1], Generated), ElementsAre(FaceAt(body, {25, 0, z})));
        // A closed circle gives a wall in halves. GetHalves widens the picked face to the whole
        // wall, so it does not matter which half the point falls on.
        EXPECT_THAT(history.GetResults(profile[4], Generated),
                    UnorderedElementsAreArray(body->GetHalves(FaceAt(body, {10, 2, z}))));
        // The start of a curve is both the cap it bounds and its own edge on that cap.
        EXPECT_THAT(history.GetResults(profile[0], Start),
                    UnorderedElementsAre(FaceAt(body, {1, 1, 3}), EdgeAt(body, {10, -5, 3})));
        EXPECT_THAT(Faces(history.GetResults(profile[0], End)), ElementsAre(FaceAt(body, {1, 1, end})));
    }
}

TEST_F(Modeling, AnIslandInAHoleIsFilledAgain)
{
    // The circles come in no order of size, so the fill has to sort out the nesting itself:
    // material from 9 in to 6, a gap down to 2, then a separate disc. That makes two domains and
    // 81 - 36 + 4 = 49 times pi.
    const KOVBody_var body = Sheet({Circle({0, 0, 0}, 6), Circle({0, 0, 0}, 2), Circle({0, 0, 0}, 9)}).body;
    EXPECT_THAT(body->GetDomains(), SizeIs(2));
    EXPECT_NEAR(Measure(body->GetCells(kFaceDimension)), (81 - 36 + 4) * KOVPI, kClose);
}

TEST_F(Modeling, ARevolutionTracesEveryFaceAndHasCapsOnlyWhenOpen)
{
    // With an inner radius of 0 one side of the profile lies on the axis itself, and the solid has
    // no bore.
    for (const double inner : {4.0, 0.0}) {
        const Curves profile = Polygon({{inner, 0, 0}, {10, 0, 0}, {10, 0, 6}, {inner, 0, 6}});
        const KOVModelingResult sheet = Sheet(profile, {KOVMathO, KOVMathJ});
        for (const double angle : {2 * KOVPI, KOVPI / 2, -KOVPI / 2}) {
            const KOVModelingResult turned = sheet.Then(KOVRevolve(sheet.body, {KOVMathO, KOVMathK}, angle));
            ExpectSoundSolid(turned.body);
            ExpectEveryFaceHasAnOrigin(turned);
            // A full turn would give pi * (R * R - r * r) * h, and angle / (2 pi) of it remains.
            // For an inner radius of 4 and a quarter turn that is 84 * 6 * pi / 4 = 126 pi.
            EXPECT_NEAR(Volume(turned.body), (100 - inner * inner) * 6 * std::abs(angle) / 2, kClose);
            // The point lies at 45 degrees on the side the profile was turned to, about 7.07 from
            // the axis, so it is on the top face for both quarter turns and for the full one.
            EXPECT_THAT(turned.history.GetResults(profile[2], Generated),
                        ElementsAre(FaceAt(turned.body, {5, std::copysign(5, angle), 6})));
            const Cells caps = Faces(turned.history.GetResults(profile[1], Start));
            // Of the three angles only the full turn exceeds pi. It closes on itself and must
            // leave no cap, while both quarter turns start from a cap in the XZ plane.
            if (angle > KOVPI)
                EXPECT_THAT(caps, IsEmpty());
            else
                EXPECT_THAT(caps, ElementsAre(FaceAt(turned.body, {7, 0, 3})));
        }
    }
}

TEST_F(Modeling, ABentRodIsCylindersAndATorusFromEitherEndOfItsPath)
{
    // The bend has radius 15 about (15, 0, 20). Its middle point lies at 45 degrees, hence 15 *
    // sqrt(0.5), about 10.61, from the centre in x and in z.
    const double d = 15 * std::sqrt(0.5);
    const Curves path{_factory->CreateLine({0, 0, 0}, {0, 0, 20}),
                      _factory->CreateArc({0, 0, 20}, {15 - d, 0, 20 + d}, {15, 0, 35}),
                      _factory->CreateLine({15, 0, 35}, {35, 0, 35})};
    const KOVModelingResult wire = KOVMakeWire(path);
    // The same path is swept from its first end and then from its last, with the disc square to
    // the path at either one.
    for (const KOVMathPlane& start : {KOVMathPlane{}, KOVMathPlane{Point{35, 0, 35}, KOVMathI}}) {
        const KOVCurve_var circle = _factory->CreateCircle(start, 3);
        const KOVModelingResult disc = Sheet({circle}, start);
        // Both histories are joined on: that of the disc so the circle can be traced, and that of
        // the wire so the path's curves can.
        const KOVModelingResult rod = wire.Then(disc.Then(KOVSweep(disc.body, wire.body)));
        ExpectSoundSolid(rod.body);
        ExpectEveryFaceHasAnOrigin(rod);

        // Two straight stretches, each a cylinder in two halves.
        EXPECT_THAT(FacesOn<KOVCylinder>(rod.body), SizeIs(4));
        EXPECT_THAT(rod.history.GetResults(path[1], Generated), Contains(FacesOn<KOVTorus>(rod.body).at(1)));
        // The circumference 6 pi times the path's length, 20 + 20 + 15 * pi / 2 = 63.56, gives
        // 1198.11.
        EXPECT_NEAR(Measure(Faces(rod.history.GetResults(circle, Generated))), 1198.11, 0.01);
        EXPECT_THAT(Faces(rod.history.GetResults(circle, Start)),
                    ElementsAre(FaceAt(rod.body, start.GetOrigin())));
        const KOVTorus_var bend{FacesOn<KOVTorus>(rod.body)[0]->GetSurface()};
        EXPECT_NEAR(bend->GetEndAngle() - bend->GetStartAngle(), KOVPI / 2, kClose);
    }
}

TEST_F(Modeling, ABooleanTellsPiecesSurvivorsAndNewEdges)
{
    // The groove reaches 1 beyond the block at y = -1 and y = 61, so its ends do not coincide with
    // the block's faces. Inside the block it is 8 x 60 x 10 = 4800.
    const KOVBody_var block = DrilledBlock(), groove = Box({60, -1, 10}, {68, 61, 30});
    // The pin starts at z = 15 and ends at 24, above the block, so 5 of its height cuts material:
    // 9 pi * 5 = 45 pi.
    const KOVBody_var pin = Rod({85, 30, 15}, 3, 9);
    const auto [body, history] = KOVSubtract(block, {groove, pin});
    ExpectSoundSolid(body);
    EXPECT_NEAR(Volume(body), 120000 - 500 * KOVPI - 4800 - 45 * KOVPI, 1e-3);

    const KOVFace_var top = FaceAt(block, {5, 5, 20}), wall = FaceAt(groove, {60, 5, 15});
    // The groove runs right across and parts the top in two, and one old face has both pieces as
    // its results.
    EXPECT_THAT(history.GetResults(top),
                UnorderedElementsAre(FaceAt(body, {5, 5, 20}), FaceAt(body, {95, 5, 20})));
    EXPECT_THAT(history.GetResults(wall), ElementsAre(FaceAt(body, {60, 5, 15})));
    // The groove's upper face at z = 30 lies outside the block, so nothing of it survives.
    EXPECT_THAT(history.GetResults(FaceAt(groove, {64, 5, 30})), IsEmpty());
    EXPECT_THAT(history.GetResults(FaceAt(block, {30, 35, 10})), SizeIs(2));
    // An edge that neither operand had comes from the two faces that cross there, one of each
    // operand.
    EXPECT_THAT(history.GetOrigins(EdgeAt(body, {60, 5, 20})),
                UnorderedElementsAre(KOVOrigin{Generated, top}, KOVOrigin{Generated, wall}));
    // The operand itself must come through unchanged, still with its full volume.
    EXPECT_NEAR(Volume(block), 120000 - 500 * KOVPI, 1e-3);

    EXPECT_NEAR(Volume(KOVCommon(block, {groove}).body), 4800, kClose);
    // The box swallows the pin whole. The answer is then a body of dimension -1, not a null one.
    EXPECT_EQ(KOVSubtract(pin, {Box({0, 0, 0}, {99, 99, 99})}).body->GetDimension(), -1);
}

TEST_F(Modeling, ANotchIsOneFaceWhereverItsToolHadItsSeam)
{
    const KOVBody_var block = KOVUnite(Box({0, 0, 0}, {50, 40, 10}), {Box({0, 40, 0}, {50, 50, 10})}).body;
    // The three centres put half of the rod inside the block from different sides, so the line
    // between the tool's halves falls differently on each notch. The wall must still be one half
    // cylinder with two arcs and two straight edges.
    for (const Point& centre : {Point{0, 25, 0}, Point{50, 25, 0}, Point{25, 0, 0}}) {
        const KOVBody_var tool = Rod(centre, 5, 10);
        const KOVModelingResult notched = KOVSubtract(block, {tool});
        ExpectSoundSolid(notched.body);
        ExpectEveryFaceHasAnOrigin(notched);

        const Cells walls = notched.history.GetResults(FacesOn<KOVCylinder>(tool)[0]);
        ASSERT_THAT(walls, SizeIs(1));
        EXPECT_THAT(walls[0]->GetBoundary(), SizeIs(4));
        EXPECT_NEAR(KOVFace_var(walls[0])->GetSurface()->GetLimits().u.GetLength(), KOVPI, kClose);
        // Joining the halves of the notch must not also merge the coplanar tops of the two united
        // boxes, which meet at y = 40.
        EXPECT_NE(FaceAt(notched.body, {25, 25, 10}), FaceAt(notched.body, {25, 45, 10}));
    }
}

TEST_F(Modeling, BlendsComeFromTheirEdgesAndTakeAHalfForTheWhole)
{
    const KOVBody_var block = DrilledBlock();
    const KOVEdge_var rim = EdgeAt(block, {30, 35, 20}), side = EdgeAt(block, {50, 0, 20});

    const KOVModelingResult rounded = KOVFillet(block, {rim, side}, 2);
    ExpectSoundSolid(rounded.body);
    ExpectEveryFaceHasAnOrigin(rounded);
    // Only one half of the hole's rim was given, yet its results must be all the torus faces of
    // the body.
    EXPECT_THAT(rounded.history.GetResults(rim, Generated),
                UnorderedElementsAreArray(FacesOn<KOVTorus>(rounded.body)));
    EXPECT_EQ(KOVCylinder_var(rounded.history.GetResults(side, Generated).at(0)->GetGeometry())->GetRadius(),
              2);

    // 4 on the top and 2 down the front, given both ways.
    const std::vector<KOVChamferEdge> edges{{side, FaceAt(block, {5, 5, 20})}};
    // A slope of 0.5 over 4 on the top goes down 4 * 0.5 = 2, so both calls describe the same cut.
    // Its middle lies between (y 4, z 20) and (y 0, z 18), at (2, 19).
    for (const auto& cut :
         {KOVChamfer(block, edges, 4, 2), KOVChamferAtAngle(block, edges, 4, std::atan(0.5))}) {
        ExpectEveryFaceHasAnOrigin(cut);
        EXPECT_THAT(cut.history.GetResults(side, Generated).at(0)->GetCentroid(), IsAt(Point{50, 2, 19}));
    }
    EXPECT_THAT(FacesOn<KOVCone>(KOVChamfer(block, {{rim}}, 1, 1).body), SizeIs(2));
}

TEST_F(Modeling, AFreeFormFilletRemembersItsRadius)
{
    const auto radiusOn = [](const KOVBody_var& body) {
        // at(0) throws when the body has no such face, which ends the test rather than reading
        // past the list.
        return KOVFilletSurface_var(FacesOn<KOVFilletSurface>(body).at(0)->GetSurface())->GetRadius();
    };
    const KOVBody_var rod = RoundedEllipticRod().body;
    ExpectSoundSolid(rod);
    EXPECT_EQ(radiusOn(rod), 1);
    // The box removes one quarter of the rod, so the blend is trimmed but keeps its surface and
    // radius. Scaling by 3 must scale the radius too, and conversion to splines must lose the form
    // altogether.
    EXPECT_EQ(radiusOn(KOVSubtract(rod, {Box({0, 0, 0}, {20, 20, 30})}).body), 1);
    EXPECT_NEAR(radiusOn(KOVTransform(rod, KOVMathTransformation::Scaling(KOVMathO, 3)).body), 3, kClose);
    EXPECT_THAT(FacesOn<KOVFilletSurface>(KOVConvertToNurbs(rod).body), IsEmpty());

    const KOVTabulatedCylinder_var flank{FacesOn<KOVTabulatedCylinder>(rod).at(0)->GetSurface()};
    EXPECT_TRUE(flank->GetProfile()->IsClosed());
    EXPECT_TRUE(flank->GetDirection().IsParallel(KOVMathK));
    // An elliptic flank has no simpler form, so it answers with itself, the same object.
    EXPECT_EQ(flank->GetEquivalentSurface(), flank);

    const KOVBody_var blend = KOVExtract(rod, {FacesOn<KOVFilletSurface>(rod)[0]}).body;
    for (const double distance : {0.5, -0.25}) {
        const KOVOffsetSurface_var offset{
            FacesOn<KOVOffsetSurface>(KOVOffset(blend, distance).body).at(0)->GetSurface()};
        // The basis keeps the radius of 1 that the blend was made with; the distance is held apart
        // by the offset surface and is not added to the radius.
        EXPECT_EQ(KOVFilletSurface_var(offset->GetBasisSurface())->GetRadius(), 1);
        EXPECT_NEAR(offset->GetOffset(), distance, kClose);
    }
}

TEST_F(Modeling, SheetsAreOffsetAndThickenedAlongTheirNormals)
{
    const KOVBody_var angle = Angle();
    const KOVFace_var front = FaceAt(angle, {5, 0, 2});
    const KOVEdge_var free = EdgeAt(angle, {0, 0, 2});
    // The positions below all rest on this normal: a positive distance moves the front face
    // towards negative y.
    ASSERT_THAT(front->GetInnerNormal(), PointsAlong(-KOVMathJ));

    const KOVModelingResult offset = KOVOffset(angle, 2);
    // Moving both faces outward by 2 lengthens each from 10 to 12 where they meet again: 2 * 12 *
    // 5 = 120.
    EXPECT_NEAR(Measure(offset.body->GetCells(kFaceDimension)), 120, kClose);
    EXPECT_THAT(offset.history.GetResults(front), ElementsAre(FaceAt(offset.body, {5, -2, 2})));
    EXPECT_THAT(offset.history.GetResults(free), ElementsAre(EdgeAt(offset.body, {0, -2, 2})));
    EXPECT_THAT(FaceAt(offset.body, {5, -2, 2})->GetInnerNormal(), PointsAlong(-KOVMathJ));

    for (const auto& [start, end] : {std::pair{-1.0, 2.0}, {0.0, 2.0}, {0.0, -1.0}}) {
        const KOVModelingResult wall = KOVThicken(angle, start, end);
        ExpectSoundSolid(wall.body);
        ExpectEveryFaceHasAnOrigin(wall);
        // In plan the wall lies between two squares that share a corner of the free edges. From -1
        // to 2 that is 5 * (144 - 81) = 315.
        EXPECT_NEAR(Volume(wall.body), 5 * std::abs(std::pow(10 + end, 2) - std::pow(10 + start, 2)), 1e-3);
        EXPECT_THAT(wall.history.GetResults(front, Start), ElementsAre(FaceAt(wall.body, {5, -start, 2})));
        EXPECT_THAT(wall.history.GetResults(front, End), ElementsAre(FaceAt(wall.body, {5, -end, 2})));
        EXPECT_THAT(wall.history.GetResults(free, Generated),
                    ElementsAre(FaceAt(wall.body, {0, -end / 2, 2})));
    }

    const KOVBody_var tube =
        KOVThicken(KOVExtrude(KOVMakeBody(Circle({0, 0, 0}, 5)), KOVMathK, 0, 10).body, 0, 1).body;
    ExpectSoundSolid(tube);
    EXPECT_NEAR(Volume(tube), 110 * KOVPI, 1e-3);
}

TEST_F(Modeling, SheetsAreSplitChosenAndSewn)
{
    const KOVBody_var floor = Sheet(Polygon({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}})).body;
    const KOVBody_var wall =
        KOVExtrude(KOVMakeBody(_factory->CreateLine({8, 0, 0}, {8, 10, 0})), KOVMathK, -4, 6).body;
    const auto keep = [](const KOVBody_var& body, const KOVBody_var& tool, const Point& point) {
        // The split must give exactly two pieces; the point then chooses the one to keep, and Then
        // carries the history from the uncut sheet to that piece.
        const KOVModelingResult split = KOVSplit(body, {tool});
        EXPECT_THAT(split.body->GetCells(kFaceDimension), SizeIs(2));
        return split.Then(KOVExtract(split.body, {FaceAt(split.body, point)}));
    };

    const KOVModelingResult left = keep(floor, wall, {1, 1, 0}), upper = keep(wall, floor, {8, 1, 1});
    const KOVModelingResult trimmed = left.Then(KOVAssemble({left.body, upper.body}));
    ExpectEveryFaceHasAnOrigin(trimmed);
    EXPECT_THAT(trimmed.body->GetDomains(), SizeIs(1));
    // The floor keeps 8 x 10 on the left of the wall, and the wall keeps 6 x 10 above the floor.
    EXPECT_NEAR(Measure(trimmed.body->GetCells(kFaceDimension)), 80 + 60, kClose);
    // The two sheets are sewn where they meet, so the shared edge has faces on both sides and is
    // no border.
    EXPECT_FALSE(trimmed.body->IsBorderEdge(EdgeAt(trimmed.body, {8, 5, 0})));
    EXPECT_THAT(trimmed.history.GetResults(FaceAt(floor, {1, 1, 0})),
                ElementsAre(FaceAt(trimmed.body, {1, 1, 0})));
    EXPECT_THAT(trimmed.history.GetResults(EdgeAt(floor, {1, 0, 0})),
                ElementsAre(EdgeAt(trimmed.body, {1, 0, 0})));
}

TEST_F(Modeling, AProjectedCircleComesFromTheCircle)
{
    const KOVBody_var wire = KOVMakeBody(Circle({5, 5, 30}, 2));
    const auto [body, history] = KOVProject(wire, KOVMakeBody(_factory->CreatePlane({})), KOVMathK);
    EXPECT_NEAR(Measure(body->GetCells(kEdgeDimension)), 4 * KOVPI, kClose);
    EXPECT_THAT(history.GetResults(wire->GetCells().front(), Generated), Contains(EdgeAt(body, {5, 7, 0})));
}

TEST_F(Modeling, AnAffinityKeepsTheHistory)
{
    const KOVBody_var block = DrilledBlock();
    // The matrix doubles x alone and the shift raises z by 7, so (100, 5, 5) goes to (200, 5, 12).
    // The round hole becomes an ellipse of 10 by 5, which a plain move or scaling would not test.
    const auto [body, history] = KOVTransform(block, {{{2 * KOVMathI, KOVMathJ, KOVMathK}}, {0, 0, 7}});
    ExpectSoundSolid(body);
    EXPECT_NEAR(Volume(body) / Volume(block), 2, 1e-3);
    EXPECT_THAT(history.GetResults(FaceAt(block, {100, 5, 5})), ElementsAre(FaceAt(body, {200, 5, 12})));
    EXPECT_THAT(history.GetResults(EdgeAt(block, {100, 5, 0})), ElementsAre(EdgeAt(body, {200, 5, 7})));
}

// The faces of a solid copied as a sheet keep the side of its material however they are placed.
TEST_F(Modeling, APlacedSheetKeepsTheSideOfItsSolid)
{
    const KOVBody_var block = DrilledBlock();
    std::vector<KOVCell_var> withoutTop = block->GetCells(kFaceDimension);
    // Without its top the block is an open sheet, whose faces no longer enclose a volume that
    // would tell the side of the material.
    std::erase(withoutTop, FaceAt(block, {50, 10, 20}));
    const KOVBody_var sheet = KOVKeepSolidSide(KOVExtract(block, withoutTop).body).body;
    const KOVMathTransformation placements[]{{{{KOVMathI, KOVMathJ, KOVMathK}}, {0, 0, 7}},
                                             KOVMathTransformation::Scaling(KOVMathO, 3)};
    for (const KOVMathTransformation& placement : placements) {
        const KOVBody_var placed = KOVTransform(sheet, placement).body;
        EXPECT_TRUE(placed->KeepsSolidSide());
        for (const KOVCell_var& face : placed->GetCells(kFaceDimension))
            EXPECT_EQ(placed->GetShellSide(face), -1) << face->GetCentroid();
    }
}

TEST_F(Modeling, WhatCannotBeBuiltRaisesThePlatformsError)
{
    const KOVBody_var block = DrilledBlock();
    const KOVBody_var open = KOVMakeWire(Polyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}})).body;
    // The attempts are stored first and run below, so one that fails to throw does not hide the
    // others.
    const std::function<void()> attempts[]{
        [&] {
            _factory->CreateArc({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
        },
        [&] {
            // The second and third points coincide.
            _factory->CreateSpline({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 2, 0}});
        },
        [&] { KOVFill(open, {}); },
        [&] {
            // The circle lies at z = 1, off the plane that is to be filled.
            KOVFill(KOVMakeBody(Circle({0, 0, 1}, 2)), {});
        },
        [&] { KOVExtrude(open, KOVMathK, 3, 3); },
        [&] { KOVExtrude(block, KOVMathK, 0, 3); },
        [&] {
            // A radius of 50 cannot fit a block that is 20 high.
            KOVFillet(block, {EdgeAt(block, {50, 0, 20})}, 50);
        },
        [&] {
            // This edge runs down the wall of the hole between its two halves, where one cylinder
            // goes on smoothly and there is no corner to round.
            KOVFillet(block, {EdgeAt(block, {35, 30, 10})}, 1);
        },
        [&] { KOVFillet(block, {open->GetCells().front()}, 1); },
        [&] {
            // The bottom face does not touch an edge at z = 20, so it cannot say on which side the
            // first length is measured.
            KOVChamfer(block, {{EdgeAt(block, {50, 0, 20}), FaceAt(block, {5, 5, 0})}}, 1, 1);
        },
        [&] { KOVSubtract(block, {nullptr}); },
        [&] { KOVOffset(block, 1); },
    };
    for (std::size_t i = 0; i < std::size(attempts); ++i)
        EXPECT_THROW(attempts[i](), KOVException) << "attempt " << i;
}
