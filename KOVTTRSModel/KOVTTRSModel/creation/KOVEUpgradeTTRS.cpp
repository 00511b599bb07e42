/*
 * Puts one feature in the place of another and redirects whatever pointed to the old one.
 * Supersede runs a whole upgrade: it checks the links, creates the new feature, copies cells, lets
 * its callback write the remaining attributes, then attaches the new feature to the father, moves
 * the links and removes the old feature last. The rebranching steps find their work by asking the
 * old item who points to it, so they must run while it still exists. Edits to fathers and holders
 * go through EditFeature, which can put back their update state.
 */
#include "KOVEUpgradeTTRS.h"

#include "KOVAnnotation.h"
#include "KOVDictionary.h"
#include "KOVDraftingInterfaces.h"
#include "KOVIContainer.h"
#include "KOVSpecServices.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"

KOV_EXTENSION(KOVEUpgradeTTRS, KOVLateType::kLegacyTTRS, KOVIUpgrade);

namespace {

// What the first build of an upgraded TTRS computes.
constexpr KOVAttrKey kComputed[] = {KOVAttr::kMRGEPoint, KOVAttr::kMRGELine, KOVAttr::kMRGEPlane,
                                    KOVAttr::kAssocCase, KOVAttr::kPMP,      KOVAttr::kSurfCan,
                                    KOVAttr::kAdmisType, KOVAttr::kFoS,      KOVAttr::kValidity};

// The state is read before the edit, since afterwards the feature may already count as modified.
template <class Edit>
void EditFeature(const KOVBaseUnknown_var& feature, bool keepStamp, Edit edit)
{
    int stamp = 0;
    bool upToDate = false;
    KOVEUpgradeTTRS::KeepUpdateStamp(feature, stamp, upToDate);
    edit();
    if (keepStamp)
        KOVEUpgradeTTRS::RestoreUpdateStamp(feature, stamp, upToDate);
}

struct Rebranching {
    KOVISpecObject_var oldItem;
    KOVISpecObject_var newItem;
    bool keepStamps;

    // Nothing when the old item has no attribute access.
    std::optional<std::vector<KOVISpecAttrAccess_var>> ListHolders() const
    {
        const KOVISpecAttrAccess_var pointed{oldItem};
        // The holders are collected before any link moves, so callers can redirect links while
        // they walk this list.
        return pointed ? std::optional{pointed->ListPointingObjects<KOVISpecAttrAccess>()} : std::nullopt;
    }

    // The new item never comes to point to itself.
    void Apply(const KOVISpecAttrAccess_var& holder, std::initializer_list<KOVAttrKey> keys) const
    {
        for (const KOVAttrKey key : keys) {
            // Position 0 means that the holder does not have the old item under this key.
            // Otherwise the new item takes the very same cell: an old item in cell 3 is replaced
            // in cell 3, and the order of the list stays.
            if (const int position = holder->GetPosition(key, oldItem); position != 0 && holder != newItem)
                EditFeature(holder, keepStamps, [&] { holder->SetSpecObject(key, newItem, position); });
        }
    }
};

bool FollowsAnnotationsOf(const KOVISpecAttrAccess_var& holder,
                          const std::vector<KOVIContainer_var>& containers)
{
    const KOVISpecObject_var feature{holder};
    return (KOVAnswers<KOVIDrwAssociativePosition>(holder) ||
            KOVAnswers<KOVIDrwAssociativeOrientation>(holder)) &&
           Contains(containers, feature->GetFeatContainer());
}

// Only E_FAIL marks a cell as dormant; any other result lets it pass.
bool HasDormantLink(const KOVISpecAttrAccess_var& feature, KOVAttrKey key)
{
    KOVISpecObject_var found;
    for (int cell = feature->GetListSize(key); cell >= 1; --cell) {
        if (KOVSpecDUAServices::GetSpecObject(found, feature, key, cell) == E_FAIL)
            return true;
    }
    return false;
}

// From the last cell, because a child that moves may close up the list behind it.
void CarryCells(KOVISpecAttrAccess& from, KOVISpecAttrAccess& to, KOVAttrKey key)
{
    // Each element is written under the cell number it had, and empty cells are skipped: elements
    // in cells 1 and 3 are written to 3, then 1, never to 2.
    for (int cell = from.GetListSize(key); cell >= 1; --cell) {
        if (const KOVISpecObject_var element = from.GetSpecObject(key, cell))
            to.SetSpecObject(key, element, cell);
    }
}

} // namespace

void KOVEUpgradeTTRS::Upgrade(const KOVUpgradeContext* /*context*/)
{
    const KOVITTRS_var legacy{this};
    Supersede(KOVISpecObject_var{legacy}, KOVLateType::kTTRS,
              {KOVAttr::kComponents, KOVAttr::kConstructedRGE},
              [&](KOVISpecAttrAccess& from, KOVISpecAttrAccess& to) {
                  to.SetInteger(KOVAttr::kNature, from.GetInteger(KOVAttr::kNature), kCurrentValue);
                  to.SetInteger(KOVAttr::kTTRSClass, ClassOf(legacy), kCurrentValue);
                  // Supersede has copied the components by now; emptying this list any earlier
                  // would leave nothing to carry over. The reference element is not among the
                  // carried keys, so its link ends here.
                  from.ResetList(KOVAttr::kComponents);
                  from.ResetList(KOVAttr::kMRGE);
                  for (const KOVAttrKey key : kComputed)
                      to.SetInteger(key, 0, kCurrentValue);
              });
}

KOVISpecObject_var KOVEUpgradeTTRS::Supersede(
    const KOVISpecObject_var& legacy, const std::string& type, std::initializer_list<KOVAttrKey> carried,
    const std::function<void(KOVISpecAttrAccess& from, KOVISpecAttrAccess& to)>& complete)
{
    const KOVISpecAttrAccess_var from{legacy};
    // Every carried cell is checked before anything is created, so a refusal leaves no half-filled
    // feature behind.
    if (!from || std::ranges::any_of(carried, [&](KOVAttrKey key) { return HasDormantLink(from, key); }))
        return nullptr;
    const KOVISpecObject_var current = KOVCreateEarlySpec(type + " ", type, legacy->GetFeatContainer());
    const KOVISpecAttrAccess_var to{current};
    if (!to)
        return nullptr;

    // Taken before the cells move and the callback runs, because both may edit the legacy feature
    // and disturb the state that the new one is to inherit.
    int stamp = 0;
    bool upToDate = false;
    KeepUpdateStamp(legacy, stamp, upToDate);
    if (const KOVIAlias_var alias{current})
        alias->SetAlias(legacy->GetName());
    for (const KOVAttrKey key : carried)
        CarryCells(*from, *to, key);
    // Runs after the copying, so the callback may empty the lists of the legacy feature.
    complete(*from, *to);

    // Both, and now: a stale feature would make its users look stale when their own state is kept below.
    RestoreUpdateStamp(legacy, stamp, upToDate);
    RestoreUpdateStamp(current, stamp, upToDate);

    // From here on other features are edited, each with its update state kept. The removal has to
    // come last: the two rebranching calls look up holders through the links to the legacy
    // feature.
    AggregateItemUnderSameFather(legacy, current, true);
    RebranchAllTTRSOnItem(legacy, current, true);
    // Annotations are moved for a TTRS only; the upgrade of an RGE also comes through here and
    // skips this step.
    if (KOVAnswers<KOVITTRS>(legacy))
        RebranchAllVAQAndAssocPosOnTTRS(legacy, current, true);
    RemoveItem(legacy, true);
    return current;
}

// For an object that is no feature the outputs keep the caller's values, so callers initialise
// them.
void KOVEUpgradeTTRS::KeepUpdateStamp(const KOVBaseUnknown_var& object, int& stamp, bool& upToDate)
{
    if (const KOVISpecObject_var feature{object}) {
        upToDate = feature->IsUpToDate();
        stamp = feature->GetUpdateStamp();
    }
}

void KOVEUpgradeTTRS::RestoreUpdateStamp(const KOVBaseUnknown_var& object, int stamp, bool upToDate)
{
    if (const KOVISpecObject_var feature{object}) {
        feature->SetUpToDate(upToDate);
        KOVSpecSetUpdateStamp(feature, stamp);
    }
}

// Only adds the new item; taking the old one away from the father is left to RemoveItem.
HRESULT KOVEUpgradeTTRS::AggregateItemUnderSameFather(const KOVISpecObject_var& oldItem,
                                                      const KOVISpecObject_var& newItem,
                                                      bool restoreFatherStamp)
{
    const KOVIDescendants_var father{oldItem->GetFather()};
    if (!father)
        return E_FAIL;
    EditFeature(father, restoreFatherStamp, [&] { father->AddChild(newItem); });
    return S_OK;
}

HRESULT KOVEUpgradeTTRS::RebranchAllTTRSOnItem(const KOVISpecObject_var& oldItem,
                                               const KOVISpecObject_var& newItem, bool keepStamps)
{
    const Rebranching rebranching{oldItem, newItem, keepStamps};
    const auto holders = rebranching.ListHolders();
    if (!holders)
        return E_FAIL;
    // All four keys are tried on each TTRS, as one holder may have the item under several of them.
    // Holders of other kinds are passed over, and finding no TTRS at all still gives S_OK.
    for (const KOVISpecAttrAccess_var& holder : *holders) {
        if (KOVAnswers<KOVITTRS>(holder))
            rebranching.Apply(holder, {KOVAttr::kComponents, KOVAttr::kRepresentedTTRS,
                                       KOVAttr::kConstructedRGE, KOVAttr::kMRGE});
    }
    return S_OK;
}

HRESULT KOVEUpgradeTTRS::RebranchAllVAQAndAssocPosOnTTRS(const KOVISpecObject_var& oldTTRS,
                                                         const KOVISpecObject_var& newTTRS, bool keepStamps)
{
    const Rebranching rebranching{oldTTRS, newTTRS, keepStamps};
    const auto holders = rebranching.ListHolders();
    if (!holders)
        return E_FAIL;

    // The containers of the annotations' drawing features, each noted once. They decide in the
    // second pass which positions and orientations belong to this TTRS.
    std::vector<KOVIContainer_var> annotated;
    for (const KOVISpecAttrAccess_var& holder : *holders) {
        if (!holder->HasKey(KOVAnnotationAttr::kTTRS))
            continue;
        rebranching.Apply(holder, {KOVAnnotationAttr::kTTRS});
        if (const KOVISpecObject_var annotation = holder->GetSpecObject(KOVAnnotationAttr::kDrawing))
            AppendOnce(annotated, annotation->GetFeatContainer());
    }
    // Needs a pass of its own: a position may come before its annotation in the list of holders,
    // when the containers are not all known yet.
    for (const KOVISpecAttrAccess_var& holder : *holders) {
        if (FollowsAnnotationsOf(holder, annotated))
            rebranching.Apply(holder, {KOVAnnotationAttr::kPositionalReference});
    }
    return S_OK;
}

HRESULT KOVEUpgradeTTRS::RebranchAllVAQAndAssocPosOnTTRSRepresented(const KOVISpecObject_var& oldTTRS,
                                                                    const KOVISpecObject_var& newTTRS,
                                                                    bool keepStamps)
{
    const Rebranching rebranching{oldTTRS, newTTRS, keepStamps};
    const auto holders = rebranching.ListHolders();
    if (!holders)
        return E_FAIL;
    // Holders are not filtered by kind here. Apply looks for the old TTRS under each key and
    // leaves alone a holder that has it under neither.
    for (const KOVISpecAttrAccess_var& holder : *holders)
        rebranching.Apply(holder, {KOVAttr::kRepresentedTTRS, KOVAnnotationAttr::kReferencedTTRS});
    return S_OK;
}

HRESULT KOVEUpgradeTTRS::RemoveItem(const KOVISpecObject_var& item, bool restoreFatherStamp)
{
    if (!item)
        return E_FAIL;
    // The father takes its component out itself, so that its state can be kept around the edit.
    // Without a father the feature is removed directly, and the flag has no effect.
    if (const KOVISpecObject_var father = item->GetFather())
        EditFeature(father, restoreFatherStamp, [&] { father->RemoveComponent(item); });
    else
        KOVRemoveFeature(item);
    return S_OK;
}
