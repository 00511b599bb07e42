// The stretches of a line, or the arcs of a circle, that something covers.
#pragma once

#include <vector>

class KOVCoverage {
public:
    struct Span {
        double from, to;
    };

    KOVCoverage() = default;

    // The spans may overlap and come in any order; each has from <= to.
    static KOVCoverage OnLine(std::vector<Span> spans);
    // The same for angles in radians, which wrap round.
    static KOVCoverage OnCircle(const std::vector<Span>& arcs);

    double Size() const;

    // The position reached after that share of the covered stretches, the gaps not counted.
    double At(double share) const;

    KOVCoverage Common(const KOVCoverage& other) const;

    // On a circle: the arcs diametrically opposite.
    KOVCoverage Opposite() const;

private:
    std::vector<Span> _spans; // ascending and disjoint
};
