// Drops the TTRSs that were created on speculation, and spares those that have found a user since.
#include "KOVTTRSServices.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVCheck.h"
#include "KOVDraftingInterfaces.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIContainer.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRS.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSSet.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"

#include <algorithm>

namespace {

bool IsLocked(const KOVITTRS_var& ttrs)
{
    const KOVIAnnLockAccess_var lock{ttrs};
    bool locked = false;
    return lock && SUCCEEDED(lock->IsLocked(locked)) && locked;
}

// Neither its own set nor, unless the TTRS is locked, what merely follows its position counts as a user.
int CountUsers(const KOVITTRS_var& ttrs)
{
    const KOVISpecAttrAccess_var attributes{ttrs};
    if (!attributes)
        return 0;
    std::vector<KOVISpecObject_var> users = attributes->GetPointingObjects();
    if (!IsLocked(ttrs)) {
        std::erase_if(users, [](const KOVISpecObject_var& user) {
            return KOVAnswers<KOVIDrwAssociativePosition>(user) ||
                   KOVAnswers<KOVIDrwAssociativeOrientation>(user);
        });
    }
    const bool heldBySet = KOVAnswers<KOVITTRSSet>(KOVISpecObject_var(ttrs)->GetFather());
    return static_cast<int>(users.size()) - (heldBySet ? 1 : 0);
}

// Only a TTRS that represents one of another document is a mere copy.
bool RepresentsNothingOfItsDocument(const KOVITTRS_var& ttrs)
{
    const KOVITTRS_var represented = RepresentedTTRSOf(ttrs);
    if (!represented)
        return true;
    const KOVISpecObject_var feature{ttrs}, original{represented};
    return feature && original && feature->GetFeatContainer() &&
           feature->GetFeatContainer() != original->GetFeatContainer();
}

// An elongated or rectangular pin or hole, or a pattern of them: its members were made along with it.
bool HasPatternStructure(const KOVITTRS_var& ttrs)
{
    return IsShapedPinHole(CanonicityOf(ttrs)) || (AdmissibleTypeOf(ttrs) & KOVAdmissible::kShapedPinHoles);
}

} // namespace

HRESULT KOVTTRSServices::CheckRemoveTTRSIfPossible(const KOVITTRS_var& ttrs, int allowance, bool checkPattern,
                                                   bool& removable)
{
    removable =
        ttrs && !ttrs->IsNull() && CountUsers(ttrs) <= allowance && RepresentsNothingOfItsDocument(ttrs);
    if (removable && checkPattern && HasPatternStructure(ttrs))
        removable = SUCCEEDED(CheckRemoveTTRSIfPossibleIntraPatternStructure(ttrs));
    return removable ? S_OK : E_FAIL;
}

HRESULT KOVTTRSServices::CheckRemoveTTRSIfPossibleIntraPatternStructure(const KOVITTRS_var& ttrs)
{
    if (!KOVCheckPointer(ttrs))
        return E_UNEXPECTED;
    constexpr int kThePatternItself = 1;
    for (const KOVITTRS_var& member : ComponentsOf<KOVITTRS>(ttrs)) {
        if (bool removable = false;
            FAILED(CheckRemoveTTRSIfPossible(member, kThePatternItself, false, removable)))
            return E_FAIL;
    }
    return S_OK;
}

HRESULT KOVTTRSServices::RemoveTTRSIfPossible(const KOVITTRS_var& ttrs,
                                              const std::unordered_set<KOVITTRS_var>* among)
{
    if (!ttrs || ttrs->IsNull())
        return E_FAIL;
    if (among && !among->contains(ttrs))
        return S_FALSE;
    if (bool removable = false; FAILED(CheckRemoveTTRSIfPossible(ttrs, 0, true, removable)))
        return S_FALSE;

    const std::vector<KOVITTRS_var> components = ComponentsOf<KOVITTRS>(ttrs);
    if (FAILED(RemoveFeature(ttrs)))
        return E_FAIL;
    for (const KOVITTRS_var& component : components)
        RemoveTTRSIfPossible(component, among);
    return S_OK;
}

HRESULT KOVTTRSServices::RemoveFeature(const KOVBaseUnknown_var& object)
{
    const KOVISpecObject_var feature{object};
    if (!feature)
        return E_FAIL;
    if (const KOVISpecObject_var father = feature->GetFather())
        return father->RemoveComponent(feature);
    const LifeCycleObject_var life{feature};
    if (!life)
        return E_FAIL;
    life->remove();
    return S_OK;
}
