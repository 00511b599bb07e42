// The kernel's blends, offsets and pipes live in a module of their own, loaded the first time one of them is
// asked for: their libraries cost the start of every program that links to them more than most files take
// to read, and most work never asks for them. The module uses the geometry layer as any of its files would.
#pragma once

#include "KOVHistoryRecorder.h"
#include "KOVModeling.h"

#include <TopoDS_Shape.hxx>

struct KOVModelingOperations {
    KOVModelingResult (*fillet)(const KOVBody_var& body, const std::vector<KOVCell_var>& edges,
                                double radius);
    KOVModelingResult (*chamfer)(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                                 double firstLength, double secondLength);
    KOVModelingResult (*chamferAtAngle)(const KOVBody_var& body, const std::vector<KOVChamferEdge>& edges,
                                        double length, double angle);
    // A sheet moved along its normals by a distance that is not nought.
    KOVModelingResult (*offset)(const KOVBody_var& sheet, double distance);
    // The solid between a sheet and its offset by a thickness that is not nought.
    KOVModelingResult (*thicken)(const KOVBody_var& sheet, double thickness);
    KOVModelingResult (*sweep)(const KOVBody_var& profile, const KOVBody_var& path);
};

using KOVModelingOperationsEntry = const KOVModelingOperations* (*)();
inline constexpr char kKOVModelingModule[] = "libkov_modeling.so";
inline constexpr char kKOVModelingEntry[] = "KOVModelingOperationsOf";

// Loads the module beside the geometry layer once, and raises the platform's error when it cannot.
const KOVModelingOperations& KOVLoadedModeling();

// What the module's pipe shares with the prisms and revolutions of the geometry layer.
TopoDS_Shape ProfileShape(const KOVBody_var& profile);
