/*
 * Answers where a tolerancing entity lives and whether its geometry comes from elsewhere, by
 * asking which interfaces the entity, its father or the object it refers to supports. The import
 * test builds on the test for annotation views and supplemental geometry, and goes on to the
 * designated geometry only when that one says no.
 */
#include "KOVVAQEntityQueries.h"

#include "KOVIContainer.h"
#include "KOVITTRSGeometry.h"
#include "KOVITTRSSet.h"
#include "KOVIWEPMCXProxy.h"
#include "KOVImportInterfaces.h"
#include "KOVProductInterfaces.h"
#include "KOVTTRSImplBase.h"
#include "KOVTTRSPLMServices.h"
#include "KOVTTRSQueries.h"
#include "KOVViewInterfaces.h"

bool KOVVAQ_FeatureTypeOnFoS(const KOVBaseUnknown_var& entity)
{
    const KOVISpecObject_var feature{entity};
    const KOVITTRSSet_var set{feature ? feature->GetFather() : nullptr};
    return set && ModelLevelOf(set) >= KOVModelLevel::kSet;
}

bool KOVVAQ_IsEntityPartOfDifModel(const KOVBaseUnknown_var& entity)
{
    KOVBaseUnknown_var reference;
    // An entity that is not linkable leaves the reference null, and neither interface is then
    // found.
    if (const KOVILinkableObject_var linkable{entity})
        KOVTTRSMdl_FetchMBDPLMRefFromLinkable(linkable, reference);
    return KOVAnswers<KOVIMBDView>(reference) || KOVAnswers<KOVIDifSupplementalGeometry>(reference);
}

bool KOVVAQ_IsEntityPartInternalModel(const KOVBaseUnknown_var& entity)
{
    return !KOVVAQ_IsEntityPartOfDifModel(entity);
}

bool KOVVAQ_IsImportedGeomRGE(const KOVBaseUnknown_var& rge)
{
    if (KOVVAQ_IsEntityPartOfDifModel(rge))
        return false;
    KOVBaseUnknown_var element = ReferencedGeometryOf(rge);
    KOVTTRSImplBase::ResolveBodyRequest(element);

    if (const KOVIWEPDimensionOnFeature_var dimension{element}; dimension && dimension->IsOnImportedFeature())
        return true;
    if (KOVAnswers<KOVIMmiContextualImport>(KOVTTRSImplBase::GetImportSource(element)))
        return true;
    if (!KOVAnswers<KOVITTRSGeometry>(element))
        return false;

    const KOVIWEPMCXProxy_var proxy{element};
    // A proxy counts only while it is related to an MCX and not isolated; without that, the
    // element must itself answer KOVIPrdObject.
    return (proxy && proxy->HasRelatedMCX() && !proxy->IsIsolated()) || KOVAnswers<KOVIPrdObject>(element);
}
