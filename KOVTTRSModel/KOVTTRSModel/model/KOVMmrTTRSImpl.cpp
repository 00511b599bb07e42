// The class of a TTRS, its stored values, and how a respecification overrides them.
#include "KOVMmrTTRSImpl.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVDictionary.h"
#include "KOVError.h"
#include "KOVIEarlySpec.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVITTRSGeometryMdlAccess.h"
#include "KOVITTRSPriv.h"
#include "KOVITTRSWorkModeStatus.h"
#include "KOVPassedOnQuestion.h"
#include "KOVSpecServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSTraces.h"
#include "KOVTTRSUtility.h"
#include "KOVViewInterfaces.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

KOV_EXTENSION(KOVMmrTTRSImpl, KOVLateType::kTTRS, KOVITTRS, KOVIWEPTTRS, KOVITTRSAdvanced, KOVITTRSClearance);

namespace {

// Older documents set other bits, which no longer mean anything.
constexpr KOVTTRSAdmissibleTypeMask kMeaningfulAdmissibleBits = 0xFFFDE;

int DeclaredKind(const KOVITTRSCanonicityRespec_var& respec)
{
    // If the respecification gives no code, this value remains, and DeclaredElement then returns
    // null.
    int kind = KOVMmrNoTTRSClass;
    respec->GetRespecifiedCode(&kind);
    return kind;
}

std::unique_ptr<KOVMathRGE> DeclaredElement(const KOVITTRSCanonicityRespec_var& respec)
{
    // The same reader serves the origin and the direction, and a value that cannot be read counts
    // as 0.
    const auto length = [&](int index) {
        double millimetres = 0;
        respec->GetRespecifiedLength(index, &millimetres);
        return millimetres;
    };
    const KOVMathPoint origin{length(KOVRespecXOrigin), length(KOVRespecYOrigin), length(KOVRespecZOrigin)};
    const KOVMathVector direction{length(KOVRespecXDirection), length(KOVRespecYDirection),
                                  length(KOVRespecZDirection)};
    // A point uses the origin alone. Any code other than these three declares no element, which
    // GetMathRGE turns into a failure.
    switch (DeclaredKind(respec)) {
    case KOVRespecPoint:
        return std::make_unique<KOVMathSphericalRGE>(origin);
    case KOVRespecLine:
        return std::make_unique<KOVMathCylindricalRGE>(KOVMathLine{origin, direction});
    case KOVRespecPlane:
        return std::make_unique<KOVMathPlanarRGE>(KOVMathPlane{origin, direction});
    default:
        return nullptr;
    }
}

bool IsOfDelegatingVersion(const KOVITTRSCanonicityRespec_var& respec)
{
    // A version that cannot be read counts as not delegating, so the TTRS keeps answering for
    // itself.
    int version = 0;
    return SUCCEEDED(respec->GetRespecVersion(&version)) &&
           version >= KOVITTRSCanonicityRespec::kDelegatingVersion;
}

// In an annotation view, a support on construction geometry represents what that geometry represents.
KOVITTRS_var RepresentedThroughView(const KOVITTRS_var& ttrs)
{
    // A node is turned away first, so the rest deals with a support only. The TTRS must not be
    // null, since its container is read directly.
    if (IsNode(ttrs) || !KOVAnswers<KOVIDifCoreFeatContainer>(KOVISpecObject_var(ttrs)->GetFeatContainer()))
        return nullptr;
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(ttrs);
    // Several components would leave it open which geometry is represented. Position 1 is the
    // first one here, whereas the list of represented TTRSs below starts at 0.
    if (components.Size() != 1)
        return nullptr;
    const KOVIAnnBaseConnectorModel_var connector{ReferencedGeometryOf(components[1])};
    if (!connector || connector->GetMode() == KOVAnnConnectorVisualisation)
        return nullptr;

    const PLMIOmbVirtualObjectDescriptor_var descriptor = connector->GetDescriptor();
    const KOVITTRSGeometryMdlAccess_var geometry{descriptor ? descriptor->GetObject() : nullptr};
    KOVITTRSList_var represented;
    if (!geometry || FAILED(geometry->GetRepresentedTTRS(&represented)) || !represented)
        return nullptr;
    return represented->GetItem(0);
}

// What every build finds of a TTRS without components, whatever a damaged document stores: the components of
// a support destroyed, and a class that cannot be recomputed unless there is none or it is declared.
KOVMmrTTRSValidity FindingsWithoutComponents(const KOVITTRS_var& ttrs)
{
    using namespace KOVValidity;
    // A support that stores a class, with no declared element, gets all three findings: destroyed
    // component, modified class and modified association case. A node without a class stays valid.
    KOVMmrTTRSValidity findings = IsNode(ttrs) ? kValid : kDestroyedComponent;
    if (ClassOf(ttrs) != KOVMmrNoTTRSClass && !HasDeclaredElement(ttrs))
        findings |= kModifiedClass | kModifiedAssociationCase;
    return findings;
}

// What the cells of the component list tell, beyond the stored bits. A component whose document is not open
// is unresolved for as long as it stays so.
KOVMmrTTRSValidity FindingsOnComponentCells(const KOVITTRS_var& ttrs)
{
    const KOVISpecAttrAccess_var attributes{ttrs};
    bool listsAny = false, unresolved = false;
    // Cells are counted from 1. Without attributes the loop does not run, and the TTRS is treated
    // like one whose list is empty.
    for (int cell = 1; attributes && cell <= attributes->GetListSize(KOVAttr::kComponents); ++cell) {
        KOVISpecObject_var component;
        const HRESULT found =
            KOVSpecDUAServices::GetSpecObject(component, attributes, KOVAttr::kComponents, cell);
        // A cell that refers to something counts as listed even if its component cannot be
        // reached. One empty cell and one that fails therefore give unresolved, while empty cells
        // alone lead to FindingsWithoutComponents.
        listsAny |= found != KOVSpecDUAServices::kEmptyReference;
        unresolved |= found == E_FAIL;
    }
    if (!listsAny)
        return FindingsWithoutComponents(ttrs);
    return unresolved ? KOVValidity::kUnresolved : KOVValidity::kValid;
}

} // namespace

KOVMmrTTRSImpl::KOVMmrTTRSImpl()
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::KOVMmrTTRSImpl() ");
}

KOVMmrTTRSImpl::~KOVMmrTTRSImpl()
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::~KOVMmrTTRSImpl() ");
}

int KOVMmrTTRSImpl::ReadInteger(std::string_view attribute, int cell) const
{
    // A TTRS without attributes reads as 0 everywhere, so a caller cannot tell this from a stored
    // 0. Writing, by contrast, reports E_POINTER.
    const KOVISpecAttrAccess_var attributes{this};
    return attributes ? attributes->GetInteger(attribute, cell) : 0;
}

HRESULT KOVMmrTTRSImpl::WriteInteger(std::string_view attribute, int cell, int value)
{
    const KOVISpecAttrAccess_var attributes{this};
    return attributes ? attributes->SetInteger(attribute, value, cell) : E_POINTER;
}

KOVITTRS_var KOVMmrTTRSImpl::Delegate() const
{
    // Both conditions are needed: with a respecifying TTRS but an earlier version of the
    // respecification, the stored values still hold.
    const KOVITTRS_var respecifying = RespecifyingTTRSOf(this);
    return respecifying && IsOfDelegatingVersion(KOVITTRSCanonicityRespec_var{this}) ? respecifying : nullptr;
}

template <class Value>
HRESULT KOVMmrTTRSImpl::PassOn(std::string_view question, HRESULT (KOVITTRSAdvanced::*ask)(Value&),
                               Value& value) const
{
    // E_FAIL also covers the case without a delegate, so callers need a single test to fall back
    // on their own values.
    const KOVITTRSAdvanced_var delegate{Delegate()};
    return delegate ? KOVPassedOnQuestion::Ask(this, question, [&] { return (delegate.get()->*ask)(value); })
                    : E_FAIL;
}

// Class and reference elements

HRESULT KOVMmrTTRSImpl::GetTTRSClass(int cell, KOVMmrTTRSClass& ttrsClass)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetTTRSClass");
    // A declared element comes before the delegate, and the delegate before the stored value. The
    // cell matters only in the last branch, so the previous class equals the current one while the
    // class is declared or delegated.
    if (!GetImpl())
        ttrsClass = KOVMmrNoTTRSClass;
    else if (HasDeclaredElement(this))
        ttrsClass = KOVTTRSClassOfCode(DeclaredKind(KOVITTRSCanonicityRespec_var{this})); // the codes agree
    else if (const KOVITTRS_var delegate = Delegate())
        return KOVPassedOnQuestion::Ask(this, "GetTTRSClass", [&] {
            // Reset before asking, so that a delegate that fails without writing leaves no class
            // rather than an old value of the caller.
            ttrsClass = KOVMmrNoTTRSClass;
            return delegate->GetTTRSClass(ttrsClass);
        });
    else
        ttrsClass = KOVTTRSClassOfCode(ReadInteger(KOVAttr::kTTRSClass, cell));
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::GetTTRSClass(KOVMmrTTRSClass& ttrsClass)
{
    return GetTTRSClass(kCurrentValue, ttrsClass);
}

HRESULT KOVMmrTTRSImpl::GetPreviousTTRSClass(KOVMmrTTRSClass& ttrsClass)
{
    return GetTTRSClass(kPreviousValue, ttrsClass);
}

HRESULT KOVMmrTTRSImpl::GetMathRGE(std::unique_ptr<KOVMathRGE>& mathRGE)
{
    mathRGE = nullptr;
    // A delegate answers alone: if it fails, its failure is returned and neither the declared nor
    // the stored element is tried.
    if (const KOVITTRS_var delegate = Delegate())
        return KOVPassedOnQuestion::Ask(this, "GetMathRGE", [&] { return delegate->GetMathRGE(mathRGE); });
    if (HasDeclaredElement(this)) {
        // If building the declared element is cut short, the pointer is still null and the call
        // ends in E_FAIL.
        KOVGuarded([&] { mathRGE = DeclaredElement(KOVITTRSCanonicityRespec_var{this}); });
        return mathRGE ? S_OK : E_FAIL;
    }
    const KOVITTRSPriv_var stored{this};
    return stored ? stored->GetMRGE(mathRGE) : E_FAIL;
}

// Natures and validity

KOVMmrTTRSNature KOVMmrTTRSImpl::GetNature()
{
    // Any stored value other than the node code means a support, including the 0 read when there
    // are no attributes.
    return ReadInteger(KOVAttr::kNature) == KOVMmrNodeTTRS ? KOVMmrNodeTTRS : KOVMmrSupportTTRS;
}

HRESULT KOVMmrTTRSImpl::GetSecondaryNature(int* secondaryNature)
{
    if (!secondaryNature)
        return E_FAIL;
    if (!GetImpl())
        return E_POINTER;
    // Without its attributes the TTRS has nothing to tell, which is no failure.
    if (KOVAnswers<KOVISpecAttrAccess>(this))
        *secondaryNature = ReadInteger(KOVAttr::kNature, kSecondaryNatureCell) - 1;
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::SetSecondaryNature(int secondaryNature)
{
    // The value is stored one higher so that a cell reading 0 can mean that none was set. A nature
    // of 2 is stored as 3 and read back as 2, while 0 reads back as -1.
    return WriteInteger(KOVAttr::kNature, kSecondaryNatureCell, secondaryNature + 1);
}

KOVMmrTTRSValidity KOVMmrTTRSImpl::GetValidity()
{
    // Without an early specification there is nothing to judge, so the TTRS passes as valid.
    const KOVIEarlySpec_var feature{this};
    if (!feature)
        return KOVValidity::kValid;

    // Findings are only ever added to the stored bits, so a problem recorded by the build is not
    // hidden by what the cells show now.
    KOVMmrTTRSValidity validity = ReadInteger(KOVAttr::kValidity) | FindingsOnComponentCells(this);
    if (!feature->IsUpToDate())
        validity |= KOVValidity::kNotBuilt;

    int status = KOVWorkModeNothingToReport;
    if (const KOVITTRSWorkModeStatus_var workMode{this})
        workMode->GetStatus(&status);
    // Either of the two statuses is enough, and other status bits do not affect the validity.
    if (status & (KOVWorkModeLoadedOutdated | KOVWorkModeNotInSession))
        validity |= KOVValidity::kVisualisationMode;

    // Only a damaged document makes a node its own component; its walk then ends where it began.
    return KOVPassedOnQuestion::Ask(this, "GetValidity", validity, [&] {
        // Components answer with their own components included, so a problem deep in the tree
        // reaches the root. A node with no finding of its own and one unresolved component reports
        // unresolved.
        for (const KOVITTRS_var& component : ComponentsOf<KOVITTRS>(this))
            validity |= component->GetValidity();
        return validity;
    });
}

// The represented TTRS

HRESULT KOVMmrTTRSImpl::GetRepresentedTTRS(KOVITTRS_var& represented)
{
    // Once the attribute exists it decides alone: an empty one gives E_FAIL, and the annotation
    // view is not searched.
    const KOVISpecAttrAccess_var attributes{this};
    if (!attributes)
        represented = nullptr;
    else if (attributes->Carries(KOVAttr::kRepresentedTTRS))
        represented = KOVITTRS_var{attributes->GetSpecObject(KOVAttr::kRepresentedTTRS, 1)};
    else
        represented = RepresentedThroughView(this);
    return represented ? S_OK : E_FAIL;
}

HRESULT KOVMmrTTRSImpl::SetRepresentedTTRS(const KOVITTRS_var& represented)
{
    const KOVIEarlySpec_var feature{this};
    // The represented TTRS would ask this one.
    if (!feature || LiesInTreeOf(represented) || PassesOn(this, represented))
        return E_FAIL;
    // The attribute is added at the first real assignment. Clearing a TTRS that never had it
    // therefore succeeds without adding it, which keeps the search through the view available to
    // GetRepresentedTTRS.
    if (!feature->HasAttribute(KOVAttr::kRepresentedTTRS)) {
        if (!represented)
            return S_OK;
        feature->AddAttribute(KOVBlock::kSpecObject, KOVAttr::kRepresentedTTRS, KOVAttrMode::Input,
                              /*isList*/ true,
                              /*select*/ true);
    }
    // Position 1 is the one that GetRepresentedTTRS reads, and a null TTRS is written there to
    // clear the link.
    return KOVISpecAttrAccess_var(this)->SetSpecObject(KOVAttr::kRepresentedTTRS,
                                                       KOVISpecObject_var{represented}, 1);
}

// The values that the build derives

HRESULT KOVMmrTTRSImpl::GetRelativePositionalParameterCount(int& counts)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetRelativePositionalParameterCount");
    counts = ReadInteger(KOVAttr::kPMP);
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::GetAssociationCase(int cell, KOVMmrTTRSAssociationCase& associationCase)
{
    // A missing or failing delegate leads to the stored value, so the call succeeds in every case.
    // When a delegate answers, the cell is ignored and the previous case is the delegate's current
    // one.
    if (FAILED(PassOn("GetAssociationCase", &KOVITTRSAdvanced::GetAssociationCase, associationCase))) {
        KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetAssociationCase");
        associationCase = KOVAssociation::OfCode(ReadInteger(KOVAttr::kAssocCase, cell));
    }
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::GetAssociationCase(KOVMmrTTRSAssociationCase& associationCase)
{
    return GetAssociationCase(kCurrentValue, associationCase);
}

HRESULT KOVMmrTTRSImpl::GetPreviousAssociationCase(KOVMmrTTRSAssociationCase& associationCase)
{
    return GetAssociationCase(kPreviousValue, associationCase);
}

HRESULT KOVMmrTTRSImpl::GetSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity& canonicity)
{
    // Without an answer from a delegate the canonicity is worked out by the utility, not read from
    // the stored cell as the previous one is.
    if (FAILED(PassOn("GetSurfaceCanonicity", &KOVITTRSAdvanced::GetSurfaceCanonicity, canonicity))) {
        KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetSurfaceCanonicity");
        KOVTTRSUtility::GetSurfCanonicity(this, canonicity);
    }
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::GetPreviousSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity& canonicity)
{
    // Taken from this TTRS's own cell, whether or not it has a delegate.
    canonicity = static_cast<KOVMmrTTRSSurfaceCanonicity>(ReadInteger(KOVAttr::kSurfCan, kPreviousValue));
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::GetAdmissibleType(KOVTTRSAdmissibleTypeMask& admissibleType)
{
    if (FAILED(PassOn("GetAdmissibleType", &KOVITTRSAdvanced::GetAdmissibleType, admissibleType))) {
        KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetAdmissibleType");
        // The mask drops bits 0 and 5 and those from 20 upwards, so a stored 0x23 reads as 0x02. A
        // delegate's answer is passed on as it comes.
        admissibleType = ReadInteger(KOVAttr::kAdmisType) & kMeaningfulAdmissibleBits;
    }
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::GetPreviousAdmissibleType(KOVTTRSAdmissibleTypeMask& admissibleType)
{
    // The same mask as for the current value, so that a dropped bit cannot show up as a difference
    // between the two.
    admissibleType = ReadInteger(KOVAttr::kAdmisType, kPreviousValue) & kMeaningfulAdmissibleBits;
    return S_OK;
}

KOVTTRSFeatureOfSizeKind KOVMmrTTRSImpl::GetfeatureOfSize()
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetfeatureOfSize");
    // Delegate is not used here because the condition is wider: a respecifying TTRS of a
    // sufficient model level answers even when the version of the respecification is too early.
    const KOVIWEPTTRS_var respecifying{RespecifyingTTRSOf(this)};
    if (respecifying && (IsOfDelegatingVersion(KOVITTRSCanonicityRespec_var{this}) ||
                         respecifying->IsSetModelLevelAtLeast15()))
        return KOVPassedOnQuestion::Ask(this, "GetfeatureOfSize", KOVFoS::kNotComputed,
                                        [&] { return respecifying->GetfeatureOfSize(); });
    return ReadInteger(KOVAttr::kFoS);
}

HRESULT KOVMmrTTRSImpl::SetfeatureOfSize(KOVTTRSFeatureOfSizeKind value)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::SetfeatureOfSize");
    // This writes the value of this TTRS only. While a respecifying TTRS answers in
    // GetfeatureOfSize, the written value is not the one returned.
    return WriteInteger(KOVAttr::kFoS, kCurrentValue, value);
}

HRESULT KOVMmrTTRSImpl::GetFeatureOfSizeKind(KOVTTRSFeatureOfSizeKind& kind)
{
    const KOVTTRSFeatureOfSizeKind value = GetfeatureOfSize();
    // Narrows the value to three answers: anything but a plain yes or no becomes not computed.
    kind = value == KOVFoS::kYes || value == KOVFoS::kNo ? value : KOVFoS::kNotComputed;
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::Acknowledge(std::string_view attribute)
{
    // Copies the TTRS's own stored value over the previous one, without asking a delegate, so that
    // the two cells agree until the next change. Without attributes it returns E_POINTER.
    return WriteInteger(attribute, kPreviousValue, ReadInteger(attribute));
}
