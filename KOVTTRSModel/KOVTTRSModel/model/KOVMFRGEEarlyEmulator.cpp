/*
 * Gives a new legacy RGE its attributes once the feature exists, by having each row of a table
 * declare itself on it; a further attribute takes only a row.
 */
#include "KOVMFRGEEarlyEmulator.h"

#include "KOVEarlyAttribute.h"
#include "KOVTTRSNames.h"

namespace {

constexpr KOVEarlyAttribute kAttributes[] = {
    {KOVAttr::kReferencedGeom, KOVBlock::kSpecObject, KOVAttrMode::Input, KOVAttrShape::List},
    {KOVAttr::kAggregatedGeom, KOVBlock::kComponent, KOVAttrMode::Input, KOVAttrShape::List},
    {KOVAttr::kType, KOVBlock::kInteger, KOVAttrMode::Input},
};

} // namespace

void KOVMFRGEEarlyEmulator::AfterCreation(const KOVBaseUnknown_var& feature,
                                          const KOVBaseUnknown_var& /*container*/)
{
    // A feature that does not answer this interface gets no attributes.
    if (const KOVIEarlySpec_var early{feature}) {
        for (const KOVEarlyAttribute& attribute : kAttributes)
            attribute.DeclareOn(early);
    }
}
