/*
 * Implements a descriptor that designates an object through a KOVLocation, and the functions that
 * make one from nothing, from an object, from another descriptor or from text. Queries are
 * answered from the stored location, and SetObject replaces it in whole or in part. Comparisons
 * first turn the other descriptor into a location, so they do not depend on its class. New
 * descriptors come from KOVMakeDescriptor, as the class itself is confined to the unnamed
 * namespace.
 */
#include "KOVLocation.h"
#include "KOVMetaClass.h"

namespace {

class KOVVirtualObjectDescriptor : public PLMIOmbVirtualObjectDescriptor, public KOVLocated {
public:
    using KOVLocated::KOVLocated;

    const KOVMetaClass& GetMetaObject() const override
    {
        // The lookup by name runs once, on the first call; later calls reuse the reference.
        static const KOVMetaClass& type = KOVMetaClass::Named("KOVVirtualObjectDescriptor");
        return type;
    }

    KOVUnicodeString ToText() const override { return _location.ToText(); }
    KOVDescriptorParts GetParts() const override { return _location.GetParts(); }
    KOVIPLMNavOccurrence_var GetOccurrence() const override { return _location.GetOccurrence(); }
    KOVIPLMNavRepInstance_var GetRepInstance() const override { return _location.GetRepInstance(); }
    KOVBaseUnknown_var GetObject() const override { return _location.GetObject(); }

    KOVIPLMNavReference_var GetRootReference() const override
    {
        return KOVPLMComponent::Find<KOVIPLMNavReference>(_location.root);
    }

    std::vector<KOVIPLMComponent_var> GetComponentPath() const override
    {
        // A location without an occurrence gives an empty path.
        const KOVOccurrence_var occurrence = _location.GetOccurrence();
        return occurrence ? Answering<KOVIPLMComponent>(occurrence->GetInstances())
                          : std::vector<KOVIPLMComponent_var>{};
    }

    HRESULT SetObject(const KOVBaseUnknown_var& target) override
    {
        if (!target)
            return E_INVALIDARG;
        // An occurrence replaces the whole location. Any other object changes only the target, and
        // the instances and representation instance stay. The location's own representation
        // instance is stored as an empty target, so that designating it has a single form and
        // IsSameAs can compare locations directly.
        if (KOVOccurrence_var occurrence{target})
            _location = KOVLocation::OfOccurrence(occurrence);
        else
            _location.target = target == _location.GetRepInstance() ? KOVTarget{} : KOVTarget{target};
        return S_OK;
    }

    KOVListPtrKOVIAdpPLMIdentificator ListPLMIdentificators() const override
    {
        KOVListPtrKOVIAdpPLMIdentificator identificators;
        for (const KOVUnicodeString& instance : _location.instances)
            identificators.Append(KOVMakePLMIdentificator(instance));
        // The list runs from the instances down to one final entry: the target's store if there is
        // a target, else the representation instance. With two instances, a representation
        // instance and no target it has three entries; if that last string is empty, it has two.
        const KOVUnicodeString& last = _location.target ? _location.target.GetStore() : _location.repInstance;
        if (!last.empty())
            identificators.Append(KOVMakePLMIdentificator(last));
        return identificators;
    }

    bool IsSameAs(const PLMIOmbVirtualObjectDescriptor_var& other) const override
    {
        return other && _location == KOVLocation::Of(other);
    }

    bool HasSameRepresentation(const PLMIOmbVirtualObjectDescriptor_var& other) const override
    {
        // Two descriptors without a store do not count as sharing a representation, hence the test
        // for empty. The component path and representation instance comparisons below have no such
        // test, so two empty values match there.
        const KOVUnicodeString& store = _location.target.GetStore();
        return other && !store.empty() && store == KOVLocation::Of(other).target.GetStore();
    }

    bool HasSameComponentPath(const PLMIOmbVirtualObjectDescriptor_var& other) const override
    {
        return other && _location.instances == KOVLocation::Of(other).instances;
    }

    bool HasSameRepInstance(const PLMIOmbVirtualObjectDescriptor_var& other) const override
    {
        return other && _location.repInstance == KOVLocation::Of(other).repInstance;
    }
};

} // namespace

PLMIOmbVirtualObjectDescriptor_var KOVMakeDescriptor(KOVLocation location)
{
    return KOVNew<KOVVirtualObjectDescriptor>(std::move(location));
}

PLMIOmbVirtualObjectDescriptor_var PLMIOmbVirtualObjectDescriptor::MakeEmptyDescriptor()
{
    return KOVMakeDescriptor({});
}

PLMIOmbVirtualObjectDescriptor_var
PLMIOmbVirtualObjectDescriptor::MakeDescriptor(const PLMIOmbVirtualObjectDescriptor_var& model)
{
    return MakeDescriptorFromConcreteOrVirtualObject(model);
}

PLMIOmbVirtualObjectDescriptor_var
PLMIOmbVirtualObjectDescriptor::MakeDescriptorFromConcreteOrVirtualObject(const KOVBaseUnknown_var& object)
{
    return object ? KOVMakeDescriptor(KOVLocation::Of(object)) : nullptr;
}

PLMIOmbVirtualObjectDescriptor_var PLMIOmbVirtualObjectDescriptor::FromText(const KOVUnicodeString& text)
{
    // Text that gives no location yields null, not an empty descriptor.
    const std::optional<KOVLocation> location = KOVLocation::FromText(text);
    return location ? KOVMakeDescriptor(*location) : nullptr;
}

PLMIOmbVirtualObjectDescriptor_var KOVOmbVOServices::GetVODescriptor(const KOVBaseUnknown_var& object)
{
    // An object that is already a descriptor is returned itself, so a later SetObject on the
    // result changes it for its other holders too. MakeDescriptor builds a new one instead.
    if (PLMIOmbVirtualObjectDescriptor_var descriptor{object})
        return descriptor;
    // Stricter than MakeDescriptorFromConcreteOrVirtualObject, which accepts any object that is
    // not null.
    if (!KOVAnswers<KOVIOmbVirtualObject>(object) && !KOVAnswers<KOVOccurrence>(object))
        return nullptr;
    return KOVMakeDescriptor(KOVLocation::Of(object));
}
