// Loads the shared object as a host does, knowing it only through interfaces and the dictionary.
#include "KOVDictionary.h"
#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVITTRS.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVOsmEarlyEmulator.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <set>
#include <string>
#include <utility>

namespace {

// Needs the name as it stands in the symbol table, which for a C++ function is the mangled one.
bool Exports(void* library, const char* symbol)
{
    return dlsym(library, symbol) != nullptr;
}

// The two checks before dlopen show that neither the service nor the emulators exist yet, so what
// is found afterwards was registered by the loading itself. This holds only while nothing in the
// process has loaded the library. The next test loads it too, and so has to run after this one, as
// it does in the order of definition.
TEST(Loading, RegistersTheModuleItsDictionaryAndItsEmulators)
{
    KOVITTRSVersionningServices_var versioning;
    ASSERT_EQ(CreateKOVITTRSVersionningServices(versioning), E_FAIL);
    ASSERT_THAT(KOVOsmEarlyEmulator::ListEmulatedTypes(), testing::IsEmpty());

    // With RTLD_LAZY functions are bound at their first call. The handle is not closed, so the
    // library stays in the process.
    void* library = dlopen(KOV_LIBRARY_PATH, RTLD_LAZY);
    ASSERT_TRUE(library) << dlerror();

    // The names are expected in byte order, in which capitals precede small letters: KOVMFRGE
    // comes before KOVMfComplexTTRS.
    EXPECT_THAT(KOVOsmEarlyEmulator::ListEmulatedTypes(),
                testing::ElementsAre("KOVMFComplexRGE", "KOVMFCylindricalRGE", "KOVMFPlanarRGE",
                                     "KOVMFPrismaticRGE", "KOVMFRGE", "KOVMFRevoluteRGE", "KOVMFSphericalRGE",
                                     "KOVMfComplexTTRS", "KOVMfCylindricalTTRS", "KOVMfPlanarTTRS",
                                     "KOVMfPrismaticTTRS", "KOVMfRevoluteTTRS", "KOVMfSphericalTTRS",
                                     "KOVMfTTRS", "KOVMmrRGE", "KOVMmrTTRS"));
    EXPECT_FALSE(KOVModule::Named("KOVTTRSModel").GetDictionary().empty());
    // The very call that failed before loading now succeeds.
    ASSERT_EQ(CreateKOVITTRSVersionningServices(versioning), S_OK);

    const KOVDocument_var document = KOVDocument::Create("Sample");
    // The feature is created by the name of its type alone. That it answers KOVITTRS shows that
    // the library's extension was found through the dictionary.
    const KOVFeature_var ttrs =
        KOVFeature::Create("KOVMmrTTRS", "", document->AddContainer("Main", "Sample.Main"));
    EXPECT_TRUE(KOVAnswers<KOVITTRS>(ttrs));
    EXPECT_EQ(versioning->SetReleaseLevel(ttrs, 87602), S_OK);

    // KOVEarlyDataTTRSLocalAxis::Create is for clients; KOVGetLoadSwitches is not.
    EXPECT_TRUE(Exports(library, "_ZN25KOVEarlyDataTTRSLocalAxis6CreateEv"));
    // In the mangled name, 18 is the length of KOVGetLoadSwitches and the final v stands for an
    // empty parameter list. Keep it in step with the function's signature: an outdated name is not
    // found either, and the check would then say nothing.
    EXPECT_FALSE(Exports(library, "_Z18KOVGetLoadSwitchesv"));
    for (const char* undecorated :
         {"KOVNewRGE", "KOVTTRSDumpPathString", "KOVTTRSDumpPathStringWithAdhesion"})
        EXPECT_TRUE(Exports(library, undecorated)) << undecorated;
}

// What the dictionary section holds once the library is in. A class registered for several late types
// serves each of its interfaces once, so the pairs are counted without the late types.
TEST(Loading, FillsTheDictionaryWithEveryClassItsInterfacesAndItsNames)
{
    // If the library is already loaded, dlopen gives the same library again, so this test also
    // works when run alone.
    ASSERT_TRUE(dlopen(KOV_LIBRARY_PATH, RTLD_LAZY)) << dlerror();

    using Kind = KOVDictionaryEntry::Kind;
    // A set drops repetitions: one class registered for two late types with the same interface has
    // two entries but gives one pair.
    std::set<std::pair<std::string, std::string>> pairs;
    std::set<std::string> interfaces, names, identifiers;
    for (const KOVDictionaryEntry* entry : KOVModule::Named("KOVTTRSModel").GetDictionary()) {
        // The kind decides which fields of an entry are read: class and interface here, the late
        // type for a creator, and the interface alone for whatever remains.
        if (entry->kind == Kind::Extension || entry->kind == Kind::Service) {
            pairs.emplace(entry->className, entry->interface->GetName());
            interfaces.insert(entry->interface->GetName());
        } else if (entry->kind == Kind::Creator) {
            names.insert(entry->lateType);
        } else {
            identifiers.insert(entry->interface->GetName());
        }
    }

    // Adding or removing a class or an interface changes these totals, which must then be
    // adjusted. There are fewer interfaces than pairs because some are served by several classes.
    EXPECT_EQ(pairs.size(), 104U);
    EXPECT_EQ(interfaces.size(), 66U);
    EXPECT_TRUE(interfaces.contains("KOVITTRSPriv"));
    EXPECT_THAT(identifiers, testing::ElementsAre("KOVITTRSPriv", "KOVITerTechResBase"));
    EXPECT_THAT(names,
                testing::UnorderedElementsAre(
                    "KOVRGEAssociativityServices", "KOVTTRSAdvisorServices", "KOVTTRSAnnotPlaneOperator",
                    "KOVTTRSExpertAdvisor", "KOVTTRSMCXServices", "KOVTTRSPrdAccessServices",
                    "KOVTTRSSetCacheMngtSinglServices", "KOVTTRSSetManagementServices",
                    "KOVTTRSSetParentChildCacheMngtServices", "KOVTTRSSizeAndLocationServices",
                    "KOVTTRSTagFacesServices", "KOVTTRSVersionningServices", "KOVVAQTTRSPLMAppliContServices",
                    "KOVWEPDynamicManagerForRGEs", "KOVWEPMCXCreationManager"));
}

} // namespace
