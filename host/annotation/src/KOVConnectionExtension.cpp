// A feature that extends another one by a connection. Each role is a list attribute, added on first use.
#include "KOVIConnector.h"

#include "KOVFeature.h"
#include "KOVStartUp.h"

namespace {

// Keeps role attributes apart from the feature's other ones, such as the base object, so that
// ListRoles can tell them by name.
constexpr std::string_view kRolePrefix = "Role.";

std::string KeyOf(const KOVUnicodeString& role)
{
    return std::string{kRolePrefix} + role;
}

class KOVConnectionExtension : public KOVFeature,
                               public KOVIOsmExtension,
                               public KOVIConnection,
                               public KOVIConnectionLegacy {
public:
    KOVBaseUnknown_var GetBaseObject() override { return GetSpecObject(kBaseObjectKey); }

    HRESULT Connect(const KOVUnicodeString& role, const KOVIConnector_var& connector) override
    {
        // The link is kept as a feature link, so a connector that is no feature cannot be held.
        const KOVISpecObject_var feature{connector};
        if (!feature)
            return E_INVALIDARG;
        // The list must be declared before it is searched or filled, since a role has no attribute
        // until its first connection.
        AddAttribute({KeyOf(role), KOVAttrType::SpecObject, KOVAttrShape::List});
        // Connecting the same connector twice under one role gives S_FALSE and no second entry;
        // under another role it is entered again.
        return GetPosition(KeyOf(role), feature) != 0 ? S_FALSE : SetSpecObject(KeyOf(role), feature);
    }

    HRESULT Disconnect(const KOVUnicodeString& role, const KOVBaseUnknown_var& connector) override
    {
        return RemoveSpecObject(KeyOf(role), KOVISpecObject_var{connector});
    }

    std::vector<KOVUnicodeString> ListRoles() override
    {
        std::vector<KOVUnicodeString> roles;
        for (const KOVAttrDeclaration& attribute : ListAttributes()) {
            // An attribute named "Role.Axis" gives the role "Axis"; "BaseObject" lacks the prefix
            // and is passed over.
            if (attribute.name.starts_with(kRolePrefix))
                roles.push_back(attribute.name.substr(kRolePrefix.size()));
        }
        return roles;
    }

    // Also the way in for KOVIConnection, whose list takes no roles: it covers the whole set of
    // them.
    std::vector<KOVBaseUnknown_var> ListConnected() override { return ListConnected(ListRoles()); }

    std::vector<KOVBaseUnknown_var> ListConnected(const std::vector<KOVUnicodeString>& roles) override
    {
        std::vector<KOVBaseUnknown_var> connected;
        // Results follow the order of the roles given. A connector held under two of them comes
        // out twice, as nothing here removes duplicates.
        for (const KOVUnicodeString& role : roles)
            std::ranges::copy(GetSpecObjects(KeyOf(role)), std::back_inserter(connected));
        return connected;
    }
};

const KOVStartUp kStartUp{
    {.type = kConnectionExtensionType,
     .attributes = {{kBaseObjectKey, KOVAttrType::SpecObject, KOVAttrShape::Single, KOVAttrMode::Neutral}},
     .make = KOVMakeFeature<KOVConnectionExtension>}};

} // namespace
