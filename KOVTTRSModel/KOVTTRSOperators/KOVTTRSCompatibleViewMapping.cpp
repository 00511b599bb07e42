/*
 * Copies the planes on construction and later hands out pointers to those copies, so the caller's
 * originals need not outlive it.
 */
#include "KOVTTRSCompatibleViewMapping.h"

KOVTTRSCompatibleViewMapping::KOVTTRSCompatibleViewMapping(const KOVITTRS_var& ttrs,
                                                           const KOVRawCollPV& planes)
    : _ttrs(ttrs)
{
    if (planes.IsEmpty())
        return;
    // Set before null entries are skipped, so a list of nulls alone gives S_OK and no planes.
    _planes.emplace();
    for (const void* plane : planes) {
        if (plane)
            _planes->push_back(*static_cast<const KOVTTRSAnnotationPlaneObject*>(plane));
    }
}

HRESULT KOVTTRSCompatibleViewMapping::GetCompatibleAnnotationPlanes(KOVRawCollPV& planes)
{
    if (!_planes)
        return E_FAIL;
    planes = PointersTo(*_planes);
    return S_OK;
}

HRESULT KOVTTRSCompatibleViewMapping::GetTTRS(KOVITTRS_var& ttrs) const
{
    ttrs = _ttrs;
    return S_OK;
}
