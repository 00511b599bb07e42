// The host's catalog of tolerancing features: the startup of the set, the families of legacy types, and the
// early-data blocks from which the library declares its attributes.
#include "KOVIConnector.h"
#include "KOVOsmEarlyEmulator.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"

namespace {

using enum KOVAttrType;

// What a block's own keys hold is computed or annotates the feature, so it takes no part in the update.
KOVAttrDeclaration Note(KOVAttrKey name, KOVAttrType type, KOVAttrShape shape = KOVAttrShape::Single)
{
    // Neutral mode is set here once, so a declaration built without this function keeps the
    // default mode instead.
    return {std::string{name}, type, shape, KOVAttrMode::Neutral};
}

// Declares one Double per key, group after group in the order of the arguments. Spans let key
// arrays of different lengths share one loop without being copied.
template <class... Groups>
std::vector<KOVAttrDeclaration> Measures(const Groups&... groups)
{
    std::vector<KOVAttrDeclaration> keys;
    for (const std::span<const KOVAttrKey> names : {std::span<const KOVAttrKey>{groups}...}) {
        for (const KOVAttrKey name : names)
            keys.push_back(Note(name, Double));
    }
    return keys;
}

// The list of child features, shared by the set's startup and the features block so that both
// declare the same key, type and shape. Unlike Note it leaves the mode at its default, so the list
// is not marked neutral.
KOVAttrDeclaration Children()
{
    return {std::string{kFeatureListKey}, Component, KOVAttrShape::List};
}

// The elements are constructed in the order written, the set first. Entries with designators spell
// out attributes; the short legacy ones give just a type and its super type, in that order, and
// add no attributes of their own. Swapping the two names would still compile but reverse the
// derivation.
const KOVStartUp kStartUps[] = {
    KOVStartUp{{.type = KOVLateType::kSet,
                .attributes = {Children(), Note(KOVAttr::kName, String), Note(KOVAttr::kRelease, Integer)},
                .catalog = kTTRSFeatureCatalog}},

    KOVStartUp{{.type = KOVLateType::kRGEExtension,
                .superType = kConnectionExtensionType,
                .attributes = {Note(KOVAttr::kTTRSClass, Integer),
                               Note(KOVAttr::kNUVCurve, Double, KOVAttrShape::List),
                               Note(KOVAttr::kRelease, Integer)}}},

    KOVStartUp{{KOVLateType::kLegacySphericalRGE, KOVLateType::kLegacyRGE}},
    KOVStartUp{{KOVLateType::kLegacyCylindricalRGE, KOVLateType::kLegacyRGE}},
    KOVStartUp{{KOVLateType::kLegacyPlanarRGE, KOVLateType::kLegacyRGE}},
    KOVStartUp{{KOVLateType::kLegacyPrismaticRGE, KOVLateType::kLegacyRGE}},
    KOVStartUp{{KOVLateType::kLegacyRevoluteRGE, KOVLateType::kLegacyRGE}},
    KOVStartUp{{KOVLateType::kLegacyComplexRGE, KOVLateType::kLegacyRGE}},

    KOVStartUp{{KOVLateType::kLegacySphericalTTRS, KOVLateType::kLegacyTTRS}},
    KOVStartUp{{KOVLateType::kLegacyCylindricalTTRS, KOVLateType::kLegacyTTRS}},
    KOVStartUp{{KOVLateType::kLegacyPlanarTTRS, KOVLateType::kLegacyTTRS}},
    KOVStartUp{{KOVLateType::kLegacyPrismaticTTRS, KOVLateType::kLegacyTTRS}},
    KOVStartUp{{KOVLateType::kLegacyRevoluteTTRS, KOVLateType::kLegacyTTRS}},
    KOVStartUp{{KOVLateType::kLegacyComplexTTRS, KOVLateType::kLegacyTTRS}},
};

// Entries take two forms. The upper ones give a single type for the block, with a shape where it
// is not the default, and name no keys. The lower ones list full declarations, key by key, so a
// new key of such a block has to be added here. Areas and angles share one quantitative block,
// while lengths have a second one to themselves.
const KOVEarlyData kBlocks[] = {
    {KOVBlock::kRelease, Integer},
    {KOVBlock::kMajorVersion, Integer},
    {KOVBlock::kInteger, Integer},
    {KOVBlock::kRMQId, Integer},
    {KOVBlock::kRMQIdPart, Integer},
    {KOVBlock::kMath, Double},
    {KOVBlock::kNUVCurve, Double},
    {KOVBlock::kApplAttr, String},
    {KOVBlock::kSpecObject, SpecObject},
    {KOVBlock::kExtLink, SpecObject},
    {KOVBlock::kGeom, SpecObject},
    {KOVBlock::kMI, SpecObject},
    {KOVBlock::kComponent, Component, KOVAttrShape::Slots},
    {KOVBlock::kRespec, Component, KOVAttrShape::Slots},

    {KOVBlock::kFeatures, {Children()}},
    {KOVBlock::kMCXProxy, {Note(KOVAttr::kRelatedMCX, SpecObject), Note(KOVAttr::kReferenceType, Integer)}},
    {KOVBlock::kLocalAxis,
     {Note(KOVAttr::kLocalAxisComputed, Boolean),
      Note(KOVAttr::kLocalAxisValues, Double, KOVAttrShape::List)}},
    {KOVBlock::kRedefinition,
     {Note(KOVAttr::kFoSRedefined, Integer), Note(KOVAttr::kGenderRedefined, Integer)}},
    {KOVBlock::kQuantitative, Measures(KOVAttr::kFoSAreas, KOVAttr::kFoSAngles)},
    {KOVBlock::kQuantitative02, Measures(KOVAttr::kFoSLengths)},
};

} // namespace
