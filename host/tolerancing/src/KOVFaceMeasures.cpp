/*
 * Turns faces, given as triangles or as outlines, into covered lengths, covered angles, areas and
 * shares. A plane is laid across the geometry, the heights of the ends of a side tell where it
 * crosses, and the crossings become spans that KOVCoverage combines. CommonArea repeats this over
 * evenly spaced parallel planes and sums the lengths, while OpposedShare follows the normals of
 * sample points to the other facets. Nothing is kept between calls, and the samples are fixed, so
 * equal input gives equal results.
 */
#include "KOVFaceMeasures.h"

#include <algorithm>
#include <numbers>

namespace KOVFaceMeasures {
namespace {

// OpposedShare answers in steps of 1/256, and its cost grows with this count times the facets of
// `to`.
constexpr int kAreaSamples = 256;
constexpr int kScanLines = 128;
// Facets of a curved face only approach its normals: within about 35 degrees of opposite will do.
constexpr double kOpposedCosine = -0.8;

// Length is the area and direction the normal, so one vector serves both. Corners (0,0,0), (4,0,0)
// and (0,3,0) give (0,0,6).
KOVMathVector AreaVector(const KOVFacet& facet)
{
    return Cross(facet[1] - facet[0], facet[2] - facet[0]) / 2;
}

// An end on the plane counts as above it, so that segments that meet there cross it once between them.
std::optional<KOVMathPoint> Crossing(const KOVMathPoint& a, const KOVMathPoint& b, const KOVMathPoint& origin,
                                     const KOVMathVector& normal)
{
    const double heightA = Dot(a - origin, normal), heightB = Dot(b - origin, normal);
    // Past this test one height is negative and the other is not, so the divisor below cannot be
    // zero. Heights 3 and -1 put the crossing 3/4 of the way from a to b.
    if ((heightA < 0) == (heightB < 0))
        return std::nullopt;
    return a + (b - a) * (heightA / (heightA - heightB));
}

// Successive indices spread evenly over a facet: irrational steps never fall into a pattern.
KOVMathPoint SamplePoint(const KOVFacet& facet, int index)
{
    double u = std::fmod(index * std::numbers::phi, 1), v = std::fmod(index * std::numbers::sqrt2, 1);
    // The steps fill a parallelogram twice the size of the facet; its far half is folded back.
    // Index 1 gives u 0.618 and v 0.414, which add up to more than 1 and become 0.382 and 0.586.
    if (u + v > 1) {
        u = 1 - u;
        v = 1 - v;
    }
    return facet[0] + u * (facet[1] - facet[0]) + v * (facet[2] - facet[0]);
}

// Tests a whole line, not a ray, so a facet behind the origin passes too. Zero is accepted: a line
// through an edge still counts as a hit.
bool Pierces(const KOVMathPoint& origin, const KOVMathVector& direction, const KOVFacet& facet)
{
    const KOVMathVector a = facet[0] - origin, b = facet[1] - origin, c = facet[2] - origin;
    // Seen from behind, the facet turns clockwise round a line that passes through it.
    return Dot(Cross(a, b), direction) <= 0 && Dot(Cross(b, c), direction) <= 0 &&
           Dot(Cross(c, a), direction) <= 0;
}

double AngleOf(const KOVMathPoint& point, const KOVMathPlane& plane)
{
    const KOVMathVector radial = point - plane.GetOrigin();
    return std::atan2(Dot(radial, plane.GetSecondDirection()), Dot(radial, plane.GetFirstDirection()));
}

// The angle of a point, within half a turn of a reference.
double AngleNear(double reference, const KOVMathPoint& point, const KOVMathPlane& plane)
{
    // With the reference at 170 degrees, a point at -170 comes out as 190: the difference of -340
    // is brought to 20.
    return reference + std::remainder(AngleOf(point, plane) - reference, 2 * KOVPI);
}

// Along the curve where a plane cuts a face, the face lies between every two crossings of its outline.
template <class Position>
void AppendSpansInside(const KOVOutline& outline, const KOVMathPlane& plane, Position positionOf,
                       std::vector<KOVCoverage::Span>& spans)
{
    const KOVMathVector normal = plane.GetNormal();
    std::vector<double> crossings;
    for (const auto& [a, b] : outline.sides) {
        if (const auto crossing = Crossing(a, b, plane.GetOrigin(), normal))
            crossings.push_back(positionOf(*crossing));
    }
    // The sides come in no order, so crossings pair up only once sorted. Positions 0, 2, 3 and 5
    // give the spans 0 to 2 and 3 to 5, with a hole between.
    std::ranges::sort(crossings);
    for (std::size_t i = 1; i < crossings.size(); i += 2)
        spans.push_back({crossings[i - 1], crossings[i]});
}

KOVCoverage ScanLine(const KOVOutlines& outlines, const KOVMathPlane& plane, const KOVMathVector& along)
{
    const auto positionOf = [&](const KOVMathPoint& point) { return Dot(point.AsVector(), along); };
    std::vector<KOVCoverage::Span> spans;
    // Each outline is paired by itself: faces at 0 to 3 and 2 to 5, sorted together, would give 0
    // to 2 and 3 to 5 and lose the overlap.
    for (const KOVOutline& outline : outlines)
        AppendSpansInside(outline, plane, positionOf, spans);
    return KOVCoverage::OnLine(std::move(spans));
}

} // namespace

KOVSegments Joined(const KOVOutlines& outlines)
{
    KOVSegments joined;
    for (const KOVOutline& outline : outlines)
        joined.insert(joined.end(), outline.sides.begin(), outline.sides.end());
    return joined;
}

KOVSegments Section(const KOVFacets& facets, const KOVMathPlane& plane)
{
    const KOVMathVector normal = plane.GetNormal();
    KOVSegments section;
    for (const KOVFacet& facet : facets) {
        KOVSegment cut;
        std::size_t ends = 0;
        for (std::size_t i = 0; i < facet.size(); ++i) {
            if (const auto crossing =
                    Crossing(facet[i], facet[(i + 1) % facet.size()], plane.GetOrigin(), normal))
                cut.at(ends++) = *crossing;
        }
        // Signs change an even number of times round a triangle, so there are no crossings or two,
        // and `cut` cannot overflow. A side that lies on the plane comes from the facet below it
        // and not from the one above.
        if (ends == cut.size())
            section.push_back(cut);
    }
    return section;
}

KOVCoverage AnglesAround(const KOVSegments& segments, const KOVMathPlane& plane)
{
    std::vector<KOVCoverage::Span> arcs;
    for (const auto& [a, b] : segments) {
        // Seen from a point off it, a straight segment spans less than half a turn, so its end is
        // taken the short way round from its start.
        const double start = AngleOf(a, plane), end = AngleNear(start, b, plane);
        arcs.push_back({std::min(start, end), std::max(start, end)});
    }
    return KOVCoverage::OnCircle(arcs);
}

Arcs ArcsAcross(const KOVOutlines& outlines, const KOVMathPlane& plane)
{
    std::vector<KOVCoverage::Span> spans;
    double radius = 0;
    for (const KOVOutline& outline : outlines) {
        // No face closes on itself, so its angles lie within half a turn of its middle.
        const auto angleOf = [&, middle = AngleOf(outline.middle, plane)](const KOVMathPoint& point) {
            // Recorded while the angles are computed, so the radius is complete only after the
            // loop. It stays 0 when the plane crosses no side.
            radius = std::max(radius, point.DistanceTo(plane.GetOrigin()));
            return AngleNear(middle, point, plane);
        };
        AppendSpansInside(outline, plane, angleOf, spans);
    }
    return {KOVCoverage::OnCircle(spans), radius};
}

KOVCoverage ExtentAlong(const KOVSegments& segments, const KOVMathDirection& direction)
{
    std::vector<KOVCoverage::Span> spans;
    for (const auto& [a, b] : segments) {
        const double first = Dot(a.AsVector(), direction), second = Dot(b.AsVector(), direction);
        spans.push_back({std::min(first, second), std::max(first, second)});
    }
    return KOVCoverage::OnLine(std::move(spans));
}

double OpposedShare(const KOVFacets& from, const KOVFacets& to, double reach)
{
    std::vector<double> runningArea;
    double area = 0;
    for (const KOVFacet& facet : from)
        runningArea.push_back(area += AreaVector(facet).Norm());
    // Without area there is no facet to draw samples from, and an empty `from` could not be
    // indexed below.
    if (area == 0)
        return 0;

    std::vector<KOVMathDirection> normals;
    for (const KOVFacet& facet : to)
        normals.emplace_back(AreaVector(facet));

    const auto isOpposed = [&](const KOVMathPoint& point, const KOVMathDirection& normal) {
        for (std::size_t i = 0; i < to.size(); ++i) {
            const double cosine = Dot(normal, normals[i]);
            // The offset to the facet's plane divided by the cosine is the distance along the
            // normal; the cosine test comes first and keeps the divisor away from zero. The sign
            // is dropped, so a facet behind the point counts like one ahead.
            if (cosine < kOpposedCosine && Pierces(point, normal, to[i]) &&
                std::abs(Dot(to[i][0] - point, normals[i]) / cosine) <= reach)
                return true;
        }
        return false;
    };

    int opposed = 0;
    for (int i = 0; i < kAreaSamples; ++i) {
        // Facets are drawn in proportion to area: with areas 3 and 1, the first 192 samples fall
        // on the first and 64 on the second. Targets lie strictly between 0 and the total, so one
        // is found, and facets without area are passed over.
        const auto reached = std::ranges::lower_bound(runningArea, area * (i + 0.5) / kAreaSamples);
        const KOVFacet& facet = from[reached - runningArea.begin()];
        opposed += isOpposed(SamplePoint(facet, i + 1), AreaVector(facet));
    }
    return static_cast<double>(opposed) / kAreaSamples;
}

double CommonArea(const KOVOutlines& first, const KOVOutlines& second, const KOVMathDirection& direction)
{
    const KOVSegments firstSides = Joined(first);
    if (firstSides.empty())
        return 0;

    // Scanning parallel to a side makes rectangles exact, however the part is turned.
    const KOVMathVector side = (firstSides[0][1] - firstSides[0][0]).ComponentAcross(direction);
    // A first side that runs along the viewing direction leaves nothing across it, and any
    // orthogonal direction then serves.
    const KOVMathDirection along = side.IsNull() ? direction.AnyOrthogonal() : KOVMathDirection{side};
    const KOVMathDirection across = Cross(direction, along);
    // Scan lines are spent only where both sets have an extent. Positions are dot products with
    // `across`, which is why the planes below are placed from KOVMathO.
    const KOVCoverage band = ExtentAlong(firstSides, across).Common(ExtentAlong(Joined(second), across));

    double length = 0;
    for (int i = 0; i < kScanLines; ++i) {
        const KOVMathPlane plane{KOVMathO + band.At((i + 0.5) / kScanLines) * across, across};
        length += ScanLine(first, plane, along).Common(ScanLine(second, plane, along)).Size();
    }
    // The mean common length times the width of the band. A shared 10 by 4 rectangle scanned along
    // its long side gives 1280 * 4 / 128 = 40.
    return length * band.Size() / kScanLines;
}

} // namespace KOVFaceMeasures
