// Ways of asking what a name gives.
#pragma once

#include "KOVBody.h"
#include "KOVIMfBRep.h"
#include "KOVIPrtPart.h"
#include "KOVPartDesign.h"
#include "MathMatchers.h"
#include "Shapes.h"

// The cells that bear a name in the part's solid, once that is up to date.
inline std::vector<KOVCell_var> CellsNamed(const Part& part, const std::string& name)
{
    part.MainBody()->Update();
    const std::vector<KOVIBRepAccess_var> accesses = KOVBRepResolve(name, part.MainBody());
    return accesses.empty() ? std::vector<KOVCell_var>{} : accesses.front()->GetCells();
}

inline double MeasureOf(const std::vector<KOVCell_var>& cells)
{
    double total = 0;
    for (const KOVCell_var& cell : cells)
        total += cell->GetMeasure();
    return total;
}

inline KOVMathPoint CentreOf(const std::vector<KOVCell_var>& cells)
{
    KOVMathVector moment;
    for (const KOVCell_var& cell : cells)
        moment += cell->GetMeasure() * cell->GetCentroid().AsVector();
    return KOVMathO + moment / MeasureOf(cells);
}

inline double VolumeOf(const Part& part)
{
    return MeasureOf(part.Solid()->GetCells(kVolumeDimension));
}

inline KOVMathPlane LevelAt(double z)
{
    return {{0, 0, z}, KOVMathI, KOVMathJ};
}
