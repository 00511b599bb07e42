// Describes one attribute of an MCX proxy.
#pragma once

#include "KOVBaseUnknown.h"
#include "KOVTTRSModelExport.h"
#include "KOVUnicodeString.h"

#include <cstdint>

enum class ProxyAttrType : std::int32_t {
    Int,
    Double,
    Boolean,
    Octet,
    String,
    Specobject,
    Externalobject,
    Externallink,
    Specattribute,
    MCXckeparm,
    MCXExternal,
    MCXTTRSlink,
    MCXSpecobject,
    MCXToVAQSpecobject,
    MCXToVAQckeparm,
    MCXToVAQTTRSlink,
    MCXToVAQExternal
};

class KOVTTRSMODEL_API KOVWEPProxyAttributeDesc : public virtual KOVBaseUnknown {
public:
    KOVWEPProxyAttributeDesc() = default;
    KOVWEPProxyAttributeDesc(KOVUnicodeString name, ProxyAttrType type, bool isList)
        : _name(std::move(name)), _type(type), _isList(isList)
    {}

    KOVUnicodeString getName() const { return _name; }
    ProxyAttrType getType() const { return _type; }
    bool isAList() const { return _isList; }

    void setName(KOVUnicodeString name) { _name = std::move(name); }
    void setType(ProxyAttrType type) { _type = type; }
    void setListStatus(bool isList) { _isList = isList; }

private:
    KOVUnicodeString _name;
    ProxyAttrType _type = ProxyAttrType::Int;
    bool _isList = false;
};
