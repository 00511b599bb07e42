/*
 * Turns definitions into a flat list of reals and back with one description per type. The
 * composite overloads split a value into parts, pass them on and rebuild the value, and all of
 * them end in the overload for a single real. That one appends when writing and replaces its
 * argument when reading. The order of the calls is thus the stored format, and changing it makes
 * existing lists read wrongly.
 */
#include "KOVPrtDefinition.h"

void KOVPrtArchive::Pass(double& value)
{
    if (!_next)
        _values.push_back(value);
    else if (*_next < _values.size())
        value = _values[(*_next)++];
    else
        KOVThrow("The definition of the feature is incomplete.");

    // Written as a negation so that NaN fails too. It guards both directions, so such a number is
    // neither stored nor accepted.
    if (!(std::abs(value) < KOVGetDefaultTolerance().infinite))
        KOVThrow("The definition of the feature holds a number that is out of range.");
}

int KOVPrtArchive::PassWhole(int value, int most)
{
    double real = value;
    Pass(real);
    // The range is tested before the cast, because converting a real that does not fit an int is
    // undefined.
    if (real < 0 || real > most)
        KOVThrow("The definition of the feature is damaged.");
    return static_cast<int>(real);
}

void KOVPrtArchive::Pass(KOVMathLine& line)
{
    // Kept as two points, the origin and the point at parameter 1.
    KOVMathPoint start = line.GetOrigin(), end = line.EvalPoint(1);
    PassAll(start, end);
    line = {start, end};
}

void KOVPrtArchive::Pass(KOVMathPlane& plane)
{
    KOVMathPoint origin = plane.GetOrigin();
    KOVMathVector first = plane.GetFirstDirection(), second = plane.GetSecondDirection();
    PassAll(origin, first, second);
    plane = {origin, first, second};
}

void KOVPrtArchive::Pass(KOVMathAxis& axis)
{
    KOVMathPoint origin = axis.GetOrigin();
    KOVMathVector first = axis.GetFirstDirection(), second = axis.GetSecondDirection(),
                  third = axis.GetThirdDirection();
    PassAll(origin, first, second, third);
    axis = {origin, first, second, third};
}

void KOVPrtArchive::Pass(KOVMathTransformation& transformation)
{
    KOVMath3x3Matrix matrix = transformation.GetMatrix();
    KOVMathVector vector = transformation.GetVector();
    PassAll(matrix.columns[0], matrix.columns[1], matrix.columns[2], vector);
    transformation = {matrix, vector};
}

void KOVPrtArchive::Pass(KOVPrtProfile& profile)
{
    PassAll(profile.plane, profile.radius);
    const int count = static_cast<int>(profile.vertices.size());
    // The count precedes the vertices. When reading, it may not exceed the length of the whole
    // list, so a damaged count cannot ask for a huge allocation.
    profile.vertices.resize(PassWhole(count, _next ? static_cast<int>(_values.size()) : count));
    for (KOVPrtVertex& vertex : profile.vertices)
        PassAll(vertex.u, vertex.v, vertex.bend);
}

void KOVPrtArchive::Pass(KOVPrtHole& hole)
{
    PassAll(hole.entry, hole.direction, hole.diameter, hole.depth, hole.headDiameter, hole.headDepth);
    hole.head =
        KOVPrtHoleHead{PassWhole(static_cast<int>(hole.head), static_cast<int>(KOVPrtHoleHead::Countersink))};
}

void KOVPrtArchive::Pass(KOVPrtChamfer& chamfer)
{
    PassAll(chamfer.first, chamfer.second);
    chamfer.mode = static_cast<KOVPrtChamferMode>(PassWhole(chamfer.mode, KOVPrtChamferLengthAngle));
}
