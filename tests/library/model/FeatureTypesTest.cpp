// The attributes that new features get, and their creation level.
#include "KOVDocument.h"
#include "KOVEarlyDataFactories.h"
#include "KOVFeature.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVOsmEarlyEmulator.h"
#include "KOVStartUp.h"
#include "KOVTTRSTraces.h"
#include "Shapes.h"

#include <gmock/gmock.h>

namespace {

// A document with one container, in which the tests create their features. The container is made
// from the document, so the two members must stay in this order.
class FeatureTypes : public testing::Test {
protected:
    KOVFeature_var New(const char* type) { return KOVFeature::Create(type, "", _container); }

    KOVDocument_var _document = KOVDocument::Create("Bare");
    KOVContainer_var _container = _document->AddContainer("Main", "BareContainer");
};

// The names of the attributes: "*" marks a list, "=" one that is no input of the update.
std::string LayoutOf(const KOVFeature_var& feature)
{
    std::string layout;
    for (const KOVAttrDeclaration& attribute : feature->ListAttributes()) {
        // A neutral list gets both marks, the star first: "TTRSLocalAxisValues*=". A type that
        // declares nothing gives an empty string.
        layout += (layout.empty() ? "" : " ") + attribute.name;
        layout += attribute.shape == KOVAttrShape::Single ? "" : "*";
        layout += attribute.mode == KOVAttrMode::Neutral ? "=" : "";
    }
    return layout;
}

TEST_F(FeatureTypes, DeclareTheirAttributesInOrder)
{
    // Layouts are compared as whole strings, so order, spelling and marks all count.
    const char* legacyRGE = "ReferencedGeom* AgregatedGeom* Type";
    const char* legacyTTRS = "MRGE Components* Nature= ConstructedRGE";
    const std::pair<const char*, const char*> layouts[] = {
        {"KOVMmrRGE", "ReferencedGeom* AgregatedGeom* Type TTRSClass ZENTARelease TTRSRMQId TTRSRMQIdPart"},
        {"KOVMmrTTRS",
         "TTRSClass= Components* Nature= ConstructedRGE MRGEPoint= MRGELine= MRGEPlane= AssocCase= "
         "PMP= SurfCan= AdmisType= FoS= Validity= ZENTARelease LocalAxis "
         "TTRSLocalAxisComputed= TTRSLocalAxisValues*="},
        {"TTRSSet", "_FtrList* Name= ZENTARelease="},
        {"KOVMFRGE", legacyRGE},
        {"KOVMFSphericalRGE", legacyRGE},
        {"KOVMFPlanarRGE", ""},
        {"KOVMfTTRS", legacyTTRS},
        {"KOVMfSphericalTTRS", legacyTTRS},
        {"KOVMfComplexTTRS", ""},
    };
    for (const auto& [type, layout] : layouts)
        EXPECT_EQ(LayoutOf(New(type)), layout) << type;

    // The planar type has an empty layout although it derives from KOVMFRGE, which declares three
    // attributes: the list holds what a type declares itself, not what it inherits.
    EXPECT_TRUE(New("KOVMFPlanarRGE")->IsSubTypeOf("KOVMFRGE"));
    EXPECT_EQ(New("KOVMmrTTRS")->FindDeclaration("MRGELine")->blockType, "RGEBlocMath");
    EXPECT_EQ(KOVEarlyDataTTRSLocalAxis::Create()->GetName(), "TTRSLocalAxis");
    EXPECT_EQ(KOVEarlyDataTTRSMI::Create()->GetName(), "TTRSMI");
}

// Clients make the blocks through the library's factories; each gives the block registered under its name.
TEST(EarlyDataBlocks, AreMadeByAFactoryOfTheirName)
{
    const std::pair<const KOVEarlyData* (*)(), const char*> factories[] = {
        {&KOVEarlyDataZENTAReleaseBloc::Create, "ZENTAReleaseBloc"},
        {&KOVEarlyDataMCXProxy::Create, "MCXProxy"},
        {&KOVEarlyDataMajorVersionData::Create, "MajorVersionData"},
        {&KOVEarlyDataRGEApplAttr::Create, "RGEApplAttr"},
        {&KOVEarlyDataRGEBlocMath::Create, "RGEBlocMath"},
        {&KOVEarlyDataRGEComponent::Create, "RGEComponent"},
        {&KOVEarlyDataRGEExtLinkData::Create, "RGEExtLinkData"},
        {&KOVEarlyDataRGENUVCurve::Create, "RGENUVCurve"},
        {&KOVEarlyDataRGEGeom::Create, "RGEGeom"},
        {&KOVEarlyDataRGEInteger::Create, "RGEInteger"},
        {&KOVEarlyDataRGESpecObject::Create, "RGESpecObject"},
        {&KOVEarlyDataTTRSGeomRMQId::Create, "TTRSGeomRMQId"},
        {&KOVEarlyDataTTRSGeomRMQIdPart::Create, "TTRSGeomRMQIdPart"},
        {&KOVEarlyDataTTRSLocalAxis::Create, "TTRSLocalAxis"},
        {&KOVEarlyDataTTRSMI::Create, "TTRSMI"},
        {&KOVEarlyDataTTRSRespec::Create, "TTRSRespec"}};
    for (const auto& [create, name] : factories) {
        const KOVEarlyData* block = create();
        // Stops here on null, because the next check dereferences the block.
        ASSERT_TRUE(block) << name;
        EXPECT_EQ(block->GetName(), name);
        // Compares addresses: the factory and the lookup by name must give the same registered
        // block, not two equal ones.
        EXPECT_EQ(block, KOVOsmCreateEarlateBlockByName(name));
    }
}

TEST_F(FeatureTypes, TheirHooksTraceAndGuardAgainstNull)
{
    KOVOsmEarlyEmulator* rgeHooks = KOVOsmEarlyEmulator::Find("KOVMmrRGE");
    KOVOsmEarlyEmulator* ttrsHooks = KOVOsmEarlyEmulator::Find("KOVMmrTTRS");
    EXPECT_EQ(rgeHooks->BeforeIsUpToDate(nullptr), E_INVALIDARG);
    // A container is neither null nor an RGE, and so gets E_FAIL where null gets E_INVALIDARG.
    EXPECT_EQ(rgeHooks->BeforeUpdate(_container), E_FAIL);
    // The two types answer differently when asked about removing null: the RGE hook says true, the
    // TTRS hook false.
    EXPECT_TRUE(rgeHooks->OnRemove(nullptr, false));
    EXPECT_FALSE(ttrsHooks->OnRemove(nullptr, false));

    const KOVFeature_var node = New("KOVMmrTTRS"), component = New("KOVMmrTTRS");
    // The link makes the component non-terminal, as the node uses it, while the node itself stays
    // terminal because nothing refers to it.
    node->SetSpecObject("Components", component);
    // Bound by reference, so it shows the latest composed line after each call below without being
    // fetched again.
    const std::string& line = KOVTTRSTraces::_trace_cst.GetComposedLine();
    // Turned on only after the two TTRSs exist, and turned off at the end so that later tests run
    // without it.
    KOVTrace::Activate("TTRS", true);
    New("KOVMmrRGE");
    EXPECT_THAT(line, testing::EndsWith("KOVMmrRGE::KOVMmrRGE() Before MajorVersionBloc"));
    ttrsHooks->OnRemove(component, false);
    EXPECT_THAT(line, testing::HasSubstr("This is not a terminal TTRS"));
    ttrsHooks->OnRemove(node, false);
    EXPECT_THAT(line, testing::HasSubstr("This is a terminal TTRS"));
    KOVTrace::Activate("TTRS", false);
}

TEST_F(FeatureTypes, AnRGEIsStaleWhileItsElementsDocumentIsClosed)
{
    const KOVStartUp element{{.type = "Element"}};
    KOVDocument_var other = KOVDocument::Create("Bare");
    const KOVFeature_var rge = New("KOVMmrRGE");
    rge->SetInteger("Type", 1);
    rge->SetSpecObject("ReferencedGeom",
                       KOVFeature::Create("Element", "", other->AddContainer("Main", "Any")));
    rge->Update();
    EXPECT_TRUE(rge->IsUpToDate());

    const ScratchFile file;
    // Must come before Close(), since the document is opened again from this file below.
    other->Save(file.path);
    other->Close();
    // With the document of its element closed, an update does not bring the RGE up to date.
    rge->Update();
    EXPECT_FALSE(rge->IsUpToDate());

    // What it built without its element holds no longer.
    ASSERT_EQ(KOVDocument::Open(file.path, other), S_OK);
    // The link finds its target again by itself once the document is open. Feature 1 is the
    // element, the only feature created there. The RGE still needs another update before it counts
    // as up to date.
    EXPECT_EQ(rge->GetSpecObject("ReferencedGeom"), other->FindFeature(1));
    EXPECT_FALSE(rge->IsUpToDate());
    rge->Update();
    EXPECT_TRUE(rge->IsUpToDate());
}

class CreationLevel : public FeatureTypes {
protected:
    // The base class is complete by now, so New() in the initialiser of _ttrs already has its
    // container.
    CreationLevel() { CreateKOVITTRSVersionningServices(_services); }

    // Version, release, service pack and model level.
    std::array<int, 4> InfoOf(const KOVBaseUnknown_var& feature)
    {
        // The -1 marks what the service did not write. The result code is not looked at here, so a
        // failed or partial answer shows up in these values.
        std::array<int, 4> info{-1, -1, -1, -1};
        _services->GetReleaseInfo(feature, info[0], info[1], info[2], &info[3]);
        return info;
    }

    bool IsBefore(const KOVBaseUnknown_var& feature, int version, int release, int servicePack)
    {
        bool before = false;
        EXPECT_EQ(_services->IsCreatedBeforeRelease(feature, version, release, servicePack, before), S_OK);
        return before;
    }

    KOVITTRSVersionningServices_var _services;
    KOVFeature_var _ttrs = New("KOVMmrTTRS");
};

TEST_F(CreationLevel, IsPackedWithTheModelLevel)
{
    // A level is version * 10000 + release * 100 + service pack, with releases from version 6 on
    // stored less 174: 67602 is release 76 + 174 = 250, service pack 2. The model level goes in
    // front, times 100000 for version 5 (21 and 51203 give 2151203) but times 1000000 from version
    // 6 on (15 and 67602 give 15067602).
    const struct {
        int level, modelLevel, stored;
        std::array<int, 4> info;
        bool before6_206;
    } cases[] = {
        {51203, 21, 2151203, {5, 12, 3, 21}, true},    {67602, 15, 15067602, {6, 250, 2, 15}, false},
        {63200, 0, 63200, {6, 206, 0, 0}, false},      {63199, 0, 63199, {6, 205, 99, 0}, true},
        {72601, 15, 15072601, {7, 200, 1, 15}, false}, // release 300 of version 6 spills over
        {61000, 0, 61000, {6, 184, 0, 0}, true},       // release 10 was never shifted
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.level);
        EXPECT_EQ(_services->SetReleaseLevel(_ttrs, each.level, each.modelLevel), S_OK);
        EXPECT_EQ(_ttrs->GetInteger("ZENTARelease"), each.stored);
        EXPECT_EQ(InfoOf(_ttrs), each.info);
        // The comparison is strict: 63200 is exactly 6.206.0 and not before it, whereas 63199 is.
        EXPECT_EQ(IsBefore(_ttrs, 6, 206, 0), each.before6_206);
    }
    // 5000 * 1000000 exceeds a 32-bit integer, so the level is refused.
    EXPECT_EQ(_services->SetReleaseLevel(_ttrs, 67602, 5000), E_FAIL);
}

TEST_F(CreationLevel, KeepsTheFlagOfVersion5)
{
    bool flag = false;
    // The flag is bit 30, far above the packed digits. A new version 5 level replaces the digits,
    // here 21 * 100000 + 51300 = 2151300, and leaves the bit set; reading the release ignores it.
    _ttrs->SetInteger("ZENTARelease", 0x40000000 + 51203);
    _services->SetReleaseLevel(_ttrs, 51300, 21);
    EXPECT_EQ(_ttrs->GetInteger("ZENTARelease"), 0x40000000 + 2151300);
    EXPECT_EQ(_services->GetReleaseFlag(_ttrs, flag), S_OK);
    EXPECT_TRUE(flag);
    EXPECT_EQ(InfoOf(_ttrs), (std::array{5, 13, 0, 21}));

    // From version 6 on there is no flag to read, so the query fails although the feature and its
    // attribute exist.
    _services->SetReleaseLevel(_ttrs, 67602);
    EXPECT_EQ(_services->GetReleaseFlag(_ttrs, flag), E_FAIL);
    EXPECT_EQ(_services->GetReleaseFlag(nullptr, flag), E_INVALIDARG);
}

TEST_F(CreationLevel, OfAFeatureWithoutTheAttribute)
{
    const KOVFeature_var withoutKey = New("KOVMfTTRS");
    // This type declares no ZENTARelease at all: its features count as 5.0.0 without a model
    // level, and no level can be written to them.
    EXPECT_EQ(InfoOf(withoutKey), (std::array{5, 0, 0, -1}));
    EXPECT_EQ(_services->SetReleaseLevel(withoutKey, 67602), E_FAIL);

    // The feature must be created before the type is registered with the attribute. It then lacks
    // a value that its type declares, which differs from the case above: nothing is read, and it
    // counts as created before even 5.0.0.
    const KOVFeature_var older = New("Stamped");
    const KOVStartUp later{{.type = "Stamped", .attributes = {{"ZENTARelease", KOVAttrType::Integer}}}};
    EXPECT_EQ(InfoOf(older), (std::array{-1, -1, -1, -1}));
    EXPECT_TRUE(IsBefore(older, 5, 0, 0));
}

TEST_F(CreationLevel, ReadsBackAfterReopening)
{
    int level = 0;
    ASSERT_EQ(_services->GetCurrentReleaseLevel(level), S_OK);
    _services->SetReleaseLevel(_ttrs, level, 21);
    const ScratchFile file;
    ASSERT_EQ(_document->Save(file.path), S_OK);
    _document->Close();

    ASSERT_EQ(KOVDocument::Open(file.path, _document), S_OK);
    // The feature has to be looked up again, since the document was closed and reopened. By the
    // packing above, 8.250.2 stands for level 87602.
    EXPECT_EQ(InfoOf(_document->FindFeature(1)), (std::array{8, 250, 2, 21}));
}

} // namespace
