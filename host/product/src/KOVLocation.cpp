/*
 * Turns live objects, occurrences and selection paths into sets of identifiers, and such sets back
 * into live objects. Going in, the product context is split off first, and a leaf that is no
 * product element becomes the target. Coming back, the root is found, the instances are walked
 * down to an occurrence, and the representation instance and target count only while that
 * occurrence exists. The text form carries the identifiers alone, so a target read from text has
 * no held object to fall back on.
 */
#include "KOVLocation.h"

#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVPlacedBRepAccess.h"

#include <nlohmann/json.hpp>

namespace {

// A representation found in the session decides alone: if its GetDocument() gives null, the result
// is null and the open documents are not searched. KOVDocument::Find serves identifiers that
// belong to no representation.
KOVDocument_var VisibleDocument(const KOVUnicodeString& identifier)
{
    const auto representation = KOVPLMComponent::Find<KOVRepReference>(identifier);
    return representation ? representation->GetDocument() : KOVDocument::Find(identifier);
}

bool IsProductElement(const KOVBaseUnknown_var& element)
{
    return KOVAnswers<KOVIPrdObject>(element);
}

} // namespace

// A component leaves _feature at 0, which is how Resolve() tells it from a feature. For a B-rep
// access the support supplies document and feature, and the name picks the piece. A placed access
// is unwrapped first, so the same piece seen through two occurrences gives equal targets.
KOVTarget::KOVTarget(const KOVBaseUnknown_var& given)
{
    const KOVBaseUnknown_var object = KOVPlacedBRepAccess::Unplaced(given);
    if (KOVIPLMComponent_var component{object}) {
        _store = component->GetIdentifier();
        return;
    }

    const KOVIBRepAccess_var access{object};
    const KOVFeature_var feature{access ? KOVBaseUnknown_var{access->GetSupport()} : object};
    if (const KOVDocument_var document = KOVDocumentOf(feature)) {
        _store = document->GetUuid();
        _feature = feature->GetId();
        _bRepName = access ? access->GetBRepName() : "";
    }
    // An access is held besides being named because its name may lead to several pieces. An object
    // without a store is held because nothing else leads back to it.
    if (access || _store.empty())
        _held = object;
}

// The held object counts only when there is no store. Two accesses with the same store, support
// and name are equal even if they are different pieces.
bool KOVTarget::operator==(const KOVTarget& other) const
{
    if (_store.empty())
        return other._store.empty() && _held == other._held;
    return _store == other._store && _feature == other._feature && _bRepName == other._bRepName;
}

KOVBaseUnknown_var KOVTarget::Resolve() const
{
    if (_store.empty())
        return KOVBaseUnknown_WR{_held}.Lock();
    if (_feature == 0)
        return KOVPLMComponent::Find<KOVBaseUnknown>(_store);

    const KOVDocument_var document = VisibleDocument(_store);
    const KOVFeature_var feature = document ? document->FindFeature(_feature) : nullptr;
    if (!feature || _bRepName.empty())
        return feature;

    const std::vector<KOVIBRepAccess_var> pieces = KOVBRepResolve(_bRepName, feature);
    if (pieces.empty())
        return nullptr;
    // The given piece wins while the name still leads to it; after a rebuild, or when read from
    // text, the first piece stands in.
    return Contains(pieces, _held) ? _held : pieces.front();
}

KOVLocation KOVLocation::OfOccurrence(const KOVOccurrence_var& occurrence)
{
    KOVLocation location{occurrence->GetRoot()->GetIdentifier()};
    for (const KOVProductInstance_var& instance : occurrence->GetInstances())
        location.instances.push_back(instance->GetIdentifier());
    return location;
}

KOVLocation KOVLocation::OfPath(const KOVPathElement_var& path, const KOVProductReference_var& product)
{
    KOVOccurrence_var occurrence = path->Search<KOVOccurrence>();
    // A path that starts at a product but has no occurrence is taken to mean the product's root
    // occurrence.
    if (const KOVProductReference_var top{path->GetTop()}; top && !occurrence)
        occurrence = top->GetRootOccurrence();
    if (!occurrence)
        return {.target = KOVTarget{path->GetLeaf()}};

    // When the path does not run through `product`, the location keeps the occurrence's own root.
    const KOVOccurrence_var fromProduct = product ? occurrence->SeenFrom(product) : nullptr;
    KOVLocation location = OfOccurrence(fromProduct ? fromProduct : occurrence);
    if (const KOVRepInstance_var repInstance = path->Search<KOVRepInstance>())
        location.repInstance = repInstance->GetIdentifier();
    // A product element is already expressed by root and instances, so only another kind of leaf
    // becomes a target.
    if (!IsProductElement(path->GetLeaf()))
        location.target = KOVTarget{path->GetLeaf()};
    return location;
}

KOVLocation KOVLocation::Of(const KOVBaseUnknown_var& object)
{
    if (KOVHandle<KOVLocated> located{object})
        return located->GetLocation();
    if (KOVOccurrence_var occurrence{object})
        return OfOccurrence(occurrence);
    // A path may end in a descriptor, which brings its own context.
    if (KOVPathElement_var path{object})
        return KOVAnswers<KOVLocated>(path->GetLeaf()) ? Of(path->GetLeaf()) : OfPath(path);
    return {.target = KOVTarget{object}};
}

KOVUnicodeString KOVLocation::ToText() const
{
    // The held object is left out. Root "r" with one instance "i" gives
    // {"bRep":"","feature":0,"instances":["i"],"repInstance":"","root":"r","store":""}.
    return nlohmann::json{
        {"root", root},           {"instances", instances},     {"repInstance", repInstance},
        {"store", target._store}, {"feature", target._feature}, {"bRep", target._bRepName}}
        .dump();
}

std::optional<KOVLocation> KOVLocation::FromText(const KOVUnicodeString& text)
{
    // Malformed text, a missing key and a value of the wrong type all throw here, so a half-filled
    // location never gets out. Any key added to ToText() and read with at() makes older texts
    // unreadable.
    try {
        const auto json = nlohmann::json::parse(text);
        KOVLocation location;
        json.at("root").get_to(location.root);
        json.at("instances").get_to(location.instances);
        json.at("repInstance").get_to(location.repInstance);
        json.at("store").get_to(location.target._store);
        json.at("feature").get_to(location.target._feature);
        json.at("bRep").get_to(location.target._bRepName);
        return location;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

KOVDescriptorParts KOVLocation::GetParts() const
{
    // A bare target has no parts, so KOVMakePLO makes nothing of it.
    if (root.empty())
        return {};
    return {!instances.empty(), !repInstance.empty(), static_cast<bool>(target)};
}

KOVOccurrence_var KOVLocation::GetOccurrence() const
{
    const auto product = KOVPLMComponent::Find<KOVProductReference>(root);
    if (!product)
        return nullptr;
    std::vector<KOVProductInstance_var> path;
    path.reserve(instances.size());
    // An instance that is gone goes in as null. GetDescendant then yields null, where leaving it
    // out could lead to a different occurrence.
    for (const KOVUnicodeString& instance : instances)
        path.push_back(KOVPLMComponent::Find<KOVProductInstance>(instance));
    return product->GetRootOccurrence()->GetDescendant(path);
}

KOVRepInstance_var KOVLocation::GetRepInstance() const
{
    return GetOccurrence() ? KOVPLMComponent::Find<KOVRepInstance>(repInstance) : nullptr;
}

KOVBaseUnknown_var KOVLocation::GetObject() const
{
    // The target is the most specific part, so it goes first. With a root it resolves only while
    // its occurrence exists.
    if (target)
        return root.empty() || GetOccurrence() ? target.Resolve() : nullptr;
    if (!repInstance.empty())
        return GetRepInstance();
    return GetOccurrence();
}

KOVPathElement_var KOVLocation::GetPath() const
{
    const KOVBaseUnknown_var object = GetObject();
    if (!object)
        return nullptr;
    const KOVOccurrence_var occurrence = GetOccurrence();
    // With a root, GetObject() has already required the occurrence, so this is the case of a bare
    // target.
    if (!occurrence)
        return BuildPathOf(object);

    const KOVPathElement_var context = BuildPathOf(occurrence);
    const KOVRepInstance_var representation = GetRepInstance();
    context->AddChildElement(representation);
    if (!target)
        return context;

    if (representation)
        context->AddChildElement(representation->GetRepresentation());
    const KOVPathElement_var path = representation ? BuildPathOf(object, context) : nullptr;
    // Without a representation, or when no path can be built inside it, the object goes directly
    // below the context.
    if (!path) {
        context->AddChildElement(object);
        return context;
    }
    // The target was stored unplaced, so the occurrence's position is applied again here.
    return KOVPlacedBRepAccess::PlaceLeaf(path, occurrence);
}
