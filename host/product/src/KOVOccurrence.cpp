/*
 * Builds the tree of occurrences below a product, where each node stands for a chain of instances
 * counted from the root. Parents own their children and create them on demand, while root, parent
 * and instances are referred to weakly. Since a chain can thus lose a link at any time, lookups
 * first test it as a whole and answer null or empty when it is broken. Positions, paths and
 * aliases are worked out from the chain at each call, so nothing needs updating when an instance
 * moves.
 */
#include "KOVLockAll.h"
#include "KOVProduct.h"

KOVOccurrence::KOVOccurrence(const KOVProductReference_var& root) : _root(root) {}

// Copies the parent's chain and adds one link: a parent at [a, b] with instance c gives [a, b, c].
KOVOccurrence::KOVOccurrence(const KOVOccurrence& parent, const KOVProductInstance_var& instance)
    : _root(parent._root), _parent(&parent), _instances(parent._instances)
{
    _instances.emplace_back(instance);
}

// Children are kept by instance identifier, so asking again for the same instance returns the same
// occurrence and handles can be compared.
KOVOccurrence_var KOVOccurrence::GetChild(const KOVProductInstance_var& instance)
{
    // The instance must belong to the product shown here. Exists() comes first because a broken
    // chain has a null reference, which would match an instance with a null owner.
    if (!Exists() || !instance || instance->GetOwner() != GetReference())
        return nullptr;
    KOVOccurrence_var& child = _children[instance->GetIdentifier()];
    if (!child)
        child = KOVNew<KOVOccurrence>(*this, instance);
    return child;
}

// An empty list gives this occurrence itself. Once a step fails, the result stays null through the
// remaining steps.
KOVOccurrence_var KOVOccurrence::GetDescendant(const std::vector<KOVProductInstance_var>& instances)
{
    KOVOccurrence_var occurrence = this;
    for (const KOVProductInstance_var& instance : instances)
        occurrence = occurrence ? occurrence->GetChild(instance) : nullptr;
    return occurrence;
}

std::vector<KOVProductInstance_var> KOVOccurrence::GetInstances() const
{
    return Exists() ? LockAll(_instances) : std::vector<KOVProductInstance_var>{};
}

KOVOccurrence_var KOVOccurrence::SeenFrom(const KOVProductReference_var& product) const
{
    if (product == GetRoot())
        return this;
    const std::vector<KOVProductInstance_var> instances = GetInstances();
    const auto entry = std::ranges::find_if(instances, [&](const KOVProductInstance_var& instance) {
        return instance->GetReference() == product;
    });
    if (entry == instances.end())
        return nullptr;
    // The links after the match are followed again from the product's own root. With the chain [a,
    // b, c] and b referring to `product`, this gives the occurrence [c] there; if c refers to it,
    // the list is empty and the product's root occurrence results.
    return product->GetRootOccurrence()->GetDescendant({entry + 1, instances.end()});
}

KOVProductReference_var KOVOccurrence::GetReference() const
{
    if (_instances.empty())
        return GetRoot();
    const KOVProductInstance_var instance = GetInstance();
    return instance ? instance->GetReference() : nullptr;
}

KOVIPrdObject_var KOVOccurrence::GetOwningProduct()
{
    const KOVProductInstance_var instance = GetInstance();
    return instance ? instance->GetOwner() : GetReference();
}

std::vector<KOVIPLMNavOccurrence_var> KOVOccurrence::ListChildren()
{
    std::vector<KOVIPLMNavOccurrence_var> children;
    if (Exists()) {
        for (const KOVProductInstance_var& instance : GetReference()->GetChildren())
            children.push_back(GetChild(instance));
    }
    return children;
}

KOVMathTransformation KOVOccurrence::GetPosition() const
{
    KOVMathTransformation position;
    // Each position is relative to the product above, so the product must run from the root down:
    // shifts of 10 and then 5 along x give 15. A root occurrence keeps the initial transformation.
    for (const KOVProductInstance_var& instance : GetInstances())
        position = position * instance->GetPosition();
    return position;
}

HRESULT KOVOccurrence::SetPosition(const KOVMathTransformation& position)
{
    const KOVProductInstance_var instance = GetInstance();
    if (!instance)
        return E_FAIL;
    // The position is given in the frame of the root but stored relative to the parent: with the
    // parent at x = 10, a wanted x = 15 stores 5. The instance is what moves, so its other
    // occurrences move too.
    return instance->SetPosition(_parent.Lock()->GetPosition().ComputeInverse() * position);
}

std::vector<KOVBaseUnknown_var> KOVOccurrence::GetMovedObjects()
{
    const KOVProductInstance_var instance = GetInstance();
    return instance ? instance->GetMovedObjects() : std::vector<KOVBaseUnknown_var>{};
}

KOVNotificationDispatcher_var KOVOccurrence::GetDispatcher()
{
    const KOVProductInstance_var instance = GetInstance();
    return instance ? instance->GetDispatcher() : nullptr;
}

void KOVOccurrence::SetAlias(const KOVUnicodeString& alias)
{
    if (const KOVIAlias_var named = GetNamed())
        named->SetAlias(alias);
}

KOVUnicodeString KOVOccurrence::GetAlias()
{
    const KOVIAlias_var named = GetNamed();
    return named ? named->GetAlias() : "";
}

HRESULT KOVOccurrence::ExtractPathElement(const KOVPathElement_var& /*context*/, KOVPathElement_var& path)
{
    if (!Exists())
        return E_FAIL;
    // The path starts with the product, not with its root occurrence, and each level below adds
    // its own occurrence.
    if (_instances.empty()) {
        path = KOVNew<KOVPathElement>(GetRoot());
    } else {
        path = BuildPathOf(_parent.Lock());
        path->AddChildElement(this);
    }
    return S_OK;
}

bool KOVOccurrence::Exists() const
{
    return !_root.IsExpired() && std::ranges::none_of(_instances, &KOVWeak<KOVProductInstance>::IsExpired);
}

KOVProductInstance_var KOVOccurrence::GetInstance() const
{
    return Exists() && !_instances.empty() ? _instances.back().Lock() : nullptr;
}

KOVIAlias_var KOVOccurrence::GetNamed() const
{
    // The root takes its alias from the product, any other occurrence from its last instance,
    // which shares it with all occurrences of that instance.
    return _instances.empty() ? KOVIAlias_var{GetRoot()} : KOVIAlias_var{GetInstance()};
}
