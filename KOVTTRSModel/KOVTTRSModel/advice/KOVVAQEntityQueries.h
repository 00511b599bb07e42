// Questions on where a tolerancing feature lives and what it designates. Each is false for a null entity,
// except the one that is a negation.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSModelExport.h"

// Whether the set that holds the entity follows the current rules of canonicity and size.
KOVTTRSMODEL_API bool KOVVAQ_FeatureTypeOnFoS(const KOVBaseUnknown_var& entity);

// Whether the entity belongs to an annotation view or a supplemental geometry, and the opposite.
KOVTTRSMODEL_API bool KOVVAQ_IsEntityPartOfDifModel(const KOVBaseUnknown_var& entity);
KOVTTRSMODEL_API bool KOVVAQ_IsEntityPartInternalModel(const KOVBaseUnknown_var& entity);

// Whether an RGE of a part designates geometry of another product.
KOVTTRSMODEL_API bool KOVVAQ_IsImportedGeomRGE(const KOVBaseUnknown_var& rge);
