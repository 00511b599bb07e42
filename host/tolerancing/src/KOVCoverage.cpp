/*
 * Merges stretches into ascending, disjoint spans, from which size, position and overlap are read
 * in one pass. OnCircle cuts arcs at zero and passes them to OnLine, which sorts and merges.
 * Opposite goes through OnCircle again because its half turn may carry arcs past zero.
 */
#include "KOVCoverage.h"

#include "KOVTolerance.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kFullTurn = 2 * KOVPI;
}

KOVCoverage KOVCoverage::OnLine(std::vector<Span> spans)
{
    std::ranges::sort(spans, {}, &Span::from);
    KOVCoverage coverage;
    for (const Span& span : spans) {
        // Spans that touch are merged too: 0 to 2 and 2 to 5 become 0 to 5.
        if (coverage._spans.empty() || span.from > coverage._spans.back().to)
            coverage._spans.push_back(span);
        else
            coverage._spans.back().to = std::max(coverage._spans.back().to, span.to);
    }
    return coverage;
}

KOVCoverage KOVCoverage::OnCircle(const std::vector<Span>& arcs)
{
    std::vector<Span> spans;
    for (const Span& arc : arcs) {
        // Rounding down handles negative angles as well. In degrees, -90 to 90 becomes 270 to 360
        // and 0 to 90.
        const double turns = kFullTurn * std::floor(arc.from / kFullTurn);
        const double to = arc.to - turns;
        spans.push_back({arc.from - turns, std::min(to, kFullTurn)});
        if (to > kFullTurn)
            spans.push_back({0, to - kFullTurn});
    }
    return OnLine(std::move(spans));
}

double KOVCoverage::Size() const
{
    double size = 0;
    for (const Span& span : _spans)
        size += span.to - span.from;
    return size;
}

double KOVCoverage::At(double share) const
{
    double remaining = share * Size();
    for (const Span& span : _spans) {
        if (span.from + remaining <= span.to)
            return span.from + remaining;
        remaining -= span.to - span.from;
    }
    // Rounding can carry the position past the last span, which then gives its end.
    return _spans.empty() ? 0 : _spans.back().to;
}

KOVCoverage KOVCoverage::Common(const KOVCoverage& other) const
{
    KOVCoverage common;
    auto mine = _spans.begin(), theirs = other._spans.begin();
    while (mine != _spans.end() && theirs != other._spans.end()) {
        const Span shared{std::max(mine->from, theirs->from), std::min(mine->to, theirs->to)};
        if (shared.from < shared.to)
            common._spans.push_back(shared);
        // The span that ends first cannot meet any later one.
        ++(mine->to < theirs->to ? mine : theirs);
    }
    return common;
}

KOVCoverage KOVCoverage::Opposite() const
{
    std::vector<Span> arcs;
    arcs.reserve(_spans.size());
    for (const Span& span : _spans)
        arcs.push_back({span.from + KOVPI, span.to + KOVPI});
    return OnCircle(arcs);
}
