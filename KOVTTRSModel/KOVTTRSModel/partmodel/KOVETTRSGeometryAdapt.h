// A base for a client's components that present a computed body. The derived class builds the body; this
// one keeps it, and answers its cells and their geometry.
#pragma once

#include "KOVList.h"
#include "KOVTTRSModelExport.h"

#include <memory>

KOV_DECLARE_HANDLE(KOVBody);
KOV_DECLARE_HANDLE(KOVGeoFactory);

class KOVTTRSMODEL_API KOVETTRSGeometryAdapt : public virtual KOVBaseUnknown {
public:
    using List = std::unique_ptr<KOVListValKOVBaseUnknown_var>;

    // Without a container of its own, the derived class stores one that it borrows.
    explicit KOVETTRSGeometryAdapt(bool createContainer = true);
    ~KOVETTRSGeometryAdapt() override;

    // Append the cells of the body's first domain, or their geometries, to a list that is made when null.
    // When it stays empty they fail; the first then drops a list that it made, the second any list.
    virtual HRESULT GetTopology(List* cells);
    virtual HRESULT GetGeometry(List* geometries);

    // Builds the body on first use.
    virtual HRESULT GetBody(KOVBody_var* body);

    // Builds it again.
    HRESULT Update();

protected:
    // Stores a new body in _body.
    virtual HRESULT BuildBody() = 0;
    virtual HRESULT RemoveBody(const KOVBody_var& body);

    KOVGeoFactory_var _container;
    KOVBody_var _body;
};
