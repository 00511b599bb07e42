// The catalogue of test shapes: real parts, whose faces, edges and vertices are picked by where they are.
//
//     Part part = Block(100, 60, 20).WithHole(30, 30, /*diameter*/ 10);
//     KOVIBRepAccess_var wall = part.FaceAt({35, 30, 10});
//
// Positions are always those of the drawing, also on a part that has been placed elsewhere:
//
//     for (const KOVMathTransformation& placement : Placements()) {
//         Part part = Block(100, 60, 20).Placed(placement);
//         ... part.FaceAt({50, 30, 20}) is the top, and lies through placement * KOVMathPoint{50, 30, 20}
//     }
#pragma once

#include "KOVDocument.h"
#include "KOVIBRepAccess.h"
#include "KOVMathTransformation.h"

#include <filesystem>
#include <memory>
#include <vector>

KOV_DECLARE_HANDLE(KOVIPrtPart);
KOV_DECLARE_HANDLE(KOVPathElement);
KOV_DECLARE_HANDLE(KOVProductReference);

// A corner of an outline, rounded when it has a radius.
struct Corner {
    double x = 0, y = 0, radius = 0;
};

// A handle: copies are the same part, and its document closes with the last of them.
class Part {
public:
    // A part with an empty body.
    Part();
    // Takes the solid as it now stands for the first shape.
    Part AsFirstShape();

    // Features on the top of the first shape. A depth of kThrough goes through all.
    static constexpr double kThrough = 0;
    Part WithHole(double x, double y, double diameter, double depth = kThrough);
    // Through holes, columns along x and rows along y, the first at (x, y). Each is a feature.
    Part WithHoleGrid(double x, double y, int columns, int rows, double pitchX, double pitchY,
                      double diameter);
    // A through hole of diameter `diameter - pitch`, with a right-hand metric thread from the top.
    Part WithTappedHole(double x, double y, double diameter, double pitch, double threadDepth = 15);
    // A through hole with a 90-degree cone at the top.
    Part WithCountersunkHole(double x, double y, double diameter, double headDiameter);
    // Two half cylinders with their axes at fromX and toX, and two flats.
    Part WithElongatedHole(double fromX, double toX, double y, double radius, double depth = kThrough);
    // Two of its corners lie on the line through the centre along x.
    Part WithHexagonalHole(double x, double y, double acrossFlats);
    Part WithRectangularHole(double fromX, double fromY, double toX, double toY, double cornerRadius = 0);
    Part WithPocket(const std::vector<Corner>& outline, double depth = kThrough);
    // Right across, along y. At an end of the block it makes a step.
    Part WithGroove(double fromX, double toX, double depth = 10);
    Part WithBoss(double x, double y, double diameter, double height = 10);
    Part WithPad(const std::vector<Corner>& outline, double height);

    // A through hole from a point, in any direction.
    Part WithCrossHole(const KOVMathPoint& from, const KOVMathVector& direction, double diameter);
    // An outline in (x, z), cut right through along y: a V groove, a dovetail.
    Part WithCutAlongY(const std::vector<Corner>& outline);

    // On the edge that passes through the point. The chamfer is at 45 degrees.
    Part WithChamfer(const KOVMathPoint& onEdge, double length);
    Part WithFillet(const KOVMathPoint& onEdge, double radius);

    // Moves the whole solid, by a feature that stays last in its history.
    Part Placed(const KOVMathTransformation& placement);
    // A new part with this solid and no history, where each half of a cylinder is a face of its own.
    Part AsImported() const;
    // A new part whose solid is a mesh of this one, made of triangles that stray from it by no more than the
    // sag.
    Part AsMesh(double sag) const;
    // Saves the document, closes it and opens it again. This handle and its copies hold the new document.
    Part Reopen();

    // Picks bring the solid up to date, and throw when nothing lies at the point.
    KOVIBRepAccess_var FaceAt(const KOVMathPoint& point) const;
    KOVIBRepAccess_var EdgeAt(const KOVMathPoint& point) const;
    KOVIBRepAccess_var VertexAt(const KOVMathPoint& point) const;
    // One access for each face name.
    std::vector<KOVIBRepAccess_var> Faces() const;
    // The feature that made the face at a point.
    KOVISpecObject_var FeatureAt(const KOVMathPoint& point) const;

    // Edits leave the part out of date, as a user's do.
    // The length of the first pad; what stands on its top goes along.
    void SetHeight(double height);
    void MoveHole(const KOVISpecObject_var& hole, double x, double y);
    void SetDiameter(const KOVISpecObject_var& hole, double diameter);
    void Delete(const KOVISpecObject_var& feature);
    // Updates the part feature, and so the solid and everything under the part.
    void Update();

    KOVDocument_var Document() const;
    KOVIContainer_var Container() const;
    KOVIPrtPart_var Root() const;
    // The product whose representation the part is: a root, until an assembly takes it.
    KOVProductReference_var Product() const;
    KOVISpecObject_var MainBody() const;
    KOVBody_var Solid() const;
    KOVMathTransformation Placement() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

// From the origin along +x, +y and +z.
Part Block(double length, double width, double height);
// An outline in the plane z = 0, padded along +z.
Part Extrusion(const std::vector<Corner>& outline, double height);
// An outline in (radius, z), turned around the z axis.
Part Revolution(const std::vector<Corner>& outline, double degrees = 360);

// These stand on z = 0 around the z axis; the sphere and the torus are centred on the origin.
Part Pin(double diameter, double height);
Part Tube(double outerDiameter, double innerDiameter, double height);
Part Cone(double bottomDiameter, double topDiameter, double height);
Part Sphere(double diameter);
Part Torus(double centreRadius, double tubeRadius);

// A circle swept along an open path in the plane z = 0. Straight 20, a bend of radius 15, straight 20:
// Rod(6, {{0, 0}, {35, 0, 15}, {35, 35}}).
Part Rod(double diameter, const std::vector<Corner>& path);

// A plate 10 thick with side x side holes of diameter 5, 10 apart, the first at (10, 10).
Part PerforatedPlate(int side);

Part Imported(const std::filesystem::path& stepFile);

// A file that is deleted with this object.
class ScratchFile {
public:
    ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile();

    const std::filesystem::path path;
};

// The identity, then a placement that is moved and turned about no principal direction.
std::vector<KOVMathTransformation> Placements();

// The path that a user's selection of a B-rep access or a feature gives.
KOVPathElement_var PathOf(const KOVBaseUnknown_var& selected);
