/*
 * Declares the attributes of a legacy TTRS on a newly created feature, in table order; a feature
 * without the early specification interface is left as it is.
 */
#include "KOVMfTTRSEarlyEmulator.h"

#include "KOVEarlyAttribute.h"
#include "KOVTTRSNames.h"

namespace {

// Entries that name no shape take the default of KOVEarlyAttribute; only the components are
// declared as a list.
constexpr KOVEarlyAttribute kAttributes[] = {
    {KOVAttr::kMRGE, KOVBlock::kSpecObject, KOVAttrMode::Input},
    {KOVAttr::kComponents, KOVBlock::kSpecObject, KOVAttrMode::Input, KOVAttrShape::List},
    {KOVAttr::kNature, KOVBlock::kInteger, KOVAttrMode::Neutral},
    {KOVAttr::kConstructedRGE, KOVBlock::kSpecObject, KOVAttrMode::Input},
};

} // namespace

void KOVMfTTRSEarlyEmulator::AfterCreation(const KOVBaseUnknown_var& feature,
                                           const KOVBaseUnknown_var& /*container*/)
{
    if (const KOVIEarlySpec_var early{feature}) {
        for (const KOVEarlyAttribute& attribute : kAttributes)
            attribute.DeclareOn(early);
    }
}
