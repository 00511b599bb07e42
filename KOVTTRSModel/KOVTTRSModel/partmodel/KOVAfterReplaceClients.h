// Who must hear that the geometry under an RGE or a TTRS was replaced.
#pragma once

#include "KOVIVAQAfterReplace.h"

#include <vector>

// The annotations of every TTRS above the feature, each once, those of the topmost TTRS of a branch first.
std::vector<KOVIVAQAfterReplace_var> CollectAfterReplaceClients(const KOVBaseUnknown_var& feature);
