// Turns a legacy TTRS into a current one, and holds the operations by which one feature takes the place of
// another. Those also serve the upgrade of RGEs and the replacements, and need no extended feature.
//
// A flag that keeps or restores stamps leaves each feature that is touched as up to date as it was.
#pragma once

#include "KOVFeatureInterfaces.h"
#include "KOVTTRSModelExport.h"

#include <functional>

class KOVTTRSMODEL_API KOVEUpgradeTTRS : public KOVIUpgrade {
public:
    void Upgrade(const KOVUpgradeContext* context) override;

    // Both do nothing for what is no feature.
    static void KeepUpdateStamp(const KOVBaseUnknown_var& object, int& stamp, bool& upToDate);
    static void RestoreUpdateStamp(const KOVBaseUnknown_var& object, int stamp, bool upToDate);

    // E_FAIL when the old item has no father that takes children.
    static HRESULT AggregateItemUnderSameFather(const KOVISpecObject_var& oldItem,
                                                const KOVISpecObject_var& newItem, bool restoreFatherStamp);

    // Moves the links of the TTRSs that hold the item: as a component, as the TTRS that they represent, as a
    // constructed RGE or, in a legacy TTRS, as its reference element.
    static HRESULT RebranchAllTTRSOnItem(const KOVISpecObject_var& oldItem, const KOVISpecObject_var& newItem,
                                         bool keepStamps);
    // Moves the annotations of the TTRS, and the drafting positions and orientations that go with them.
    static HRESULT RebranchAllVAQAndAssocPosOnTTRS(const KOVISpecObject_var& oldTTRS,
                                                   const KOVISpecObject_var& newTTRS, bool keepStamps);
    // Moves the links under "RepresentedTTRS" and "ReferencedTTRS", whoever holds them.
    static HRESULT RebranchAllVAQAndAssocPosOnTTRSRepresented(const KOVISpecObject_var& oldTTRS,
                                                              const KOVISpecObject_var& newTTRS,
                                                              bool keepStamps);

    static HRESULT RemoveItem(const KOVISpecObject_var& item, bool restoreFatherStamp);

    // A new feature of a current type takes the name, the links, the father and the update state of a legacy
    // one, which is removed. The cells of the listed attributes go over as they stand, and `complete` writes
    // the rest. Null, with nothing changed, while one of those cells leads into a document that is not open.
    static KOVISpecObject_var
    Supersede(const KOVISpecObject_var& legacy, const std::string& type,
              std::initializer_list<KOVAttrKey> carried,
              const std::function<void(KOVISpecAttrAccess& from, KOVISpecAttrAccess& to)>& complete);
};
