// A body has two forms. Its cells have no seams, and are what clients see. Its model is the shape as the
// kernel made it, with closed faces and edges whole, and is what further modelling works on.
#pragma once

#include "KOVDomains.h"
#include "KOVKernelCell.h"

class KOVKernelBody final : public KOVKernelGeometry, public KOVBody {
public:
    // A cell, and the sub-shape of the model that it is or is a half of: null for what only splitting made.
    struct Member {
        KOVCell_var cell;
        TopoDS_Shape model;
    };

    // The members list every cell, boundaries included.
    KOVKernelBody(KOVGeoFactory_var container, TopoDS_Shape model, const std::vector<Member>& members,
                  bool keepsSolidSide = false);

    KOVMathBox GetBox() const override;
    const std::vector<KOVDomain>& GetDomains() const override { return _domains; }
    const std::vector<KOVCell_var>& GetCells(int dimension) const override;
    bool Contains(const KOVCell_var& cell) const override { return _places.contains(cell); }
    std::vector<KOVCell_var> GetHalves(const KOVCell_var& cell) const override;
    const std::vector<KOVCell_var>& GetNeighbours(const KOVCell_var& cell) const override;
    KOVBaseUnknown_var GetOwner() const override { return _owner.Lock(); }
    void SetOwner(const KOVBaseUnknown_var& owner) override { _owner = owner; }
    std::optional<int> GetEnclosedSide(const KOVCell_var& face) const override;
    bool KeepsSolidSide() const override { return _keepsSolidSide; }

    const TopoDS_Shape& GetModel() const { return _model; }
    TopoDS_Shape FindModelOf(const KOVCell_var& cell) const;
    const std::vector<KOVCell_var>& GetCellsOf(const TopoDS_Shape& model) const;

    // These raise an error for a cell that the model does not have.
    TopoDS_Shape GetModelOf(const KOVCell_var& cell) const;
    KOVShapeOfCell ModelOfCell() const
    {
        return [this](const KOVCell_var& cell) { return GetModelOf(cell); };
    }

private:
    struct Place {
        TopoDS_Shape model;
        std::vector<KOVCell_var> neighbours;
    };

    void KeepEnclosedSides();

    TopoDS_Shape _model;
    std::array<std::vector<KOVCell_var>, kVolumeDimension + 1> _cellsByDimension;
    std::vector<KOVCell_var> _cells;
    std::vector<KOVDomain> _domains;
    std::unordered_map<KOVCell_var, Place> _places;
    std::unordered_map<KOVGeometry_var, std::vector<KOVCell_var>> _cellsByGeometry;
    KOVShapeMap<std::vector<KOVCell_var>> _cellsByModel;
    std::unordered_map<KOVCell_var, int> _enclosedSides;
    bool _keepsSolidSide = false;
    KOVBaseUnknown_WR _owner;
};

inline const TopoDS_Shape& ModelOf(const KOVBody_var& body)
{
    return Unwrap<KOVKernelBody>(body).GetModel();
}
