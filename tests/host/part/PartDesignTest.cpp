/*
 * Builds parts feature by feature and checks the resulting solids against volumes, areas and face
 * counts worked out by hand. The later tests cover what surrounds the solid: refused definitions,
 * histories that can't be replayed, views of the solid at an earlier feature, grouping, STEP
 * import, saving and closing. Many of them hold an access to a face across edits and ask it for
 * its cells again, which shows whether the access follows the solid. Edits that don't throw at
 * once may still fail later, at Update, so several tests call it explicitly.
 */
#include "KOVDocument.h"
#include "KOVDocumentFile.h"
#include "KOVFeature.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIGeometricalElement.h"
#include "KOVITTRSGeometry.h"
#include "KOVMfServices.h"
#include "KOVPrtFeature.h"
#include "KOVStep.h"
#include "PartTesting.h"

#include <fstream>

using namespace testing;

namespace {

// Counts the direct children of the main body, so a block with one hole gives 2.
int HistoryLength(const Part& part)
{
    return KOVIDescendants_var(part.MainBody())->GetChildCount();
}

TEST(PartDesign, ShapesHaveTheVolumeAndTheFacesOfTheirDrawings)
{
    const auto cube = [] { return Block(40, 40, 40); };
    const auto counterbored = [&] {
        Part part = cube();
        // The depth of 30 includes the head: 5 deep at radius 10 removes 500 pi, and the remaining
        // 25 at radius 5 removes 625 pi.
        KOVAddHole(part.MainBody(), {{20, 20, 40}, -KOVMathK, 10, 30, KOVPrtHoleHead::Counterbore, 20, 5});
        return part;
    };
    const auto ringGroove = [] {
        Part part = Pin(20, 30);
        const KOVMathPlane upright{KOVMathO, KOVMathI, KOVMathK};
        // The section reaches out to radius 12 but the pin ends at 10, so only the ring from 8 to
        // 10 is removed: (100 - 64) pi = 36 pi over a height of 5.
        KOVAddGroove(
            part.MainBody(),
            {KOVPrtProfile::Polygon(upright, {{8, 10}, {12, 10}, {12, 15}, {8, 15}}), {KOVMathO, KOVMathK}});
        return part;
    };
    const double whole = 64000;

    // Faces are counted by name and not by piece. The V groove splits the top in two, yet the
    // count is 8: the six sides of the cube and two flanks. The imported tube has 6, as its inner
    // and outer walls each come in as two separate halves.
    const struct {
        const char* shape;
        Part part;
        double volume;
        std::size_t faces;
    } cases[] = {
        {"blind hole", cube().WithHole(20, 20, 10, 8), whole - 200 * KOVPI, 8},
        {"counterbore", counterbored(), whole - (500 + 625) * KOVPI, 10},
        {"countersink", cube().WithCountersunkHole(20, 20, 6, 12), whole - (63 + 9 * 37) * KOVPI, 8},
        {"elongated hole", cube().WithElongatedHole(10, 30, 20, 5), whole - 40 * (200 + 25 * KOVPI), 10},
        {"hexagon", cube().WithHexagonalHole(20, 20, 10), whole - 40 * 50 * std::sqrt(3), 12},
        {"rounded window", cube().WithRectangularHole(10, 10, 30, 30, 2), whole - 40 * (384 + 4 * KOVPI), 14},
        {"step", cube().WithGroove(0, 10), whole - 4000, 8},
        {"V groove", cube().WithCutAlongY({{20, 30}, {30, 40}, {10, 40}}), whole - 4000, 8},
        {"bored boss", cube().WithBoss(20, 20, 20).WithHole(20, 20, 10), whole + (1000 - 1250) * KOVPI, 9},
        {"chamfer", cube().WithChamfer({20, 0, 40}, 2), whole - 80, 7},
        {"fillet", cube().WithFillet({20, 0, 40}, 2), whole - 40 * (4 - KOVPI), 7},
        {"ring groove", ringGroove(), (3000 - 5 * 36) * KOVPI, 6},
        {"cone", Cone(20, 0, 30), 1000 * KOVPI, 2},
        {"sphere", Sphere(6), 36 * KOVPI, 1},
        {"torus", Torus(20, 5), 1000 * KOVPI * KOVPI, 1},
        {"quarter ring", Revolution({{10, 0}, {20, 0}, {20, 4}, {10, 4}}, 90), 300 * KOVPI, 6},
        {"bent rod", Rod(6, {{0, 0}, {35, 0, 15}, {35, 35}}), 9 * KOVPI * (40 + 7.5 * KOVPI), 5},
        {"imported halves", Tube(20, 10, 4).AsImported(), 300 * KOVPI, 6},
    };
    for (const auto& [shape, part, volume, faces] : cases) {
        // The tolerance is relative, since the volumes range from about a hundred to 64000.
        EXPECT_NEAR(VolumeOf(part), volume, 1e-6 * volume) << shape;
        EXPECT_THAT(part.Faces(), SizeIs(faces)) << shape;
    }
}

TEST(PartDesign, ASenselessDefinitionChangesNothing)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10), other = Block(10, 10, 10);
    const KOVISpecObject_var body = part.MainBody(), hole = part.FeatureAt({35, 30, 10});

    // The refused calls cover a zero size, a value that is not a number, a boss without an end, a
    // mirroring placement, a face where an edge is expected, an edge of another part, a position
    // past the end and a negative diameter.
    EXPECT_THROW(part.WithHole(70, 30, 0), KOVException);
    EXPECT_THROW(part.WithHole(std::nan(""), 30, 5), KOVException);
    EXPECT_THROW(part.WithBoss(70, 30, 10, kThroughAll), KOVException);
    EXPECT_THROW(part.Placed(KOVMathTransformation::Reflection(LevelAt(0))), KOVException);
    EXPECT_THROW(KOVAddFillet(body, {part.FaceAt({5, 5, 20})}, {1}), KOVException);
    EXPECT_THROW(KOVAddFillet(body, {other.EdgeAt({5, 0, 0})}, {1}), KOVException);
    EXPECT_THROW(KOVAddHole(body, {KOVMathO, KOVMathK, 5}, /*position*/ 9), KOVException);
    EXPECT_THROW(part.SetDiameter(hole, -1), KOVException);

    // Checks the history as well as the volume, because a rejected feature left in the list could
    // pass unnoticed until the next replay. The volume is 100 * 60 * 20 less 25 pi * 20.
    EXPECT_EQ(HistoryLength(part), 2);
    EXPECT_NEAR(VolumeOf(part), 120000 - 500 * KOVPI, 1e-3);
}

TEST(PartDesign, AHistoryThatCannotBeReplayedHasNoSolidUntilItIsMended)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithChamfer({35, 30, 20}, 2);
    const KOVIBRepAccess_var top = part.FaceAt({5, 5, 20});
    const KOVISpecObject_var hole = part.FeatureAt({35, 30, 10}), chamfer = part.FeatureAt({36, 30, 19});

    // The deletion itself succeeds, but the chamfer was built on the rim of this hole. The error
    // appears when the history is replayed, and until then and after it the part has no solid to
    // give cells from.
    part.Delete(hole);
    EXPECT_THAT([&] { part.Update(); }, ThrowsMessage<KOVException>(HasSubstr("no longer exists")));
    EXPECT_FALSE(top->GetCell());

    part.Delete(chamfer);
    part.Update();
    // The access taken before the failure works again without being fetched anew, and finds the
    // full top of 100 * 60.
    EXPECT_NEAR(MeasureOf(top->GetCells()), 6000, kTestPrecision);
}

TEST(PartDesign, AFeatureShowsTheSolidAsItStoodAfterIt)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10).WithGroove(60, 68);
    const KOVIBRepAccess_var top = part.FaceAt({5, 5, 20}), wall = part.FaceAt({35, 30, 10});
    const KOVISpecObject_var pad = top->GetFeature(), groove = part.FeatureAt({64, 30, 10});

    // The hole comes after the pad, so its wall does not exist yet in the pad's solid, while the
    // top is there in one piece, not yet split by the groove.
    EXPECT_THAT(wall->DecodeIn(pad), IsEmpty());
    ASSERT_THAT(top->DecodeIn(pad), SizeIs(1));
    // The groove is the last feature, so the solid after it is the current one and both lists must
    // agree.
    EXPECT_THAT(top->DecodeIn(groove), ElementsAreArray(top->GetBRepAccesses()));
    // Along the history the pad's one child is the next feature, the hole, and following single
    // children to the end gives the groove.
    EXPECT_EQ(KOVISpecNavigator_var(pad)->GetLastSingleChild(kNavigationContext), groove);
    EXPECT_THAT(KOVISpecNavigator_var(pad)->GetChildren(kNavigationContext), ElementsAre(wall->GetFeature()));

    const KOVIBRepAccess_var early = top->DecodeIn(pad).front();
    part.SetHeight(30);
    part.Update();
    // The centre is exactly (50, 30, 30) because this access sees the top before the hole and
    // groove were cut, yet it follows the pad's new height.
    EXPECT_THAT(early->GetCell()->GetCentroid(), IsNear(KOVMathPoint{50, 30, 30}));
    // Decoding must be done in the body the access came from; that gives back the access for the
    // pad's stage and not the one for the finished part.
    EXPECT_EQ(KOVBRepDecodeCellInBody(early->GetCell(), early->GetBody()), early);
}

TEST(PartDesign, AChamferListsTheFacesItJoinsFirst)
{
    // Each row holds the edge to cut, the middle of the resulting chamfer and a point on the side
    // it joins to the top. A chamfer of 2 has its middle 1 inward and 1 down, at z = 19.
    for (const auto& [edge, onChamfer, onSide] :
         {std::array<KOVMathPoint, 3>{{{50, 0, 20}, {50, 1, 19}, {50, 0, 5}}},
          {{{0, 30, 20}, {1, 30, 19}, {0, 30, 5}}}}) {
        const Part part = Block(100, 60, 20).WithChamfer(edge, 2);
        const KOVIBRepAccess_var face = part.FaceAt(onChamfer);
        EXPECT_EQ(face->GetFeature()->IsA(), "Chamfer");

        std::vector<KOVIBRepAccess_var> neighbours = face->GetAdjacentFaces(face->GetFeature());
        ASSERT_THAT(neighbours, SizeIs(4));
        // The four neighbours are the two joined faces and the two ends. Only the first two matter
        // here, and their order between themselves is left open.
        neighbours.resize(2);
        EXPECT_THAT(neighbours, UnorderedElementsAre(part.FaceAt({50, 30, 20}), part.FaceAt(onSide)));
    }
}

TEST(PartDesign, WhatPointsToAFeatureGoesStaleWithTheWholeSolid)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    const KOVISpecObject_var hole = part.FeatureAt({35, 30, 10});
    const KOVFeature_var user = KOVFeature::Create("User", "", part.Container());
    user->AddAttribute({"Target", KOVAttrType::SpecObject});
    user->SetSpecObject("Target", hole);
    // Brings the user feature up to date first, so that the staleness seen below can only come
    // from the groove.
    user->Update();

    part.WithGroove(10, 50, 5);
    EXPECT_FALSE(user->IsUpToDate());

    KOVListValKOVBaseUnknown_var cells, surfaces;
    ASSERT_EQ(KOVITTRSGeometry_var(hole)->GetCells(cells), S_OK);
    // The groove covers x = 10 to 50 and is 5 deep, so it shortens the hole's wall from 20 to 15:
    // 10 pi * 15 = 150 pi. The wall's halves lie on one surface, hence a single geometry.
    EXPECT_NEAR(MeasureOf(Answering<KOVCell>(cells)), 150 * KOVPI, 1e-3);
    ASSERT_EQ(KOVITTRSGeometry_var(hole)->GetGeometries(surfaces), S_OK);
    EXPECT_EQ(surfaces.Size(), 1);
}

TEST(PartDesign, AUserFeatureStandsForItsMembers)
{
    Part part = Block(100, 60, 20).WithBoss(30, 30, 20).WithHole(30, 30, 10).WithHole(70, 30, 10);
    const KOVIBRepAccess_var bore = part.FaceAt({35, 30, 10});
    const KOVISpecObject_var boss = part.FeatureAt({40, 30, 25}), last = part.FeatureAt({75, 30, 10});
    const double volume = VolumeOf(part);
    // The bore stands between these two in the history, so they don't form an unbroken run; the
    // boss and the bore below do.
    EXPECT_THROW(KOVGroupAsUserFeature({boss, last}), KOVException);

    const KOVISpecObject_var bush = KOVGroupAsUserFeature({boss, bore->GetFeature()});
    EXPECT_NEAR(VolumeOf(part), volume, 1e-3);
    EXPECT_TRUE(KOVMmiUdfServices::IsAUserFeature(bush));
    EXPECT_TRUE(KOVMmiUdfServices::IsAUserFeatureOutput(boss));
    EXPECT_FALSE(KOVMmiUdfServices::IsAUserFeatureOutput(last));
    // Boss side 20 pi * 10, ring on its top (100 - 25) pi, and bore wall 10 pi * 30, which runs
    // through both block and boss.
    EXPECT_NEAR(MeasureOf(KOVIMfGeometryAccess_var(bush)->GetCells()), (200 + 75 + 300) * KOVPI, 1e-3);

    // Deleting the group deletes its members too. What remains is the block with the last hole, 25
    // pi * 20 = 500 pi less than 120000.
    part.Delete(bush);
    EXPECT_NEAR(VolumeOf(part), 120000 - 500 * KOVPI, 1e-3);
    EXPECT_FALSE(bore->GetCell());
}

TEST(PartDesign, AnImportedSolidOutlivesItsFileAndTakesFurtherFeatures)
{
    Part part = Block(100, 60, 20).WithHole(30, 30, 10).AsImported();
    const std::string top = part.FaceAt({5, 5, 20})->GetBRepName();

    // The groove is added after the import and then goes through a save and reload. The name taken
    // before both must find the two pieces of the top.
    part.WithGroove(60, 68).Reopen();
    EXPECT_THAT(CellsNamed(part, top), SizeIs(2));
    // Eight faces were in the file: six flat ones and the hole's wall in two halves. Each must
    // still be accounted for, even though the groove has cut some of them.
    EXPECT_THAT(KOVIPrtImportedSolid_var(part.FeatureAt({5, 5, 20}))->GetFacesOfFile(),
                AllOf(SizeIs(8), Each(IsTrue())));
}

// Documents written before an imported solid could keep shapes in place of its file's text have no attribute
// for them.
TEST(PartDesign, AnImportedSolidOfADocumentThatKeepsItsTextAloneOpens)
{
    const ScratchFile step, saved;
    KOVWriteStep(Block(1, 2, 3).Solid(), step.path);
    {
        const KOVDocument_var document = KOVCreatePartDocument();
        KOVImportStep(KOVGetPartOf(document)->GetMainBody(), step.path);
        ASSERT_EQ(document->Save(saved.path), S_OK);
        document->Close();
    }
    std::string content = KOVReadDocumentFile(saved.path);
    const std::size_t start = content.find(R"({"name":"StepShapes",)");
    ASSERT_NE(start, std::string::npos);
    // The entry ends at the first closing brace after its start. A comma behind it is removed as
    // well, so that the entries around it are still separated by one comma.
    const std::size_t end = content.find('}', start) + 1;
    content.erase(start, end - start + (content[end] == ',' ? 1 : 0));
    std::filesystem::remove(saved.path);
    KOVWriteDocumentFile(saved.path, content);

    KOVDocument_var reopened;
    ASSERT_EQ(KOVDocument::Open(saved.path, reopened), S_OK);
    const KOVISpecObject_var body = KOVGetPartOf(reopened)->GetMainBody();
    // The shapes are gone from the file, so this update has to rebuild the solid from the STEP
    // text kept in the document.
    body->Update();
    KOVListValKOVISpecObject_var solids;
    KOVIDescendants_var(body)->GetAllChildren(IIDOf<KOVIPrtImportedSolid>(), solids);
    ASSERT_EQ(solids.Size(), 1);
    // These lists count from 1, so this is the first and only element.
    EXPECT_THAT(KOVIPrtImportedSolid_var(solids[1])->GetFacesOfFile(), AllOf(SizeIs(6), Each(IsTrue())));
    reopened->Close();
}

TEST(PartDesign, ABadStepFileAddsNothing)
{
    const ScratchFile good;
    KOVWriteStep(Block(1, 2, 3).Solid(), good.path);
    const std::string text = KOVLoadStepText(good.path);
    // Keeps the header and closes an empty data section: the file is well formed but holds no
    // shape, unlike the text cut off halfway.
    const std::string noShape = text.substr(0, text.find("DATA;")) + "DATA;\nENDSEC;\nEND-ISO-10303-21;\n";

    const Part part;
    const std::size_t features = part.Document()->ListFeatures().size();
    for (const std::optional<std::string>& contents :
         {std::optional<std::string>{}, {""}, {text.substr(0, text.size() / 2)}, {noShape}}) {
        const ScratchFile bad;
        // Without contents nothing is written to the path, whereas the empty string leaves an
        // empty file there.
        if (contents)
            std::ofstream{bad.path} << *contents;
        EXPECT_THROW(KOVImportStep(part.MainBody(), bad.path), KOVException);
        // A failed import must not leave a half-made feature behind, so the count is compared with
        // that of the untouched part.
        EXPECT_THAT(part.Document()->ListFeatures(), SizeIs(features));
    }
}

TEST(PartDesign, ADamagedDefinitionFailsTheUpdate)
{
    // One list is too short and the other holds twelve equal, very large values. Writing either is
    // accepted, because SetDoubles does not go through the checks of a definition; the update has
    // to refuse it.
    for (const std::vector<double>& damaged : {std::vector<double>{1, 2}, std::vector<double>(12, 1e5)}) {
        Part part = Block(100, 60, 20);
        KOVFeature_var(part.FeatureAt({5, 5, 20}))->SetDoubles("Definition", damaged);
        EXPECT_THROW(part.Update(), KOVException);
    }
}

TEST(PartDesign, ClosingTheDocumentFreesItsGeometryAndLeavesAccessesSafe)
{
    const Part part = Block(100, 60, 20).WithHole(30, 30, 10);
    const KOVIBRepAccess_var wall = part.FaceAt({35, 30, 10});
    // A weak reference doesn't keep the cell alive, so it can show that closing really released
    // the geometry. The strong access to the wall stays usable and answers with null.
    const KOVWeak<KOVCell> cell = wall->GetCell();

    part.Document()->Close();
    EXPECT_TRUE(cell.IsExpired());
    EXPECT_FALSE(wall->GetCell());
    EXPECT_FALSE(wall->GetFeature());
    EXPECT_FALSE(KOVIFeaturize_var(wall)->Featurize());
}

TEST(PartDesign, EachHoleOfAPlateHasItsOwnWall)
{
    const Part plate = PerforatedPlate(8);
    const std::vector<KOVIBRepAccess_var> faces = plate.Faces();
    // Six sides of the plate and 8 * 8 holes, each wall counted once.
    ASSERT_THAT(faces, SizeIs(6 + 64));
    for (const KOVIBRepAccess_var& face : faces) {
        // The conversion gives null for faces that don't belong to a hole, which skips the plate's
        // own sides. A wall's centre lies half the plate's thickness, 5, below the hole's entry.
        if (const KOVIPrtHoleDefinition_var hole{face->GetFeature()}) {
            EXPECT_THAT(CentreOf(face->GetCells()), IsNear(hole->GetDefinition().entry - 5 * KOVMathK));
        }
    }
}

TEST(PartDesign, TheLengthsOfAChamferKeepTheirSidesThroughEdits)
{
    Part part = Block(100, 60, 20);
    const KOVIBRepAccess_var top = part.FaceAt({5, 5, 20}), front = part.FaceAt({50, 0, 5});
    KOVAddChamfer(part.MainBody(), {part.EdgeAt({50, 0, 20})}, {KOVPrtChamferTwoLengths, 5, 2});

    // At height 20 the front is smaller than the top, 2000 against 6000, and at 90 it is larger,
    // 9000. Assigning the lengths by face size would therefore swap them between the two passes.
    for (const double height : {20, 90}) {
        part.SetHeight(height);
        part.Update();
        // The length 5 is taken from the top, leaving 60 - 5 = 55, and the length 2 from the
        // front, leaving 18 and then 88 in height.
        EXPECT_NEAR(MeasureOf(top->GetCells()), 100 * 55, kTestPrecision);
        EXPECT_NEAR(MeasureOf(front->GetCells()), 100 * (height - 2), kTestPrecision);
    }
}

TEST(PartDesign, EachBodyHasItsOwnSolid)
{
    const Part part = Block(100, 60, 20);
    const KOVISpecObject_var second = part.Root()->AddBody();
    KOVAddPad(second, {KOVPrtProfile::Circle(LevelAt(10), 5), 30});
    EXPECT_THAT(KOVIPartRequest_var(part.Root())->GetAllBodies(kMfDefault3DView),
                ElementsAre(part.MainBody(), second));

    KOVListValKOVBaseUnknown_var cells;
    ASSERT_EQ(KOVITTRSGeometry_var(second)->GetCells(cells), S_OK);
    // The pad has its full surface, two ends of 25 pi and a side of 10 pi * 30, although it starts
    // at level 10, below the top of the first body. Nothing is merged or trimmed between bodies.
    EXPECT_NEAR(MeasureOf(Answering<KOVCell>(cells)), 350 * KOVPI, 1e-3);
    EXPECT_THAT(part.FaceAt({5, 5, 20})->DecodeIn(second), IsEmpty());
}

} // namespace
