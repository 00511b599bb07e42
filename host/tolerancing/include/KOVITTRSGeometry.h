// Answered by what is toleranced as a whole and not cell by cell: a hole, a pad, a body, a product.
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"

KOV_DECLARE_HANDLE(KOVBody);

KOV_DECLARE_HANDLE(KOVITTRSGeometry);
class KOVITTRSGeometry : public virtual KOVBaseUnknown {
public:
    // Both replace the contents of the list.
    virtual HRESULT GetCells(KOVListValKOVBaseUnknown_var& cells) = 0;
    // The geometry of those cells, each once.
    virtual HRESULT GetGeometries(KOVListValKOVBaseUnknown_var& geometries) = 0;

    // The body that holds the cells.
    virtual HRESULT GetBody(KOVBody_var& body) = 0;
};
