// Base of the components that ask where geometry was imported from.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptor);

class KOVTTRSImplBase : public virtual KOVBaseUnknown {
public:
    // Replaces a body by the first of its results that has geometry. Always S_OK.
    static HRESULT ResolveBodyRequest(KOVBaseUnknown_var& geometry);

    // What would be the import, were the geometry imported: the feature of a B-rep, else the geometry itself.
    static KOVBaseUnknown_var GetImportSource(const KOVBaseUnknown_var& geometry);

    // The three below give E_FAIL, and leave their output alone, for geometry that is not imported.

    // The PLO of the imported element, whose representation is loaded if need be.
    static HRESULT GetPLOContext(KOVBaseUnknown_var& geometry, KOVBaseUnknown_var& plo);
    static HRESULT GetImportedGeometryDescriptor(KOVBaseUnknown_var& geometry,
                                                 PLMIOmbVirtualObjectDescriptor_var& descriptor);
    // The imported element itself.
    static HRESULT GetImportedGeometryDescriptorInfo(KOVBaseUnknown_var geometry, KOVBaseUnknown_var& object);
};
