// Looks through the links and connectors behind which an RGE's element may hide. Each query takes any
// element, null included, and gives null or nothing when the element is not of that sort.
#pragma once

#include "KOVHandle.h"

#include <vector>

KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(KOVIMmiGeometryAccess);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVITTRSGeometry);
KOV_DECLARE_HANDLE(KOVPathElement);

// The element itself, or the feature behind a drafting connector.
KOVITTRSGeometry_var TTRSGeometryOf(const KOVBaseUnknown_var& element);

// The geometry access of the applicative connector that an annotation link leads to.
KOVIMmiGeometryAccess_var LinkedGeometryAccessOf(const KOVBaseUnknown_var& link);

KOVIBRepAccess_var CorrespondingBRepAccessOf(const KOVIMmiGeometryAccess_var& access);

// The face, edge or vertex of an applicative connector.
KOVIBRepAccess_var BRepAccessBehind(const KOVBaseUnknown_var& connector);

// Of a feature with a result, of a B-rep feature, or of a B-rep access, which gives itself.
std::vector<KOVIBRepAccess_var> BRepAccessesOf(const KOVBaseUnknown_var& element);

// Of an imported copy: the path of its original in the assembly.
KOVPathElement_var SourcePathOf(KOVBaseUnknown_var element);

// The face that an RGE designates or, when it is an imported copy, the original of that face.
KOVIBRepAccess_var OriginalFaceOf(const KOVIRGE_var& rge);
