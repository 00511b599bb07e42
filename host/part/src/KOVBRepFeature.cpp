/*
 * Keeps a B-rep name with its support, dimension and resolution level as attributes, and looks the
 * name up again in the current result whenever cells or accesses are asked for. Create refuses a
 * name that resolves to nothing and records a first resolution. Build brings the support up to
 * date, records a new resolution and passes the weightiest difference to the listeners through
 * Tell. Accesses come from the presenter of the support, whereas GetCells reads the named body
 * directly.
 */
#include "KOVBRepFeature.h"

#include "KOVMmiContracts.h"
#include "KOVStartUp.h"

namespace {

constexpr char kType[] = "MfBRep";
constexpr char kSupport[] = "Support";
constexpr char kBRepName[] = "BRepName";
constexpr char kDimension[] = "Dimension";
constexpr char kLevel[] = "ResolutionLevel";

// The resolution and the listeners are not among the attributes, which is why AfterOpen has to
// take the resolution anew.
const KOVStartUp kStartUp{{.type = kType,
                           .attributes = {{kSupport, KOVAttrType::SpecObject},
                                          {kBRepName, KOVAttrType::String},
                                          {kDimension, KOVAttrType::Integer},
                                          {kLevel, KOVAttrType::Integer}},
                           .make = KOVMakeFeature<KOVBRepFeature>}};

int ResolutionLevel(const KOVPrtFeature_var& support, KOVBRepFeature::Contract contract)
{
    using Levels = KOVMmrContractFactoryServices;
    if (contract == KOVBRepFeature::Contract::Dynamic)
        return Levels::DynamicInFinalScope;
    // A static contract depends on the support: one that is its own final scope gets
    // StaticInFinalScope, one that lies in another scope gets StaticInSelectingFeature.
    return support->GetFinalScope() == support ? Levels::StaticInFinalScope
                                               : Levels::StaticInSelectingFeature;
}

} // namespace

KOVISpecObject_var KOVBRepFeature::Create(const KOVPrtFeature_var& support, const std::string& name,
                                          Contract contract)
{
    // Resolved before the feature is made, so that a name without cells leaves no feature behind
    // in the container.
    const std::vector<KOVIBRepAccess_var> accesses = KOVBRepResolve(name, support);
    if (accesses.empty())
        return nullptr;

    const KOVHandle<KOVBRepFeature> feature{KOVCreatePrtFeature(support->GetFeatContainer(), kType)};
    feature->SetSpecObject(kSupport, support);
    feature->SetString(kBRepName, name);
    // Stored rather than asked for later, since GetBRepAccess needs the dimension to ask for an
    // access, also when the cells are lost.
    feature->SetInteger(kDimension, accesses.front()->GetDimension());
    feature->SetInteger(kLevel, ResolutionLevel(support, contract));
    // Comes after the attributes, which Resolve reads. Without it the first Build would compare
    // with an empty resolution and report a change that never happened.
    feature->_resolution = feature->Resolve();
    return feature;
}

// A name that no cell bears is not an error: the cell may come back. A support that cannot be built is one.
HRESULT KOVBRepFeature::Build()
{
    const KOVPrtFeature_var support{GetSupport()};
    // Resolve reads the result of the support, so its final scope is updated first. Without a
    // support, the new resolution has no delegate, no body and no pieces.
    if (support)
        support->GetFinalScope()->Update();

    // The new resolution is in place before anyone is told, so a Build set off by a listener
    // compares with it and not with the old one.
    const Resolution before = std::exchange(_resolution, Resolve());
    // One notification at most, for the first difference in the order delegate, pieces, body. If a
    // cell splits and the count goes from 1 to 2 in a new body under the same delegate, listeners
    // get ReassociateOnDelegateChange2 and not InvalidateOnDelegateChange as well.
    if (before.delegate != _resolution.delegate)
        Tell(&KOVIMmiDelegateListener::ReassociateOnDelegateChange);
    else if (before.pieces != _resolution.pieces)
        Tell(&KOVIMmiDelegateListener::ReassociateOnDelegateChange2);
    else if (before.body != _resolution.body)
        Tell(&KOVIMmiDelegateListener::InvalidateOnDelegateChange);
    return S_OK;
}

KOVBRepFeature::Resolution KOVBRepFeature::Resolve()
{
    return {GetDelegate(), GetBody(), GetCells().size()};
}

void KOVBRepFeature::Tell(HRESULT (KOVIMmiDelegateListener::*notification)())
{
    // A copy, since a listener may leave while it is told.
    for (const auto& entry : std::vector{_listeners}) {
        // Lock keeps the listener alive during the call, and skips one that has died. What the
        // listener returns is dropped, so a failure code does not keep the others from being told.
        if (const KOVIMmiDelegateListener_var listener = entry.Lock())
            (*listener.*notification)();
    }
}

int KOVBRepFeature::GetDimension()
{
    return GetInteger(kDimension);
}

KOVISpecObject_var KOVBRepFeature::GetFeature()
{
    const KOVIBRepAccess_var access = GetBRepAccess();
    if (!access)
        return nullptr;
    // A shape feature makes all its own cells, also those it has lost.
    const KOVISpecObject_var maker = access->GetFeature();
    // An access can exist without a maker for its cells. Then a support that is a shape feature
    // stands in, and with another kind of support the answer is null.
    return !maker && KOVAnswers<KOVPrtShapeFeature>(GetSupport()) ? GetSupport() : maker;
}

KOVISpecObject_var KOVBRepFeature::GetSupport()
{
    return GetSpecObject(kSupport);
}

KOVBody_var KOVBRepFeature::GetBody()
{
    const KOVPrtFeature_var support{GetSupport()};
    // Does not depend on the name, so it can change while the named cells stay the same in number.
    return support ? support->GetBodyResult() : nullptr;
}

std::vector<KOVIBRepAccess_var> KOVBRepFeature::GetBRepAccesses(const KOVISpecObject_var& feature)
{
    const KOVIBRepAccess_var access = GetBRepAccess();
    return access ? access->DecodeIn(feature ? feature : GetSupport()) : std::vector<KOVIBRepAccess_var>{};
}

// The cells of the first of GetBRepAccesses(feature), read without making the accesses: cells are asked for
// far more often. The accesses are decoded in the result of the feature, if it lies in the document of the
// support's presenter; the first is that of the feature's presenter, whose result is the feature's own, and
// it shows every cell that bears the name there.
std::vector<KOVCell_var> KOVBRepFeature::GetCells(const KOVISpecObject_var& feature)
{
    const KOVPrtFeature_var support{GetSupport()};
    if (!support)
        return {};
    // No feature means the support. A feature that is not a KOVPrtFeature converts to null and
    // gives an empty list.
    const KOVPrtFeature_var scope = feature ? KOVPrtFeature_var{feature} : support;
    if (!scope || support->GetPresenter()->GetDocument() != scope->GetDocument())
        return {};
    const KOVNamedBody* result = scope->GetResult();
    const KOVNamedBody::Entry* entry = result ? result->Find(GetString(kBRepName)) : nullptr;
    return entry ? entry->cells : std::vector<KOVCell_var>{};
}

KOVIMmiContract_var KOVBRepFeature::GetContract()
{
    // The level was fixed by Create and is not worked out again if the final scope of the support
    // changes.
    return KOVMmiContract::Kept(GetInteger(kLevel));
}

KOVIBRepAccess_var KOVBRepFeature::GetBRepAccess()
{
    const KOVPrtFeature_var support{GetSupport()};
    return support ? support->GetPresenter()->GetAccess(GetString(kBRepName), GetDimension()) : nullptr;
}

KOVISpecObject_var KOVBRepFeature::GetDelegate()
{
    const KOVPrtFeature_var support{GetSupport()};
    return support ? support->GetDelegate() : nullptr;
}

HRESULT KOVBRepFeature::AddListener(const KOVIMmiDelegateListener_var& listener)
{
    if (!listener)
        return E_INVALIDARG;
    // Listeners that died without leaving are dropped here, so they do not pile up.
    std::erase_if(_listeners, [](const auto& entry) { return entry.IsExpired(); });
    AppendOnce(_listeners, KOVWeak<KOVIMmiDelegateListener>{listener});
    return S_OK;
}

HRESULT KOVBRepFeature::RemoveListener(const KOVIMmiDelegateListener_var& listener)
{
    // S_FALSE says that the listener was not in the list, which is no failure.
    return std::erase(_listeners, KOVWeak<KOVIMmiDelegateListener>{listener}) > 0 ? S_OK : S_FALSE;
}

HRESULT KOVBRepFeature::Featurize(const KOVIMmiBrepFtrContractClassic_var&, const KOVIMmiContract_var&,
                                  KOVBaseUnknown_var& feature)
{
    // This already is the feature asked for, so it hands out itself and ignores both contracts.
    // S_FALSE still counts as success and tells the caller that nothing was made.
    feature = this;
    return S_FALSE;
}

HRESULT KOVBRepFeature::ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path)
{
    path = BuildPathOf(GetBRepAccess(), context);
    return path ? S_OK : E_FAIL;
}

KOVPathElement_var KOVBRepFeature::GetPaths()
{
    const std::vector<KOVIBRepAccess_var> accesses = GetBRepAccesses();
    // The first access gives the path and the others join it as brothers: three accesses make one
    // path with two brothers. If no path can be built from the first, the others are not tried.
    const KOVPathElement_var path = accesses.empty() ? nullptr : BuildPathOf(accesses.front());
    for (std::size_t i = 1; path && i < accesses.size(); ++i)
        path->AddBrotherElement(accesses[i]);
    return path;
}

KOVMfConfigurationStatus KOVMfAlgoConfigServices::GetConfigurationStatus(const KOVIMfBRep_var& bRep)
{
    const KOVISpecObject_var support = bRep->GetSupport();
    if (!support)
        return KOVMfSupportRemoved;
    // Judges the support alone. A name that has lost its cells still counts as present while the
    // support is a geometrical element.
    return KOVAnswers<KOVIGeometricalElement>(support) ? KOVMfSupportPresent : KOVMfSupportInError;
}
