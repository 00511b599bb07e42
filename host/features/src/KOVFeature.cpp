// The birth of a feature, its place in the tree, its copy and its removal.
#include "KOVFeature.h"

#include "KOVDocument.h"
#include "KOVFeatureStore.h"
#include "KOVMetaClass.h"
#include "KOVOsmEarlyEmulator.h"
#include "KOVSpecServices.h"
#include "KOVStartUp.h"

#include <ranges>

namespace {

constexpr KOVAttrKey kBindParameter = "BindParameter";

// The meta object of a feature type. Whatever else is known of the type, it derives from the root type.
const KOVMetaClass& FeatureTypeNamed(std::string_view name)
{
    const KOVMetaClass& type = KOVMetaClass::Named(name);
    const KOVMetaClass* top = &type;
    while (top->GetSupertype())
        top = top->GetSupertype();
    if (top->GetName() != kRootFeatureType)
        KOVMetaClass::Named(top->GetName()).SetSupertype(KOVMetaClass::Named(kRootFeatureType));
    return type;
}

KOVFeature_var NewObjectOf(std::string_view type)
{
    const auto lineage = KOVStartUp::Lineage(type);
    for (const KOVStartUp::Definition* definition : lineage | std::views::reverse) {
        if (definition->make)
            return definition->make();
    }
    return KOVNew<KOVFeature>();
}

} // namespace

KOVFeature::KOVFeature() = default;

KOVFeature::~KOVFeature() = default;

KOVFeature_var KOVFeature::Allocate(std::string_view type, const KOVUnicodeString& name,
                                    KOVContainer* container, int id)
{
    const KOVFeature_var feature = NewObjectOf(type);
    feature->_type = &FeatureTypeNamed(type);
    feature->_name = name;
    if (container) {
        feature->_container = container;
        feature->_id = id != 0 ? id : ++container->_document->_lastId;
        container->_features.emplace(feature->_id, feature);
    }
    return feature;
}

KOVFeature_var KOVFeature::Create(std::string_view type, const KOVUnicodeString& name,
                                  const KOVIContainer_var& container)
{
    const KOVContainer_var home{container};
    if (container && !(home && home->_document))
        return nullptr;

    const KOVFeature_var feature = Allocate(type, name, home.get());
    for (const KOVStartUp::Definition* definition : KOVStartUp::Lineage(type))
        feature->AddAttributes(definition->attributes);
    if (KOVOsmEarlyEmulator* emulator = KOVOsmEarlyEmulator::Find(feature->IsA()))
        emulator->AfterCreation(feature, container);
    return feature;
}

const KOVMetaClass& KOVFeature::GetMetaObject() const
{
    return _type ? *_type : KOVBaseUnknown::GetMetaObject();
}

KOVUnicodeString KOVFeature::GetDisplayName()
{
    // An extension may keep the alias elsewhere.
    const KOVIAlias_var alias{GetImpl()};
    return alias ? alias->GetAlias() : GetAlias();
}

KOVISpecObject_var KOVFeature::GetStartUp()
{
    return _original.IsExpired() ? KOVISpecObject_var{this} : _original.Lock();
}

void KOVFeature::SetBindParameter(int binding)
{
    AddAttribute(
        {std::string{kBindParameter}, KOVAttrType::Integer, KOVAttrShape::Single, KOVAttrMode::Neutral});
    SetInteger(kBindParameter, binding);
}

KOVIContainer_var KOVFeature::GetFeatContainer() const
{
    return _container;
}

KOVDocument_var KOVFeature::GetDocument()
{
    return _container ? _container->GetDocument() : nullptr;
}

void KOVFeature::SetAlias(const KOVUnicodeString& alias)
{
    _alias = alias;
    if (_container)
        _container->Renamed(_id);
}

KOVListValKOVBaseUnknown_var KOVFeature::GetImplementationValue(std::string_view /*className*/)
{
    return {};
}

HRESULT KOVFeature::ChangeFather(KOVAttrKey /*oldKey*/, const KOVISpecObject_var& newFather,
                                 KOVAttrKey newKey)
{
    const KOVFeature_var father{newFather};
    return father ? father->SetLink(newKey, 0, this, KOVLinkKind::Component) : E_FAIL;
}

void KOVFeature::LeaveFather()
{
    if (_father)
        CutLink(*std::ranges::find(_pointers, KOVLinkKind::Component, &Pointer::kind));
}

HRESULT KOVFeature::RemoveComponent(const KOVISpecObject_var& child)
{
    const KOVFeature_var feature{child};
    return feature && feature->_father == this ? KOVRemoveFeature(feature) : E_FAIL;
}

std::vector<KOVFeature_var> KOVFeature::ListChildren() const
{
    std::vector<KOVFeature_var> children;
    for (const Attribute& attribute : _attributes) {
        for (const Link& link : attribute.links) {
            if (link.target && link.kind == KOVLinkKind::Component)
                children.emplace_back(link.target);
        }
    }
    return children;
}

KOVFeature_var KOVFeature::CloneInto(const KOVIContainer_var& container)
{
    const KOVContainer_var home{container};
    if (!_container || !home || !home->_document)
        return nullptr;

    std::vector<KOVFeature_var> originals{this};
    for (std::size_t i = 0; i < originals.size(); ++i)
        std::ranges::copy(originals[i]->ListChildren(), std::back_inserter(originals));

    std::unordered_map<const KOVFeature*, KOVFeature_var> copies;
    for (const KOVFeature_var& original : originals)
        copies[original.get()] = Allocate(original->IsA(), original->_name, home.get());

    for (const KOVFeature_var& original : originals) {
        KOVFeature& copy = *copies[original.get()];
        copy._alias = original->_alias;
        copy._original = original;
        for (const Attribute& source : original->_attributes) {
            Attribute& attribute = copy._attributes.emplace_back(source.declaration, source.integers,
                                                                 source.doubles, source.strings);
            for (const Link& link : source.links) {
                Link& copied = attribute.links.emplace_back(nullptr, link.kind);
                if (const auto twin = copies.find(link.target); twin != copies.end())
                    copy.Attach(attribute, copied, *twin->second, link.kind);
                else if (link.target)
                    copy.Attach(attribute, copied, *link.target, link.kind);
                else if (link.address)
                    copied.address = std::make_unique<KOVFeatureAddress>(*link.address);
            }
        }
    }
    return copies[this];
}

void KOVFeature::Remove(int flag)
{
    if (_removing)
        return;
    _removing = true;
    const KOVFeature_var self{this};

    // Half a removal would leave the document unsound, so a hook that fails does not stop it.
    if (KOVOsmEarlyEmulator* emulator = KOVOsmEarlyEmulator::Find(IsA()))
        KOVGuarded([&] { emulator->OnRemove(self, flag != kOrdinaryRemoval); });
    KOVGuarded([&] { BeforeRemove(); });

    // Newest first: users go before what they use.
    const std::vector<KOVFeature_var> children = ListChildren();
    for (const KOVFeature_var& child : children | std::views::reverse) {
        const LifeCycleObject_var lifeCycle{child};
        if (lifeCycle && child->_father == this && !child->_removing)
            KOVGuarded([&] { lifeCycle->remove(flag); });
    }

    while (!_pointers.empty())
        CutLink(_pointers.back());
    DetachAll();
    _attributes.clear();
    if (KOVContainer* container = std::exchange(_container, nullptr))
        container->Forget(_id);
    Retire();
}
