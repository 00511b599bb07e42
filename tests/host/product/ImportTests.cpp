/*
 * Checks copies of faces, edges, vertices and solids that one part of an assembly takes from
 * another. An import in context follows both its source's shape and the positions of the two
 * instances, so its place is compared in the root's frame. An import with a link follows the shape
 * alone and keeps the source's own coordinates. The tests change, move, unload or remove the
 * source, update, and then look the copy up again by access or by name. The last test does the
 * same across saving and reopening.
 */
#include "Assembly.h"
#include "KOVBody.h"
#include "KOVDocument.h"
#include "KOVError.h"
#include "KOVIGeometricalElement.h"
#include "KOVImportInterfaces.h"
#include "KOVRepresentation.h"
#include "MathMatchers.h"

#include <map>

namespace {

class Imports : public testing::Test, public BlockAndPin {};

// Where the first cell of a copy in N.1 lies in the root.
KOVMathPoint CentreInRoot(const Assembly& root, const KOVISpecObject_var& import)
{
    return root["N.1"]->GetPosition() * FaceOf(import)->GetCell()->GetCentroid();
}

// The orientation of a cell and the side on which its shell has material are both signs. Their
// product can be compared between a copy and its source even if each sign differs on its own.
int OrientationTimesSide(const KOVIBRepAccess_var& face)
{
    return face->GetCell()->GetOrientation() * face->GetBody()->GetShellSide(face->GetCell()).value();
}

KOVMathDirection NormalOf(const KOVIBRepAccess_var& face)
{
    return KOVFace_var(face->GetCell())->GetInnerNormal();
}

TEST_F(Imports, InContextFollowTheirSourceAndBothPositions)
{
    const KOVISpecObject_var import = ImportTop();
    const KOVIBRepAccess_var copy = FaceOf(import);
    EXPECT_NE(copy->GetCell(), Top()->GetCell());
    EXPECT_THAT(CentreInRoot(root, import), IsNear(KOVMathPoint{50, 30, 20}));

    // The copy changes when its own part is updated, which is why each change here is followed by
    // skeleton.Update() before anything is read.
    block.SetHeight(25);
    skeleton.Update();
    EXPECT_THAT(CentreInRoot(root, import), IsNear(KOVMathPoint{50, 30, 25}));

    root["A.1"]->SetPosition(At(7, 0, 0));
    skeleton.Update();
    root["N.1"]->SetPosition(At(0, 0, 5));
    skeleton.Update();
    // This reads the copy in N.1's own frame. The centre (50, 30, 25) moves with A.1 to (57, 30,
    // 25) in the root; N.1 is raised by 5, so the copy must lie at z = 20 for the root position to
    // stay right.
    EXPECT_THAT(copy->GetCell()->GetCentroid(), IsNear(KOVMathPoint{57, 30, 20}));
}

// A face of a solid keeps its normal, out of the material, and its side on the solid.
TEST_F(Imports, InContextKeepOneNameTheNormalAndTheSideOfTheMaterial)
{
    const KOVIBRepAccess_var top = FaceOf(ImportTop());
    // The normal is stored in N.1's frame, so it is turned into the root's frame before it is
    // compared.
    EXPECT_THAT(root["N.1"]->GetPosition() * NormalOf(top), IsNear(KOVMathK));
    EXPECT_EQ(OrientationTimesSide(top), OrientationTimesSide(Top()));

    block.WithHole(70, 30, 8);
    // The point lies on the hole's wall: the centre is at y = 30 and the diameter 8 puts the wall
    // at y = 34.
    const KOVIBRepAccess_var hole = block.FaceAt({70, 34, 10});
    const KOVIBRepAccess_var wall = FaceOf(ImportWall());
    // One name can stand for several cells: this wall is two faces that share one geometry object.
    ASSERT_EQ(wall->GetCells().size(), 2);
    EXPECT_EQ(wall->GetCells()[0]->GetGeometry(), wall->GetCells()[1]->GetGeometry());
    EXPECT_EQ(OrientationTimesSide(wall), -1);
    EXPECT_EQ(OrientationTimesSide(FaceOf(KOVImportInContext(PathIn(root["A.1"], hole), root["N.1"]))), +1);
}

TEST_F(Imports, KeepTheNamesOfEdgesAndVerticesWhenTheirSourceTurnsOrIsGone)
{
    // The first hole is centred on the block's side y = 0 and so cuts the edges there; the second
    // lies wholly inside.
    block.WithHole(30, 0, 10).WithHole(70, 30, 8);
    for (const KOVBaseUnknown_var& source : std::vector<KOVBaseUnknown_var>{Top(), block.MainBody()}) {
        // The pass before left A.1 turned, so it goes back to the origin. The places recorded
        // below then hold in the block's frame as well as in the root's.
        root["A.1"]->SetPosition({});
        const KOVISpecObject_var import = KOVImportInContext(PathIn(root["A.1"], source), root["N.1"]);

        // Where the first cell of each name lies in the block. Seams are no part of the design.
        std::map<std::string, KOVMathPoint> drawn;
        const KOVBody_var body = FaceOf(import)->GetBody();
        const auto isSeam = [&](const KOVCell_var& cell) { return body->IsSeamEdge(cell); };
        for (const KOVCell_var& cell : body->GetCells()) {
            // Vertices that touch a seam are left out with the seam, since the neighbours of a
            // cell are tested too. try_emplace keeps the first cell of a name that several cells
            // bear.
            if (!isSeam(cell) && std::ranges::none_of(body->GetNeighbours(cell), isSeam)) {
                drawn.try_emplace(KOVBRepDecode(cell, import)->GetBRepName(),
                                  root["N.1"]->GetPosition() * cell->GetCentroid());
            }
        }

        // Half a turn about Z takes the centre of the top from (50, 30, 20) to (-50, -30, 20).
        const auto halfTurn = KOVMathTransformation::Rotation({KOVMathO, KOVMathK}, KOVPI);
        root["A.1"]->SetPosition(halfTurn);
        const auto expectAllInPlace = [&](const KOVISpecObject_var& copy) {
            copy->Update();
            for (const auto& [name, centre] : drawn) {
                const std::vector<KOVIBRepAccess_var> found = KOVBRepResolve(name, copy);
                // A fatal failure here leaves only the lambda; the test itself goes on after the
                // call.
                ASSERT_FALSE(found.empty()) << name;
                EXPECT_THAT(root["N.1"]->GetPosition() * found.front()->GetCell()->GetCentroid(),
                            IsNear(halfTurn * centre))
                    << name;
            }
        };
        expectAllInPlace(import);

        const KOVRepReference_var representation = KOVRepReference::Of(block.MainBody());
        // With the source unloaded and the import marked out of date, the update has to do without
        // the block's geometry, and the names must still lead to the turned places. The edit mode
        // is restored afterwards because the next pass imports from the block again.
        representation->SetLoadMode(KOVLoadModeNone);
        import->SetUpToDate(false);
        expectAllInPlace(import);
        representation->SetLoadMode(KOVLoadModeEdit);
    }
}

TEST_F(Imports, TakeEdgesVerticesAndWholeSolids)
{
    const auto inContext = [&](const KOVBaseUnknown_var& source) {
        return KOVImportInContext(PathIn(root["A.1"], source), root["N.1"]);
    };
    EXPECT_THAT(CentreInRoot(root, inContext(block.EdgeAt({50, 0, 20}))), IsNear(KOVMathPoint{50, 0, 20}));
    EXPECT_THAT(CentreInRoot(root, inContext(block.VertexAt({100, 0, 20}))),
                IsNear(KOVMathPoint{100, 0, 20}));
    EXPECT_EQ(FaceOf(inContext(block.MainBody()))->GetBody()->GetCells(kFaceDimension).size(), 6);

    // This source is given as a bare body, without a path through an instance. The volume is that
    // of a pin of radius 5 and height 30, about 2356.2.
    const KOVISpecObject_var solid = KOVImportWithLink(pin.MainBody(), PartDocumentOf(root["N.1"]));
    const auto volume = [&] {
        return FaceOf(solid)->GetBody()->GetCells(kVolumeDimension).at(0)->GetMeasure();
    };
    EXPECT_EQ(solid->IsA(), "Solid");
    EXPECT_NEAR(volume(), KOVPI * 25 * 30, 1e-3);
}

TEST_F(Imports, WithALinkKeepTheCoordinatesOfTheirSource)
{
    root["A.1"]->SetPosition(At(7, 0, 0));
    const KOVISpecObject_var face =
        KOVImportWithLink(PathIn(root["A.1"], Top()), PartDocumentOf(root["N.1"]));
    const KOVISpecObject_var solid = KOVImportWithLink(block.MainBody(), PartDocumentOf(root["N.1"]));
    block.SetHeight(25);
    skeleton.Update();
    // A.1 stands at x = 7, yet the centre is at x = 50 and not 57: the instance's position is left
    // out. The new height of 25 does come through.
    EXPECT_THAT(FaceOf(face)->GetCell()->GetCentroid(), IsNear(KOVMathPoint{50, 30, 25}));
    EXPECT_NEAR(FaceOf(solid)->GetBody()->GetCells(kVolumeDimension).at(0)->GetMeasure(), 100 * 60 * 25,
                1e-3);
    // The position plays no part in the shape, but the link still records through which instance
    // the face was picked.
    const KOVIMmiImportExtLink_var link{face};
    EXPECT_EQ(InstanceNames(link->GetLinkedObject()), "A.1");
}

TEST_F(Imports, KeepTheirLastShapeOnceTheSourceHasGone)
{
    const KOVISpecObject_var import = ImportTop();
    root.Remove("A.1");
    skeleton.Update();
    const KOVIMmiContextualImport_var link{import};
    // The update finds no source and leaves the shape as it was, so the height is still 20.
    EXPECT_FALSE(link->GetSourcePLO());
    EXPECT_THAT(CentreInRoot(root, import), IsNear(KOVMathPoint{50, 30, 20}));
}

TEST_F(Imports, RefuseWhatTheyCannotCopyAndAddNothing)
{
    const KOVDocument_var document = PartDocumentOf(root["N.1"]);
    const std::size_t features = document->ListFeatures().size();
    Part stranger = Block(10, 10, 10);
    // Refused in turn: a face of a part outside the assembly, an instance without a piece of
    // geometry, a null source, and a face copied into the very part that owns it. The count taken
    // before shows that no half-made feature stays behind.
    EXPECT_THROW(KOVImportInContext(PathOf(stranger.FaceAt({5, 5, 10})), root["N.1"]), KOVException);
    EXPECT_THROW(KOVImportInContext(PathOf(root["A.1"]), root["N.1"]), KOVException);
    EXPECT_THROW(KOVImportWithLink(nullptr, document), KOVException);
    EXPECT_THROW(KOVImportWithLink(Top(), PartDocumentOf(root["A.1"])), KOVException);
    EXPECT_EQ(document->ListFeatures().size(), features);
}

TEST(StoredImport, HasEveryFaceUnderItsNameWithoutItsSource)
{
    const ProductFolder folder;
    struct Seen {
        KOVMathPoint centroid;
        KOVMathDirection normal;
        int side = 0;
    };
    std::map<std::string, Seen> faces;
    {
        // The scope ends the life of the assembly before the file is opened, so that what is read
        // below comes from the file.
        BlockAndPin made;
        made.block.WithHole(70, 30, 8);
        // The whole solid, and its top alone, which is no closed shell.
        for (const KOVBaseUnknown_var& source : {KOVBaseUnknown_var{made.block.MainBody()}, {made.Top()}}) {
            const KOVIMfGeometryAccess_var import{
                KOVImportInContext(PathIn(made.root["A.1"], source), made.root["N.1"])};
            for (const KOVIBRepAccess_var& face : import->GetBRepAccesses())
                faces.try_emplace(face->GetBRepName(), face->GetCell()->GetCentroid(), NormalOf(face),
                                  OrientationTimesSide(face));
        }
        folder.Save(made.root);
    }
    // The solid has six block faces and the hole's wall. The top imported alone adds an eighth
    // entry, so its name differs from that of the same face in the solid's copy.
    ASSERT_EQ(faces.size(), 7 + 1);

    const Assembly root = folder.Open(KOVLoadModeVisualization);
    // Just N.1's part is loaded for editing. A.1's stays without a document, so the faces cannot
    // come from the source.
    ASSERT_EQ(root["N.1"]->GetReference()->GetRepInstances().at(0)->SetLoadMode(KOVLoadModeEdit), S_OK);
    const auto imports = Answering<KOVIMmiContextualImport>(PartDocumentOf(root["N.1"])->ListFeatures());
    EXPECT_FALSE(PartDocumentOf(root["A.1"]));
    ASSERT_EQ(imports.size(), 2);
    for (const auto& [name, expected] : faces) {
        // The names come from both imports, so the one that can resolve this name is looked up
        // first.
        const auto import = std::ranges::find_if(
            imports, [&](const auto& import) { return !KOVBRepResolve(name, import).empty(); });
        ASSERT_NE(import, imports.end()) << name;
        const KOVIBRepAccess_var face = KOVBRepResolve(name, *import).at(0);
        EXPECT_THAT(face->GetCell()->GetCentroid(), IsNear(expected.centroid)) << name;
        EXPECT_THAT(NormalOf(face), IsNear(expected.normal)) << name;
        EXPECT_EQ(OrientationTimesSide(face), expected.side) << name;
    }
}

} // namespace
