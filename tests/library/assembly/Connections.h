// What the tests of the assembly services share.
#pragma once

#include "Assembly.h"
#include "KOVFeature.h"
#include "KOVITTRSList.h"
#include "KOVSettings.h"
#include "KOVTTRSMCXServices.h"
#include "Tolerancing.h"

// The block, the pin and the part for imports, with the MCX services at hand.
class AssemblyTest : public testing::Test, public BlockAndPin {
protected:
    AssemblyTest() { EXPECT_EQ(CreateKOVIWEPMCXServices(services), S_OK); }
    ~AssemblyTest() override { Settings().RemoveSetting(kLocation); }

    static void SetLocation(KOVConnectionLocation location) { Settings().WriteSetting(kLocation, location); }

    // The connection of some PLOs in the root; null when the services fail.
    KOVIMCXAssemblyBase_var Connect(const KOVListValKOVBaseUnknown_var& plos, bool findOnly = false) const
    {
        KOVIMCXAssemblyBase_var mcx;
        const HRESULT result = services->RetrieveOrCreateMCX(root.Product(), plos, mcx, findOnly, nullptr);
        EXPECT_EQ(result, mcx ? S_OK : E_FAIL);
        return mcx;
    }

    // The connection of a TTRS as seen from the root, and the MAX that mirrors the TTRS in it.
    std::pair<KOVIMCXAssemblyBase_var, KOVIMAXBase_var> Mirror(const KOVITTRS_var& ttrs) const
    {
        const KOVITTRSList_var list = KOVCreateKOVITTRSList({ttrs});
        KOVBaseUnknown_var mcx, max;
        EXPECT_EQ(services->GetCorrespondingMCXFromRootTTRSList(list, root.Product(), mcx, false), S_OK);
        EXPECT_EQ(
            services->CreateCorrespondingMSXStructureRootTTRSListInternal(list, root.Product(), mcx, max),
            S_OK);
        return {KOVIMCXAssemblyBase_var{mcx}, KOVIMAXBase_var{max}};
    }

    // The support of N's imports of the block's top and the pin's wall.
    KOVITTRS_var ImportedSupport() const { return Support({FaceOf(ImportTop()), FaceOf(ImportWall())}); }

    // A feature of N that holds a universal link in an attribute, as an annotation holds its MAX.
    KOVFeature_var NoteOn(const KOVBaseUnknown_var& target, const char* attribute = "TTRS") const
    {
        const KOVFeature_var note =
            KOVFeature::Create("Note", "Note", KOVIContainer_var{skeleton.Container()});
        note->AddAttribute({attribute, KOVAttrType::SpecObject});
        note->SetLink(attribute, 0, target, KOVLinkKind::Universal);
        return note;
    }

    KOVIWEPMCXServices_var services;

private:
    static constexpr char kLocation[] = "EngineeringConnectionLocation";
    static KOVSettingRepository& Settings() { return KOVSettingRepository::GetRepository("KOVVAQEditor"); }
};

// The RGE, in a part's set, of an occurrence or a feature; null when it is refused.
inline KOVIRGE_var RGEIn(const Part& part, KOVBaseUnknown_var geometry)
{
    KOVIRGE_var rge;
    return SUCCEEDED(RGEFactoryOf(part)->CreateRGE(geometry, rge)) ? rge : nullptr;
}

inline KOVITTRS_var SupportIn(const Part& part, KOVListValKOVBaseUnknown_var rges)
{
    KOVITTRS_var support;
    EXPECT_EQ(TTRSFactoryOf(part)->CreateTTRS(rges, support), S_OK);
    return support;
}

inline std::vector<KOVIMSXAssemblyBase_var> LeavesOf(const KOVBaseUnknown_var& mcx)
{
    const KOVIMCXBase_var connection{mcx};
    return Answering<KOVIMSXAssemblyBase>(connection->ListChildren());
}

// What the input of an MSX resolves to; null when it has none or it is broken.
inline KOVBaseUnknown_var InputOf(const KOVBaseUnknown_var& leaf)
{
    KOVBaseUnknown_var object;
    const KOVIMSXAssemblyBase_var msx{leaf};
    msx->ResolveInput(1, &object);
    return object;
}
