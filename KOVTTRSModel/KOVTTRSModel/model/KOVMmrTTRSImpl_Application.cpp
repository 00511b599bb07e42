// What the tolerancing application asks of a TTRS beyond its stored values.
#include "KOVMmrTTRSImpl.h"

#include "KOVIRGEFactory.h"
#include "KOVIRGETopology.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSFeatureType.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVMathComputeRGE.h"
#include "KOVTTRSFeatureTypeCodes.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSRedefinedFeatureOfSize.h"
#include "KOVTTRSTraces.h"
#include "KOVVAQFeatureTypeRules.h"

namespace {

// The father of a TTRS; for one without a father, the set that its document already has.
KOVITTRSSet_var SetHolding(const KOVISpecObject_var& ttrs)
{
    // A father that is no set gives null here; the document is asked only when there is no father
    // at all.
    if (const KOVISpecObject_var father = ttrs->GetFather())
        return KOVITTRSSet_var{father};
    // FindOnly looks the set up without making one, so a failed step or a document without a set
    // gives null.
    KOVITTRSSetManagementServices_var sets;
    KOVBaseUnknown_var root;
    KOVITTRSSet_var set;
    if (SUCCEEDED(CreateKOVITTRSSetManagementServices(sets)) && SUCCEEDED(sets->GetDocumentRoot(ttrs, root)))
        sets->GetTTRSSet(root, KOVTTRSSetMode::FindOnly, set);
    return set;
}

// The shapes that can be toleranced without restriction, alone or as collections.
bool IsUnrestricted(KOVTTRSFeatureType type)
{
    using namespace KOVFeatureType;
    // Both ends count as inside, so the answer rests on the order of the type codes: a new code
    // placed between two ends becomes unrestricted without any change here.
    const auto within = [&](KOVTTRSFeatureType first, KOVTTRSFeatureType last) {
        return type >= first && type <= last;
    };
    return type == kSphere || within(kPlane, kTorus) || within(kTabSlot, kNonCylindricalPinHole) ||
           within(kSpheres, kNonCylindricalPinHoles) || within(kCircularSweep, kThreadLengths);
}

} // namespace

// All four outputs are written before the final check, so they hold the answers of the queries
// even when the result is E_NOINTERFACE.
HRESULT KOVMmrTTRSImpl::GetClassification(bool& isNode, KOVMmrTTRSClass& ttrsClass,
                                          KOVTTRSAdmissibleTypeMask& admissibleType,
                                          KOVMmrTTRSSurfaceCanonicity& canonicity)
{
    isNode = IsNode(this);
    ttrsClass = ClassOf(this);
    admissibleType = AdmissibleTypeOf(this);
    canonicity = CanonicityOf(this);
    return GetImpl() ? S_OK : E_NOINTERFACE;
}

// Composes the elements of both TTRSs only to learn the association case; nothing is stored in
// either. One side may lack elements, and is then passed to Compose as null, but two empty sides
// fail. On failure the case reads kNotComputed.
HRESULT KOVMmrTTRSImpl::ComputeMathRGE(const KOVITTRS_var& other, KOVMmrTTRSAssociationCase& associationCase)
{
    associationCase = KOVAssociation::kNotComputed;
    const std::unique_ptr<KOVMathRGE> own = MathRGEOf(this), theirs = MathRGEOf(other);
    if (!other || (!own && !theirs))
        return E_FAIL;
    associationCase =
        KOVVAQConvertAssocCase(KOVMathComputeRGE::Compose(own.get(), theirs.get()).associationCase);
    return S_OK;
}

// A TTRS without a class fails and leaves the list as it was. With a class, an empty list is still
// S_OK.
HRESULT KOVMmrTTRSImpl::GetConstructedRGEs(KOVListValKOVBaseUnknown_var& rges)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetConstructedRGEs");
    if (ClassOf(this) == KOVMmrNoTTRSClass)
        return E_FAIL;
    rges =
        KOVListValKOVBaseUnknown_var{KOVISpecAttrAccess_var(this)->GetSpecObjects(KOVAttr::kConstructedRGE)};
    return S_OK;
}

HRESULT KOVMmrTTRSImpl::AddConstructedRGE(const KOVIRGE_var& rge)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::AddConstructedRGE");
    if (ClassOf(this) == KOVMmrNoTTRSClass || !rge)
        return E_FAIL;

    // The factory composes an empty RGE with the new one, which gives an RGE whose class can be
    // compared with that of this TTRS's elements.
    KOVITTRSSetManagementServices_var sets;
    KOVIRGEFactory_var factory;
    KOVIRGE_var composed;
    if (FAILED(CreateKOVITTRSSetManagementServices(sets)) || FAILED(sets->GetRGEFactory(this, factory)) ||
        FAILED(factory->CreateRGE(KOVIRGE_var{}, rge, composed)))
        return E_FAIL;

    const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(this);
    // A constructed RGE must have the class of the elements it stands beside. When the TTRS has no
    // elements, only a composed RGE without a class matches.
    if (ClassOf(composed) != (elements ? elements->GetTTRSClass() : KOVMmrNoTTRSClass))
        return E_FAIL;

    // The attribute is not declared as a list, so an append would replace its first value.
    const KOVISpecAttrAccess_var attributes{this};
    // Writing one past the current size keeps the earlier values: with two RGEs stored, the new
    // one goes to position 3.
    return attributes->SetSpecObject(KOVAttr::kConstructedRGE, KOVISpecObject_var{rge},
                                     attributes->GetListSize(KOVAttr::kConstructedRGE) + 1);
}

// S_OK means that the TTRS has a class and the RGE is a feature; it does not tell whether the RGE
// was in the list.
HRESULT KOVMmrTTRSImpl::RemoveConstructedRGE(const KOVIRGE_var& rge)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::RemoveConstructedRGE");
    const KOVISpecObject_var feature{rge};
    if (ClassOf(this) == KOVMmrNoTTRSClass || !feature)
        return E_FAIL;
    KOVISpecAttrAccess_var(this)->RemoveSpecObject(KOVAttr::kConstructedRGE, feature);
    return S_OK;
}

// RGEs that do not offer the generator interface are passed over. Only a TTRS without RGEs fails,
// so S_OK does not promise that an id was generated.
HRESULT KOVMmrTTRSImpl::GenerateRMQIds(const KOVBaseUnknown_var& argument)
{
    const std::vector<KOVIRGE_var> rges = RGEsInOrderOf(this);
    for (const KOVIRGEGenerateRMQIds_var& generator : Answering<KOVIRGEGenerateRMQIds>(rges))
        generator->GenerateRMQIds(argument);
    return rges.empty() ? E_FAIL : S_OK;
}

// Below the required model level the gender is left untouched. A TTRS that is no node is evaluated
// directly and answers S_FALSE on success; a node compares its components and has a gender only
// when they agree.
HRESULT KOVMmrTTRSImpl::GetRedefinedGender(KOVTTRSGenderRedefinedType& gender)
{
    if (!IsSetModelLevelAtLeast15())
        return E_NOTIMPL;
    gender = KOVGender::kNone;
    if (!IsNode(this))
        return FAILED(KOVTTRSRedefinedFeatureOfSize{this}.EvaluateGenderRedefinedAttr(gender)) ? E_FAIL
                                                                                               : S_FALSE;

    // This value survives only when the node has no components, which therefore fails.
    HRESULT result = E_FAIL;
    std::optional<KOVTTRSGenderRedefinedType> first;
    for (const KOVBaseUnknown_var& component : ComponentsOf(this)) {
        KOVTTRSGenderRedefinedType own = KOVGender::kNone;
        result = KOVTTRSRedefinedFeatureOfSize{KOVITTRS_var{component}}.EvaluateGenderRedefinedAttr(own);
        if (FAILED(result))
            return E_FAIL;
        // Each later value is multiplied by the first one. With values 1 and -1 the product is -1,
        // so the loop stops, the gender stays kNone and the result is S_OK.
        if (!first)
            first = own;
        else if (own * *first <= 0)
            return own == KOVGender::kNone ? S_FALSE : S_OK;
    }
    // Reached when no component disagreed, so the first value speaks for all of them, and the
    // result is that of the last evaluation.
    gender = first.value_or(KOVGender::kNone);
    return result;
}

// A TTRS for which no set is found counts as below the level, which makes GetRedefinedGender
// answer E_NOTIMPL.
bool KOVMmrTTRSImpl::IsSetModelLevelAtLeast15()
{
    const KOVISpecObject_var feature{this};
    const KOVITTRSSet_var set = feature ? SetHolding(feature) : nullptr;
    return set && ModelLevelOf(set) >= KOVModelLevel::kSet;
}

// Without a classifier nothing restricts the type, so the answer is true. A classifier that fails
// or returns no types gives false. Only the first type decides, and this list counts from 1.
bool KOVMmrTTRSImpl::HasNoRestrictedFeatureType()
{
    const KOVITTRSFeatureType_var classifier{this};
    if (!classifier)
        return true;
    KOVRawCollint types;
    return SUCCEEDED(classifier->GetFeatureTypes(&types, KOVWordingHost)) && !types.IsEmpty() &&
           IsUnrestricted(types[1]);
}

// Takes the plane from the first RGE component. Both the TTRS and that RGE's elements must be
// planar, and the output is written only on success.
HRESULT KOVMmrTTRSImpl::GetPlane(KOVMathPlane& plane)
{
    const KOVIRGE_var rge = FirstComponentOf<KOVIRGE>(this);
    if (ClassOf(this) != KOVMmrPlanarTTRSClass || !rge)
        return E_INVALIDARG;
    const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(rge);
    if (!elements || elements->GetTTRSClass() != KOVMmrPlanarTTRSClass)
        return E_FAIL;

    const KOVIRGETopology_var topology{rge};
    int sign = 0;
    if (const HRESULT result = topology ? topology->GetTopologyStatus(sign) : E_NOINTERFACE; FAILED(result))
        return result;
    const KOVMathPlane& own = *elements->Plane();
    // A negative status turns the normal round and keeps the origin: a normal of (0, 0, 1) becomes
    // (0, 0, -1). Zero and positive leave the plane as it is.
    plane = sign < 0 ? KOVMathPlane{own.GetOrigin(), -own.GetNormal()} : own;
    return S_OK;
}
