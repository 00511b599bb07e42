// Knowledge parameters: named values that a user can edit. Lengths are in metres.
#pragma once

#include "KOVHandle.h"
#include "KOVUnicodeString.h"

#include <chrono>
#include <optional>
#include <string_view>

KOV_DECLARE_HANDLE(KOVICkeParm);
KOV_DECLARE_HANDLE(KOVICkeParmFactory);

namespace KOVCke {
enum Boolean { False, True };

} // namespace KOVCke

class KOVICkeParm : public virtual KOVBaseUnknown {
public:
    virtual KOVUnicodeString Name() const = 0;
    // Nothing when the parameter holds the other kind of value.
    virtual std::optional<double> AsReal() const = 0;
    virtual std::optional<KOVUnicodeString> AsString() const = 0;
    // E_FAIL for the other kind of value.
    virtual HRESULT Valuate(double value) = 0;
    virtual HRESULT Valuate(const KOVUnicodeString& value) = 0;
};

// Answered by every container of features. Its parameters are features, which others can aggregate.
class KOVICkeParmFactory : public virtual KOVBaseUnknown {
public:
    virtual KOVICkeParm_var CreateLength(const KOVUnicodeString& name, double metres) = 0;
    virtual KOVICkeParm_var CreateString(const KOVUnicodeString& name, const KOVUnicodeString& value) = 0;
};

class KOVCkeGlobalFunctions {
public:
    // Makes parameters that belong to no document.
    static KOVICkeParmFactory_var GetVolatileFactory();
};

using KOVTime = std::chrono::sys_time<std::chrono::duration<double>>;

class KOVCkeObjectAttrReadServices {
public:
    // A real attribute of a feature, as seconds since 1970. E_FAIL when it is missing or was never written.
    static HRESULT GetValueAsTime(const KOVBaseUnknown_var& object, std::string_view attribute,
                                  KOVTime& time);
};
