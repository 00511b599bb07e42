#include "KOVPrtProfileCurves.h"

std::vector<KOVCurve_var> KOVMakeProfileCurves(const KOVGeoFactory_var& factory, const KOVPrtProfile& profile,
                                               KOVPrtClosure closure)
{
    const auto& [plane, vertices, radius] = profile;
    if (vertices.empty())
        return {factory->CreateCircle(plane, radius)};

    std::vector<KOVCurve_var> curves;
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
        curves.emplace_back(factory->CreateArc(start, Midpoint(start, end) + bulge, end));
    }
    return curves;
}
