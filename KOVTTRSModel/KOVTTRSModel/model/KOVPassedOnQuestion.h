// A question that a TTRS passes on to the TTRS that represents it, as a delegating respecification asks, or
// down to its components. Only an older or damaged document holds TTRSs that represent each other in a ring,
// or a node listed below itself; there the question would come back for ever to the TTRS that first passed
// it on. Where it comes back it fails instead, or gives the answer that the walk takes as a skip.
//
//     return KOVPassedOnQuestion::Ask(this, "GetTTRSClass", [&] { return delegate->GetTTRSClass(ttrsClass);
//     });
#pragma once

#include "KOVBaseUnknown.h"
#include "KOVResult.h"

#include <string_view>

class KOVPassedOnQuestion {
public:
    // The answer of the representing TTRS, or the failure when the question has come back.
    template <class Pass>
    static HRESULT Ask(const KOVBaseUnknown* asker, std::string_view question, Pass&& pass)
    {
        return Ask(asker, question, HRESULT{E_FAIL}, std::forward<Pass>(pass));
    }

    // The same for a question that answers with its value.
    template <class Value, class Pass>
    static Value Ask(const KOVBaseUnknown* asker, std::string_view question, Value cameBack, Pass&& pass)
    {
        const KOVPassedOnQuestion passing{asker, question};
        return passing._cameBack ? cameBack : Value(std::forward<Pass>(pass)());
    }

private:
    KOVPassedOnQuestion(const KOVBaseUnknown* asker, std::string_view question);
    ~KOVPassedOnQuestion();
    KOVPassedOnQuestion(const KOVPassedOnQuestion&) = delete;
    KOVPassedOnQuestion& operator=(const KOVPassedOnQuestion&) = delete;

    bool _cameBack = false;
};
