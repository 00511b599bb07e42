// How geometry is shown: faces as triangles, edges and curves as polylines, vertices and points as markers.
// All geometry answers KOVI3DGeoVisu with these.
#pragma once

#include "KOVCell.h"
#include "KOVRep.h"

// A surface is shown over its limits. Null for an empty body, and for null.
KOVRep_var KOVBuildRep(const KOVGeometry_var& geometry);

// Cells shown together; a volume shows its faces. Null when there is none.
KOVRep_var KOVBuildRep(const std::vector<KOVCell_var>& cells);
