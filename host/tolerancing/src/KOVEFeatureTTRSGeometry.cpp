// A feature that is toleranced as a whole, by the cells that it makes: a feature of a solid, a body, an axis
// system, a technological result or construction geometry.
#include "KOVConstructionGeometry.h"
#include "KOVDictionary.h"
#include "KOVHashTable.h"
#include "KOVITTRSGeometry.h"
#include "KOVITerTechResBase.h"
#include "KOVPrtFeature.h"

namespace {

class KOVEFeatureTTRSGeometry final : public KOVITTRSGeometry {
public:
    HRESULT GetCells(KOVListValKOVBaseUnknown_var& cells) override
    {
        cells.RemoveAll();
        for (const KOVCell_var& cell : CurrentCells())
            cells.Append(cell);
        return cells.Size() > 0 ? S_OK : E_FAIL;
    }

    HRESULT GetGeometries(KOVListValKOVBaseUnknown_var& geometries) override
    {
        std::vector<KOVGeometry_var> all;
        for (const KOVCell_var& cell : CurrentCells())
            all.push_back(cell->GetGeometry());

        geometries.RemoveAll();
        for (const KOVGeometry_var& geometry : Distinct(all))
            geometries.Append(geometry);
        return geometries.Size() > 0 ? S_OK : E_FAIL;
    }

    HRESULT GetBody(KOVBody_var& body) override
    {
        const KOVPrtFeature_var scope = UpdatedScope();
        body = scope ? scope->GetBodyResult() : nullptr;
        return body ? S_OK : E_FAIL;
    }

private:
    // The faces of a hole lie in its body, which is no input of those who point to the hole.
    KOVPrtFeature_var UpdatedScope() const
    {
        const KOVPrtFeature_var feature{this};
        const KOVPrtFeature_var scope = feature ? feature->GetFinalScope() : nullptr;
        if (scope)
            KOVGuarded([&] { scope->Update(); });
        return scope;
    }

    std::vector<KOVCell_var> CurrentCells() const
    {
        return UpdatedScope() ? KOVPrtFeature_var(this)->GetCells() : std::vector<KOVCell_var>{};
    }
};

} // namespace

KOV_EXTENSION(KOVEFeatureTTRSGeometry, kSolidFeatureType, KOVITTRSGeometry);
KOV_EXTENSION(KOVEFeatureTTRSGeometry, "MechanicalTool", KOVITTRSGeometry);
KOV_EXTENSION(KOVEFeatureTTRSGeometry, "AxisSystem", KOVITTRSGeometry);
KOV_EXTENSION(KOVEFeatureTTRSGeometry, kTechResultType, KOVITTRSGeometry);
KOV_EXTENSION(KOVEFeatureTTRSGeometry, kConstructionElementType, KOVITTRSGeometry);
