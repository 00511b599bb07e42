/*
 * Makes parameters that are features with one attribute, "Value", holding a number or a string.
 * Two startups give that attribute its type and share one class, which looks at the type on each
 * call to decide which accessor applies. The container's methods and the volatile factory both go
 * through NewParameter, and differ only in passing the container itself or null.
 */
#include "KOVCke.h"

#include "KOVContainer.h"
#include "KOVFeature.h"
#include "KOVStartUp.h"

namespace {

constexpr const char* kLengthType = "KOVCkeLength";
constexpr const char* kStringType = "KOVCkeString";
constexpr const char* kValue = "Value";

class KOVCkeParm : public KOVFeature, public KOVICkeParm {
public:
    KOVUnicodeString Name() const override { return GetName(); }

    std::optional<double> AsReal() const override
    {
        // The attribute's type decides, so a string parameter gives nullopt here, not zero or a
        // converted text.
        return Holds(KOVAttrType::Double) ? std::optional{GetDouble(kValue)} : std::nullopt;
    }

    std::optional<KOVUnicodeString> AsString() const override
    {
        return Holds(KOVAttrType::String) ? std::optional{GetString(kValue)} : std::nullopt;
    }

    HRESULT Valuate(double value) override
    {
        return Holds(KOVAttrType::Double) ? SetDouble(kValue, value) : E_FAIL;
    }

    HRESULT Valuate(const KOVUnicodeString& value) override
    {
        // A value of the other kind gives E_FAIL and leaves the stored one untouched.
        return Holds(KOVAttrType::String) ? SetString(kValue, value) : E_FAIL;
    }

private:
    bool Holds(KOVAttrType type) const { return GetElementType(kValue) == type; }
};

// Both types name KOVCkeParm in make, because NewParameter asks the new feature for the
// KOVICkeParm interface.
const KOVStartUp kLengthStartUp{
    {.type = kLengthType, .attributes = {{kValue, KOVAttrType::Double}}, .make = KOVMakeFeature<KOVCkeParm>}};
const KOVStartUp kStringStartUp{
    {.type = kStringType, .attributes = {{kValue, KOVAttrType::String}}, .make = KOVMakeFeature<KOVCkeParm>}};

template <class Value>
KOVICkeParm_var NewParameter(const char* type, const KOVUnicodeString& name, const Value& value,
                             const KOVIContainer_var& container)
{
    const KOVICkeParm_var parameter{KOVFeature::Create(type, name, container)};
    if (parameter) {
        parameter->Valuate(value);
        // Comes after Valuate, so that the parameter ends up to date whatever the write does to
        // its state.
        KOVISpecObject_var(parameter)->SetUpToDate(true);
    }
    return parameter;
}

class KOVCkeVolatileFactory : public KOVICkeParmFactory {
public:
    KOVICkeParm_var CreateLength(const KOVUnicodeString& name, double metres) override
    {
        return NewParameter(kLengthType, name, metres, nullptr);
    }

    KOVICkeParm_var CreateString(const KOVUnicodeString& name, const KOVUnicodeString& value) override
    {
        return NewParameter(kStringType, name, value, nullptr);
    }
};

} // namespace

KOVICkeParm_var KOVContainer::CreateLength(const KOVUnicodeString& name, double metres)
{
    return NewParameter(kLengthType, name, metres, this);
}

KOVICkeParm_var KOVContainer::CreateString(const KOVUnicodeString& name, const KOVUnicodeString& value)
{
    return NewParameter(kStringType, name, value, this);
}

KOVICkeParmFactory_var KOVCkeGlobalFunctions::GetVolatileFactory()
{
    return KOVNew<KOVCkeVolatileFactory>();
}
