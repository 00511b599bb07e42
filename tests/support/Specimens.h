// One TTRS of each kind that can be toleranced, each on a part of its own. Sizes are in the comments.
#pragma once

#include "CanonicalShapes.h"
#include "KOVITTRSCanonicityRespec.h"

#include <functional>

// Pairs a function that draws a part with one that picks geometry on it and makes a TTRS, so that
// a test can build a named case in one call. Make draws first, moves the part if asked, then hands
// that same part to the pick. Helpers such as Faces, Edges and Groups return the picks, and the
// shape functions below them return the parts. The two halves meet only through coordinates: a
// size changed in a shape must be changed in the points that lie on it.
struct Specimen {
    // Keep the part for as long as the TTRS.
    struct Made {
        // Declared before the TTRS, so it is destroyed after it.
        Part part;
        KOVITTRS_var ttrs;
    };

    // Each call draws anew, so two calls share no part. The pick gets the same points whatever the
    // placement.
    Made Make(const KOVMathTransformation& placement = {}) const
    {
        const Part part = placement.IsIdentity() ? draw() : draw().Placed(placement);
        return {part, pick(part)};
    }

    const char* name;
    std::function<Part()> draw;
    std::function<KOVITTRS_var(const Part&)> pick;
};

// How to pick a TTRS. Several faces, edges or vertices make a node; one makes its support.

inline auto Faces(Points points)
{
    // The points are captured by copy, because the returned function is kept in a Specimen after
    // the argument is gone.
    return [points](const Part& part) { return NodeOfFaces(part, points); };
}

// Unlike Faces, this puts all the faces into a single support instead of making one support for
// each.
inline auto OneSupport(Points points)
{
    return [points](const Part& part) { return SupportOfFaces(part, points); };
}

// The member pointer chooses what is looked up at the points, as &Part::EdgeAt or &Part::VertexAt,
// so one helper serves both.
inline auto Picked(KOVIBRepAccess_var (Part::*at)(const KOVMathPoint&) const, Points points)
{
    return [at, points](const Part& part) {
        Picks picks;
        for (const KOVMathPoint& point : points)
            picks.emplace_back((part.*at)(point));
        return picks.size() == 1 ? Support(picks) : Node(picks);
    };
}

inline auto Edges(Points points)
{
    return Picked(&Part::EdgeAt, points);
}

// A node of nodes, each of some faces.
inline auto Groups(std::vector<Points> groups)
{
    // Node keeps a component that is a TTRS already, so the inner nodes stay whole: {{a, b}, {c,
    // d}} gives a node of two nodes, not of four supports.
    return [groups](const Part& part) {
        Picks members;
        for (const Points& faces : groups)
            members.emplace_back(NodeOfFaces(part, faces));
        return Node(members);
    };
}

// A node of faces that the user declares to be features of size, as it does the node.
inline auto DeclaredOfSize(Points points)
{
    return [points](const Part& part) {
        // Sets the flag on the TTRS itself and hands it back, so that the last call can be
        // returned directly.
        const auto declare = [](const KOVITTRS_var& ttrs) {
            const KOVITTRSCanonicityRespec_var respec{ttrs};
            respec->SetFoSRedefined(KOVFoSRedefined::kYes);
            return ttrs;
        };
        const KOVITTRS_var node = NodeOfFaces(part, points);
        for (const KOVMathPoint& point : points)
            declare(SupportAt(part, point));
        return declare(node);
    };
}

namespace Specimens {

// Belts of two spheres of radius 10, about z = 0 and z = -20, each from its equator to 45 degrees.
inline Part Capsule()
{
    // A corner that turns by 45 degrees and is rounded to 10 starts its arc 10 * tan(22.5 degrees)
    // = 4.14 before the corner. With the corner at z = 4.14 the arc starts at z = 0, and its
    // centre falls on the axis, which makes it a sphere and not a torus.
    const double t = 10 * std::tan(KOVPI / 8);
    return Revolution({{0, -t - 30}, {10, -t - 20, 10}, {10, t, 10}, {0, t + 10}});
}

// Two bosses of diameter 30 whose rims are rounded to radius 5.
inline Part Studs()
{
    // The rim is at 45 - 30 = 15 from the boss axis. Rounded to 5, it is a torus about a circle of
    // radius 10 at z = 25. The point (25, 43, 29) of kTwoRings is 3 outside that circle and 4
    // above it, so 5 from it.
    return Plate()
        .WithBoss(25, 30, 30)
        .WithBoss(75, 30, 30)
        .WithFillet({25, 45, 30}, 5)
        .WithFillet({75, 45, 30}, 5);
}

// A cup 2 thick, upside down, whose corner is rounded about a circle of radius 10.
inline Part Cup()
{
    // The outer corner (20, 10) with radius 10 and the inner corner (18, 8) with radius 8 share
    // the centre (10, 0), which keeps the thickness at 2 around the bend.
    return Revolution({{18, -2}, {20, -2}, {20, 10, 10}, {5, 10}, {5, 8}, {18, 8, 8}});
}

inline Part TwoGrooves()
{
    // Walls at x = 20 and 28, and at 50 and 58, with the bottoms at z = 10.
    return Plate().WithGroove(20, 28).WithGroove(50, 58);
}

inline Part TwoVees()
{
    // Points of the section are x and z. The left wall runs from (10, 20) to (15, 5), so its
    // middle is (12.5, 12.5), where kVee picks it.
    return Plate()
        .WithCutAlongY({{10, 20}, {15, 5}, {25, 5}, {30, 20}})
        .WithCutAlongY({{50, 20}, {55, 5}, {65, 5}, {70, 20}});
}

inline Part Drilled()
{
    // The grid puts holes at x = 20 and 80, y = 15 and 45. A wall point is the centre plus the
    // radius: 20 + 4 = 24 for the grid, 50 + 6 = 56 for the larger hole.
    return Plate().WithHoleGrid(20, 15, 2, 2, 60, 30, 8).WithHole(50, 15, 12).WithBoss(50, 45, 8);
}

inline Part Countersunk()
{
    // The cone has radius 6 at the top, z = 20, and 5 at z = 19, hence the pick at y = 20 + 5. The
    // hole below has radius 3, hence y = 23.
    return Plate().WithCountersunkHole(20, 20, 6, 12).WithCountersunkHole(60, 20, 6, 12);
}

inline Part Pipe()
{
    return Tube(30, 20, 10);
}

inline Part TwoElongatedHoles(double secondRadius)
{
    // The first hole keeps radius 5; only the second varies, so 5 makes the two equal.
    return Plate().WithElongatedHole(30, 50, 15, 5).WithElongatedHole(30, 50, 45, secondRadius);
}

// Must get the radius that the part was drawn with, or the points miss the second hole. For 6 its
// sides are at y = 39 and 51 and its ends at x = 24 and 56.
inline auto ElongatedHolesOf(double secondRadius)
{
    return [r = secondRadius](const Part& part) {
        return Node(
            {Groups({{{40, 10, 10}, {40, 20, 10}}, {{25, 15, 10}, {55, 15, 10}}})(part),
             Groups({{{40, 45 - r, 10}, {40, 45 + r, 10}}, {{30 - r, 45, 10}, {50 + r, 45, 10}}})(part)});
    };
}

// 30 by 20, and the same turned by a right angle.
inline Specimen TwoRectangularHoles(const char* name, double radius)
{
    return {name, [=] { return RectangularHole{radius}.part.WithRectangularHole(70, 10, 90, 40, radius); },
            [=](const Part& part) {
                std::vector<Points> turned{{{70, 25, 10}, {90, 25, 10}}, {{80, 10, 10}, {80, 40, 10}}};
                // The middle of a rounded corner lies in from the sharp one by this much along x
                // and y: for radius 3, 0.88, so (70.88, 10.88). With radius 0 there are no corner
                // faces, and the group is left out.
                if (const double in = radius * (1 - std::numbers::sqrt2 / 2); radius > 0)
                    turned.push_back({{70 + in, 10 + in, 10},
                                      {90 - in, 10 + in, 10},
                                      {90 - in, 40 - in, 10},
                                      {70 + in, 40 - in, 10}});
                return Node({RectangularHole{radius, part}.Whole(), Groups(turned)(part)});
            }};
}

// Defining these only stores the functions; no part is drawn until Make is called.
inline const Specimen kVertex{"Vertex", Plate, Picked(&Part::VertexAt, {{0, 0, 0}})};
inline const Specimen kEdge{"Edge", Plate, Edges({{50, 0, 0}})};
inline const Specimen kTop{"Top", Plate, Faces({{50, 30, 20}})};
inline const Specimen kHole{"Hole", Drilled, Faces({{24, 15, 10}})};     // diameter 8, along z
inline const Specimen kPin{"Pin", Drilled, Faces({{54, 45, 25}})};       // diameter 8
inline const Specimen kCircle{"Circle", Pipe, Edges({{0, 15, 10}})};     // diameter 30
inline const Specimen kCone{"Cone", Countersunk, Faces({{20, 25, 19}})}; // 90 degrees
// The point is 5 from the centre, as 3, 4 and 5 make a right triangle, so the 10 is a diameter.
inline const Specimen kBall{"Ball", [] { return Sphere(10); }, Faces({{3, 4, 0}})};
// 12 and 16 give 20 from the axis, so the point is on top of the tube, 4 above its centre circle.
inline const Specimen kRing{"Ring", [] { return Torus(20, 4); }, Faces({{12, 16, 4}})};
// The upright edge at the origin is rounded about (5, 5), and (2, 1) is 3 and 4 away from that, so
// 5.
inline const Specimen kFillet{"Fillet",
                              [] {
                                  return Plate().WithFillet({0, 0, 10}, 5);
                              },
                              Faces({{2, 1, 10}})};
inline const Specimen kRod{"Rod", [] { return BentRod{}.part; }, OneSupport(BentRod::Faces())};

inline const Specimen kSlot{"Slot", TwoGrooves, Faces({{20, 30, 15}, {28, 30, 15}})}; // 8 wide
// The bottom of a groove and the top beside it: parallel faces 10 apart that look the same way.
inline const Specimen kStep{"Step", TwoGrooves, Faces({{24, 30, 10}, {40, 30, 20}})};
inline const Specimen kVee{"Vee", TwoVees, Faces({{12.5, 30, 12.5}, {27.5, 30, 12.5}})};
inline const Specimen kRoundEnds{"RoundEnds", [] { return ElongatedHole{}.part; },
                                 Faces(ElongatedHole::EndFaces())};
inline const Specimen kElongated{"Elongated", [] { return ElongatedHole{}.part; },
                                 [](const Part& part) { return ElongatedHole{part}.Whole(); }};
inline const Specimen kRectangular{"Rectangular", [] { return RectangularHole{}.part; },
                                   [](const Part& part) {
                                       return RectangularHole{0, part}.Whole();
                                   }};
// The radius is given twice, to draw and to pick, and must be the same in both.
inline const Specimen kRounded{"Rounded", [] { return RectangularHole{3}.part; },
                               [](const Part& part) {
                                   return RectangularHole{3, part}.Whole();
                               }};
inline const Specimen kHexagon{"Hexagon", [] { return Plate().WithHexagonalHole(50, 30, 20); },
                               Faces(HexagonWalls(50, 30))};
inline const Specimen kCountersunkHole{"CountersunkHole", Countersunk, Faces({{20, 25, 19}, {20, 23, 5}})};

inline const Specimen kPipeWall{"PipeWall", Pipe, Faces({{0, 15, 5}, {0, 10, 5}})}; // 5 thick
inline const Specimen kPipeRim{"PipeRim", Pipe, Edges({{0, 15, 10}, {0, 10, 10}})};
// Two parallel cones: halfway up, at z = 10, the radii are 15 and 17.
inline const Specimen kFunnelWall{"FunnelWall",
                                  [] {
                                      return Revolution({{20, 0}, {22, 0}, {12, 20}, {10, 20}});
                                  },
                                  Faces({{0, 15, 10}, {0, 17, 10}})};
inline const Specimen kFoldedWall{"FoldedWall", [] { return AngleSection{}.part; },
                                  [](const Part& part) {
                                      return AngleSection{3, part}.Wall();
                                  }};

inline const Specimen kTwoHoles{"TwoHoles", Drilled, Faces({{24, 15, 10}, {84, 15, 10}})};
inline const Specimen kFourHoles{"FourHoles", Drilled,
                                 Faces({{24, 15, 10}, {84, 15, 10}, {24, 45, 10}, {84, 45, 10}})};
inline const Specimen kUnequalHoles{"UnequalHoles", Drilled,
                                    Faces({{24, 15, 10}, {84, 15, 10}, {56, 15, 10}})};
// Equal diameters and parallel axes, but one is hollow and the other solid.
inline const Specimen kHoleAndPin{"HoleAndPin", Drilled, Faces({{24, 15, 10}, {54, 45, 25}})};
inline const Specimen kHoleAndSide{"HoleAndSide", Drilled, Faces({{24, 15, 10}, {0, 30, 10}})};
inline const Specimen kTwoCones{"TwoCones", Countersunk, Faces({{20, 25, 19}, {60, 25, 19}})};
inline const Specimen kTwoBalls{"TwoBalls", Capsule, DeclaredOfSize({{0, 8, 6}, {0, 8, -26}})};
inline const Specimen kTwoRings{"TwoRings", Studs, Faces({{25, 43, 29}, {75, 43, 29}})};
// The outer rim at both ends of the pipe, so the circles share an axis.
inline const Specimen kTwoCircles{"TwoCircles", Pipe, Edges({{0, 15, 10}, {0, 15, 0}})};
inline const Specimen kTwoSlots{"TwoSlots", TwoGrooves,
                                Groups({{{20, 30, 15}, {28, 30, 15}}, {{50, 30, 15}, {58, 30, 15}}})};
// Each groove bottom is paired with the top face to its right, at x = 40 and x = 80.
inline const Specimen kTwoSteps{"TwoSteps", TwoGrooves,
                                Groups({{{24, 30, 10}, {40, 30, 20}}, {{54, 30, 10}, {80, 30, 20}}})};
inline const Specimen kTwoVees{
    "TwoVees", TwoVees, Groups({{{12.5, 30, 12.5}, {27.5, 30, 12.5}}, {{52.5, 30, 12.5}, {67.5, 30, 12.5}}})};
inline const Specimen kTwoRoundEnds{"TwoRoundEnds", [] { return TwoElongatedHoles(5); },
                                    Groups({{{25, 15, 10}, {55, 15, 10}}, {{25, 45, 10}, {55, 45, 10}}})};
inline const Specimen kTwoElongated{"TwoElongated", [] { return TwoElongatedHoles(5); }, ElongatedHolesOf(5)};
inline const Specimen kUnequalElongated{"UnequalElongated", [] { return TwoElongatedHoles(6); },
                                        ElongatedHolesOf(6)};
inline const Specimen kTwoRectangular = TwoRectangularHoles("TwoRectangular", 0);
inline const Specimen kTwoRounded = TwoRectangularHoles("TwoRounded", 3);

// Selects the feature that the point belongs to, not the face there.
inline const Specimen kHoleFeature{"HoleFeature", Drilled, [](const Part& part) {
                                       return Support(part.FeatureAt({24, 15, 10}));
                                   }};
inline const Specimen kHoleFeatures{
    "HoleFeatures", Drilled, [](const Part& part) {
        return Node({part.FeatureAt({24, 15, 10}), part.FeatureAt({84, 15, 10})});
    }};

} // namespace Specimens
