// The selection of a point, a wire or a sheet stands for one of its vertices, edges or faces.
#include "KOVAnnotationInterfaces.h"
#include "KOVDictionary.h"
#include "KOVPrtFeature.h"

#include <unordered_set>

class KOVEShapePathCompletion final : public KOVIVAQPathCompletion {
public:
    // There are two ways to succeed, and the caller tells them apart by the candidates. With one
    // piece the given path itself is extended and the list stays empty; with three pieces the
    // given path is untouched and three extended clones are listed.
    HRESULT CompletePath(const KOVPathElement_var& path, std::vector<KOVPathElement_var>& candidates) override
    {
        candidates.clear();
        const std::vector<KOVIBRepAccess_var> pieces = OneAccessForEachName();
        if (!path || pieces.empty())
            return E_FAIL;

        if (pieces.size() == 1) {
            path->AddChildElement(pieces.front());
            return S_OK;
        }
        for (const KOVIBRepAccess_var& piece : pieces)
            candidates.emplace_back(path->Clone())->AddChildElement(piece);
        return S_OK;
    }

private:
    std::vector<KOVIBRepAccess_var> OneAccessForEachName() const
    {
        const KOVPrtFeature_var shape{this};
        const KOVBody_var body = shape ? shape->GetBodyResult() : nullptr;
        if (!body)
            return {};

        std::vector<KOVIBRepAccess_var> accesses;
        std::unordered_set<std::string> names;
        // The dimension is capped at that of a face: a wire gives its edges, a sheet its faces,
        // and a body of higher dimension would give faces too.
        for (const KOVCell_var& cell : body->GetCells(std::min(body->GetDimension(), kFaceDimension))) {
            // Several cells can bear one name; the first one decoded stands for them all. Cells
            // without an access are skipped.
            if (const KOVIBRepAccess_var access = shape->Decode(cell);
                access && names.insert(access->GetBRepName()).second)
                accesses.push_back(access);
        }
        return accesses;
    }
};

KOV_EXTENSION(KOVEShapePathCompletion, kShapeFeatureType, KOVIVAQPathCompletion);
