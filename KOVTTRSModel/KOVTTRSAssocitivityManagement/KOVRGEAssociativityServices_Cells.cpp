// The faces and volumes around the cells of an RGE.
#include "KOVRGEAssociativityServices.h"

#include "KOVBody.h"
#include "KOVCheck.h"
#include "KOVError.h"
#include "KOVHashTable.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIRGETopology.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSQueries.h"

namespace {

// Climbs from a cell to those of a dimension that it bounds. A dead end counts only on the way to volumes.
void AppendReached(const KOVCell_var& cell, const KOVBody_var& body, int dimension,
                   KOVListValKOVBaseUnknown_var& reached)
{
    if (cell->GetDimension() > dimension) {
        KOVCheckFailed("");
        return;
    }
    const std::vector<KOVCell_var>& neighbours = body->GetNeighbours(cell);
    if (cell->GetDimension() == dimension || (neighbours.empty() && dimension == kVolumeDimension)) {
        reached.Append(cell);
        return;
    }
    for (const KOVCell_var& neighbour : neighbours)
        AppendReached(neighbour, body, dimension, reached);
}

int CountReached(const KOVCell_var& cell, const KOVBody_var& body, int dimension,
                 KOVListValKOVBaseUnknown_var& reached)
{
    const int before = reached.Size();
    if (KOVCheckPointer(cell) && KOVCheckPointer(body))
        KOVGuarded([&] { AppendReached(cell, body, dimension, reached); });
    return reached.Size() - before;
}

struct FacesAtCell {
    KOVListValKOVBaseUnknown_var faces; // once for each way to them
    KOVBody_var body;

    void DecodeInto(std::vector<KOVIBRepAccess_var>& accesses) const
    {
        for (const KOVBaseUnknown_var& face : Distinct(faces))
            accesses.push_back(KOVBRepDecodeCellInBody(KOVCell_var{face}, body));
    }
};

std::vector<FacesAtCell> FacesAtCellsOf(const KOVBaseUnknown_var& rge)
{
    const KOVIRGETopology_var topology{rge};
    KOVListValKOVBaseUnknown_var cells, bodies;
    if (!topology || FAILED(topology->GetCellsAndBodies(cells, bodies)))
        return {};

    std::vector<FacesAtCell> found;
    for (int i = 1; i <= cells.Size(); ++i) {
        FacesAtCell& at = found.emplace_back(FacesAtCell{{}, KOVBody_var{bodies[i]}});
        CountReached(KOVCell_var{cells[i]}, at.body, kFaceDimension, at.faces);
    }
    return found;
}

template <class Surface>
bool LiesOn(const KOVIBRepAccess_var& access)
{
    const KOVCell_var cell = access ? access->GetCell() : nullptr;
    return cell && KOVAnswers<Surface>(cell->GetGeometry());
}

// Of the faces of a hole, the last cylinder stands for all, or the first cone when there is no cylinder.
// Faces of any other kind spoil that, and only the cones that follow a cylinder go.
void KeepOneFaceOfRevolution(std::vector<KOVIBRepAccess_var>& accesses)
{
    const auto firstCylinder = std::ranges::find_if(accesses, LiesOn<KOVCylinder>);
    const bool hasCylinder = firstCylinder != accesses.end();
    accesses.erase(std::remove_if(firstCylinder, accesses.end(), LiesOn<KOVCone>), accesses.end());

    const auto isRound = [](const auto& access) {
        return LiesOn<KOVCylinder>(access) || LiesOn<KOVCone>(access);
    };
    if (!accesses.empty() && std::ranges::all_of(accesses, isRound))
        accesses = {hasCylinder ? accesses.back() : accesses.front()};
}

int AppendFound(const std::vector<KOVIBRepAccess_var>& found, KOVListPtrKOVIBRepAccess& accesses)
{
    const int before = accesses.Size();
    accesses.AppendAll(Answering<KOVIBRepAccess>(found));
    return accesses.Size() - before;
}

} // namespace

HRESULT KOVRGEAssociativityServices::GetRGECells(const KOVBaseUnknown_var& rge,
                                                 KOVListValKOVBaseUnknown_var& cells)
{
    const KOVIMmiGeometryAccess_var geometry{KOVIRGE_var{rge}};
    return geometry ? KOVRGEGeometryServices::Get_GeomAccess_Cells(geometry, cells) : E_FAIL;
}

int KOVRGEAssociativityServices::AppendGuardedResult(const KOVCell_var& cell, const KOVBody_var& body,
                                                     KOVListValKOVBaseUnknown_var& faces)
{
    return CountReached(cell, body, kFaceDimension, faces);
}

int KOVRGEAssociativityServices::AppendGuardedResult2(const KOVCell_var& cell, const KOVBody_var& body,
                                                      KOVListValKOVBaseUnknown_var& volumes)
{
    return CountReached(cell, body, kVolumeDimension, volumes);
}

int KOVRGEAssociativityServices::GetCellsInBody(const KOVBaseUnknown_var& rge,
                                                KOVListPtrKOVIBRepAccess& accesses)
{
    std::vector<KOVIBRepAccess_var> decoded;
    for (const FacesAtCell& at : FacesAtCellsOf(rge))
        at.DecodeInto(decoded);
    return AppendFound(decoded, accesses);
}

int KOVRGEAssociativityServices::GetCellsInBodyFromBRep(const KOVIRGE_var& rge,
                                                        KOVListPtrKOVIBRepAccess& accesses)
{
    const KOVIBRepAccess_var ownAccess{ReferencedGeometryOf(rge)};
    int count = 0;
    std::vector<KOVIBRepAccess_var> decoded;
    for (const FacesAtCell& at : FacesAtCellsOf(rge)) {
        if (ownAccess && at.faces.Size() == 1)
            count += AppendFound({ownAccess}, accesses);
        else
            at.DecodeInto(decoded);
    }
    KeepOneFaceOfRevolution(decoded);
    count += AppendFound(decoded, accesses);
    accesses = KOVListPtrKOVIBRepAccess{Distinct(accesses)};
    return count;
}
