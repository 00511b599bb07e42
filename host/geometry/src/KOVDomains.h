// Groups cells into connected domains, and turns domains into kernel shapes.
#pragma once

#include "KOVBody.h"
#include "KOVKernel.h"

#include <functional>

// Highest dimension first, then in the order of their first cells. The cells must be distinct. A wire runs
// the way of its first cell in the list, and ends where it branches.
std::vector<KOVDomain> GroupIntoDomains(const std::vector<KOVCell_var>& cells);

// The vertex at which the chain enters, and leaves, the edge at a position of a wire.
KOVVertex_var EntryOf(const KOVDomain& wire, std::size_t position);
KOVVertex_var ExitOf(const KOVDomain& wire, std::size_t position);

// The same wire, run the other way.
KOVDomain Reversed(KOVDomain wire);

using KOVShapeOfCell = std::function<TopoDS_Shape(const KOVCell_var&)>;

// A solid, shell, chained wire or vertex. Cells that give one shape count once.
TopoDS_Shape ShapeOfDomain(const KOVDomain& domain, const KOVShapeOfCell& shapeOf);
TopoDS_Shape ShapeOfDomains(const std::vector<KOVDomain>& domains, const KOVShapeOfCell& shapeOf);

// The kernel shape of the cell itself, be it a half.
TopoDS_Shape OwnShape(const KOVCell_var& cell);
