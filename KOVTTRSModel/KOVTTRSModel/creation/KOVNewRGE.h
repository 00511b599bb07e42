// Tells the RGEs that reach their geometry through a link or a container of their own from the others.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSModelExport.h"

// 1 for an object with a geometry link, for a tolerancing container, and for a feature in one; else 0.
extern "C" KOVTTRSMODEL_API int KOVNewRGE(const KOVBaseUnknown_var& object);
