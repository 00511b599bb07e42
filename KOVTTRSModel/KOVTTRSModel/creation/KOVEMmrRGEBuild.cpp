// The build of an RGE: its class and its projected data follow the geometry that it designates.
#include "KOVElementQueries.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIMmiDelegate.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVIRGELifeCycleManagement.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSGeometry.h"
#include "KOVIWEPMajorVersion.h"
#include "KOVRGEProjectedDataWriter.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

// Build fetches the designated geometry and FollowElement writes what it derives from it.
// GetClassFromCells is the last resort for geometry that has no class of its own or only the
// complex one.
class KOVEMmrRGEBuild : public KOVIBuild {
public:
    HRESULT Build() override;

private:
    void FollowElement(const KOVIRGE_var& rge, const KOVBaseUnknown_var& element) const;
    KOVMmrTTRSClass ClassOfLooseGeometry(const KOVIRGE_var& rge, const KOVBaseUnknown_var& element) const;
    HRESULT GetClassFromCells(KOVMmrTTRSClass& ttrsClass) const;
};

KOV_EXTENSION(KOVEMmrRGEBuild, KOVLateType::kRGE, KOVIBuild);

namespace {

// Under a dynamic contract the delegate listener tells the annotations; otherwise each build must.
void TellAnnotationsUnlessDynamic(const KOVIRGE_var& rge, const KOVBaseUnknown_var& element)
{
    KOVIRGEAssociativityServices_var associativity;
    if (FAILED(CreateKOVIRGEAssociativityServices(associativity)))
        return;
    const KOVIMmiDelegateAccess_var delegate{element};
    // Without a delegate there is no contract to ask, so the annotations are told here as well.
    if (!delegate || !associativity->IsDynamicContract(delegate->GetContract()))
        associativity->AfterReplace(rge);
}

} // namespace

HRESULT KOVEMmrRGEBuild::Build()
{
    if (KOVIsBuildSkipped(this))
        return S_OK;

    const KOVIRGE_var rge{this};
    // Without geometry the projected data is emptied, so that no old measure survives, while the
    // stored class is left alone.
    if (const KOVBaseUnknown_var element = ReferencedGeometryOf(rge))
        FollowElement(rge, element);
    else if (rge)
        StoreProjectedData(rge, {});

    // Runs after the class and the projected data are stored, so the life cycle sees their new
    // values. It also runs when there is no geometry, but not when the build is skipped.
    if (const KOVIRGELifeCycleManagement_var lifeCycle{this})
        lifeCycle->AfterBuild();
    return S_OK;
}

void KOVEMmrRGEBuild::FollowElement(const KOVIRGE_var& rge, const KOVBaseUnknown_var& element) const
{
    // Geometry that is itself a TTRS is classified directly and tells no annotations here. The
    // remaining, loose geometry may fall back on its cells.
    const KOVITTRSGeometry_var whole = TTRSGeometryOf(element);
    const KOVMmrTTRSClass ttrsClass =
        whole ? KOVTTRSServices::GetRefGeomTTRSClass(whole, nullptr) : ClassOfLooseGeometry(rge, element);
    const std::vector<double> projected = MeasureProjectedData(element, rge);
    if (!whole)
        TellAnnotationsUnlessDynamic(rge, element);

    StoreProjectedData(rge, projected);

    // An RGE that can no longer be classified keeps its last class.
    const KOVISpecAttrAccess_var attributes{rge};
    // A class equal to the stored one is not written again.
    if (ttrsClass != KOVMmrNoTTRSClass &&
        ttrsClass != attributes->GetInteger(KOVAttr::kTTRSClass, kCurrentValue))
        attributes->SetInteger(KOVAttr::kTTRSClass, ttrsClass, kCurrentValue);
}

KOVMmrTTRSClass KOVEMmrRGEBuild::ClassOfLooseGeometry(const KOVIRGE_var& rge,
                                                      const KOVBaseUnknown_var& element) const
{
    KOVMmrTTRSClass ttrsClass = KOVTTRSServices::GetRefGeomTTRSClass(element, rge);
    // Three cells that are all planar turn a complex class into the planar one. If one of them is
    // cylindrical, GetClassFromCells writes nothing and the complex class stays, which is why its
    // result need not be tested.
    if (ttrsClass == KOVMmrComplexTTRSClass || ttrsClass == KOVMmrNoTTRSClass)
        GetClassFromCells(ttrsClass);
    return ttrsClass;
}

// The class that all the cells have. Writes nothing when they differ.
HRESULT KOVEMmrRGEBuild::GetClassFromCells(KOVMmrTTRSClass& ttrsClass) const
{
    const KOVListPtrKOVCell cells = CellsOf(this);
    if (cells.IsEmpty())
        return E_FAIL;

    const auto classOf = [](const KOVCell_var& cell) {
        return KOVTTRSServices::GetRefGeomTTRSClass(cell, nullptr);
    };
    // The list counts from 1, so cells[1] is its first cell, the one that the loop then drops.
    const KOVMmrTTRSClass first = classOf(cells[1]);
    for (const KOVCell_var& cell : cells | std::views::drop(1)) {
        if (classOf(cell) != first)
            return E_FAIL;
    }
    ttrsClass = first;
    return S_OK;
}
