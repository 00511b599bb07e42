/*
 * Compares outlines given as corners and draws them as curves. KOVHaveSameSegments tells whether
 * segment i of one outline can still stand for segment i of another: the bends must match first,
 * then the order of the corners, then their places. KOVMakeProfileCurves gives one curve per side,
 * in the order of the vertices, or a circle when there are no vertices.
 */
#include "KOVPrtProfileCurves.h"

#include <algorithm>

namespace {

using Corners = std::vector<KOVMathPoint>;

Corners CornersOf(const KOVPrtProfile& profile)
{
    Corners corners;
    for (const KOVPrtVertex& vertex : profile.vertices)
        corners.emplace_back(vertex.u, vertex.v, 0);
    return corners;
}

// How well the sides of two outlines agree in direction, one by one.
double Likeness(const Corners& a, const Corners& b)
{
    double likeness = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t next = (i + 1) % a.size();
        // Each side adds the cosine of the angle between the two, so two equal outlines of four
        // sides score 4. Both outlines must have the same number of corners, since b is read at
        // the indices of a.
        likeness += Dot(KOVMathDirection{a[next] - a[i]}, KOVMathDirection{b[next] - b[i]});
    }
    return likeness;
}

// Drawn from another corner, or the other way round.
bool FitsBetterInAnotherOrder(const Corners& before, Corners after)
{
    // The tolerance keeps an order that scores the same but for rounding from counting as better.
    const double asGiven = Likeness(before, after) + KOVGetDefaultTolerance().angleResolution;
    for (int way = 0; way < 2; ++way) {
        for (std::size_t start = 0; start < after.size(); ++start) {
            if (Likeness(before, after) > asGiven)
                return true;
            // After as many rotations as there are corners the list is back where it began, ready
            // to be reversed for the second pass.
            std::ranges::rotate(after, after.begin() + 1);
        }
        std::ranges::reverse(after);
    }
    return false;
}

// As when one corner is taken out and another put in elsewhere. An outline moved as a whole does not count.
bool HasCornerInAnothersPlace(const Corners& before, const Corners& after)
{
    bool displaced = false, movedAsAWhole = true;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto isHere = [&](const KOVMathPoint& corner) { return corner.IsSame(after[i]); };
        displaced = displaced || (!isHere(before[i]) && std::ranges::any_of(before, isHere));
        // A unit square moved by its own width puts corners on old places of others, but all by
        // the same step, so it is not displaced.
        movedAsAWhole = movedAsAWhole && isHere(before[i] + (after[0] - before[0]));
    }
    return displaced && !movedAsAWhole;
}

} // namespace

bool KOVHaveSameSegments(const KOVPrtProfile& before, const KOVPrtProfile& after)
{
    const auto isStraight = [](const KOVPrtVertex& vertex) { return vertex.bend == 0; };
    // This comparison comes first because it also fails on different numbers of vertices, which
    // the two tests after it cannot take. Two circles, without vertices, pass all three.
    return std::ranges::equal(before.vertices, after.vertices, {}, isStraight, isStraight) &&
           !FitsBetterInAnotherOrder(CornersOf(before), CornersOf(after)) &&
           !HasCornerInAnothersPlace(CornersOf(before), CornersOf(after));
}

std::vector<KOVCurve_var> KOVMakeProfileCurves(const KOVGeoFactory_var& factory, const KOVPrtProfile& profile,
                                               KOVPrtClosure closure)
{
    const auto& [plane, vertices, radius] = profile;
    if (vertices.empty())
        return {factory->CreateCircle(plane, radius)};

    std::vector<KOVCurve_var> curves;
    // Four vertices give four sides when closed and three when open. The list is not empty here,
    // so the count cannot wrap below zero.
    const std::size_t count = vertices.size() - (closure == KOVPrtClosure::Open ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
        const KOVPrtVertex &from = vertices[i], &to = vertices[(i + 1) % vertices.size()];
        const KOVMathPoint start = plane.EvalPoint(from.u, from.v), end = plane.EvalPoint(to.u, to.v);
        if (from.bend == 0) {
            curves.emplace_back(factory->CreateLine(start, end));
            continue;
        }
        // An arc that turns left bulges to the right of its chord.
        const KOVMathVector bulge = std::tan(from.bend / 4) / 2 * Cross(end - start, plane.GetNormal());
        // The arc rises over its chord by half the chord times tan(bend / 4). A bend of pi gives
        // tan(pi / 4) / 2 = 0.5 of the chord, which is a half circle.
        curves.emplace_back(factory->CreateArc(start, Midpoint(start, end) + bulge, end));
    }
    return curves;
}
