// From an object of a document to the product that the document represents.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVILinkableObject);

// The representation reference that holds a linkable object; null when it is in no product.
KOVBaseUnknown_var RepresentationOf(const KOVBaseUnknown_var& object);

// The reference that holds the one instance of the object's representation: for an object of an annotation
// view, that view. E_FAIL when the representation has no instance or several.
KOVTTRSMODEL_API HRESULT KOVTTRSMdl_FetchMBDPLMRefFromLinkable(const KOVILinkableObject_var& linkable,
                                                               KOVBaseUnknown_var& reference);
