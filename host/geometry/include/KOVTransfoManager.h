// Copies cells into a container, moved by a rigid transformation. Copies made by one manager share their
// edges, vertices and geometry as the originals do, so they can be grouped into a body
// (KOVJEBCreateTopCreateDomains). Only what is asked for is copied.
#pragma once

#include "KOVCell.h"
#include "KOVMathTransformation.h"

class KOVTransfoManager {
public:
    KOVTransfoManager(const KOVMathTransformation& transformation, KOVGeoFactory_var container);

    // The same image each time for the same cell.
    KOVCell_var ComputeImage(const KOVCell_var& cell);
    std::vector<KOVCell_var> ComputeImages(const std::vector<KOVCell_var>& cells);

private:
    class Copier;
    std::shared_ptr<Copier> _copier;
};

// Copies cells where they are.
class KOVCloneManager : public KOVTransfoManager {
public:
    explicit KOVCloneManager(KOVGeoFactory_var container) : KOVTransfoManager({}, std::move(container)) {}
};
