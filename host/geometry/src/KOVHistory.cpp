/*
 * Records which inputs each result cell descends from, in two maps that answer the question from
 * either end. Add fills both, and Then joins the histories of two successive operations.
 */
#include "KOVHistory.h"

#include <algorithm>

const std::vector<KOVOrigin>& KOVHistory::GetOrigins(const KOVCell_var& result) const
{
    // Static, so that the reference returned for an unknown cell stays valid.
    static const std::vector<KOVOrigin> kNone;
    const auto origins = _origins.find(result);
    return origins == _origins.end() ? kNone : origins->second;
}

std::vector<KOVCell_var> KOVHistory::GetResults(const KOVGeometry_var& input, KOVDescent descent) const
{
    const auto results = _results.find(input);
    if (results == _results.end())
        return {};

    std::vector<KOVCell_var> cells;
    for (const auto& [cell, how] : results->second) {
        if (how == descent)
            cells.push_back(cell);
    }
    return cells;
}

void KOVHistory::Add(const KOVCell_var& result, const KOVOrigin& origin)
{
    // Testing for a repeat here, before either map is extended, keeps both free of duplicates and
    // in step.
    std::vector<KOVOrigin>& origins = _origins[result];
    if (std::ranges::find(origins, origin) != origins.end())
        return;
    origins.push_back(origin);
    _results[origin.input].emplace_back(result, origin.descent);
}

KOVModelingResult KOVModelingResult::Then(const KOVModelingResult& next) const
{
    KOVModelingResult both{next.body};
    for (const KOVCell_var& cell : next.body->GetCells()) {
        for (const KOVOrigin& late : next.history.GetOrigins(cell)) {
            const KOVCell_var between{late.input};
            // An input that is not a cell of the first body entered with the second operation, so
            // its link is carried over as it is.
            if (!body->Contains(between))
                both.history.Add(cell, late);
            for (const KOVOrigin& early : history.GetOrigins(between))
                both.history.Add(
                    cell, {late.descent == KOVDescent::Kept ? early.descent : late.descent, early.input});
        }
    }
    return both;
}
