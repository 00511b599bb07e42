// From an object of a document to the product that the document represents.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVILinkableObject);
KOV_DECLARE_HANDLE(KOVIPrtPart);
KOV_DECLARE_HANDLE(KOVISpecObject);

// The representation reference that holds a linkable object; null when it is in no product.
KOVBaseUnknown_var RepresentationOf(const KOVBaseUnknown_var& object);

// The part feature of a part container; null for any other container.
KOVISpecObject_var PartInContainer(const KOVBaseUnknown_var& container);

// The part that a representation reference holds in its part container; null when it holds none.
KOVIPrtPart_var PartOfRepresentation(const KOVBaseUnknown_var& representation);

// The reference that holds the one instance of the object's representation: for an object of an annotation
// view, that view. E_FAIL when the representation has no instance or several.
KOVTTRSMODEL_API HRESULT KOVTTRSMdl_FetchMBDPLMRefFromLinkable(const KOVILinkableObject_var& linkable,
                                                               KOVBaseUnknown_var& reference);
