// An occurrence can be toleranced as a whole. It stands for a position, so it has no cells, and its one
// geometry is the origin of its own frame.
#include "KOVDictionary.h"
#include "KOVGeoFactory.h"
#include "KOVITTRSGeometry.h"
#include "KOVProductInterfaces.h"

class KOVEOccurrenceTTRSGeometry : public KOVITTRSGeometry {
public:
    bool Answers(const IID&) const override { return KOVAnswers<KOVIProduct>(this); }

    HRESULT GetCells(KOVListValKOVBaseUnknown_var& cells) override
    {
        cells.RemoveAll();
        return S_OK;
    }

    HRESULT GetGeometries(KOVListValKOVBaseUnknown_var& geometries) override
    {
        geometries = {_origin};
        return S_OK;
    }

    HRESULT GetBody(KOVBody_var& body) override
    {
        body = nullptr;
        return E_FAIL;
    }

private:
    KOVPoint_var _origin = KOVCreateRMQContainer()->CreatePoint(KOVMathO);
};

KOV_EXTENSION(KOVEOccurrenceTTRSGeometry, "KOVOccurrence", KOVITTRSGeometry);
