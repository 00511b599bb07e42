// The features of a solid: what defines them, how they are added to a body and how they are edited.
//
//     auto body = part->GetMainBody();
//     KOVAddPad(body, {KOVPrtProfile::Polygon(xy, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}), 20});
//     auto hole = KOVAddHole(body, {.entry = {30, 30, 20}, .direction = -KOVMathK, .diameter = 10});
//     body->Update();
//
// Adding, editing or removing (KOVRemoveFeature) a feature leaves its body out of date. A definition that
// makes no sense raises an error at once and changes nothing; one that the solid cannot take fails the
// update. A position in the history counts from 1, and 0 is its end.
#pragma once

#include "KOVIBRepAccess.h"
#include "KOVMathTransformation.h"

#include <filesystem>

// A vertex of a profile, and how the profile goes on from it to the next.
struct KOVPrtVertex {
    double u = 0, v = 0;
    double bend = 0; // the angle of the arc, counter-clockwise when positive; 0 for a straight segment
};

// Lines and arcs in a plane; or, without vertices, a circle about the plane's origin.
// Segments keep their names through an edit as long as their number, kinds and order stay the same.
struct KOVPrtProfile {
    KOVMathPlane plane;
    std::vector<KOVPrtVertex> vertices;
    double radius = 0;

    static KOVPrtProfile Polygon(const KOVMathPlane& plane, std::vector<KOVPrtVertex> vertices)
    {
        return {plane, std::move(vertices), 0};
    }
    static KOVPrtProfile Circle(const KOVMathPlane& plane, double radius) { return {plane, {}, radius}; }
};

// As the depth of a pocket or a hole: right through the solid.
inline constexpr double kThroughAll = 0;

// A pad grows along the normal of its profile, and a pocket digs against it.
struct KOVPrtPrism {
    KOVPrtProfile profile;
    double length = kThroughAll;
};

struct KOVPrtRevolution {
    KOVPrtProfile profile;
    KOVMathLine axis;
    double angle = 2 * KOVPI;
};

// A circle swept along a smooth open path, from its first vertex to its last.
struct KOVPrtRib {
    KOVPrtProfile path;
    double radius = 0;
};

enum class KOVPrtHoleHead { None, Counterbore, Countersink };

struct KOVPrtHole {
    KOVMathPoint entry;
    KOVMathVector direction;
    double diameter = 0;
    double depth = kThroughAll;
    KOVPrtHoleHead head = KOVPrtHoleHead::None;
    double headDiameter = 0;
    double headDepth = 0;
};

enum KOVPrtChamferMode { KOVPrtChamferTwoLengths = 0, KOVPrtChamferLengthAngle = 1 };

// The first value is measured on the face of each edge whose name sorts first. The second is a length, or
// an angle in radians.
struct KOVPrtChamfer {
    KOVPrtChamferMode mode = KOVPrtChamferTwoLengths;
    double first = 0, second = 0;
};

struct KOVPrtFillet {
    double radius = 0;
};

// A feature that is edited by replacing its definition.
template <class Definition>
class KOVIPrtDefinedBy : public virtual KOVBaseUnknown {
public:
    virtual Definition GetDefinition() const = 0;
    virtual void SetDefinition(const Definition& definition) = 0;
};

using KOVIPrtPrism_var = KOVHandle<KOVIPrtDefinedBy<KOVPrtPrism>>;
using KOVIPrtRevolution_var = KOVHandle<KOVIPrtDefinedBy<KOVPrtRevolution>>;
using KOVIPrtRib_var = KOVHandle<KOVIPrtDefinedBy<KOVPrtRib>>;
using KOVIPrtHoleDefinition_var = KOVHandle<KOVIPrtDefinedBy<KOVPrtHole>>;
using KOVIPrtFillet_var = KOVHandle<KOVIPrtDefinedBy<KOVPrtFillet>>;
using KOVIPrtMove_var = KOVHandle<KOVIPrtDefinedBy<KOVMathTransformation>>;

KOV_DECLARE_HANDLE(KOVIChamfer);
class KOVIChamfer : public virtual KOVIPrtDefinedBy<KOVPrtChamfer> {};

// A solid without history, read from a STEP file. The document keeps the file's text, or the shapes that the
// reading of a product gave the part.
KOV_DECLARE_HANDLE(KOVIPrtImportedSolid);
class KOVIPrtImportedSolid : public virtual KOVBaseUnknown {
public:
    // The faces of the file, in the kernel's order, as they are in the finished body; null for one that is
    // gone.
    virtual std::vector<KOVIBRepAccess_var> GetFacesOfFile() = 0;
};

KOVISpecObject_var KOVAddPad(const KOVISpecObject_var& body, const KOVPrtPrism& pad, int position = 0);
KOVISpecObject_var KOVAddPocket(const KOVISpecObject_var& body, const KOVPrtPrism& pocket, int position = 0);
KOVISpecObject_var KOVAddShaft(const KOVISpecObject_var& body, const KOVPrtRevolution& shaft,
                               int position = 0);
KOVISpecObject_var KOVAddGroove(const KOVISpecObject_var& body, const KOVPrtRevolution& groove,
                                int position = 0);
KOVISpecObject_var KOVAddRib(const KOVISpecObject_var& body, const KOVPrtRib& rib, int position = 0);
KOVISpecObject_var KOVAddHole(const KOVISpecObject_var& body, const KOVPrtHole& hole, int position = 0);
KOVISpecObject_var KOVAddFillet(const KOVISpecObject_var& body, const std::vector<KOVIBRepAccess_var>& edges,
                                const KOVPrtFillet& fillet, int position = 0);
KOVISpecObject_var KOVAddChamfer(const KOVISpecObject_var& body, const std::vector<KOVIBRepAccess_var>& edges,
                                 const KOVPrtChamfer& chamfer, int position = 0);
KOVISpecObject_var KOVAddMove(const KOVISpecObject_var& body, const KOVMathTransformation& move,
                              int position = 0);

struct KOVStepShapes;

// Raises an error that says what is wrong with the file, and then adds nothing.
KOVISpecObject_var KOVImportStep(const KOVISpecObject_var& body, const std::filesystem::path& file);
// The same from the text of a file.
KOVISpecObject_var KOVImportStepText(const KOVISpecObject_var& body, const std::string& text);
// The same from shapes that the reading of a product gave a part.
KOVISpecObject_var KOVImportStepShapes(const KOVISpecObject_var& body, const KOVStepShapes& shapes);
// The same solid as a mesh of planar triangles, which stray from it by no more than the sag.
KOVISpecObject_var KOVImportStepAsMesh(const KOVISpecObject_var& body, const std::filesystem::path& file,
                                       double sag);

// Gathers features that follow each other in a body into one user feature, which stands in their place.
KOVISpecObject_var KOVGroupAsUserFeature(const std::vector<KOVISpecObject_var>& features);
