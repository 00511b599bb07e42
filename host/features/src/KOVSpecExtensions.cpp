/*
 * Gives features their interfaces for life cycle, children, properties, replacement and object
 * access. FeatureOf finds the KOVFeature behind an extension at each call and the work is done
 * there, so a call on something other than a feature ends in KOVThrowNullHandle. The children
 * interface works on the one attribute kFeatureListKey, with positions counted from 1, and drops
 * the results that the feature returns for its changes.
 */
#include "KOVSpecExtensions.h"

#include "KOVDictionary.h"
#include "KOVFeature.h"
#include "KOVStartUp.h"

namespace {

// The extended feature. Once removed it is still there, without attributes.
KOVFeature& FeatureOf(const KOVBaseUnknown* extension)
{
    auto* feature = dynamic_cast<KOVFeature*>(extension->GetIdentity());
    if (!feature)
        KOVThrowNullHandle();
    return *feature;
}

class KOVEListDescendants : public KOVSpecDescendantsExt {
public:
    // True only while the feature carries the list attribute, so the answer can change during its
    // life.
    bool Answers(const IID& /*iid*/) const override { return FeatureOf(this).Carries(kFeatureListKey); }
};

// Each property is a string attribute.
class KOVEProperty : public KOVIProperty {
public:
    std::optional<KOVUnicodeString> GetProperty(std::string_view name) override
    {
        const KOVFeature& feature = FeatureOf(this);
        // No value means that the attribute is absent; a property set to an empty text still gives
        // a value.
        return feature.Carries(KeyOf(name)) ? std::optional{feature.GetString(KeyOf(name))} : std::nullopt;
    }

    HRESULT SetProperty(std::string_view name, const KOVUnicodeString& value) override
    {
        KOVFeature& feature = FeatureOf(this);
        // Declared on each write; this result is not used, and the one from SetString tells the
        // caller how it went.
        feature.AddAttribute({KeyOf(name), KOVAttrType::String, KOVAttrShape::Single, KOVAttrMode::Neutral});
        return feature.SetString(KeyOf(name), value);
    }

private:
    // The prefix keeps properties apart from other attributes: the name Color becomes
    // Property.Color.
    static std::string KeyOf(std::string_view name) { return "Property." + std::string{name}; }
};

} // namespace

KOV_EXTENSION(KOVSpecLifeCycleObjectExt, kRootFeatureType, LifeCycleObject);
KOV_EXTENSION(KOVEListDescendants, kRootFeatureType, KOVIDescendants);
KOV_EXTENSION(KOVEProperty, kRootFeatureType, KOVIProperty);

void KOVSpecLifeCycleObjectExt::remove(int flag)
{
    FeatureOf(this).Remove(flag);
}

void KOVSpecDescendantsExt::AddChild(const KOVISpecObject_var& child)
{
    FeatureOf(this).SetSpecObject(kFeatureListKey, child);
}

// Makes the child a component whatever the attribute's default kind is, so SetLink first takes it
// from its former father. AddChild keeps the default kind.
void KOVSpecDescendantsExt::AddAggregatedChild(const KOVISpecObject_var& child)
{
    FeatureOf(this).SetLink(kFeatureListKey, 0, child, KOVLinkKind::Component);
}

// InsertSpecObject refuses positions below 1 and appends for those past the end.
void KOVSpecDescendantsExt::InsertChildAt(const KOVISpecObject_var& child, int position)
{
    FeatureOf(this).InsertSpecObject(kFeatureListKey, child, position);
}

// A component child goes through its removal as a feature; one held by another kind of link only
// leaves its cell.
void KOVSpecDescendantsExt::RemoveChild(const KOVISpecObject_var& child)
{
    FeatureOf(this).RemoveSpecObject(kFeatureListKey, child);
}

int KOVSpecDescendantsExt::GetChildPosition(const KOVISpecObject_var& child)
{
    const KOVFeature& feature = FeatureOf(this);
    // An attribute that is not a list has one place, so the answer is 1 without looking at the
    // child. In a list, 0 means that the child is not held.
    const bool holdsOneChild =
        feature.Carries(kFeatureListKey) && feature.GetKeyType(kFeatureListKey) != KOVAttrType::List;
    return holdsOneChild ? 1 : feature.GetPosition(kFeatureListKey, child);
}

void KOVSpecDescendantsExt::SetChildAggregation(const KOVISpecObject_var& child, bool aggregated)
{
    FeatureOf(this).SetAggregation(kFeatureListKey, child, aggregated);
}

KOVISpecObject_var KOVSpecDescendantsExt::GetChild(int index)
{
    return index > 0 ? FeatureOf(this).GetSpecObject(kFeatureListKey, index) : nullptr;
}

int KOVSpecDescendantsExt::GetChildCount()
{
    const KOVFeature& feature = FeatureOf(this);
    return feature.GetKeyType(kFeatureListKey) == KOVAttrType::List ? feature.GetListSize(kFeatureListKey)
                                                                    : 0;
}

void KOVSpecDescendantsExt::GetAllChildren(const IID& interface, KOVListValKOVISpecObject_var& children)
{
    for (const KOVISpecObject_var& child : FeatureOf(this).GetSpecObjects(kFeatureListKey)) {
        // Adopt takes the pointer from QueryInterface into a temporary handle that serves only as
        // the test; what is appended is the child itself.
        if (KOVBaseUnknown_var::Adopt(child->QueryInterface(interface)))
            children.Append(child);
    }
}

HRESULT KOVSpecReplaceExt::IsElementValidForReplace(const KOVUnicodeString& role,
                                                    const KOVBaseUnknown_var& element,
                                                    KOVUnicodeString& /*message*/, int& validity)
{
    if (!element || !FeatureOf(this).Carries(role))
        return E_FAIL;
    validity = IsEqual(element.get()) ? 0 : 1;
    return S_OK;
}

HRESULT KOVSpecReplaceExt::Replace(const KOVUnicodeString& role, const KOVBaseUnknown_var& newElement,
                                   const KOVBaseUnknown_var& oldValue)
{
    KOVFeature& feature = FeatureOf(this);
    const KOVISpecObject_var replacement{newElement};
    // An old value that is null or not held gives 0 and fails. Otherwise the first cell that holds
    // it is rewritten with the attribute's default link kind, which need not be the kind it had.
    const int position = feature.GetPosition(role, KOVISpecObject_var{oldValue});
    return replacement && position != 0 ? feature.SetSpecObject(role, replacement, position) : E_FAIL;
}

KOVUnicodeString KOVSpecObjectExt::GetName() const
{
    return FeatureOf(this).GetName();
}

KOVUnicodeString KOVSpecObjectExt::GetDisplayName()
{
    return FeatureOf(this).GetDisplayName();
}

KOVUnicodeString KOVSpecObjectExt::GetType() const
{
    return FeatureOf(this).GetType();
}

bool KOVSpecObjectExt::IsSubTypeOf(std::string_view type) const
{
    return FeatureOf(this).IsSubTypeOf(type);
}

KOVISpecObject_var KOVSpecObjectExt::GetStartUp()
{
    return FeatureOf(this).GetStartUp();
}

void KOVSpecObjectExt::SetBindParameter(int binding)
{
    FeatureOf(this).SetBindParameter(binding);
}

KOVIContainer_var KOVSpecObjectExt::GetFeatContainer() const
{
    return FeatureOf(this).GetFeatContainer();
}

KOVISpecObject_var KOVSpecObjectExt::GetFather() const
{
    return FeatureOf(this).GetFather();
}

HRESULT KOVSpecObjectExt::ChangeFather(KOVAttrKey oldKey, const KOVISpecObject_var& newFather,
                                       KOVAttrKey newKey)
{
    return FeatureOf(this).ChangeFather(oldKey, newFather, newKey);
}

HRESULT KOVSpecObjectExt::RemoveComponent(const KOVISpecObject_var& child)
{
    return FeatureOf(this).RemoveComponent(child);
}

HRESULT KOVSpecObjectExt::AddAttribute(const KOVAttrDeclaration& declaration)
{
    return FeatureOf(this).AddAttribute(declaration);
}

std::vector<KOVSpecPointing> KOVSpecObjectExt::ListPointing() const
{
    return FeatureOf(this).ListPointing();
}

KOVListValKOVBaseUnknown_var KOVSpecObjectExt::GetImplementationValue(std::string_view className)
{
    return FeatureOf(this).GetImplementationValue(className);
}

// Can change the feature: a suspect one whose inputs prove unchanged becomes current.
bool KOVSpecObjectExt::IsUpToDate()
{
    return FeatureOf(this).IsUpToDate();
}

// True marks the feature current without building it; false makes it stale and, if it was current,
// warns its dependents.
void KOVSpecObjectExt::SetUpToDate(bool upToDate)
{
    FeatureOf(this).SetUpToDate(upToDate);
}

int KOVSpecObjectExt::GetUpdateStamp() const
{
    return FeatureOf(this).GetUpdateStamp();
}

// The first failure met among the inputs or in the feature's own build is raised to the caller.
void KOVSpecObjectExt::Update()
{
    FeatureOf(this).Update();
}
