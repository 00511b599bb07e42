/*
 * Checks a TTRS against its components and sums up the outcome as bits in _validity. Build clears
 * the bits, takes in the state of the components, then runs the class, derived-value,
 * representation and duplicate checks, which add bits and remove none. The order matters: what the
 * components report, kVisualisationMode above all, decides which later checks run. The keep tests
 * behind these checks also store the values they compute, and the sum goes into the validity
 * attribute at the end, over whatever the setters wrote there on the way.
 */
#include "KOVTTRSBuild.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVDictionary.h"
#include "KOVError.h"
#include "KOVHashTable.h"
#include "KOVIConnector.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIRGETopology.h"
#include "KOVIWEPMajorVersion.h"
#include "KOVMathComputeRGE.h"
#include "KOVProductInterfaces.h"
#include "KOVTTRSLocalAxisServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"
#include "KOVTTRSServices.h"
#include "KOVTTRSTraces.h"
#include "KOVWallThicknessMemo.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

KOV_EXTENSION(KOVTTRSBuild, KOVLateType::kTTRS, KOVIBuild, KOVITTRSPriv);
KOV_INTERFACE_IDENTIFIER(KOVITTRSPriv);

using namespace KOVValidity;

namespace {

constexpr KOVMmrTTRSValidity kLostClass = kModifiedClass | kModifiedAssociationCase;

// A represented TTRS with one of these is no ground to stand on. Only other applications set the last.
constexpr KOVMmrTTRSValidity kForeignFault = 0x2000;
constexpr KOVMmrTTRSValidity kUnsound = kNotBuilt | kDestroyedComponent | kInvalidComponent | kUnresolved |
                                        kInvalidRepresentedTTRS | kForeignFault;

constexpr std::pair<KOVMmrTTRSValidity, const char*> kTraceWords[] = {
    {kDestroyedComponent, "KOVMmrTTRSValidity_DestroyedComp"},
    {kLostClass, "KOVMmrTTRSValidity_ModifClass"},
    {kInvalidComponent, "KOVMmrTTRSValidity_InvalidComp"}};

KOVMmrTTRSValidity UpdateErrorOf(const KOVBaseUnknown_var& element)
{
    const KOVIUpdateError_var errors{element};
    return errors && errors->HasUpdateError() ? kInvalidComponent : kValid;
}

// Only a topology that answers with an empty list counts as a loss. A missing topology or a failed
// GetCells gives kValid, since neither shows that the cells are gone.
KOVMmrTTRSValidity LossOfCells(const KOVIRGE_var& rge)
{
    const KOVIRGETopology_var topology{rge};
    KOVListPtrKOVCell cells;
    return topology && SUCCEEDED(topology->GetCells(cells)) && cells.IsEmpty() ? kDestroyedComponent : kValid;
}

KOVMmrTTRSValidity ScatteringOf(const KOVBaseUnknown_var& geometry)
{
    bool connected = false;
    return SUCCEEDED(KOVTTRSServices::AllCellsConnected(geometry, connected)) && !connected
               ? kInvalidComponent
               : kValid;
}

KOVMmrTTRSValidity FindingsOnConnector(const KOVIRGE_var& rge, const KOVBaseUnknown_var& connector)
{
    if (const KOVIAnnApplicativeConnectorBase_var applicative{connector}) {
        const KOVIMmiGeometryAccess_var geometry = applicative->GetGeometryAccess();
        return geometry ? ScatteringOf(geometry) : LossOfCells(rge);
    }

    KOVMmrTTRSValidity findings = ScatteringOf(connector);
    if (const KOVIAnnBaseConnectorModel_var model{connector}) {
        // Leaves before the descriptor is read. The bit then makes Build skip the derived values
        // and the represented TTRS, and makes CheckClass leave a support as it is.
        if (model->GetMode() == KOVAnnConnectorVisualisation)
            return findings | kVisualisationMode;
        const PLMIOmbVirtualObjectDescriptor_var descriptor = model->GetDescriptor();
        findings |= descriptor ? UpdateErrorOf(descriptor->GetObject()) : LossOfCells(rge);
    }
    return findings;
}

// Chooses the checks by how the RGE reaches its geometry. An RGE without the internal interface,
// or a linked BRep, is asked only whether its cells hang together; a connector has its own route;
// anything else is also asked for an update error.
KOVMmrTTRSValidity FindingsOn(const KOVIRGE_var& rge)
{
    const KOVBaseUnknown_var element = ReferencedGeometryOf(rge);
    if (!element)
        return kInvalidComponent;

    const KOVIRGEInternal_var internal{rge};
    if (!internal || internal->GetType() == KOVMmrRGELinkedBRep)
        return ScatteringOf(element);
    if (IsConnectorRoute(internal->GetType()))
        return FindingsOnConnector(rge, element);
    return UpdateErrorOf(element) | ScatteringOf(element);
}

KOVIProduct_var ProductSeenThrough(const KOVBaseUnknown_var& element)
{
    if (const KOVIConnector_var connector{element})
        return KOVIProduct_var{connector->GetProduct()};
    const KOVIAnnBaseConnectorModel_var model{element};
    const PLMIOmbVirtualObjectDescriptor_var descriptor = model ? model->GetDescriptor() : nullptr;
    return KOVIProduct_var{descriptor ? descriptor->GetOccurrence() : nullptr};
}

// The same face seen in two products is two faces.
bool HasCommonCell(const std::vector<KOVIRGE_var>& rges)
{
    // Elements without a product share the null key, so their cells are compared with one another.
    // Face F under products A and B goes into two sets and is no duplicate; F twice under A is
    // one.
    std::unordered_map<KOVIProduct_var, std::unordered_set<KOVCell_var>> takenIn;
    for (const KOVIRGE_var& rge : rges) {
        const KOVListPtrKOVCell cells = CellsOf(rge);
        auto& taken = takenIn[ProductSeenThrough(ReferencedGeometryOf(rge))];
        // The test comes before the insertion. The other way round, every RGE with cells would
        // collide with itself.
        if (std::ranges::any_of(cells, [&](const KOVCell_var& cell) { return taken.contains(cell); }))
            return true;
        taken.insert(cells.begin(), cells.end());
    }
    return false;
}

} // namespace

HRESULT KOVTTRSBuild::Build()
{
    KOVTTRSTraces::TraceTTRS("KOVTTRSBuild::Build() de ", KOVISpecObject_var{this}, kTracePlain);
    if (KOVIsBuildSkipped(this))
        return S_OK;

    const KOVITTRS_var ttrs{this};
    // This also clears kNotBuilt, which is what stops GetValidityState from building again. A
    // skipped build has returned above and leaves the bits as they were.
    _validity = kValid;
    CheckComponents(ttrs);
    CheckClass(ttrs);
    if (!(_validity & kVisualisationMode)) {
        CheckDerivedValues(ttrs);
        CheckRepresentedTTRS(ttrs);
    }
    CheckDuplicateComponents(ttrs);

    SetValidity(_validity);
    KOVTTRSLocalAxisServices::ComputeAndStoreLocalAxis(ttrs);
    return S_OK;
}

void KOVTTRSBuild::CheckComponents(const KOVITTRS_var& ttrs)
{
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(ttrs);
    // A node inherits every bit of its components, kVisualisationMode included, and traces none of
    // them here.
    if (ttrs->GetNature() == KOVMmrNodeTTRS) {
        for (const KOVITTRS_var& component : Answering<KOVITTRS>(components))
            _validity |= component->GetValidity();
        return;
    }

    for (const KOVIRGE_var& rge : Answering<KOVIRGE>(components))
        Report(FindingsOn(rge));
    if (components.IsEmpty())
        Report(kDestroyedComponent);
}

void KOVTTRSBuild::CheckClass(const KOVITTRS_var& ttrs)
{
    // Geometry that is not loaded cannot be read, so a support keeps the elements that it has stored.
    if (ClassOf(ttrs) == KOVMmrNoTTRSClass || ((_validity & kVisualisationMode) && !IsNode(ttrs)))
        return;
    // Stays null when KeepClass has no elements to give, which can happen even when it returns
    // true.
    std::unique_ptr<KOVMathRGE> mrge;
    if (!KeepClass(mrge)) {
        Report(kLostClass);
        return;
    }

    // With a null pointer SetMRGE stores nothing, so the elements of the last build stay in place.
    SetMRGE(mrge.get());
    if (!IsNode(ttrs)) {
        for (const KOVISpecObject_var& component : ComponentsOf<KOVISpecObject>(ttrs)) {
            if (!KOVGuarded([&] { component->Update(); }))
                Report(kInvalidComponent);
        }
    }
    if (mrge)
        SetTTRSClass(mrge->GetTTRSClass());
}

void KOVTTRSBuild::CheckDerivedValues(const KOVITTRS_var& ttrs)
{
    // The measures, the rules and the side of the material each ask whether the sides are a wall.
    const KOVWallThicknessMemo thicknesses;
    // Each test must run whatever the others gave, because it also stores its new value. Joining
    // them with a short-circuit operator would leave later attributes stale.
    KOVMmrTTRSValidity changes = KeepAdmissibleType() ? kValid : kModifiedAdmissibleType;
    changes |= KeepSurfCanonicity() ? kValid : kModifiedCanonicity;
    changes |= KeepFoS() ? kValid : kModifiedFeatureOfSize;
    KOVTTRSRedefinedFeatureOfSize{ttrs}.UpdateFOSandGenderRedefined();
    _validity |= changes;
}

void KOVTTRSBuild::CheckRepresentedTTRS(const KOVITTRS_var& ttrs)
{
    const KOVITTRS_var represented = RepresentedTTRSOf(ttrs);
    if (!represented || SecondaryNatureOf(ttrs) == KOVSecondaryNature::kFree)
        return;

    // The represented TTRS may be written to here: an unset nature becomes kMatched, so the class
    // comparison below applies to it from this build on.
    int nature = SecondaryNatureOf(represented);
    if (nature == KOVSecondaryNature::kUnset)
        represented->SetSecondaryNature(nature = KOVSecondaryNature::kMatched);

    if (represented->GetValidity() & kUnsound) {
        _validity |= kInvalidRepresentedTTRS;
    } else if (nature == KOVSecondaryNature::kMatched) {
        // The two match when adding this TTRS to the represented one leaves the class of the
        // latter unchanged. Two coaxial cylinders stay cylindrical and pass; two with parallel,
        // distinct axes become prismatic and set the bit. If nothing can be composed, no bit is
        // set.
        const auto both = KOVMathComputeRGE::ComputeRGE(MathRGEOf(ttrs).get(), MathRGEOf(represented).get());
        if (both && both->GetTTRSClass() != ClassOf(represented))
            _validity |= kInvalidRepresentedTTRS;
    }
}

void KOVTTRSBuild::CheckDuplicateComponents(const KOVITTRS_var& ttrs)
{
    if (IsNode(ttrs)) {
        const std::vector<KOVITTRS_var> components = ComponentsOf<KOVITTRS>(ttrs);
        // Components A, B, A give 2 distinct out of 3, hence a duplicate.
        if (Distinct(components).size() < components.size())
            _validity |= kInvalidComponent;
    } else if (const std::vector<KOVIRGE_var> rges = RGEsInOrderOf(ttrs);
               rges.size() > 1 && HasCommonCell(rges)) {
        _validity |= kInvalidComponent;
    }
}

void KOVTTRSBuild::Report(KOVMmrTTRSValidity findings)
{
    _validity |= findings;
    // Looks at the new findings and not at _validity, so that earlier ones are not traced again.
    // One common bit is enough: either half of kLostClass brings out its word.
    for (const auto& [bits, word] : kTraceWords) {
        if (findings & bits)
            KOVTTRSTraces::TraceTTRS(word);
    }
}
