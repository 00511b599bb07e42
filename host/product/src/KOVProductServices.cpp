// The stand-alone services of the product structure.
#include "KOVDictionary.h"
#include "KOVMCXInterfaces.h"
#include "KOVOccurrenceServices.h"
#include "KOVProduct.h"
#include "KOVRepresentation.h"

namespace {

// Every occurrence of a reference under a root, found by climbing from the reference.
std::vector<KOVOccurrence_var> OccurrencesOf(const KOVProductReference_var& reference,
                                             const KOVProductReference_var& root);

// Takes each occurrence of the owner and steps down to this instance. Together with the overload
// for references it climbs to the root; an instance without an owner has no occurrences.
std::vector<KOVOccurrence_var> OccurrencesOf(const KOVProductInstance_var& instance,
                                             const KOVProductReference_var& root)
{
    std::vector<KOVOccurrence_var> occurrences;
    if (const KOVProductReference_var owner = instance->GetOwner()) {
        for (const KOVOccurrence_var& parent : OccurrencesOf(owner, root))
            occurrences.push_back(parent->GetChild(instance));
    }
    return occurrences;
}

std::vector<KOVOccurrence_var> OccurrencesOf(const KOVProductReference_var& reference,
                                             const KOVProductReference_var& root)
{
    // The climb stops here even if the root is itself placed in a larger product.
    if (reference == root)
        return {root->GetRootOccurrence()};
    std::vector<KOVOccurrence_var> occurrences;
    // The counts multiply along the way: P placed twice in A, and A placed twice in the root,
    // gives four occurrences. A reference that is not the root and has no uses gives none.
    for (const KOVProductInstance_var& use : reference->GetUses())
        std::ranges::copy(OccurrencesOf(use, root), std::back_inserter(occurrences));
    return occurrences;
}

KOVOccurrence_var OnlyOccurrenceOf(const KOVBaseUnknown_var& object, const KOVProductReference_var& root)
{
    // An occurrence already states its place, so it is tried first and only has to be seen from
    // the given root.
    if (KOVOccurrence_var occurrence{object})
        return occurrence->SeenFrom(root);

    std::vector<KOVOccurrence_var> occurrences;
    if (KOVProductInstance_var instance{object})
        occurrences = OccurrencesOf(instance, root);
    else if (KOVProductReference_var reference{object})
        occurrences = OccurrencesOf(reference, root);
    // An instance or a reference names a place only if it occurs exactly once under the root; with
    // none or several the answer is null, not a pick among them.
    return occurrences.size() == 1 ? occurrences.front() : nullptr;
}

class KOVOccurrenceServices : public KOVIOccurrenceServices {
public:
    HRESULT GetOccurrenceInContext(const KOVBaseUnknown_var& object, const KOVBaseUnknown_var& context,
                                   KOVIPLMNavOccurrence_var& occurrence) override
    {
        const KOVProductReference_var root = KOVReferenceOf(context);
        // On failure the caller's occurrence is overwritten with null.
        occurrence = root ? OnlyOccurrenceOf(object, root) : nullptr;
        return occurrence ? S_OK : E_FAIL;
    }

    std::vector<KOVIPrdObject_var> GetOccurrencePath(const KOVIPLMNavOccurrence_var& navigated) override
    {
        const KOVOccurrence_var occurrence{navigated};
        if (!occurrence)
            return {};
        // The root comes first, so the path has one entry more than the occurrence has instances.
        std::vector<KOVIPrdObject_var> path{occurrence->GetRoot()};
        std::ranges::copy(occurrence->GetInstances(), std::back_inserter(path));
        return path;
    }

    HRESULT MakeOccurrence(const KOVIPLMNavOccurrence_var& root, const std::vector<KOVIPrdObject_var>& path,
                           KOVIPLMNavOccurrence_var& occurrence) override
    {
        const KOVOccurrence_var start{root};
        occurrence = start ? start->GetDescendant(Answering<KOVProductInstance>(path)) : nullptr;
        return occurrence ? S_OK : E_FAIL;
    }
};

// Serves two interfaces and is therefore registered below under two service names.
class KOVPositionServices : public PLMI3DPositionServices, public KOVIPLM3DPositionMng {
public:
    HRESULT GetPosition(const std::vector<KOVIPLMComponent_var>& path,
                        KOVMathTransformation& position) override
    {
        KOVMathTransformation composed;
        for (const KOVIPLMComponent_var& component : path) {
            const KOVIMovable_var movable{component};
            if (!movable)
                return E_FAIL;
            // Each position is relative to the one before it, so the path must run from the
            // outermost component inwards. Shifts by (10,0,0) and (0,5,0) give (10,5,0); once
            // rotations take part, the order changes the result.
            composed = composed * movable->GetPosition();
        }
        // Written only after the whole path has answered, so a component that cannot move leaves
        // the caller's value alone.
        position = composed;
        return S_OK;
    }

    HRESULT GetAbsolutePosition(const KOVIPLMNavOccurrence_var& occurrence,
                                KOVMathTransformation& position) override
    {
        const KOVIMovable_var movable{occurrence};
        if (!movable)
            return E_FAIL;
        position = movable->GetPosition();
        return S_OK;
    }
};

class KOVPLMLinkable : public KOVIPLMLinkable {
public:
    KOVBaseUnknown_var GetPLMObject(const KOVBaseUnknown_var& linkable) override
    {
        return KOVRepReference::Of(linkable);
    }
};

KOV_SERVICE_NAMED(KOVPositionServices, "PLM3DPositionServices", PLMI3DPositionServices);
KOV_SERVICE_NAMED(KOVPositionServices, "PLM3DPositionMng", KOVIPLM3DPositionMng);
KOV_SERVICE(KOVPLMLinkable, KOVIPLMLinkable);

// Passes the question on until something with a read-only state of its own answers. A feature asks
// its father, again and again, up to an object that one of the earlier cases recognises; if the
// chain ends without one, the object counts as editable.
bool IsReadOnly(const KOVBaseUnknown_var& object)
{
    if (KOVProductReference_var reference{object})
        return reference->IsReadOnly();
    // The assembly that holds the instance decides, not the product it places: a read-only part
    // can still be moved in a writable assembly.
    if (KOVIPrdInstance_var instance{object})
        return IsReadOnly(instance->GetOwningProduct());
    if (KOVIMCXAssemblyBase_var connection{object})
        return connection->IsLocked() || IsReadOnly(connection->GetProducts());
    if (const KOVRepReference_var representation = KOVRepReference::Of(object)) {
        // One read-only owner is enough to lock a document shared by several products, while a
        // representation without uses is editable. GetUses leaves out instances whose owner is
        // gone, so the owner can be used directly.
        return std::ranges::any_of(representation->GetUses(), [](const KOVRepInstance_var& use) {
            return use->GetOwner()->IsReadOnly();
        });
    }
    const KOVISpecObject_var feature{object};
    return feature && IsReadOnly(feature->GetFather());
}

} // namespace

KOVIOccurrenceServices_var KOVGetOccurrenceServices()
{
    return KOVNew<KOVOccurrenceServices>();
}

KOVIPLMNavOccurrence_var
KOVRootOccurrenceMgr::RetrieveRootOccurrence(const KOVIPLMNavReference_var& reference)
{
    const KOVProductReference_var product{reference};
    // Only reports a root occurrence for a product that is already unfolded; CreateAndUnfold below
    // makes one if needed.
    return product && product->IsUnfolded() ? product->GetRootOccurrence() : nullptr;
}

KOVIPLMNavOccurrence_var KOVRootOccurrenceMgr::CreateAndUnfold(const KOVIPLMNavReference_var& reference)
{
    const KOVProductReference_var product{reference};
    return product ? product->GetRootOccurrence() : nullptr;
}

KOVIPLMComponent_var
KOVDibPLMComponentsToolbox::FindInSession(const KOVIAdpPLMIdentificator_var& identificator)
{
    if (!identificator)
        return nullptr;
    const auto component = KOVPLMComponent::Find<KOVIPLMComponent>(identificator->GetIdentifier());
    const PLMIRepresentationLoadMode_var representation{component};
    // A representation whose load mode is none is known by identifier only and counts as not
    // found. Components that are no representation are returned as they are.
    return representation && representation->GetLoadMode() == KOVLoadModeNone ? nullptr : component;
}

KOVIPLMNavRepReference_var KOVDibPLMComponentsToolbox::GetPLMRepresentation(const KOVBaseUnknown_var& object)
{
    return KOVRepReference::Of(object);
}

HRESULT KOVPLMEditabilityServices::GetEditabilityStatus(const KOVListValKOVBaseUnknown_var& objects)
{
    // A single read-only object fails the whole list; an empty list succeeds.
    return std::ranges::any_of(objects, IsReadOnly) ? E_FAIL : S_OK;
}
