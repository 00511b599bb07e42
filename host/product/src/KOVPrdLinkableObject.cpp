// PLOs, and the three ways to make one: from instances, from parts and from a path.
#include "KOVDictionary.h"
#include "KOVLocation.h"
#include "KOVPLOInterfaces.h"

namespace {

// Adds no state to the location it inherits: type, instances and root are worked out from it at
// each call, so they follow the product as it changes.
class KOVPrdLinkableObject : public KOVIPrdLinkableObjectMediator,
                             public KOVIPLOUnfold,
                             public KOVIOmbVirtualObject,
                             public KOVLocated {
public:
    using KOVLocated::KOVLocated;

    KOVPLOType GetPLOType() const override { return KOVPLOTypeOf(_location.GetParts()); }
    KOVListValKOVIPrdObject_var GetUnfoldedInstances() const override { return GetPathOfFirstInstances(); }

    KOVListValKOVIPrdObject_var GetPathOfFirstInstances() const override
    {
        const KOVOccurrence_var occurrence = _location.GetOccurrence();
        // The list is empty when the occurrence is gone, and also when the location lies directly
        // at its root.
        return occurrence ? KOVListValKOVIPrdObject_var{occurrence->GetInstances()}
                          : KOVListValKOVIPrdObject_var{};
    }

    KOVIPrdObject_var GetRoot() const override
    {
        const KOVListValKOVIPrdObject_var instances = GetPathOfFirstInstances();
        // Lists count from 1, so this is the first instance below the root, not the root product.
        return instances.IsEmpty() ? nullptr : instances[1];
    }
};

// Null unless the path is a chain of instances that starts under the root.
KOVOccurrence_var Follow(const KOVProductReference_var& root, const KOVListValKOVIPrdObject_var& path)
{
    const KOVList<KOVProductInstance_var> instances{path};
    // An empty path leads to the root occurrence itself. GetDescendant checks at each step that
    // the instance belongs to the product reached so far.
    return root ? root->GetRootOccurrence()->GetDescendant({instances.begin(), instances.end()}) : nullptr;
}

// Gathers the parts in any order and checks only in Build() whether they fit together.
class KOVPLOBuilder : public KOVIPLOBuilder {
public:
    HRESULT SetInstancePath(const KOVListValKOVIPrdObject_var& instances) override
    {
        // An empty list is stored even though E_FAIL is returned; it clears an earlier path, and
        // Build() then starts from the owner of the representation instance.
        _instances = instances;
        return instances.IsEmpty() ? E_FAIL : S_OK;
    }

    HRESULT SetContextObject(const KOVBaseUnknown_var& repInstance) override
    {
        // Null clears the context and succeeds. An object of another kind clears it too, but gives
        // E_INVALIDARG.
        _repInstance = KOVRepInstance_var{repInstance};
        return repInstance && !_repInstance ? E_INVALIDARG : S_OK;
    }

    HRESULT SetTarget(const KOVBaseUnknown_var& target) override
    {
        // A representation instance given as target counts as context, and a target set before
        // stays.
        if (KOVAnswers<KOVRepInstance>(target))
            return SetContextObject(target);
        _target = target;
        return S_OK;
    }

    KOVIPrdLinkableObjectMediator_var Build() override
    {
        const KOVOccurrence_var occurrence = Follow(GetRootReference(), _instances);
        if (!occurrence)
            return nullptr;
        KOVLocation location = KOVLocation::OfOccurrence(occurrence);
        location.target = KOVTarget{_target};

        const KOVRepReference_var ofTarget = KOVRepReference::Of(_target);
        // With neither a representation instance nor a target inside a representation there is
        // nothing to search for, and the occurrence and target make the location.
        if (!_repInstance && !ofTarget)
            return KOVMakePLO(location);
        for (const KOVRepInstance_var& candidate : occurrence->GetReference()->GetRepInstances()) {
            // Whatever was given must match. Take r1 showing A, and r2 and r3 both showing B: a
            // target in B alone picks r2, the first match; together with r3 it picks r3; together
            // with r1 nothing fits. A representation instance without a target only has to be
            // among those of the reference.
            if ((!_repInstance || candidate == _repInstance) &&
                (!_target || candidate->GetRepresentation() == ofTarget)) {
                location.repInstance = candidate->GetIdentifier();
                return KOVMakePLO(location);
            }
        }
        // A target or context that does not belong to this occurrence gives no PLO, rather than
        // one with a part missing.
        return nullptr;
    }

private:
    KOVProductReference_var GetRootReference() const
    {
        // Without instances only the representation instance can tell the product, so a target
        // alone gives no root and Build() returns null.
        if (_instances.IsEmpty())
            return _repInstance ? _repInstance->GetOwner() : nullptr;
        const KOVProductInstance_var first{_instances[1]};
        return first ? first->GetOwner() : nullptr;
    }

    KOVListValKOVIPrdObject_var _instances;
    KOVRepInstance_var _repInstance;
    KOVBaseUnknown_var _target;
};

class KOVPrdLOFactory : public KOVIPrdLinkableObjectFactory, public KOVIPLOInfoFactory {
public:
    HRESULT GetInstancePath(const KOVIPrdObject_var& object, KOVListValKOVIPrdObject_var& path) override
    {
        // Whatever the caller's list held is dropped, even when the call fails.
        path.RemoveAll();
        if (KOVOccurrence_var occurrence{object})
            path.AppendAll(occurrence->GetInstances());
        else if (KOVAnswers<KOVProductInstance>(object))
            path.Append(object);
        // Success depends on the object leading to a reference, not on the list, so an empty path
        // can come with S_OK.
        return KOVReferenceOf(object) ? S_OK : E_FAIL;
    }

    HRESULT CreatePLO(const KOVIPrdObject_var& product, const KOVListValKOVIPrdObject_var& path,
                      KOVIPrdLinkableObjectMediator_var& plo) override
    {
        const KOVOccurrence_var occurrence = Follow(KOVReferenceOf(product), path);
        // An empty path finds the root occurrence, but a location with only a root makes no PLO,
        // so the call ends in E_FAIL.
        plo = occurrence ? KOVMakePLO(KOVLocation::OfOccurrence(occurrence)) : nullptr;
        return plo ? S_OK : E_FAIL;
    }

    KOVIPLOBuilder_var CreatePLOBuilder() override { return KOVNew<KOVPLOBuilder>(); }

    KOVIPrdLinkableObjectMediator_var GetPLOOfPath(const KOVPathElement_var& path,
                                                   const KOVBaseUnknown_var& product) override
    {
        // The given product becomes the root if the path runs through it. A path without product
        // context gives a bare target and hence null.
        return path ? KOVMakePLO(KOVLocation::OfPath(path, KOVReferenceOf(product))) : nullptr;
    }
};

KOV_SERVICE(KOVPrdLOFactory, KOVIPLOInfoFactory);

} // namespace

KOVIPrdLinkableObjectMediator_var KOVMakePLO(KOVLocation location)
{
    // Every way of making a PLO ends here, so this one test keeps out locations that have nothing
    // below their root.
    return location.GetParts().Any() ? KOVNew<KOVPrdLinkableObject>(std::move(location)) : nullptr;
}

KOVIPrdLinkableObjectMediator_var KOVReadPLO(const KOVUnicodeString& text)
{
    // Unreadable text becomes an empty location, which has no parts, so it gives null just like a
    // text that names only a root.
    return KOVMakePLO(KOVLocation::FromText(text).value_or(KOVLocation{}));
}

KOVIPrdLinkableObjectFactory_var KOVGetPLOFactory()
{
    // The factory keeps no state, so a new one for each call serves as well as a shared one.
    return KOVNew<KOVPrdLOFactory>();
}
