/*
 * Reduces a pair or a list of RGEs to a single one, together with an association case and four
 * counts that describe how the operands lie to each other. The ComputeRGE forms lead to the
 * pairwise Compose, which has Visit rebuild both operands as concrete classes and then calls the
 * matching Compute overload. That overload compares directions and distances, builds the point,
 * line and plane of the result, and hands them to Found. Nothing is kept between calls, but lists
 * are folded from left to right and the order of the operands can change the result.
 */
#include "KOVMathComputeRGE.h"

#include "KOVTTRSTraces.h"

#include <algorithm>
#include <string>

using namespace KOVAssociation;

namespace {

using Spherical = KOVMathSphericalRGE;
using Planar = KOVMathPlanarRGE;
using Cylindrical = KOVMathCylindricalRGE;
using Revolute = KOVMathRevoluteRGE;
using Prismatic = KOVMathPrismaticRGE;
using Complex = KOVMathComplexRGE;

// Serves as a length and as an angle.
constexpr double kTolerance = 0.0001;

bool AreParallel(const KOVMathVector& u, const KOVMathVector& v)
{
    return u.IsParallel(v, kTolerance);
}

bool ArePerpendicular(const KOVMathVector& u, const KOVMathVector& v)
{
    return u.IsOrthogonal(v, kTolerance);
}

// Lines that are almost parallel may cross far outside any model: a small distance then means nothing.
bool AreCoaxial(const KOVMathLinesApproach& approach)
{
    const KOVMathPoint& point = approach.onFirst;
    const double reach = std::max({std::abs(point.x), std::abs(point.y), std::abs(point.z)});
    // Callers come here with directions already parallel within kTolerance, yet ApproachTo may
    // still see two lines that cross. With a tilt of 0.0001 and an offset of 10 they meet about
    // 100000 away, where the distance is 0 although the axes are plainly apart. The largest
    // absolute coordinate of the meeting point tells such a crossing from a real overlap.
    const bool meetFarAway =
        approach.diagnostic == KOVMathLinesNotParallel && reach > KOVGetDefaultTolerance().infinite / 2;
    return !meetFarAway && approach.distance < kTolerance;
}

void Trace(const char* row)
{
    KOVTTRSTraces::TraceTTRS(std::string{"KOVMathComputeRGE::Compute : "} + row);
}

// The clone lets callers pass a local result or one of the operands: what is returned shares no
// ownership with either.
KOVMathComposition Found(const KOVMathRGE& rge, KOVMmrTTRSAssociationCase associationCase,
                         std::array<int, 4> counts)
{
    return {rge.Clone(), associationCase, counts};
}

// A prismatic RGE pinned at the origin of its line.
Complex Pinned(const Prismatic& prism)
{
    return {prism.Line()->GetOrigin(), *prism.Line(), *prism.Plane()};
}

// Of two axes that are not parallel: their common perpendicular, and the plane halfway between them.
Complex OfSkewAxes(const KOVMathLine& first, const KOVMathLine& second, const KOVMathLinesApproach& approach)
{
    // For an axis along X through the origin and one along Y at height 10, the nearest points are
    // (0,0,0) and (0,0,10). The point is then (0,0,5), the line runs along Z, and the plane has
    // the normal (1,1,0). Parallel axes must not come here, as their cross product is null.
    const KOVMathPoint middle = Midpoint(approach.onFirst, approach.onSecond);
    return {middle,
            {approach.onFirst, Cross(first.GetDirection(), second.GetDirection())},
            {middle, first.GetDirection() + second.GetDirection()}};
}

// Calls the function with the RGE as its concrete class.
template <class Function>
KOVMathComposition Visit(const KOVMathRGE& rge, Function function)
{
    // Each case dereferences just the elements that its class is built from, so an RGE must hold
    // what its class announces. The concrete object is a temporary that lives only during the
    // call. An unlisted class gives an empty composition: null RGE, kNotComputed and zero counts.
    switch (rge.GetTTRSClass()) {
    case KOVMmrSphericalTTRSClass:
        return function(Spherical{*rge.Point()});
    case KOVMmrCylindricalTTRSClass:
        return function(Cylindrical{*rge.Line()});
    case KOVMmrPlanarTTRSClass:
        return function(Planar{*rge.Plane()});
    case KOVMmrPrismaticTTRSClass:
        return function(Prismatic{*rge.Line(), *rge.Plane()});
    case KOVMmrRevoluteTTRSClass:
        return function(Revolute{*rge.Point(), *rge.Line()});
    case KOVMmrComplexTTRSClass:
        return function(Complex{*rge.Point(), *rge.Line(), *rge.Plane()});
    default:
        return {};
    }
}

std::unique_ptr<KOVMathRGE> Unpack(KOVMathComposition composition, KOVMmrTTRSAssociationCase& associationCase,
                                   int& c1, int& c2, int& c3, int& c4)
{
    associationCase = composition.associationCase;
    c1 = composition.counts[0];
    c2 = composition.counts[1];
    c3 = composition.counts[2];
    c4 = composition.counts[3];
    return std::move(composition.rge);
}

} // namespace

KOVMathComposition KOVMathComputeRGE::Compose(const KOVMathRGE* first, const KOVMathRGE* second)
{
    KOVTTRSTraces::TraceTTRS("==> KOVMathComputeRGE::ComputeRGE( KOVMathRGE*, KOVMathRGE*)");
    if (!first || !second)
        return {};
    // The nested visits give both concrete types at compile time. Where no overload takes them in
    // this order, the operands are swapped: a plane followed by a sphere runs Compute(sphere,
    // planar). A new class therefore needs one overload for each pair, in either order.
    return Visit(*first, [&](const auto& a) {
        return Visit(*second, [&](const auto& b) {
            if constexpr (requires { KOVMathComputeRGE::Compute(a, b); })
                return KOVMathComputeRGE::Compute(a, b);
            else
                return KOVMathComputeRGE::Compute(b, a);
        });
    });
}

KOVMathComposition KOVMathComputeRGE::Compose(KOVMathRGEList list)
{
    if (list.empty())
        return {};
    // The first item moves in with kNotComputed and zero counts, which is also what a list of one
    // item reports.
    KOVMathComposition result{std::move(list.front())};
    for (std::size_t i = 1; i < list.size(); ++i) {
        // A failed step clears only the RGE, so the case and counts of the last successful step
        // remain. From then on the left operand is null and every later step fails too, which
        // keeps the result null to the end.
        KOVMathComposition next = Compose(result.rge.get(), list[i].get());
        if (next.rge)
            result = std::move(next);
        else
            result.rge = nullptr;
    }
    return result;
}

std::unique_ptr<KOVMathRGE> KOVMathComputeRGE::ComputeRGE(const KOVMathRGE* first, const KOVMathRGE* second,
                                                          KOVMmrTTRSAssociationCase& associationCase, int& c1,
                                                          int& c2, int& c3, int& c4)
{
    // The operands are tested again after composing because an empty composition has two meanings.
    // With a null operand the outputs stay untouched; with two operands of which one has an
    // unlisted class, they are overwritten with kNotComputed and zeros.
    KOVMathComposition composition = Compose(first, second);
    return first && second ? Unpack(std::move(composition), associationCase, c1, c2, c3, c4) : nullptr;
}

std::unique_ptr<KOVMathRGE> KOVMathComputeRGE::ComputeRGE(const KOVMathRGE* first, const KOVMathRGE* second)
{
    return Compose(first, second).rge;
}

std::unique_ptr<KOVMathRGE> KOVMathComputeRGE::ComputeRGE(KOVMathRGEList list,
                                                          KOVMmrTTRSAssociationCase& associationCase, int& c1,
                                                          int& c2, int& c3, int& c4)
{
    return Unpack(Compose(std::move(list)), associationCase, c1, c2, c3, c4);
}

std::unique_ptr<KOVMathRGE> KOVMathComputeRGE::ComputeRGE(KOVMathRGEList list)
{
    return Compose(std::move(list)).rge;
}

KOVMathRGE* KOVMathComputeRGE::ComputeRGE(KOVRawCollPV& list, KOVMmrTTRSAssociationCase& associationCase,
                                          int& c1, int& c2, int& c3, int& c4)
{
    // Set before any early return, so that an empty list or an only item leaves defined outputs.
    // Positions in this collection start at 1, unlike those of the vector above.
    associationCase = KOVAssociation::kNotComputed;
    c1 = c2 = c3 = c4 = 0;
    list.RemoveDuplicates();
    const auto item = [&](int position) { return static_cast<KOVMathRGE*>(list[position]); };
    if (list.IsEmpty())
        return nullptr;
    if (list.Size() == 1)
        return item(1);

    // Only what the fold made is deleted: the items stay the caller's.
    std::unique_ptr<KOVMathRGE> accumulator;
    const KOVMathRGE* current = item(1);
    for (int position = 2; position <= list.Size(); ++position) {
        // The right side is evaluated before the old accumulator is deleted, which matters because
        // current points into it from the second step on. After a null result the remaining steps
        // return null and leave the outputs as they were.
        accumulator = ComputeRGE(current, item(position), associationCase, c1, c2, c3, c4);
        current = accumulator.get();
    }
    return accumulator.release();
}

KOVMathRGE* KOVMathComputeRGE::ComputeRGE(KOVRawCollPV& list)
{
    KOVMmrTTRSAssociationCase associationCase = KOVAssociation::kNotComputed;
    int c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    return ComputeRGE(list, associationCase, c1, c2, c3, c4);
}

// A sphere with each class.

KOVMathComposition KOVMathComputeRGE::Compute(const Spherical& first, const Spherical& second)
{
    const KOVMathPoint &a = *first.Point(), &b = *second.Point();
    // Centres closer than kTolerance count as one, which also keeps the axis below from being
    // drawn through two equal points. Centres (0,0,0) and (10,0,0) give a revolute at (5,0,0)
    // along X.
    if (a.DistanceTo(b) < kTolerance) {
        Trace("Sphere/Sphere -> Sphere");
        return Found(first, kConcentricSpheres, {3, 0, 0, 0});
    }
    Trace("Sphere/Sphere -> Revolute");
    return Found(Revolute{Midpoint(a, b), {a, b}}, kDistinctSpheres, {1, 0, 1, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Spherical& sphere, const Planar& planar)
{
    Trace("Sphere/Plan -> Revolute");
    const KOVMathPoint& centre = *sphere.Point();
    const Revolute result{centre, {centre, planar.Plane()->GetNormal()}};
    // The geometry is the same in both cases; only the case and the third count change. With the
    // plane z = 0, a centre at height 4 gives {1, 0, 1, 0} and a centre at height 0 gives {1, 0,
    // 0, 0}.
    if (planar.Plane()->UnsignedDistanceTo(centre) >= kTolerance)
        return Found(result, kSphereOffPlane, {1, 0, 1, 0});
    return Found(result, kSphereOnPlane, {1, 0, 0, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Spherical& sphere, const Cylindrical& cylinder)
{
    const KOVMathPoint& centre = *sphere.Point();
    const KOVMathLine& axis = *cylinder.Line();
    const KOVMathPoint foot = axis.Project(centre);
    // The plane of the complex result goes through the centre, its foot and a second point of the
    // axis, so the centre has to be off the axis. For the Z axis and the centre (3,0,5) the foot
    // is (0,0,5) and the plane is y = 0.
    if (centre.DistanceTo(foot) >= kTolerance) {
        Trace("Sphere/Cylindre -> Complex");
        return Found(Complex{foot, axis, {centre, foot, foot + axis.GetDirection()}}, kSphereOffCylinderAxis,
                     {1, 0, 1, 0});
    }
    Trace("Sphere/Cylindre -> Revolute");
    return Found(Revolute{centre, axis}, kSphereOnCylinderAxis, {2, 0, 0, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Spherical& sphere, const Revolute& revolute)
{
    // The cylinder overload does the geometry on the axis alone, and the class of its result tells
    // whether the centre is on that axis. Its case and counts are dropped for those of a revolute,
    // so a change there reaches this pair as well.
    const std::unique_ptr<KOVMathRGE> result = Compute(sphere, Cylindrical{*revolute.Line()}).rge;
    if (result->GetTTRSClass() == KOVMmrRevoluteTTRSClass)
        return Found(*result, kSphereOnRevoluteAxis, {3, 0, 1, 0});
    return Found(*result, kSphereOffRevoluteAxis, {2, 0, 2, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Spherical& sphere, const Prismatic& prism)
{
    const KOVMathLine& line = *prism.Line();
    return Found(Complex{line.Project(*sphere.Point()), line, *prism.Plane()}, kSphereAndPrism, {2, 0, 2, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Spherical&, const Complex& complex)
{
    return Found(complex, kSphereAndComplex, {3, 0, 3, 0});
}

// A plane with each further class.

KOVMathComposition KOVMathComputeRGE::Compute(const Planar& first, const Planar& second)
{
    const KOVMathPlane &a = *first.Plane(), &b = *second.Plane();
    if (AreParallel(a.GetNormal(), b.GetNormal())) {
        KOVTTRSTraces::TraceTTRS("KOVMathComputeRGE::Compute plan / plan => plan");
        // The origins may be shifted sideways without harm: for z = 0 and z = 10 with origins
        // (0,0,0) and (4,0,10), the midpoint (2,0,5) still lies on z = 5.
        const Planar midPlane{{Midpoint(a.GetOrigin(), b.GetOrigin()), a.GetNormal()}};
        if (a.UnsignedDistanceTo(b.GetOrigin()) >= kTolerance)
            return Found(midPlane, kParallelPlanes, {1, 2, 1, 0});
        return Found(midPlane, kCoincidentPlanes, {1, 2, 0, 0});
    }
    KOVTTRSTraces::TraceTTRS("KOVMathComputeRGE::Compute plan / plan => prismatic");
    KOVMathLine edge;
    a.Intersect(b, edge);
    // Adding the normals cannot give a null vector here, since parallel ones have already
    // returned. Normals along X and Y give (1,1,0).
    const Prismatic wedge{edge, {edge.GetOrigin(), a.GetNormal() + b.GetNormal()}};
    return Found(wedge,
                 ArePerpendicular(a.GetNormal(), b.GetNormal()) ? kPerpendicularPlanes : kObliquePlanes,
                 {0, 1, 0, 1});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Planar& planar, const Cylindrical& cylinder)
{
    const KOVMathPlane& plane = *planar.Plane();
    const KOVMathLine& axis = *cylinder.Line();
    const KOVMathPoint& origin = axis.GetOrigin();
    if (AreParallel(plane.GetNormal(), axis.GetDirection())) {
        Trace("Plan/Cylindre -> Revolution");
        return Found(Revolute{plane.Intersect(axis).value_or(origin), axis}, kPlanePerpendicularToCylinder,
                     {0, 2, 0, 0});
    }
    // Both direction tests have a tolerance, so the oblique case is what neither of them accepts.
    if (!ArePerpendicular(plane.GetNormal(), axis.GetDirection())) {
        Trace("Plan/Cylindre -> Complexe");
        const KOVMathPoint tip = origin + axis.GetDirection();
        return Found(Complex{origin, axis, {origin, tip, plane.Project(tip)}}, kPlaneObliqueToCylinder,
                     {0, 1, 0, 1});
    }
    Trace("Plan/Cylindre -> Prismatique");
    const Prismatic result{axis, {origin, plane.GetNormal()}};
    // The result plane goes through the axis, not through the planar operand: with z = 0 and an
    // axis along X at height 5 it is z = 5. The distance of 5 only selects the case and the third
    // count.
    if (plane.UnsignedDistanceTo(origin) >= kTolerance)
        return Found(result, kPlaneParallelToCylinder, {1, 1, 1, 0});
    return Found(result, kPlaneThroughCylinderAxis, {1, 1, 0, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Planar& planar, const Revolute& revolute)
{
    const KOVMathPlane& plane = *planar.Plane();
    const KOVMathLine& axis = *revolute.Line();
    if (AreParallel(plane.GetNormal(), axis.GetDirection())) {
        // The revolute's own point is dropped here, and stored documents depend on it.
        Trace("Plan/Revolution -> Revolution");
        return Found(Revolute{axis.GetOrigin(), axis}, kPlanePerpendicularToRevolute, {1, 2, 1, 0});
    }
    const KOVMathPoint foot = plane.Project(axis.GetOrigin());
    // The axis is projected through two of its points. They stay distinct because an axis along
    // the normal, whose shadow would be a single point, has returned above.
    const KOVMathLine shadow{foot, plane.Project(axis.GetOrigin() + axis.GetDirection())};
    return Found(Complex{foot, shadow, plane}, kPlaneAndRevolute, {1, 1, 1, 1});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Planar& planar, const Prismatic& prism)
{
    const KOVMathVector normal = planar.Plane()->GetNormal();
    const KOVMathVector& direction = prism.Line()->GetDirection();
    // A line parallel to the plane adds no constraint on the class, so the prism comes back
    // unchanged and its distance to the plane is not looked at. Otherwise the result is pinned at
    // the origin of the line, not where the line meets the plane.
    if (ArePerpendicular(normal, direction)) {
        Trace("Plan/Prismatic -> Prismatique");
        return Found(prism, kPlaneParallelToPrism, {1, 2, 1, 1});
    }
    Trace("Plan/Prisme -> Complexe");
    if (AreParallel(normal, direction))
        return Found(Pinned(prism), kPlanePerpendicularToPrism, {0, 2, 0, 0});
    return Found(Pinned(prism), kPlaneObliqueToPrism, {0, 2, 0, 2});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Planar&, const Complex& complex)
{
    return Found(complex, kPlaneAndComplex, {1, 2, 1, 2});
}

// A cylinder with each further class.

KOVMathComposition KOVMathComputeRGE::Compute(const Cylindrical& first, const Cylindrical& second)
{
    Trace("Cylindre/Cylindre ");
    const KOVMathLine &a = *first.Line(), &b = *second.Line();
    const KOVMathLinesApproach approach = a.ApproachTo(b);
    if (!AreParallel(a.GetDirection(), b.GetDirection())) {
        Trace("Cylindre/Cylindre -> Complex");
        const bool square = ArePerpendicular(a.GetDirection(), b.GetDirection());
        // Skew and secant axes share one construction; for secant ones the two nearest points
        // practically coincide and the third count drops from 1 to 0.
        if (approach.distance >= kTolerance)
            return Found(OfSkewAxes(a, b, approach), square ? kSkewPerpendicularCylinders : kSkewCylinders,
                         {1, 1, 1, 1});
        return Found(OfSkewAxes(a, b, approach), square ? kSecantPerpendicularCylinders : kSecantCylinders,
                     {1, 1, 0, 1});
    }

    const KOVMathPoint middle = Midpoint(a.GetOrigin(), b.GetOrigin());
    const KOVMathPoint tip = b.GetOrigin() + b.GetDirection();
    // This is null when the middle lies on the second axis, and the three points of the plane
    // below would then be in line. It is tested beside the distance for that reason. For Z axes at
    // x = 0 and x = 10 with origins at z = 0, the middle is (5,0,0) and the plane is y = 0.
    const KOVMathVector spread =
        Cross(KOVMathDirection{b.GetOrigin() - middle}, KOVMathDirection{tip - middle});
    if (!AreCoaxial(approach) && !spread.IsNull()) {
        Trace("Cylindre/Cylindre -> Prisme");
        return Found(Prismatic{{middle, b.GetDirection()}, {middle, b.GetOrigin(), tip}}, kParallelCylinders,
                     {1, 2, 1, 0});
    }
    Trace("Cylindre/Cylindre -> Cylindre");
    return Found(first, kCoaxialCylinders, {2, 2, 0, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Cylindrical& cylinder, const Revolute& revolute)
{
    const KOVMathLine &a = *cylinder.Line(), &b = *revolute.Line();
    const KOVMathLinesApproach approach = a.ApproachTo(b);
    const bool parallel = AreParallel(a.GetDirection(), b.GetDirection());
    if (parallel && AreCoaxial(approach)) {
        Trace("Cylindre/Revol -> Revol");
        return Found(revolute, kCylinderCoaxialWithRevolute, {2, 2, 0, 0});
    }
    Trace("Cylindre/Revol -> Complex");
    if (!parallel)
        return Found(OfSkewAxes(a, b, approach), kCylinderAndRevolute, {2, 1, 2, 1});
    // The nearest points are used, not the origins, so their difference can span the plane
    // together with the direction.
    const KOVMathPoint middle = Midpoint(approach.onFirst, approach.onSecond);
    const KOVMathPlane throughBoth{middle, a.GetDirection(), approach.onSecond - approach.onFirst};
    return Found(Complex{middle, {middle, a.GetDirection()}, throughBoth}, kCylinderParallelToRevolute,
                 {1, 2, 1, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Cylindrical& cylinder, const Prismatic& prism)
{
    if (!AreParallel(cylinder.Line()->GetDirection(), prism.Line()->GetDirection()))
        return Found(Pinned(prism), kCylinderAndPrism, {1, 2, 1, 2});
    Trace("Cylindrical/Prismatic -> Prismatique");
    return Found(prism, kCylinderParallelToPrism, {2, 2, 2, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Cylindrical&, const Complex& complex)
{
    return Found(complex, kCylinderAndComplex, {2, 2, 2, 2});
}

// A revolute, a prism and a complex with what remains.

KOVMathComposition KOVMathComputeRGE::Compute(const Revolute& first, const Revolute& second)
{
    const KOVMathLine &a = *first.Line(), &b = *second.Line();
    const KOVMathLinesApproach approach = a.ApproachTo(b);
    if (!AreParallel(a.GetDirection(), b.GetDirection())) {
        Trace("Revol/Revol -> Complex");
        const KOVMathPoint middle = Midpoint(approach.onFirst, approach.onSecond);
        const KOVMathDirection across = Cross(a.GetDirection(), b.GetDirection());
        // This plane contains the sum of the directions, whereas the one from OfSkewAxes has that
        // sum as its normal. The two are perpendicular, so the helper cannot stand in for these
        // lines.
        const KOVMathPlane bisector{middle, across, a.GetDirection() + b.GetDirection()};
        return Found(Complex{middle, {middle, across}, bisector}, kRevolutes, {3, 1, 3, 1});
    }

    const KOVMathPoint middle = Midpoint(*first.Point(), *second.Point());
    if (AreCoaxial(approach)) {
        Trace("Revol/Revol -> Revol");
        return Found(Revolute{middle, a}, kCoaxialRevolutes, {3, 2, 1, 0});
    }
    Trace("Revol/Revol -> Complex");
    const KOVMathPlane throughBoth{*first.Point(), *second.Point(), *first.Point() + a.GetDirection()};
    return Found(Complex{middle, {middle, a.GetDirection()}, throughBoth}, kParallelRevolutes, {2, 2, 2, 0});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Revolute& revolute, const Prismatic& prism)
{
    // Only the case depends on this test; geometry and counts are the same either way. It runs on
    // the default tolerance of IsParallel, so a change to kTolerance does not reach it.
    const bool parallel = revolute.Line()->GetDirection().IsParallel(prism.Line()->GetDirection());
    return Found(Pinned(prism), parallel ? kRevoluteParallelToPrism : kRevoluteAndPrism, {2, 2, 2, 2});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Revolute&, const Complex& complex)
{
    return Found(complex, kRevoluteAndComplex, {3, 2, 3, 2});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Prismatic& first, const Prismatic& second)
{
    const KOVMathVector &d1 = first.Line()->GetDirection(), &d2 = second.Line()->GetDirection();
    const KOVMathPoint middle = Midpoint(first.Line()->GetOrigin(), second.Line()->GetOrigin());
    if (AreParallel(d1, d2)) {
        Trace("Prismatic/Prismatic -> Prismatic");
        const KOVMathVector n1 = first.Plane()->GetNormal(), n2 = second.Plane()->GetNormal();
        // Parallel normals are not added, because (0,0,1) and (0,0,-1) would cancel out and leave
        // the plane without a normal.
        return Found(Prismatic{{middle, d1}, {middle, n1.IsParallel(n2) ? n1 : n1 + n2}}, kParallelPrisms,
                     {2, 3, 2, 1});
    }
    Trace("Prismatic/Prismatic -> Complex");
    const KOVMathDirection across = Cross(d1, d2);
    return Found(Complex{middle, {middle, across}, {middle, across, d1 + d2}}, kPrisms, {1, 3, 1, 3});
}

KOVMathComposition KOVMathComputeRGE::Compute(const Prismatic&, const Complex& complex)
{
    return Found(complex, kPrismAndComplex, {2, 3, 2, 3});
}

// The second operand wins, so in a fold a later complex replaces an earlier one, while items of
// other classes leave the accumulated complex as it is.
KOVMathComposition KOVMathComputeRGE::Compute(const Complex&, const Complex& second)
{
    return Found(second, kComplexes, {3, 3, 3, 3});
}
