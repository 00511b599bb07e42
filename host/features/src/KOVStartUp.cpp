/*
 * Keeps a process-wide table from type name to startup object, which the objects' constructors
 * fill and their destructors clear. Lineages and handlers look types up there, and a handler
 * creates its feature through KOVCreateEarlySpec. The table holds bare pointers, so a startup is
 * found only while it lives.
 */
#include "KOVStartUp.h"

#include "KOVFeature.h"
#include "KOVMetaClass.h"

#include <map>

namespace {

// Never destroyed: the startups of other modules withdraw as the process ends.
std::map<std::string, const KOVStartUp*, std::less<>>& StartUps()
{
    static auto& startUps = *new std::map<std::string, const KOVStartUp*, std::less<>>;
    return startUps;
}

} // namespace

KOVStartUp::KOVStartUp(Definition definition) : _definition(std::move(definition))
{
    KOVMetaClass::Named(_definition.type).SetSupertype(KOVMetaClass::Named(_definition.superType));
    StartUps()[_definition.type] = this;
}

KOVStartUp::~KOVStartUp()
{
    // A later startup of the same type takes over the entry, which must then outlast the earlier
    // one.
    if (Find(_definition.type) == this)
        StartUps().erase(_definition.type);
}

const KOVStartUp* KOVStartUp::Find(std::string_view type)
{
    const auto found = StartUps().find(type);
    return found == StartUps().end() ? nullptr : found->second;
}

std::vector<const KOVStartUp::Definition*> KOVStartUp::Lineage(std::string_view type)
{
    std::vector<const Definition*> lineage;
    // Climbs from the type to its root, inserting at the front, so the topmost supertype's
    // definition comes first. Types without a startup are skipped.
    for (const KOVMetaClass* meta = &KOVMetaClass::Named(type); meta; meta = meta->GetSupertype()) {
        if (const KOVStartUp* startUp = Find(meta->GetName()))
            lineage.insert(lineage.begin(), &startUp->_definition);
    }
    return lineage;
}

KOVISpecObject_var KOVCreateEarlySpec(const KOVUnicodeString& name, std::string_view lateType,
                                      const KOVIContainer_var& container)
{
    return container ? KOVFeature::Create(lateType, name, container) : nullptr;
}

KOVOsmSUHandler::KOVOsmSUHandler(std::string_view type, std::string_view /*clientId*/,
                                 std::string_view catalog)
    : _startUp(KOVStartUp::Find(type))
{
    // A catalog mismatch counts as an unknown type: Instanciate then nulls the feature and returns
    // E_FAIL.
    if (_startUp && _startUp->GetDefinition().catalog != catalog)
        _startUp = nullptr;
}

HRESULT KOVOsmSUHandler::Instanciate(KOVISpecObject_var& feature, const KOVIContainer_var& container,
                                     const KOVUnicodeString& name) const
{
    feature = _startUp ? KOVCreateEarlySpec(name, _startUp->GetDefinition().type, container) : nullptr;
    return feature ? S_OK : E_FAIL;
}
