// The attributes of a feature and their integer, real and string cells.
#include "KOVFeatureStore.h"
#include "KOVSpecServices.h"
#include "KOVStartUp.h"

#include <set>

namespace {

// Thousands of features declare the same few attributes. The table is never destroyed: features that static
// objects hold may use it as the process ends.
const KOVAttrDeclaration* Shared(const KOVAttrDeclaration& declaration)
{
    static auto& declarations = *new std::set<KOVAttrDeclaration>;
    return &*declarations.insert(declaration).first;
}

// Whether a key names an attribute: by its name, or its list by the name and the list suffix. Keys are
// matched very often, and most names differ from the key in length: lengths are compared before characters,
// and whether the key names a list is found once for all the names it is matched with. Names of one length
// are often numbered ones of a series, which differ in their last character: it is compared first.
class KeyOf {
public:
    explicit KeyOf(KOVAttrKey key)
        : _key(key),
          _listed(key.ends_with(kListKeySuffix) ? key.size() - kListKeySuffix.size() : std::string_view::npos)
    {}

    bool Names(const KOVAttrDeclaration& declaration) const
    {
        const std::string& name = declaration.name;
        return (name.size() == _key.size() && (name.empty() || name.back() == _key.back()) && name == _key) ||
               (name.size() == _listed && _key.starts_with(name));
    }

private:
    KOVAttrKey _key;
    std::size_t _listed; // the length of the name of the list that the key names, if it names one
};

} // namespace

const KOVFeature::Attribute* KOVFeature::Find(KOVAttrKey key) const
{
    const KeyOf keyOf{key};
    for (const Attribute& attribute : _attributes) {
        if (keyOf.Names(*attribute.declaration))
            return &attribute;
    }
    return nullptr;
}

KOVFeature::Attribute* KOVFeature::Find(KOVAttrKey key)
{
    return const_cast<Attribute*>(std::as_const(*this).Find(key));
}

const KOVAttrDeclaration* KOVFeature::FindDeclaration(KOVAttrKey key) const
{
    const Attribute* attribute = Find(key);
    return attribute ? attribute->declaration : nullptr;
}

HRESULT KOVFeature::AddAttribute(const KOVAttrDeclaration& declaration)
{
    if (IsNull() || declaration.name.empty() || Carries(declaration.name))
        return E_FAIL;
    // No room to spare: a feature gains few attributes, and a document has many features.
    _attributes.reserve(_attributes.size() + 1);
    _attributes.emplace_back(Shared(declaration));
    return S_OK;
}

void KOVFeature::AddAttributes(std::span<const KOVAttrDeclaration> declarations)
{
    // Added one by one, a block of many attributes would move all those before it at each.
    const std::size_t room = _attributes.size() + declarations.size();
    _attributes.reserve(room);
    for (const KOVAttrDeclaration& declaration : declarations)
        AddAttribute(declaration);
    // It may carry some of them already, and is left with no room to spare.
    if (_attributes.size() < room)
        _attributes.shrink_to_fit();
}

bool KOVFeature::HasKey(KOVAttrKey key) const
{
    const KeyOf keyOf{key};
    const auto declares = [&](const KOVStartUp::Definition* definition) {
        return std::ranges::any_of(definition->attributes,
                                   [&](const auto& each) { return keyOf.Names(each); });
    };
    return Carries(key) || std::ranges::any_of(KOVStartUp::Lineage(IsA()), declares);
}

bool KOVFeature::IsValuated(KOVAttrKey key) const
{
    const Attribute* attribute = Find(key);
    return attribute &&
           !(attribute->integers.empty() && attribute->doubles.empty() && attribute->strings.empty() &&
             std::ranges::all_of(attribute->links, &Link::IsEmpty));
}

KOVAttrType KOVFeature::GetKeyType(KOVAttrKey key) const
{
    const KOVAttrDeclaration* declaration = FindDeclaration(key);
    return declaration && declaration->shape != KOVAttrShape::Single ? KOVAttrType::List
                                                                     : GetElementType(key);
}

KOVAttrType KOVFeature::GetElementType(KOVAttrKey key) const
{
    const KOVAttrDeclaration* declaration = FindDeclaration(key);
    return declaration ? declaration->type : KOVAttrType::None;
}

std::vector<KOVAttrDeclaration> KOVFeature::ListAttributes() const
{
    std::vector<KOVAttrDeclaration> declarations;
    declarations.reserve(_attributes.size());
    for (const Attribute& attribute : _attributes)
        declarations.push_back(*attribute.declaration);
    return declarations;
}

int KOVFeature::GetListSize(KOVAttrKey key) const
{
    const Attribute* attribute = Find(key);
    if (!attribute)
        return 0;
    return static_cast<int>(std::max({attribute->integers.size(), attribute->doubles.size(),
                                      attribute->strings.size(), attribute->links.size()}));
}

HRESULT KOVFeature::ResetList(KOVAttrKey key)
{
    const std::vector<KOVISpecObject_var> members = GetSpecObjects(key);
    for (const KOVISpecObject_var& member : members | std::views::reverse)
        RemoveSpecObject(key, member);

    // Looked up only now: the removal of a child runs foreign code.
    Attribute* attribute = Find(key);
    if (!attribute)
        return E_FAIL;
    if (GetListSize(key) > 0) {
        for (Link& link : attribute->links)
            Detach(*attribute, link);
        *attribute = Attribute{attribute->declaration};
        NoteChange(*attribute);
    }
    return S_OK;
}

template <class Value>
Value KOVFeature::Read(std::vector<Value> Attribute::*cells, KOVAttrKey key, int index) const
{
    const Attribute* attribute = Find(key);
    const Value* cell = attribute ? CellAt(attribute->*cells, index) : nullptr;
    return cell ? *cell : Value{};
}

template <class Value>
HRESULT KOVFeature::Write(std::vector<Value> Attribute::*cells, KOVAttrKey key, int index, const Value& value)
{
    Attribute* attribute = Find(key);
    if (!attribute || index < 0)
        return E_FAIL;

    std::vector<Value>& values = attribute->*cells;
    const std::size_t offset = attribute->WriteOffset(index, values.size());
    if (offset < values.size() && values[offset] == value)
        return S_OK;
    values.resize(std::max(values.size(), offset + 1));
    values[offset] = value;
    NoteChange(*attribute);
    return S_OK;
}

int KOVFeature::GetInteger(KOVAttrKey key, int index) const
{
    return Read(&Attribute::integers, key, index);
}

HRESULT KOVFeature::SetInteger(KOVAttrKey key, int value, int index)
{
    return Write(&Attribute::integers, key, index, value);
}

double KOVFeature::GetDouble(KOVAttrKey key, int index) const
{
    return Read(&Attribute::doubles, key, index);
}

HRESULT KOVFeature::SetDouble(KOVAttrKey key, double value, int index)
{
    return Write(&Attribute::doubles, key, index, value);
}

KOVUnicodeString KOVFeature::GetString(KOVAttrKey key, int index) const
{
    return Read(&Attribute::strings, key, index);
}

HRESULT KOVFeature::SetString(KOVAttrKey key, const KOVUnicodeString& value, int index)
{
    return Write(&Attribute::strings, key, index, value);
}

std::vector<double> KOVFeature::GetDoubles(KOVAttrKey key) const
{
    const Attribute* attribute = Find(key);
    return attribute ? attribute->doubles : std::vector<double>{};
}

HRESULT KOVFeature::SetDoubles(KOVAttrKey key, const std::vector<double>& values)
{
    Attribute* attribute = Find(key);
    if (!attribute)
        return E_FAIL;
    if (attribute->doubles != values) {
        attribute->doubles = values;
        NoteChange(*attribute);
    }
    return S_OK;
}
