// Marks a technological result: what a hole or a thread leaves on a solid besides its faces.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVITerTechResBase);
class KOVITerTechResBase : public virtual KOVBaseUnknown {};
