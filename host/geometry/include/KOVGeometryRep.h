// How geometry is shown: faces as triangles, edges and curves as polylines, vertices and points as markers.
// Cells, bodies, curves and points answer KOVI3DGeoVisu with these.
#pragma once

#include "KOVCell.h"
#include "KOVRep.h"

// Null for a surface without a face, and for null.
KOVRep_var KOVBuildRep(const KOVGeometry_var& geometry);

// Cells shown together; a volume shows its faces. Null when there is none.
KOVRep_var KOVBuildRep(const std::vector<KOVCell_var>& cells);
