// The hand of an edge or a vertex: what tells it from its mirror image between the same faces.
//
// A plane can meet a cylinder in two lines, and a rod enters a shaft and leaves it again. The faces alone do
// not say which of the two a cell is, and where only one is left there is nothing to rank it against. The
// way in which a face's boundary runs through the cell does, however the feature is moved or turned.
#pragma once

#include "KOVNamedBody.h"

// A few characters for the name of cells that are pieces of one edge, or of a lone vertex. Empty where the
// faces can meet in one way only, and where the cells have no definite hand.
std::string HandOf(const std::vector<KOVCell_var>& place, const KOVNamedBody& named);
