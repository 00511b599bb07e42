// Parts that carry one shape of several faces, with those faces and the TTRS that a user would make of them.
// The plates are 100 x 60 x 20.
#pragma once

#include "Tolerancing.h"

#include <gtest/gtest.h>

#include <numbers>

using Points = std::vector<KOVMathPoint>;

inline Part Plate()
{
    return Block(100, 60, 20);
}

// Axes 20 apart, radius 5.
struct ElongatedHole {
    Part part = Plate().WithElongatedHole(30, 50, 30, 5);

    static Points FlatFaces() { return {{40, 25, 10}, {40, 35, 10}}; }
    static Points EndFaces() { return {{25, 30, 10}, {55, 30, 10}}; }
    KOVITTRS_var Flats() const { return NodeOfFaces(part, FlatFaces()); }
    KOVITTRS_var Ends() const { return NodeOfFaces(part, EndFaces()); }
    KOVITTRS_var Whole() const { return Node({Flats(), Ends()}); }
};

// 30 along x and 20 along y.
struct RectangularHole {
    double radius = 0;
    Part part = Plate().WithRectangularHole(20, 20, 50, 40, radius);

    KOVITTRS_var Length() const { return NodeOfFaces(part, {{20, 30, 10}, {50, 30, 10}}); }
    KOVITTRS_var Width() const { return NodeOfFaces(part, {{35, 20, 10}, {35, 40, 10}}); }
    KOVITTRS_var Corners() const
    {
        const double in = radius * (1 - std::numbers::sqrt2 / 2);
        return NodeOfFaces(
            part,
            {{20 + in, 20 + in, 10}, {50 - in, 20 + in, 10}, {50 - in, 40 - in, 10}, {20 + in, 40 - in, 10}});
    }
    KOVITTRS_var Whole() const
    {
        return radius > 0 ? Node({Length(), Width(), Corners()}) : Node({Length(), Width()});
    }
};

// The six walls, in order, of WithHexagonalHole(x, y, 20).
inline Points HexagonWalls(double x, double y)
{
    Points walls;
    for (int degrees = 30; degrees < 360; degrees += 60)
        walls.push_back(
            {x + 10 * std::cos(KOVToRadians(degrees)), y + 10 * std::sin(KOVToRadians(degrees)), 10});
    return walls;
}

// Diameter 6: 20 straight, a quarter turn of radius 15, 20 straight.
struct BentRod {
    Part part = Rod(6, {{0, 0}, {35, 0, 15}, {35, 35}});

    static Points Faces()
    {
        const double bend = 15 * std::numbers::sqrt2 / 2;
        return {{10, 0, 3}, {20 + bend, 15 - bend, 3}, {35, 25, 3}};
    }
};

// An angle section 10 high: one leg along x, 3 thick, and one along y.
struct AngleSection {
    double otherLeg = 3;
    Part part = Extrusion({{0, 0}, {40, 0}, {40, 3}, {otherLeg, 3}, {otherLeg, 40}, {0, 40}}, 10);

    KOVITTRS_var Outside() const { return SupportOfFaces(part, {{20, 0, 5}, {0, 20, 5}}); }
    KOVITTRS_var Inside() const { return SupportOfFaces(part, {{20, 3, 5}, {otherLeg, 20, 5}}); }
    KOVITTRS_var Wall() const { return Node({Outside(), Inside()}); }
};

// Runs a test on its parts as they are drawn, and again moved and turned.
template <class Test>
void InEachPlacement(Test test)
{
    for (const KOVMathTransformation& placement : Placements()) {
        SCOPED_TRACE(placement.IsIdentity() ? "as drawn" : "moved and turned");
        test(placement);
    }
}
