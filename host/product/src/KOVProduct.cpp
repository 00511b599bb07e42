/*
 * Keeps the product structure as references that own their child instances and representation
 * instances, while each reference also keeps a list of the instances that place it. Downward walks
 * go through the children, and upward walks go from the uses to their owners, which is how the
 * cycle test and the first occurrence are found. The edits on a reference refuse when it is
 * read-only, change the lists and then mark the reference as modified. Paths are built on
 * occurrences, starting from a root occurrence that is made on first request and then kept.
 */
#include "KOVProduct.h"

#include "KOVDocument.h"
#include "KOVLockAll.h"
#include "KOVMetaClass.h"
#include "KOVRepresentation.h"

KOVIPrdObject_var KOVProductObject::GetReferenceProduct()
{
    return GetReference();
}

std::vector<KOVIPrdInstance_var> KOVProductObject::ListInstancesOfReference()
{
    const KOVProductReference_var reference = GetReference();
    std::vector<KOVIPrdInstance_var> instances = Answering<KOVIPrdInstance>(reference->GetUses());
    // A product that nothing instantiates stands in for itself, so the list always has at least
    // one entry.
    if (instances.empty())
        instances.push_back(reference);
    return instances;
}

std::vector<KOVIPrdObject_var> KOVProductObject::ListInstances()
{
    return Answering<KOVIPrdObject>(GetReference()->GetChildren());
}

std::vector<KOVIPrdObject_var> KOVProductObject::ListRepInstances()
{
    return Answering<KOVIPrdObject>(GetReference()->GetRepInstances());
}

KOVProductReference_var KOVReferenceOf(const KOVBaseUnknown_var& product)
{
    const KOVHandle<KOVProductObject> object{product};
    return object ? object->GetReference() : nullptr;
}

KOVProductReference::KOVProductReference(KOVUnicodeString name, std::string_view lateType)
    : KOVPLMComponent(std::move(name)), _type(KOVMetaClass::Named(lateType))
{}

KOVProductReference_var KOVProductReference::OfPart(const KOVUnicodeString& name,
                                                    const KOVDocument_var& document)
{
    const auto product = KOVNew<KOVProductReference>(name);
    product->AddRepresentation(document, name + " shape");
    return product;
}

KOVProductInstance_var KOVProductReference::AddInstance(const KOVProductReference_var& reference,
                                                        const KOVUnicodeString& name,
                                                        const KOVMathTransformation& position)
{
    // The upward test refuses cycles: if A contains B, adding A to B climbs from B through its use
    // to the owner A, finds the product asked for and gives null. Adding A to itself stops at
    // once, because IsInside counts a product as inside itself.
    if (_readOnly || !reference || IsInside(reference.get()))
        return nullptr;
    const auto instance = KOVNew<KOVProductInstance>(this, reference, name, position);
    // Both lists must be filled: _uses serves the climb from a part to its assemblies, _children
    // the way down.
    reference->_uses.emplace_back(instance);
    _children.push_back(instance);
    MarkModified();
    return instance;
}

HRESULT KOVProductReference::RemoveInstance(const KOVProductInstance_var& instance)
{
    if (_readOnly || !Contains(_children, instance))
        return E_FAIL;
    // `instance` may be one of `_children`, which the erase overwrites.
    const KOVProductInstance_var removed = instance; // NOLINT(performance-unnecessary-copy-initialization)
    std::erase(_children, removed);
    // Clearing the owner makes GetUses of the placed reference drop this instance, even while
    // somebody still holds it.
    removed->Remove();
    MarkModified();
    return S_OK;
}

KOVRepInstance_var KOVProductReference::AddRepresentation(const KOVDocument_var& document,
                                                          const KOVUnicodeString& name)
{
    if (_readOnly || !document)
        return nullptr;
    // A document that is already represented keeps its one representation and only gains another
    // instance; the name then serves the instance alone. For a new part "Bolt", OfPart leads to
    // the representation "Bolt shape" and the instance "Bolt shape.1".
    KOVRepReference_var representation = KOVRepReference::Of(document);
    if (!representation)
        representation = KOVNew<KOVRepReference>(document, name);
    MarkModified();
    return _repInstances.emplace_back(KOVNew<KOVRepInstance>(this, representation, name + ".1"));
}

std::vector<KOVProductInstance_var> KOVProductReference::GetUses() const
{
    // Whoever holds an instance keeps it in memory after its owner has gone.
    std::vector<KOVProductInstance_var> uses = LockAll(_uses);
    // Callers use GetOwner() of the result without a null test, so instances without an owner must
    // be dropped here.
    std::erase_if(uses, [](const KOVProductInstance_var& use) { return !use->GetOwner(); });
    return uses;
}

KOVOccurrence_var KOVProductReference::GetRootOccurrence()
{
    if (!_rootOccurrence)
        _rootOccurrence = KOVNew<KOVOccurrence>(KOVProductReference_var{this});
    return _rootOccurrence;
}

KOVOccurrence_var KOVProductReference::GetFirstOccurrence()
{
    const std::vector<KOVProductInstance_var> uses = GetUses();
    if (uses.empty())
        return GetRootOccurrence();
    // Climbs by the first use at each level and comes back down with GetChild. If P is first used
    // in A and A in R, the result is the child for P under the child for A under the root
    // occurrence of R. The climb ends because AddInstance admits no cycles.
    return uses.front()->GetOwner()->GetFirstOccurrence()->GetChild(uses.front());
}

std::vector<KOVBaseUnknown_var> KOVProductReference::GetRepresentations()
{
    std::vector<KOVBaseUnknown_var> documents;
    for (const KOVRepInstance_var& instance : _repInstances) {
        if (const KOVDocument_var document = instance->GetDocument())
            documents.push_back(document);
    }
    return documents;
}

std::vector<KOVIPLMNavRepInstance_var> KOVProductReference::ListNavRepInstances()
{
    return Answering<KOVIPLMNavRepInstance>(_repInstances);
}

HRESULT KOVProductReference::ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path)
{
    if (!context)
        return GetFirstOccurrence()->ExtractPathElement(nullptr, path);
    // The first element whose reference is this one decides, so an instance in the context matches
    // as well as the reference itself. Without a match, path is left as it was.
    for (const KOVBaseUnknown_var& element : context->GetElements()) {
        if (KOVReferenceOf(element).get() == this) {
            path = context->GetSubPath(element);
            return S_OK;
        }
    }
    return E_FAIL;
}

bool KOVProductReference::IsInside(const KOVProductReference* product) const
{
    return product == this || std::ranges::any_of(GetUses(), [&](const KOVProductInstance_var& use) {
               return use->GetOwner()->IsInside(product);
           });
}

KOVProductInstance::KOVProductInstance(const KOVProductReference_var& owner,
                                       KOVProductReference_var reference, KOVUnicodeString name,
                                       const KOVMathTransformation& position)
    : KOVPLMComponent(std::move(name)), _type(KOVMetaClass::Named(reference->IsA() + "Instance")),
      _owner(owner), _reference(std::move(reference)), _position(position)
{}

HRESULT KOVProductInstance::SetPosition(const KOVMathTransformation& position)
{
    const KOVProductReference_var owner = GetOwner();
    // The position belongs to the owner's content, so it is the owner's read-only state that
    // counts, and both objects are marked below.
    if (!owner || owner->IsReadOnly())
        return E_FAIL;
    _position = position;
    MarkModified();
    owner->MarkModified();
    GetDispatcher()->Dispatch();
    return S_OK;
}

HRESULT KOVProductInstance::ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path)
{
    const KOVPathElement_var toOwner = BuildPathOf(GetOwner(), context);
    if (!toOwner)
        return E_FAIL;
    KOVOccurrence_var parent{toOwner->GetLeaf()};
    // When the path to the owner does not end in an occurrence, the owner itself is taken as the
    // root to start from.
    if (!parent)
        parent = GetOwner()->GetRootOccurrence();
    return parent->GetChild(this)->ExtractPathElement(nullptr, path);
}

void KOVProductInstance::Remove()
{
    // The dispatcher is fetched before the instance is retired and dispatches last, when the owner
    // is already cleared.
    const KOVNotificationDispatcher_var dispatcher = GetDispatcher();
    Retire();
    _owner = nullptr;
    dispatcher->Dispatch();
}
