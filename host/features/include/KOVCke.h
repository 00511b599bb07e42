// Knowledge parameters: named values that a user can edit. Lengths are in metres.
#pragma once

#include "KOVHandle.h"
#include "KOVUnicodeString.h"

#include <optional>

KOV_DECLARE_HANDLE(KOVICkeParm);
KOV_DECLARE_HANDLE(KOVICkeParmFactory);

inline constexpr double kMillimetresPerMetre = 1000;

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
