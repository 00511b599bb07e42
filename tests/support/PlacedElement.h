// An RGE that reaches a cell through a feature connector, as those of older assemblies do.
#pragma once

#include "KOVProductInterfaces.h"
#include "Tolerancing.h"

class BareProduct : public KOVIProduct {};

// The connector sees the access at a placement, in a product.
KOVIRGE_var RGEThroughConnector(const Part& part, const KOVBaseUnknown_var& element,
                                const KOVMathTransformation& placement,
                                const KOVBaseUnknown_var& product = {});
