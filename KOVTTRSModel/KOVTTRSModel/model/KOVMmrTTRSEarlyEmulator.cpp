/*
 * Declares the attributes of a TTRS on a newly created feature, and traces at its removal whether
 * another TTRS still points to it. Creation goes through one table and declares each row on the
 * early specification of the feature. Removal looks up the pointing objects just to choose the
 * text of the trace.
 */
#include "KOVMmrTTRSEarlyEmulator.h"

#include "KOVEarlyAttribute.h"
#include "KOVITTRS.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSTraces.h"

namespace {

using enum KOVAttrMode;

// An attribute becomes part of new features by having a row here. The components are the one
// attribute declared as a list, and KOVMmrTTRSImpl reads them cell by cell.
constexpr KOVEarlyAttribute kAttributes[] = {
    {KOVAttr::kTTRSClass, KOVBlock::kInteger, Neutral},
    {KOVAttr::kComponents, KOVBlock::kSpecObject, Input, KOVAttrShape::List},
    {KOVAttr::kNature, KOVBlock::kInteger, Neutral},
    {KOVAttr::kConstructedRGE, KOVBlock::kSpecObject, Input},
    {KOVAttr::kMRGEPoint, KOVBlock::kMath, Neutral},
    {KOVAttr::kMRGELine, KOVBlock::kMath, Neutral},
    {KOVAttr::kMRGEPlane, KOVBlock::kMath, Neutral},
    {KOVAttr::kAssocCase, KOVBlock::kInteger, Neutral},
    {KOVAttr::kPMP, KOVBlock::kInteger, Neutral},
    {KOVAttr::kSurfCan, KOVBlock::kInteger, Neutral},
    {KOVAttr::kAdmisType, KOVBlock::kInteger, Neutral},
    {KOVAttr::kFoS, KOVBlock::kInteger, Neutral},
    {KOVAttr::kValidity, KOVBlock::kInteger, Neutral},
    {KOVAttr::kRelease, KOVBlock::kRelease, Input},
    {KOVAttr::kLocalAxis, KOVBlock::kLocalAxis, Input},
};

} // namespace

void KOVMmrTTRSEarlyEmulator::AfterCreation(const KOVBaseUnknown_var& feature,
                                            const KOVBaseUnknown_var& /*container*/)
{
    const KOVIEarlySpec_var early{feature};
    // A feature without an early specification is left without these attributes, and no error is
    // reported.
    if (!early)
        return;
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRS::KOVMmrTTRS() ");
    for (const KOVEarlyAttribute& attribute : kAttributes)
        attribute.DeclareOn(early);
}

bool KOVMmrTTRSEarlyEmulator::OnRemove(const KOVBaseUnknown_var& feature, bool /*closing*/)
{
    if (!feature)
        return false;
    KOVTTRSTraces::TraceTTRS("entree dans KOVMmrTTRS::remove de ", KOVISpecObject_var{feature}, kTracePlain);
    if (const KOVISpecAttrAccess_var access{feature}) {
        KOVTTRSTraces::TraceTTRS(
            access->ListPointingObjects<KOVITTRS>().empty()
                ? "KOVMmrTTRS::remove : This is a terminal TTRS => remove authorized"
                : "KOVMmrTTRS::remove : This is not a terminal TTRS => we do not remove it ");
    }
    // The answer is true whichever text was traced, and false is kept for a null feature.
    return true;
}
