// A legacy RGE or TTRS of one class. The class is in the name of its type, and is all that it can tell.
#pragma once

#include "KOVTTRSCodes.h"
#include "KOVTTRSTraces.h"

#include <string>

template <class Base>
class KOVLegacySubtype : public Base {
public:
    ~KOVLegacySubtype() override { Trace("~" + _name + _destructorSuffix); }

    HRESULT GetTTRSClass(KOVMmrTTRSClass& ttrsClass) override
    {
        Trace("GetTTRSClass");
        ttrsClass = _class;
        return S_OK;
    }

protected:
    // The name and the suffix only serve the traces.
    KOVLegacySubtype(KOVMmrTTRSClass ttrsClass, std::string name, std::string destructorSuffix = "() ")
        : _class(ttrsClass), _name(std::move(name)), _destructorSuffix(std::move(destructorSuffix))
    {
        Trace(_name + "()");
    }

private:
    void Trace(const std::string& operation) const { KOVTTRSTraces::TraceTTRS(_name + "::" + operation); }

    KOVMmrTTRSClass _class;
    std::string _name;
    std::string _destructorSuffix;
};
