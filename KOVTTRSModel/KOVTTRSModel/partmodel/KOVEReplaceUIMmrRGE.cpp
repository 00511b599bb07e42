// Checks, while the user selects, that an element can replace the geometry of an RGE: a face a face, an edge
// an edge, a vertex a vertex.
#include "KOVBody.h"
#include "KOVDictionary.h"
#include "KOVIGeometricalElement.h"
#include "KOVINUVFeatures.h"
#include "KOVIReplace.h"
#include "KOVMfServices.h"
#include "KOVPathElement.h"
#include "KOVTTRSNames.h"

namespace {

KOVBody_var ResultOf(const KOVBaseUnknown_var& object)
{
    const KOVIGeometricalElement_var feature{object};
    return feature ? feature->GetBodyResult() : nullptr;
}

// What has no dimension counts as a volume, which neither replaces nor is replaced.
int DimensionOf(const KOVBaseUnknown_var& element, const KOVBody_var& result)
{
    if (result)
        return KOVMfTopoServices::GetLowDimension(result);
    const KOVIBRepAccess_var access{element};
    return access ? access->GetDimension() : kVolumeDimension;
}

// A sketch is never selected as a whole.
KOVBody_var SelectableResultOf(const KOVBaseUnknown_var& object)
{
    return KOVAnswers<KOVISketch>(object) ? nullptr : ResultOf(object);
}

// A point or a curve feature stands for its only vertex or edge.
KOVBaseUnknown_var WholeFeatureOr(const KOVBaseUnknown_var& candidate, int dimension)
{
    const KOVIBRepAccess_var access{candidate};
    const KOVBaseUnknown_var feature = access && dimension < kFaceDimension ? access->GetFeature() : nullptr;
    const KOVBody_var body = SelectableResultOf(feature);
    const bool isOnlyCell = body && KOVMfTopoServices::GetLowDimension(body) == dimension &&
                            body->GetCells(dimension).size() == 1;
    return isOnlyCell ? feature : candidate;
}

} // namespace

class KOVEReplaceUIMmrRGE : public KOVIReplaceUI {
public:
    HRESULT CheckReplacingElement(const KOVUnicodeString& /*role*/, KOVPathElement* selection,
                                  const KOVBaseUnknown_var& replaced, KOVBaseUnknown_var& replacing) override
    {
        replacing = nullptr;
        if (!selection || !replaced)
            return E_FAIL;
        const KOVBaseUnknown_var candidate = selection->GetLeaf();
        const int dimension = DimensionOf(candidate, SelectableResultOf(candidate));
        if (dimension == kVolumeDimension || dimension != DimensionOf(replaced, ResultOf(replaced)))
            return E_FAIL;

        const KOVBaseUnknown_var element = WholeFeatureOr(candidate, dimension);
        if (element == replaced)
            return E_FAIL;
        replacing = element;
        return S_OK;
    }
};

KOV_EXTENSION(KOVEReplaceUIMmrRGE, KOVLateType::kRGE, KOVIReplaceUI);
