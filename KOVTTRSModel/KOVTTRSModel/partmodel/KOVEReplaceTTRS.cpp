// Replaces one RGE of a support by that of other geometry. When another TTRS has the components that result,
// it takes over whatever pointed to this one, and this one is removed.
#include "KOVCell.h"
#include "KOVDictionary.h"
#include "KOVEUpgradeTTRS.h"
#include "KOVError.h"
#include "KOVIContainer.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMfBRep.h"
#include "KOVIRGEFactory.h"
#include "KOVIRGELifeCycleManagement.h"
#include "KOVIReplace.h"
#include "KOVITTRSFactory.h"
#include "KOVIWireframe.h"
#include "KOVSpecServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

// Replace works in two stages: it writes the new RGE into this TTRS's own component list, then
// asks the factory which TTRS has the resulting components. If the answer is this TTRS, the work
// is done; if it is another one, MergeInto hands over to it.
class KOVEReplaceTTRS : public KOVIReplace {
public:
    HRESULT IsElementValidForReplace(const KOVUnicodeString& role, const KOVBaseUnknown_var& element,
                                     KOVUnicodeString& message, int& validity) override;
    HRESULT Replace(const KOVUnicodeString& role, const KOVBaseUnknown_var& newElement,
                    const KOVBaseUnknown_var& oldValue) override;

private:
    KOVIRGE_var CreateRGEForElement(const KOVBaseUnknown_var& element,
                                    const KOVIRGEFactory_var& factory) const;
    HRESULT MergeInto(const KOVITTRS_var& other) const;
};

KOV_EXTENSION(KOVEReplaceTTRS, KOVLateType::kTTRS, KOVIReplace);

namespace {

// The suffix may stand anywhere in the role, not only at its end.
bool IsListRole(const KOVUnicodeString& role)
{
    return role.find(kListKeySuffix) != KOVUnicodeString::npos;
}

template <class... Interfaces>
bool AnswersAny(const KOVBaseUnknown_var& element)
{
    return (KOVAnswers<Interfaces>(element) || ...);
}

// Components that are not KOVISpecObject are left out of the comparison. An empty list passes,
// because all_of is true on an empty range and front() is then never evaluated.
bool LieInOneContainer(const KOVListValKOVBaseUnknown_var& components)
{
    const std::vector<KOVISpecObject_var> features = Answering<KOVISpecObject>(components);
    return std::ranges::all_of(features, [&](const KOVISpecObject_var& feature) {
        return feature->GetFeatContainer() == features.front()->GetFeatContainer();
    });
}

} // namespace

HRESULT KOVEReplaceTTRS::IsElementValidForReplace(const KOVUnicodeString& role,
                                                  const KOVBaseUnknown_var& element,
                                                  KOVUnicodeString& /*message*/, int& validity)
{
    // On failure validity keeps the caller's value. An element of an unsuitable kind still gives
    // S_OK, with validity 0, so a caller has to look at both.
    if (!element || !IsListRole(role))
        return E_FAIL;
    validity =
        AnswersAny<KOVITTRS, KOVIMfPlane, KOVSurface, KOVIMfBiDimResult, KOVIMfLine, KOVIREdge, KOVCurve,
                   KOVIMfMonoDimResult, KOVIMfPoint, KOVIMfZeroDimResult, KOVFace, KOVPoint>(element)
            ? 1
            : 0;
    return S_OK;
}

HRESULT KOVEReplaceTTRS::Replace(const KOVUnicodeString& role, const KOVBaseUnknown_var& newElement,
                                 const KOVBaseUnknown_var& oldValue)
{
    const KOVITTRS_var ttrs{this};
    KOVITTRSFactory_var ttrsFactory;
    KOVIRGEFactory_var rgeFactory;
    // These refusals come before any change to the component list. A node is refused because
    // supports stand below it, not RGEs.
    if (!newElement || !IsListRole(role) || !ttrs || IsNode(ttrs) ||
        FAILED(KOVTTRSServices::GetTTRSAndRGEFactory(ttrs, ttrsFactory, rgeFactory)))
        return E_FAIL;
    const KOVIRGE_var rge = CreateRGEForElement(newElement, rgeFactory);
    if (!rge)
        return E_FAIL;

    // This list serves only the factory's search; the stored attribute is written separately
    // below. With components A, B, C and B replaced by N, the search uses A, C, N, while the
    // attribute becomes A, N, C, because N takes over B's position there.
    KOVListValKOVBaseUnknown_var components = ComponentsOf(ttrs);
    components.RemoveValue(oldValue);
    components.Append(rge);

    // This write stays, whatever fails after it.
    const KOVISpecAttrAccess_var attributes{ttrs};
    // Positions count from 1, and 0 means that oldValue is not in the attribute. Nothing is
    // written then, but the search for a matching TTRS still goes on.
    const int position = attributes->GetPosition(KOVAttr::kComponents, KOVISpecObject_var{oldValue});
    const bool written =
        position != 0 &&
        SUCCEEDED(attributes->SetSpecObject(KOVAttr::kComponents, KOVISpecObject_var{rge}, position));

    KOVITTRS_var result;
    // The container test comes first so that the factory is not asked to combine features of
    // different containers. A success code with a null result also counts as failure.
    if (!LieInOneContainer(components) || FAILED(ttrsFactory->CreateTTRS(components, result)) || !result)
        return E_FAIL;
    // The outcome of the write matters only when this TTRS stays. If another takes over, this one
    // is removed along with its list.
    if (result == ttrs)
        return written ? S_OK : E_FAIL;
    return MergeInto(result);
}

KOVIRGE_var KOVEReplaceTTRS::CreateRGEForElement(const KOVBaseUnknown_var& element,
                                                 const KOVIRGEFactory_var& factory) const
{
    KOVIRGE_var rge;
    // Leaves the new RGE in the captured rge as well as returning it, and turns a failure of the
    // factory into null.
    const auto create = [&](KOVBaseUnknown_var feature) {
        return SUCCEEDED(factory->CreateRGE(feature, rge)) ? rge : nullptr;
    };
    // A feature can go to the factory as it is; the steps below are for a selection that is not
    // one.
    if (KOVAnswers<KOVISpecObject>(element))
        return create(element);

    // The factory knows geometry by its feature, and would take a selection featurized anew for new geometry.
    const auto lifeCycle = FirstComponentOf<KOVIRGELifeCycleManagement>(this);
    if (lifeCycle && SUCCEEDED(lifeCycle->FindRGEOfElement(element, rge)))
        return rge;

    const KOVIFeaturize_var selection{element};
    const KOVISpecAttrAccess_var featurized{selection ? selection->Featurize() : nullptr};
    if (!featurized)
        return nullptr;
    rge = create(featurized);
    // This test has to come after the creation: a feature that something now points to is kept,
    // and one left with no pointing object, as when no RGE was made from it, is removed. The RGE
    // found above never gets here.
    if (featurized->GetPointingObjects().empty())
        KOVGuarded([&] { KOVRemoveFeature(featurized); });
    return rge;
}

HRESULT KOVEReplaceTTRS::MergeInto(const KOVITTRS_var& other) const
{
    // Both values are read before RemoveItem below takes this TTRS away, as they are needed after
    // it.
    const KOVITTRS_var represented = RepresentedTTRSOf(this);
    const int secondaryNature = SecondaryNatureOf(this);

    const KOVISpecObject_var from{this}, to{other};
    // The order matters: pointers move to the other TTRS first, and removal comes last. A failed
    // step skips those after it, so this TTRS is not removed while a rebranching has failed, but
    // what was already moved stays moved.
    if (FAILED(KOVEUpgradeTTRS::RebranchAllTTRSOnItem(from, to, true)) ||
        FAILED(KOVEUpgradeTTRS::RebranchAllVAQAndAssocPosOnTTRS(from, to, true)) ||
        FAILED(KOVEUpgradeTTRS::RemoveItem(from, true)))
        return E_FAIL;
    // Without a represented TTRS here, the other keeps both its own represented TTRS and its own
    // secondary nature.
    if (!represented)
        return S_OK;

    const HRESULT result = other->SetRepresentedTTRS(represented);
    other->SetSecondaryNature(secondaryNature);
    return result;
}
