// Copies geometry of one part into another. The copy follows its source at each update. It is stored with the
// importing part, and keeps its last shape while the source is not loaded or after it has gone.
//
// A source is a face, an edge, a vertex or a feature with a result. Both functions give the new feature,
// built, and raise an error that adds nothing when the source has no geometry or lies in the same part.
#pragma once

#include "KOVProduct.h"

// The source is given by its path or PLO, under the same root as the occurrence. The copy lies where its
// source does in the assembly, and follows the moves of both. A solid comes as the sheet of its faces, which
// keep their normals and the side of its material (KOVBody::KeepsSolidSide).
KOVISpecObject_var KOVImportInContext(const KOVBaseUnknown_var& source, const KOVOccurrence_var& into);
// The import that copied that source into that occurrence before; null when there is none. Raises the errors
// of an import.
KOVISpecObject_var KOVFindImportInContext(const KOVBaseUnknown_var& source, const KOVOccurrence_var& into);

// The source is given as it is, or by its path or PLO. The copy keeps the coordinates of its source. A solid
// comes as a feature "Solid" in a new body.
KOVISpecObject_var KOVImportWithLink(const KOVBaseUnknown_var& source, const KOVDocument_var& into);

// Imports a face, an edge or a vertex the way that another import was made, and into the same part; or gives
// the import that did so before.
KOVISpecObject_var KOVImportAlongside(const KOVBaseUnknown_var& source, const KOVISpecObject_var& sibling);
