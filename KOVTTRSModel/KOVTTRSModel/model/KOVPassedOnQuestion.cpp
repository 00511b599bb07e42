// Keeps, for the running thread, the questions that TTRSs are passing on.
#include "KOVPassedOnQuestion.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Passing = std::pair<const KOVBaseUnknown*, std::string_view>;

// The questions still being passed on, the innermost last.
std::vector<Passing>& Passings()
{
    static thread_local std::vector<Passing> passings;
    return passings;
}

} // namespace

KOVPassedOnQuestion::KOVPassedOnQuestion(const KOVBaseUnknown* asker, std::string_view question)
{
    // Every interface and extension of a feature has the same identity.
    const Passing passing{asker->GetIdentity(), question};
    _cameBack = std::ranges::find(Passings(), passing) != Passings().end();
    if (!_cameBack)
        Passings().push_back(passing);
}

KOVPassedOnQuestion::~KOVPassedOnQuestion()
{
    if (!_cameBack)
        Passings().pop_back();
}
