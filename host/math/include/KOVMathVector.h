// Points, vectors and unit directions of 3D space.
#pragma once

#include "KOVTolerance.h"

#include <cmath>
#include <cstddef>
#include <iosfwd>
#include <span>

struct KOVMathVector {
    double x = 0, y = 0, z = 0;

    constexpr KOVMathVector() = default;
    constexpr KOVMathVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    constexpr double SquareNorm() const { return x * x + y * y + z * z; }
    double Norm() const { return std::sqrt(SquareNorm()); }
    bool IsNull() const { return Norm() < KOVGetDefaultTolerance().epsilon; }

    // Scales to length 1. A null vector becomes (1, 0, 0).
    void Normalize();

    // In [0, pi]; 0 when either vector is null.
    double GetAngleTo(const KOVMathVector& other) const;

    // Opposite vectors are parallel. A null vector is parallel and orthogonal to every vector.
    bool IsParallel(const KOVMathVector& other,
                    double angle = KOVGetDefaultTolerance().angleResolution) const;
    bool IsOrthogonal(const KOVMathVector& other,
                      double angle = KOVGetDefaultTolerance().angleResolution) const;

    // The two parts of this vector: along the reference, and across it.
    KOVMathVector ComponentAlong(const KOVMathVector& reference) const;
    KOVMathVector ComponentAcross(const KOVMathVector& reference) const;

    bool operator==(const KOVMathVector&) const = default;
};

constexpr KOVMathVector operator+(const KOVMathVector& a, const KOVMathVector& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

constexpr KOVMathVector operator-(const KOVMathVector& a, const KOVMathVector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

constexpr KOVMathVector operator*(double k, const KOVMathVector& v)
{
    return {k * v.x, k * v.y, k * v.z};
}

constexpr KOVMathVector operator*(const KOVMathVector& v, double k)
{
    return k * v;
}

constexpr KOVMathVector operator/(const KOVMathVector& v, double k)
{
    return {v.x / k, v.y / k, v.z / k};
}

constexpr KOVMathVector operator-(const KOVMathVector& v)
{
    return KOVMathVector{} - v;
}

constexpr KOVMathVector& operator+=(KOVMathVector& a, const KOVMathVector& b)
{
    return a = a + b;
}

constexpr double Dot(const KOVMathVector& a, const KOVMathVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr KOVMathVector Cross(const KOVMathVector& a, const KOVMathVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A vector of length 1. Any vector converts to its direction; the null vector gives (1, 0, 0).
struct KOVMathDirection : KOVMathVector {
    constexpr KOVMathDirection() : KOVMathVector(1, 0, 0) {}
    KOVMathDirection(const KOVMathVector& v) : KOVMathVector(v) { Normalize(); }
    KOVMathDirection(double x_, double y_, double z_) : KOVMathDirection(KOVMathVector{x_, y_, z_}) {}

    // Some direction at a right angle to this one: X for Z, Y for X, Z for Y.
    KOVMathDirection AnyOrthogonal() const;
};

inline constexpr KOVMathVector KOVMathI{1, 0, 0}, KOVMathJ{0, 1, 0}, KOVMathK{0, 0, 1};

struct KOVMathPoint {
    double x = 0, y = 0, z = 0;

    constexpr KOVMathPoint() = default;
    constexpr KOVMathPoint(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    // The vector from the world origin to this point.
    constexpr KOVMathVector AsVector() const { return {x, y, z}; }

    double DistanceTo(const KOVMathPoint& other) const { return (other.AsVector() - AsVector()).Norm(); }

    // The distance to the nearest of the points, and its index from 0. KOVdoubleMax for no points.
    double DistanceTo(std::span<const KOVMathPoint> points, std::size_t* nearest = nullptr) const;

    bool IsSame(const KOVMathPoint& other, double tolerance = KOVGetDefaultTolerance().resolution) const
    {
        return DistanceTo(other) <= tolerance;
    }

    bool operator==(const KOVMathPoint&) const = default;
};

constexpr KOVMathVector operator-(const KOVMathPoint& to, const KOVMathPoint& from)
{
    return to.AsVector() - from.AsVector();
}

constexpr KOVMathPoint operator+(const KOVMathPoint& p, const KOVMathVector& v)
{
    return {p.x + v.x, p.y + v.y, p.z + v.z};
}

constexpr KOVMathPoint operator-(const KOVMathPoint& p, const KOVMathVector& v)
{
    return p + -v;
}

constexpr KOVMathPoint Midpoint(const KOVMathPoint& a, const KOVMathPoint& b)
{
    return a + (b - a) / 2;
}

// The world origin.
inline constexpr KOVMathPoint KOVMathO{};

std::ostream& operator<<(std::ostream& out, const KOVMathVector& vector);
std::ostream& operator<<(std::ostream& out, const KOVMathPoint& point);
