// Makes annotation views and supplemental geometries. Each is a product with one document of its own: it is
// instantiated in an assembly, saved and reopened like any other.
//
//     auto view = KOVCreateAnnotationView("Front");
//     assembly->AddInstance(view, "Front.1");
#pragma once

#include "KOVProduct.h"

// Holds annotations, and connectors to the geometry of other documents.
KOVProductReference_var KOVCreateAnnotationView(const KOVUnicodeString& name);

// Holds a part of its own, for the geometry that exists only to be annotated.
KOVProductReference_var KOVCreateSupplementalGeometry(const KOVUnicodeString& name);
