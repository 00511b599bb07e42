// Paths of displayed objects as text, for traces.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSModelExport.h"
#include "KOVUnicodeString.h"

KOV_DECLARE_HANDLE(KOVPathElement);

extern "C" {

// Appends "/" and the name of each element. For a path with brothers the text is instead the last of them,
// indented under the last "/".
KOVTTRSMODEL_API void KOVTTRSDumpPathString(const KOVPathElement_var& path, KOVUnicodeString& text);

// Also appends to `adhesion`, for each element, "/" and the product interfaces that it answers.
KOVTTRSMODEL_API void KOVTTRSDumpPathStringWithAdhesion(const KOVPathElement_var& path,
                                                        KOVUnicodeString& text, KOVUnicodeString& adhesion);
}
