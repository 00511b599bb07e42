/*
 * Follows faces imported into the part N back to the block or the pin they came from. Imports are
 * made in context or through a link, and the services must find their occurrence, source face,
 * cells, thread and descriptor, or fail for geometry that is the part's own. Comparisons run the
 * same query on the source and on its import, so they stay valid when the block's shape changes.
 * One test saves and reopens the product to show that the link is stored and not just held in
 * memory.
 */
#include "Connections.h"
#include "KOVCell.h"
#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVIRGEPresentation.h"
#include "KOVIRGETopology.h"
#include "KOVIWEPTTRS.h"
#include "KOVIWireframe.h"
#include "KOVRepresentation.h"
#include "KOVSpecServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"
#include "MathMatchers.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using ImportedGeometry = AssemblyTest;

int MaterialSideOf(const KOVIRGE_var& rge)
{
    int sign = 0;
    const KOVIRGETopology_var topology{rge};
    EXPECT_EQ(topology->GetTopologyStatus(sign), S_OK);
    return sign;
}

// No answer is kept apart from the answer false, so a source and its import agree only if both
// answer alike or both give none.
std::optional<bool> EnclosesMaterial(const KOVITTRS_var& ttrs)
{
    bool flag = false;
    const KOVIWEPTTRS_var analysis{ttrs};
    return analysis->GetSizeAnalysisFlag(flag) == S_OK ? std::optional{flag} : std::nullopt;
}

TEST_F(ImportedGeometry, LeadsBackToItsSourceThroughAFaceOrTheImportItself)
{
    const KOVISpecObject_var import = ImportWall();
    // One RGE stands on the import's face, the other on the import feature itself; every step
    // below must give the same for both.
    for (const KOVIRGE_var& rge : {RGEOf(FaceOf(import)), RGEIn(skeleton, import)}) {
        KOVBaseUnknown_var plo, source;
        ASSERT_EQ(services->GetPLOContext2(rge, plo), S_OK);
        EXPECT_EQ(InstanceNames(plo), "P.1");
        ASSERT_EQ(services->GetImportedGeometryDescriptorInfo(ReferencedGeometryOf(rge), source), S_OK);
        // The source is reached by another way than Wall(), so the names of the two faces are
        // compared, not the handles.
        EXPECT_TRUE(Wall()->IsSameName(KOVIBRepAccess_var{source}));

        KOVListValKOVBaseUnknown_var cells, bodies;
        const KOVIWEPRGETopology_var topology{rge};
        ASSERT_EQ(topology->GetCellsAndBodiesRecursive(cells, bodies), S_OK);
        EXPECT_THAT(cells, ElementsAreArray(Wall()->GetCells()));
    }
    EXPECT_EQ(services->GetContextualImportPath(nullptr, import)->Search<KOVIProduct>(), root["P.1"]);

    // The first argument goes in and out: it enters as the set that holds the import and comes
    // back as the import itself.
    KOVBaseUnknown_var set = import->GetFather(), plo;
    EXPECT_EQ(services->GetPLOContext(set, plo), S_OK);
    EXPECT_EQ(set, import);
}

TEST_F(ImportedGeometry, IsToldFromAPartsOwn)
{
    const KOVISpecObject_var import = ImportTop();
    const KOVITTRS_var own = Support(Top()), imported = Node({FaceOf(import), FaceOf(ImportWall())});
    // Starts as true, so that the false below can only have been written by the call.
    bool answer = true;
    EXPECT_EQ(services->HasImportedGeomTTRS(KOVCreateKOVITTRSList({own}), answer), S_OK);
    EXPECT_FALSE(answer);
    // One TTRS with imported geometry is enough for the whole list.
    EXPECT_EQ(services->HasImportedGeomTTRS(KOVCreateKOVITTRSList({own, imported}), answer), S_OK);
    EXPECT_TRUE(answer);
    EXPECT_EQ(services->HasImportedGeomTTRS(nullptr, answer), E_FAIL);

    // The question is whether the import is a copy of this very face: the top is, the wall is not,
    // though both have imports of their own kind. A body that is no import makes the call fail.
    EXPECT_EQ(services->IsMechanicalImport(Top(), import, answer), S_OK);
    EXPECT_TRUE(answer);
    EXPECT_EQ(services->IsMechanicalImport(Wall(), import, answer), S_OK);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(FAILED(services->IsMechanicalImport(Top(), block.MainBody(), answer)));

    // Filled beforehand to show that the failing calls leave their output as it was.
    KOVBaseUnknown_var untouched = block.Root();
    EXPECT_EQ(services->GetPLOContext2(RGEOf(Top()), untouched), E_FAIL);
    EXPECT_EQ(services->GetImportedGeometryDescriptorInfo(Top(), untouched), E_FAIL);
    EXPECT_EQ(services->GetImportedGeometryDescriptorInfo(nullptr, untouched), E_INVALIDARG);
    EXPECT_EQ(untouched, block.Root());
    EXPECT_FALSE(services->GetContextualImportPath(nullptr, block.MainBody()));
}

TEST_F(ImportedGeometry, LoadsItsSourceOnlyForThePLOContext)
{
    const KOVDocument_var document = PartDocumentOf(root["N.1"]);
    const KOVRepReference_var representation = KOVRepReference::Of(Top());
    for (KOVBaseUnknown_var import : {ImportTop(), KOVImportWithLink(PathOf(Top()), document)}) {
        // Set again for each import, because GetPLOContext leaves the source loaded for editing.
        // The descriptor alone does not load it: it fails first and succeeds only after that call.
        representation->SetLoadMode(KOVLoadModeVisualization);
        PLMIOmbVirtualObjectDescriptor_var descriptor;
        KOVBaseUnknown_var plo;
        EXPECT_EQ(services->GetImportedGeometryDescriptor(import, descriptor), E_FAIL);
        EXPECT_EQ(services->GetPLOContext(import, plo), S_OK);
        EXPECT_EQ(representation->GetLoadMode(), KOVLoadModeEdit);
        ASSERT_EQ(services->GetImportedGeometryDescriptor(import, descriptor), S_OK);
        EXPECT_EQ(descriptor->GetObject(), Top());
    }
}

TEST_F(ImportedGeometry, HasTheMaterialSideAndTheCanonicityOfItsSource)
{
    // The points further down lie on these shapes. The groove has its sides at x = 60 and 68. The
    // hole of diameter 8 around (85, 30) passes through y = 34. The elongated hole runs around y =
    // 50 with half-width 4: flats at 46 and 54, ends at x = 10 - 4 = 6 and 30 + 4 = 34. The
    // rectangular hole spans x from 10 to 30 and y from 5 to 15.
    block.WithGroove(60, 68)
        .WithHole(85, 30, 8)
        .WithElongatedHole(10, 30, 50, 4)
        .WithRectangularHole(10, 5, 30, 15);
    root["A.1"]->SetPosition(At(5, 6, 7));
    const std::vector<std::vector<KOVMathPoint>> selections{
        {{50, 30, 20}},
        {{85, 34, 10}},
        {{60, 30, 15}, {68, 30, 15}},
        {{50, 0, 10}, {50, 60, 10}},
        {{6, 50, 10}, {34, 50, 10}, {20, 46, 10}, {20, 54, 10}},
        {{10, 10, 10}, {30, 10, 10}, {20, 5, 10}, {20, 15, 10}}};
    const KOVDocument_var document = PartDocumentOf(root["N.1"]);
    // The third kind links to the bare face with no path, so it knows no occurrence; it must agree
    // with the source as well.
    const std::vector<std::function<KOVISpecObject_var(const KOVBaseUnknown_var&)>> imports{
        [&](const auto& face) { return KOVImportInContext(PathOf(face), root["N.1"]); },
        [&](const auto& face) { return KOVImportWithLink(PathOf(face), document); },
        [&](const auto& face) { return KOVImportWithLink(face, document); }};

    for (const auto& import : imports) {
        for (const std::vector<KOVMathPoint>& points : selections) {
            // The index of the import kind comes from the address, so `import` has to stay a
            // reference into the vector.
            SCOPED_TRACE(testing::PrintToString(std::pair{&import - imports.data(), points}));
            Picks originals, copies;
            for (const KOVMathPoint& point : points) {
                originals.push_back(block.FaceAt(point));
                // Copies the face just stored, which keeps both lists in the same order for the
                // comparison of the nodes.
                copies.push_back(FaceOf(import(originals.back())));
                EXPECT_EQ(MaterialSideOf(RGEOf(copies.back())), MaterialSideOf(RGEOf(originals.back())));
            }
            const KOVITTRS_var original = Node(originals), copy = Node(copies);
            for (const char* attribute : {"TTRSClass", "AssocCase", "SurfCan", "FoS"})
                EXPECT_EQ(Stored(copy, attribute), Stored(original, attribute)) << attribute;
            EXPECT_EQ(EnclosesMaterial(copy), EnclosesMaterial(original));
        }
    }
}

TEST_F(ImportedGeometry, HasTheThreadOfTheHoleThatMadeItsSource)
{
    // The wall is met at y = 33.375 because the hole is drilled to the diameter less the pitch: (8
    // - 1.25) / 2 = 3.375 from the axis.
    const KOVIBRepAccess_var wall = block.WithTappedHole(70, 30, 8, 1.25).FaceAt({70, 33.375, 10});
    root["A.1"]->SetPosition(At(5, 6, 7));
    const KOVITTRS_var thread = Support(FaceOf(ImportTop()));
    // The thread's own support is only a carrier. Its dimensions come from the TTRS it represents,
    // here the imported wall, and the pitch from the hole behind that wall's source.
    thread->SetRepresentedTTRS(Support(FaceOf(KOVImportInContext(PathOf(wall), root["N.1"]))));
    const KOVISpecAttrAccess_var attributes{thread};
    attributes->SetInteger("SurfCan", KOVCanonicityThread, kCurrentValue);

    ThreadCGInfo info;
    ASSERT_EQ(KOVTTRSUtility::GetThreadDimCharacteristics(thread, info), S_OK);
    EXPECT_EQ(info.pitch, 1.25);
}

TEST_F(ImportedGeometry, IsPresentedAsExternalWithThePathOfItsSource)
{
    const KOVIRGEPresentationInternal_var imported{RGEOf(FaceOf(ImportTop()))}, own{RGEOf(Top())};
    bool external = false;
    KOVBaseUnknown_var support;
    KOVPathElement_var path;
    PLMIOmbVirtualObjectDescriptor_var descriptor;
    EXPECT_EQ(imported->IsExternalGeometry(external), S_OK);
    EXPECT_TRUE(external);
    EXPECT_EQ(imported->GetSupport(&support), S_OK);
    // The support is the face in the block, not its copy in N.
    EXPECT_EQ(support, Top());
    ASSERT_EQ(imported->GetBuildPath(&path), S_OK);
    EXPECT_EQ(path->Search<KOVIProduct>(), root["A.1"]);
    ASSERT_EQ(imported->GetImportedGeometryDescriptor(&descriptor), S_OK);
    EXPECT_EQ(descriptor->GetOccurrence(), root["A.1"]);

    EXPECT_EQ(own->IsExternalGeometry(external), E_FAIL);
    EXPECT_EQ(own->GetSupport(&support), E_FAIL);
    // A missing output is reported as E_INVALIDARG, but the path itself exists for own geometry
    // too and leads to the part.
    EXPECT_EQ(own->GetBuildPath(nullptr), E_INVALIDARG);
    ASSERT_EQ(own->GetBuildPath(&path), S_OK);
    EXPECT_EQ(path->Search<KOVIPrtPart>(), block.Root());

    const KOVIRGEPresentation_var occurrence{RGEIn(block, root["P.1"])};
    EXPECT_EQ(occurrence->IsExternalGeometry(external), S_OK);
    EXPECT_TRUE(external);
    // External lasts only as long as the source's occurrence: after the removal the same RGE still
    // answers S_OK, now with false.
    root.Remove("A.1");
    EXPECT_EQ(imported->IsExternalGeometry(external), S_OK);
    EXPECT_FALSE(external);
}

TEST(StoredImportedGeometry, CarriesATTRSThatFollowsMovesAfterReopening)
{
    const ProductFolder folder;
    {
        // The scope ends before the folder is opened, so the assembly read below is not the one
        // made here.
        const BlockAndPin made;
        Support({FaceOf(made.ImportTop()), FaceOf(made.ImportWall())});
        folder.Save(made.root);
    }
    const Assembly root = folder.Open();
    const KOVDocument_var document = PartDocumentOf(root["N.1"]);
    const KOVITTRS_var support = Answering<KOVITTRS>(document->ListFeatures()).at(0);

    root["P.1"]->SetPosition(At(70, 40, 20));
    const KOVISpecObject_var part{KOVGetPartOf(document)};
    // The import holds a copy of the face, so the moved pin reaches the support only through an
    // update of the part.
    part->Update();
    EXPECT_EQ(support->GetValidity(), 0);
    // The support's point is in N's coordinates; the place of N.1 brings it into the root, where
    // the pin now stands at (70, 40, 20).
    EXPECT_THAT(root["N.1"]->GetPosition() * ElementsOf(support)->Point().value(),
                IsNear(KOVMathPoint{70, 40, 20}));
}

TEST_F(ImportedGeometry, GivesOneDescriptorForEachSourceRepresentation)
{
    // The bottom and the top belong to the same block, so three imported faces give two
    // descriptors, one for A.1 and one for P.1.
    const KOVITTRS_var bottom =
        Support(FaceOf(KOVImportInContext(PathOf(block.FaceAt({50, 30, 0})), root["N.1"])));
    KOVListValKOVBaseUnknown_var descriptors;
    EXPECT_EQ(services->GetMechanicalImportDescriptors(KOVCreateKOVITTRSList({Support(Top())}), descriptors),
              E_FAIL);
    EXPECT_EQ(services->GetMechanicalImportDescriptors(KOVCreateKOVITTRSList({ImportedSupport(), bottom}),
                                                       descriptors),
              S_OK);
    std::vector<KOVIPLMNavOccurrence_var> occurrences;
    for (const auto& descriptor : Answering<PLMIOmbVirtualObjectDescriptor>(descriptors))
        occurrences.push_back(descriptor->GetOccurrence());
    EXPECT_THAT(occurrences, ElementsAre(root["A.1"], root["P.1"]));
}

TEST_F(ImportedGeometry, WithALinkGivesTheAttributeThatStoresIt)
{
    const KOVINUVFactory_var factory{block.Container()};
    const KOVISpecObject_var plane = factory->CreatePlane({});
    const KOVIRGE_var rge = RGEIn(skeleton, KOVImportWithLink(plane, PartDocumentOf(root["N.1"])));
    KOVISpecAttrAccess_var access;
    KOVAttrKey key;
    ASSERT_EQ(services->GetImportExtLinkInput(rge, access, key), S_OK);
    EXPECT_EQ(key, "_Input");
    EXPECT_EQ(access->GetSpecObject(key), plane);

    // With the plane gone the link is merely broken: S_FALSE and no message. The log is emptied in
    // between because the deletion may have written to it. Geometry that is no import is an error
    // and does log one.
    KOVRemoveFeature(plane);
    KOVLog::Take();
    EXPECT_EQ(services->GetImportExtLinkInput(rge, access, key), S_FALSE);
    EXPECT_TRUE(KOVLog::Take().empty());
    EXPECT_EQ(services->GetImportExtLinkInput(RGEOf(Top()), access, key), E_UNEXPECTED);
    EXPECT_EQ(KOVLog::Take().size(), 1);
}

} // namespace
