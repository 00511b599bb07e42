/*
 * Holds one computed body and reads cells and geometries from it. Both queries go through
 * FirstDomainOf to GetBody, which builds the body if none is held, so a simple query can start the
 * computation. Update replaces the held body, and RemoveBody needs _container to be set.
 */
#include "KOVETTRSGeometryAdapt.h"

#include "KOVBody.h"
#include "KOVGeoFactory.h"

namespace {

constexpr double kResolution = 0.001;

// No body and a body without domains both give an empty vector; front() would be undefined without
// the second test.
std::vector<KOVCell_var> FirstDomainOf(KOVETTRSGeometryAdapt& adapter)
{
    KOVBody_var body;
    if (FAILED(adapter.GetBody(&body)) || body->GetDomains().empty())
        return {};
    return body->GetDomains().front().cells;
}

} // namespace

KOVETTRSGeometryAdapt::KOVETTRSGeometryAdapt(bool createContainer)
    : _container(createContainer ? KOVCreateRMQContainer(kResolution) : nullptr)
{}

KOVETTRSGeometryAdapt::~KOVETTRSGeometryAdapt()
{
    // During destruction a virtual call no longer reaches a derived override, and the qualified
    // name says so.
    KOVETTRSGeometryAdapt::RemoveBody(_body);
}

HRESULT KOVETTRSGeometryAdapt::GetTopology(List* cells)
{
    if (!cells)
        return E_FAIL;
    // The list is made only for a first cell, so a null list stays null when there are none.
    for (const KOVCell_var& cell : FirstDomainOf(*this)) {
        if (!*cells)
            *cells = std::make_unique<KOVListValKOVBaseUnknown_var>();
        (*cells)->Append(cell);
    }
    return *cells && !(*cells)->IsEmpty() ? S_OK : E_FAIL;
}

HRESULT KOVETTRSGeometryAdapt::GetGeometry(List* geometries)
{
    if (!geometries)
        return E_FAIL;
    if (!*geometries)
        *geometries = std::make_unique<KOVListValKOVBaseUnknown_var>();
    for (const KOVCell_var& cell : FirstDomainOf(*this)) {
        if (const KOVGeometry_var geometry = cell->GetGeometry())
            (*geometries)->Append(geometry);
    }
    if ((*geometries)->IsEmpty())
        geometries->reset();
    return *geometries ? S_OK : E_FAIL;
}

HRESULT KOVETTRSGeometryAdapt::GetBody(KOVBody_var* body)
{
    if (!body)
        return E_FAIL;
    if (!_body)
        BuildBody();
    if (!_body)
        return E_FAIL;
    *body = _body;
    return S_OK;
}

HRESULT KOVETTRSGeometryAdapt::Update()
{
    // The exchange empties _body before the new build. If BuildBody then fails, no removed body is
    // left behind, and the next GetBody tries again.
    if (_body)
        RemoveBody(std::exchange(_body, nullptr));
    return BuildBody();
}

HRESULT KOVETTRSGeometryAdapt::RemoveBody(const KOVBody_var& body)
{
    if (!body || !_container)
        return E_FAIL;
    _container->Remove(body);
    return S_OK;
}
