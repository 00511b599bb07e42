// An occurrence can be toleranced as a whole. It stands for a position, so it has no cells of its own.
#include "KOVDictionary.h"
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

    HRESULT GetGeometries(KOVListValKOVBaseUnknown_var& geometries) override { return GetCells(geometries); }

    HRESULT GetBody(KOVBody_var& body) override
    {
        body = nullptr;
        return E_FAIL;
    }
};

KOV_EXTENSION(KOVEOccurrenceTTRSGeometry, "KOVOccurrence", KOVITTRSGeometry);
