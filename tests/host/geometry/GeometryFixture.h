// Small bodies to test the modeler with, and ways to pick their cells by position.
#pragma once

#include "KOVError.h"
#include "KOVGeoFactory.h"
#include "KOVGeometricOperators.h"
#include "KOVModeling.h"

#include <gmock/gmock.h>

MATCHER_P(IsAt, expected, "")
{
    return arg.DistanceTo(expected) < 1e-5;
}

MATCHER_P(PointsAlong, expected, "")
{
    return arg.GetAngleTo(expected) < 1e-5;
}

class GeometryFixture : public testing::Test {
protected:
    using Point = KOVMathPoint;
    using Vector = KOVMathVector;
    using Cells = std::vector<KOVCell_var>;
    using Curves = std::vector<KOVCurve_var>;

    static constexpr double kClose = 1e-5;

    Curves Polyline(const std::vector<Point>& points) const;
    Curves Polygon(std::vector<Point> corners) const;
    KOVCurve_var Circle(const Point& centre, double radius, const Vector& normal = KOVMathK) const;

    static KOVModelingResult Sheet(const Curves& curves, const KOVMathPlane& plane = {});
    static KOVModelingResult Prism(const Curves& curves, const KOVMathPlane& plane, double height);

    KOVBody_var Box(const Point& low, const Point& high) const;
    KOVBody_var Rod(const Point& base, double radius, double height, const Vector& axis = KOVMathK) const;

    // A profile in the XZ plane, turned about Z.
    static KOVBody_var Turned(const Curves& profile, double angle = 2 * KOVPI);
    KOVBody_var Ball(double radius) const;

    // 100 x 60 x 20, with a through hole of radius 5 at (30, 30).
    KOVBody_var DrilledBlock() const;

    // A circle of radius 2 swept along a curve that leaves the origin along Z.
    KOVBody_var FreeFormTube() const;

    // A rod of elliptic section, 20 high, whose top edge is rounded with radius 1.
    KOVModelingResult RoundedEllipticRod() const;

    static KOVCell_var CellAt(const KOVBody_var& body, int dimension, const Point& point);
    static KOVFace_var FaceAt(const KOVBody_var& body, const Point& point);
    static KOVEdge_var EdgeAt(const KOVBody_var& body, const Point& point);

    template <class Kind>
    static std::vector<KOVFace_var> FacesOn(const KOVBody_var& body)
    {
        std::vector<KOVFace_var> faces;
        for (const KOVCell_var& face : body->GetCells(kFaceDimension)) {
            if (KOVAnswers<Kind>(face->GetGeometry()))
                faces.emplace_back(face);
        }
        return faces;
    }

    static double Measure(const Cells& cells);
    static double Volume(const KOVBody_var& body) { return Measure(body->GetCells(kVolumeDimension)); }

    // The conventions that hold of every solid, whatever its origin.
    static void ExpectSoundSolid(const KOVBody_var& body);

    static KOVMathTransformation MovedAndTurned();

    KOVGeoFactory_var _factory = KOVCreateRMQContainer();
};
