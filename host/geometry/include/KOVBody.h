// A body: connected domains of cells, and how the cells lie around each other. Each query about a cell
// takes the time of its answer, and answers nothing for a cell that the body does not hold.
#pragma once

#include "KOVCell.h"

KOV_DECLARE_HANDLE(KOVBody);

// A connected set of cells of one dimension: a lump (one volume), a shell, a wire or a lone vertex.
struct KOVDomain {
    int dimension = kVertexDimension;

    // In adjacency order: the faces of a ring come as they stand around it, the edges of a wire as chained.
    std::vector<KOVCell_var> cells;

    // Of a wire: +1 for each edge that runs the way of the chain, else -1. Empty for other domains.
    std::vector<int> senses;
};

class KOVBody : public virtual KOVGeometry {
public:
    // Highest dimension first.
    virtual const std::vector<KOVDomain>& GetDomains() const = 0;

    // Of the highest and of the lowest domain; -1 for an empty body.
    int GetDimension() const { return GetDomains().empty() ? -1 : GetDomains().front().dimension; }
    int GetLowDimension() const { return GetDomains().empty() ? -1 : GetDomains().back().dimension; }

    // In the kernel's order, halves side by side. With kAnyDimension, the highest dimension comes first.
    virtual const std::vector<KOVCell_var>& GetCells(int dimension = kAnyDimension) const = 0;
    virtual bool Contains(const KOVCell_var& cell) const = 0;

    // The cells into which a closed face or edge was split, this one among them; else the cell alone.
    virtual std::vector<KOVCell_var> GetHalves(const KOVCell_var& cell) const = 0;

    // The cells of the next higher dimension that the cell bounds: the edges at a vertex, the faces along
    // an edge, the volume behind a face.
    virtual const std::vector<KOVCell_var>& GetNeighbours(const KOVCell_var& cell) const = 0;

    // The other cells of the same dimension that share a boundary cell with it, each once.
    std::vector<KOVCell_var> GetAdjacentCells(const KOVCell_var& cell) const;

    // Null across a border edge, and for an edge that does not bound the face.
    KOVFace_var GetFaceAcross(const KOVCell_var& face, const KOVCell_var& edge) const;

    // A free edge of a sheet: one face lies along it.
    bool IsBorderEdge(const KOVCell_var& cell) const;

    // An edge that is there only because a closed face was split.
    bool IsSeamEdge(const KOVCell_var& cell) const;

    // The side of a face in its shell: -1 on a solid, where the material lies behind the face's normal, and
    // +1 on a sheet. So on a solid, orientation x side is +1 when the surface's normal enters the material.
    // A closed shell that bounds no volume encloses material as a solid does, and its faces take the side of
    // what it encloses: -1 when they look out of it, +1 when they look into it. Only the faces of open
    // shells, and lone faces, are sheets, unless they were copied from a solid and keep its side.
    std::optional<int> GetShellSide(const KOVCell_var& face) const;

    // Of a face of a closed shell that bounds no volume, the side of what the shell encloses; else none.
    virtual std::optional<int> GetEnclosedSide(const KOVCell_var& face) const = 0;

    // Whether the body is a sheet of faces copied from a solid, which keep the side that they had on it.
    virtual bool KeepsSolidSide() const = 0;

    // Whoever presents the body, such as the feature it is the result of. The link is weak.
    virtual KOVBaseUnknown_var GetOwner() const = 0;
    virtual void SetOwner(const KOVBaseUnknown_var& owner) = 0;
};
