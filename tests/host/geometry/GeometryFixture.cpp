/*
 * Builds small bodies from points and curves and finds their cells again by position, so that a
 * test can name a face or an edge without knowing its index. Curves come from the fixture's
 * factory; Sheet makes a wire of them and fills it, and Prism and Turned extrude or revolve that
 * sheet into a solid. The steps inside Sheet and Prism are chained with Then, so their history
 * reaches back to the curves. ExpectSoundSolid checks a finished solid by its topology and by a
 * volume worked out from its mesh.
 */
#include "GeometryFixture.h"

#include "KOVTessellation.h"

GeometryFixture::Curves GeometryFixture::Polyline(const std::vector<Point>& points) const
{
    Curves sides;
    for (std::size_t i = 1; i < points.size(); ++i)
        sides.push_back(_factory->CreateLine(points[i - 1], points[i]));
    return sides;
}

GeometryFixture::Curves GeometryFixture::Polygon(std::vector<Point> corners) const
{
    // Repeating the first corner closes the outline: four corners become five points and four
    // sides. The list must not be empty, as front() needs an element; the caller's own list is
    // untouched because this is a copy.
    corners.push_back(corners.front());
    return Polyline(corners);
}

KOVCurve_var GeometryFixture::Circle(const Point& centre, double radius, const Vector& normal) const
{
    return _factory->CreateCircle({centre, normal}, radius);
}

KOVModelingResult GeometryFixture::Sheet(const Curves& curves, const KOVMathPlane& plane)
{
    const KOVModelingResult wire = KOVMakeWire(curves);
    // Then ties the fill to the wire step before it, which lets a test ask what a single curve
    // became in the sheet.
    return wire.Then(KOVFill(wire.body, plane));
}

KOVModelingResult GeometryFixture::Prism(const Curves& curves, const KOVMathPlane& plane, double height)
{
    const KOVModelingResult sheet = Sheet(curves, plane);
    return sheet.Then(KOVExtrude(sheet.body, plane.GetNormal(), 0, height));
}

KOVBody_var GeometryFixture::Box(const Point& low, const Point& high) const
{
    const Curves base =
        Polygon({low, {high.x, low.y, low.z}, {high.x, high.y, low.z}, {low.x, high.y, low.z}});
    return Prism(base, {low, KOVMathK}, high.z - low.z).body;
}

KOVBody_var GeometryFixture::Rod(const Point& base, double radius, double height, const Vector& axis) const
{
    return Prism({Circle(base, radius, axis)}, {base, axis}, height).body;
}

KOVBody_var GeometryFixture::Turned(const Curves& profile, double angle)
{
    return KOVRevolve(Sheet(profile, {KOVMathO, KOVMathJ}).body, {KOVMathO, KOVMathK}, angle).body;
}

KOVBody_var GeometryFixture::Ball(double radius) const
{
    const Point south{0, 0, -radius}, north{0, 0, radius};
    return Turned({_factory->CreateArc(south, {radius, 0, 0}, north), _factory->CreateLine(north, south)});
}

KOVBody_var GeometryFixture::DrilledBlock() const
{
    return KOVSubtract(Box({0, 0, 0}, {100, 60, 20}), {Rod({30, 30, 0}, 5, 20)}).body;
}

KOVBody_var GeometryFixture::FreeFormTube() const
{
    const KOVCurve_var path = _factory->CreateSpline({{0, 0, 0}, {2, 0, 15}, {10, 3, 30}, {12, 10, 45}});
    const KOVMathPlane start{KOVMathO, path->EvalFirstDeriv(path->GetLimits().low)};
    return KOVSweep(Sheet({_factory->CreateCircle(start, 2)}, start).body, KOVMakeBody(path)).body;
}

KOVModelingResult GeometryFixture::RoundedEllipticRod() const
{
    const KOVBody_var rod = Prism({_factory->CreateEllipse({}, 12, 8)}, {}, 20).body;
    return KOVFillet(rod, {EdgeAt(rod, {0, 8, 20})}, 1);
}

KOVCell_var GeometryFixture::CellAt(const KOVBody_var& body, int dimension, const Point& point)
{
    for (const KOVCell_var& cell : body->GetCells(dimension)) {
        // The box test skips cells away from the point before the nearest point is worked out. The
        // first match wins, so a point on a shared border may pick either neighbour; choose points
        // inside the wanted cell.
        if (cell->GetBox().Contains(point) && point.IsSame(KOVJEBNearestPoint(point, cell)))
            return cell;
    }
    // The failure is recorded but the test runs on, so callers get null here.
    ADD_FAILURE() << "no cell of dimension " << dimension << " at " << point;
    return nullptr;
}

KOVFace_var GeometryFixture::FaceAt(const KOVBody_var& body, const Point& point)
{
    return KOVFace_var{CellAt(body, kFaceDimension, point)};
}

KOVEdge_var GeometryFixture::EdgeAt(const KOVBody_var& body, const Point& point)
{
    return KOVEdge_var{CellAt(body, kEdgeDimension, point)};
}

double GeometryFixture::Measure(const Cells& cells)
{
    double sum = 0;
    for (const KOVCell_var& cell : cells)
        sum += cell->GetMeasure();
    return sum;
}

void GeometryFixture::ExpectSoundSolid(const KOVBody_var& body)
{
    for (const KOVCell_var& cell : body->GetCells(kEdgeDimension)) {
        const KOVEdge_var edge{cell};
        const KOVCurve_var curve = edge->GetCurve();
        EXPECT_NE(edge->GetStartVertex(), edge->GetEndVertex());
        EXPECT_LT(curve->EvalPoint(edge->GetLimits().low).DistanceTo(edge->GetStartVertex()->GetMathPoint()),
                  0.01);
        EXPECT_LT(curve->EvalPoint(edge->GetLimits().high).DistanceTo(edge->GetEndVertex()->GetMathPoint()),
                  0.01);

        const Cells& faces = body->GetNeighbours(edge);
        // ASSERT leaves this function at once, which keeps the indexing below within two faces;
        // the calling test still goes on.
        ASSERT_EQ(faces.size(), 2u);
        EXPECT_EQ(KOVFace_var(faces[0])->GetSideOf(edge), -*KOVFace_var(faces[1])->GetSideOf(edge));
    }

    // By the divergence theorem, only outward normals and windings give the volume.
    const Point centre = body->GetBox().GetCenter();
    double volume = 0;
    for (const KOVCell_var& cell : body->GetCells(kFaceDimension)) {
        const KOVFace_var face{cell};
        EXPECT_EQ(KOVJEBPositionInFace(face->GetInnerPoint(), face), KOVPointInside);
        if (KOVAnswers<KOVElementarySurface>(face->GetSurface())) {
            EXPECT_LT(face->GetSurface()->GetLimits().u.GetLength(), 2 * KOVPI + 1e-3);
        }

        const KOVFaceMesh mesh = KOVTessellateFace(face, 0.01, 0.2);
        double agreement = 0;
        for (const auto& [a, b, c] : mesh.triangles) {
            const Vector area = Cross(mesh.points[b] - mesh.points[a], mesh.points[c] - mesh.points[a]) / 2;
            // Tetrahedra from the centre add up to the volume: the top of a 100 x 60 x 20 box lies
            // 10 away and gives 10 * 6000 / 3 = 20000, a sixth of 120000.
            volume += Dot(mesh.points[a] - centre, area) / 3;
            agreement += Dot(area, mesh.normals[a]);
        }
        EXPECT_NEAR(agreement / face->GetMeasure(), 1, 0.05);
    }
    // The ratio below would also be 1 if both volumes were negative, so the sign is tested first.
    EXPECT_GT(Volume(body), 0);
    EXPECT_NEAR(volume / Volume(body), 1, 0.02);
}

KOVMathTransformation GeometryFixture::MovedAndTurned()
{
    return KOVMathTransformation::Translation({130, -70, 45}) *
           KOVMathTransformation::Rotation({KOVMathO, Vector{1, 2, 3}}, 0.9);
}
