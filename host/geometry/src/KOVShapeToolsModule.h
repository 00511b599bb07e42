// The kernel's booleans, sweeps, meshes and face builder live in a module of their own: their libraries cost
// the start of every program that links to them as much as a small file takes to read. The reader of STEP
// files loads the module while its translator works, since a body is built from what it reads; other work
// loads it the first time that it needs it. The module uses the geometry layer as any of its files would.
#pragma once

#include "KOVKernel.h"
#include "KOVModeling.h"

#include <IMeshTools_Parameters.hxx>
#include <TopAbs_State.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>

#include <memory>
#include <optional>
#include <vector>

// How a body is combined with its tools.
enum class KOVCombination { Union, Subtraction, Common, Split, Intersection };

// Tells where points of a face's parameters lie, against its boundary.
class KOVFaceClassifier {
public:
    virtual ~KOVFaceClassifier() = default;
    virtual TopAbs_State Classify(const gp_Pnt2d& point) const = 0;
};

struct KOVShapeTools {
    KOVModelingResult (*combine)(KOVCombination how, const KOVBody_var& body,
                                 const std::vector<KOVBody_var>& tools);
    // Bodies that are not all sheets, fused into one where they meet.
    KOVModelingResult (*fuse)(const std::vector<KOVBody_var>& bodies);
    KOVModelingResult (*extrude)(const KOVBody_var& profile, const KOVMathDirection& direction, double start,
                                 double end);
    KOVModelingResult (*revolve)(const KOVBody_var& profile, const KOVMathLine& axis, double angle);
    // Leaves the kernel's triangles on the faces of the shape.
    void (*mesh)(const TopoDS_Shape& shape, const IMeshTools_Parameters& accuracy);
    // A point inside a face, with its parameters; false when the kernel finds none.
    bool (*pointInFace)(const TopoDS_Face& face, gp_Pnt& point, gp_Pnt2d& uv);
    std::unique_ptr<KOVFaceClassifier> (*classifierOf)(const TopoDS_Face& face, double tolerance);
    // The loops of the edges on the face as the kernel's face builder traces them, or none when it fails.
    std::optional<TopTools_ListOfShape> (*loopsOf)(const TopoDS_Face& face,
                                                   const TopTools_ListOfShape& edges);
    // The areas that the edges bound on the face as the kernel's face builder makes them, or none when it
    // fails.
    std::optional<KOVShapes> (*areasOf)(const TopoDS_Face& face, const TopTools_ListOfShape& edges);
};

using KOVShapeToolsEntry = const KOVShapeTools* (*)();
inline constexpr char kKOVShapeToolsModule[] = "libkov_shape_tools.so";
inline constexpr char kKOVShapeToolsEntry[] = "KOVShapeToolsOf";

// Loads the module beside the geometry layer once, and raises the platform's error when it cannot.
const KOVShapeTools& KOVLoadedShapeTools();

// Loads the module now, if it can be, for work that will need it soon; a failure is raised where it is used.
void KOVLoadShapeToolsAhead() noexcept;
