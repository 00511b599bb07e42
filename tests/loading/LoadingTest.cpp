// Loads the shared object as a host does, knowing it only through interfaces and the dictionary.
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVITTRS.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVOsmEarlyEmulator.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

namespace {

bool Exports(void* library, const char* symbol)
{
    return dlsym(library, symbol) != nullptr;
}

TEST(Loading, RegistersTheModuleItsDictionaryAndItsEmulators)
{
    KOVITTRSVersionningServices_var versioning;
    ASSERT_EQ(CreateKOVITTRSVersionningServices(versioning), E_FAIL);
    ASSERT_THAT(KOVOsmEarlyEmulator::ListEmulatedTypes(), testing::IsEmpty());

    void* library = dlopen(KOV_LIBRARY_PATH, RTLD_LAZY);
    ASSERT_TRUE(library) << dlerror();

    EXPECT_THAT(KOVOsmEarlyEmulator::ListEmulatedTypes(),
                testing::ElementsAre("KOVMFComplexRGE", "KOVMFCylindricalRGE", "KOVMFPlanarRGE",
                                     "KOVMFPrismaticRGE", "KOVMFRGE", "KOVMFRevoluteRGE", "KOVMFSphericalRGE",
                                     "KOVMfComplexTTRS", "KOVMfCylindricalTTRS", "KOVMfPlanarTTRS",
                                     "KOVMfPrismaticTTRS", "KOVMfRevoluteTTRS", "KOVMfSphericalTTRS",
                                     "KOVMfTTRS", "KOVMmrRGE", "KOVMmrTTRS"));
    EXPECT_FALSE(KOVModule::Named("KOVTTRSModel").GetDictionary().empty());
    ASSERT_EQ(CreateKOVITTRSVersionningServices(versioning), S_OK);

    const KOVDocument_var document = KOVDocument::Create("Sample");
    const KOVFeature_var ttrs =
        KOVFeature::Create("KOVMmrTTRS", "", document->AddContainer("Main", "Sample.Main"));
    EXPECT_TRUE(KOVAnswers<KOVITTRS>(ttrs));
    EXPECT_EQ(versioning->SetReleaseLevel(ttrs, 87602), S_OK);

    // KOVEarlyDataTTRSLocalAxis::Create is for clients; KOVGetLoadSwitches is not.
    EXPECT_TRUE(Exports(library, "_ZN25KOVEarlyDataTTRSLocalAxis6CreateEv"));
    EXPECT_FALSE(Exports(library, "_Z18KOVGetLoadSwitchesv"));
}

} // namespace
