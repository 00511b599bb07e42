// Questions on RGEs and TTRSs that answer with a value. Each takes a handle of any interface, and gives the
// neutral answer (no class, nothing, an empty list) for a null handle or a component of another kind.
#pragma once

#include "KOVIRGE.h"
#include "KOVIRGETopology.h"
#include "KOVITTRS.h"
#include "KOVITTRSVersionningServices.h"
#include "KOVMathRGE.h"

#include <vector>

// Of a TTRS or an RGE.

KOVMmrTTRSClass ClassOf(const KOVBaseUnknown_var& ttrsOrRGE);
std::unique_ptr<KOVMathRGE> MathRGEOf(const KOVBaseUnknown_var& ttrsOrRGE);
std::optional<KOVMathLine> LineOf(const KOVBaseUnknown_var& ttrsOrRGE);
std::optional<KOVMathPlane> PlaneOf(const KOVBaseUnknown_var& ttrsOrRGE);

// How two of them lie to each other; not computed when they cannot be composed.
KOVMmrTTRSAssociationCase CaseOfPair(const KOVBaseUnknown_var& first, const KOVBaseUnknown_var& second);

// The current value of an integer attribute as it is stored, whatever the respecification.
std::optional<int> StoredInteger(const KOVBaseUnknown_var& ttrsOrRGE, std::string_view attribute);

// Of a TTRS. Where it is respecified, the respecification answers.

KOVMmrTTRSNature NatureOf(const KOVBaseUnknown_var& ttrs);
KOVMmrTTRSSurfaceCanonicity CanonicityOf(const KOVBaseUnknown_var& ttrs);
KOVMmrTTRSAssociationCase AssociationCaseOf(const KOVBaseUnknown_var& ttrs);
KOVTTRSAdmissibleTypeMask AdmissibleTypeOf(const KOVBaseUnknown_var& ttrs);
KOVTTRSFeatureOfSizeKind FeatureOfSizeKindOf(const KOVBaseUnknown_var& ttrs);
KOVITTRS_var RepresentedTTRSOf(const KOVBaseUnknown_var& ttrs);

// -1 when none is set.
int SecondaryNatureOf(const KOVBaseUnknown_var& ttrs);

// Spherical when the TTRS is not respecified.
KOVMmrTTRSClass RespecifiedClassOf(const KOVBaseUnknown_var& ttrs);

// A TTRS respecified as cylindrical or prismatic is one point, line or plane that the user has placed.
inline bool HasDeclaredElement(const KOVBaseUnknown_var& ttrs)
{
    const KOVMmrTTRSClass respecified = RespecifiedClassOf(ttrs);
    return respecified == KOVMmrCylindricalTTRSClass || respecified == KOVMmrPrismaticTTRSClass;
}

// The TTRS that represents one respecified as planar.
KOVITTRS_var RespecifyingTTRSOf(const KOVBaseUnknown_var& ttrs);

inline bool IsNode(const KOVBaseUnknown_var& ttrs)
{
    return NatureOf(ttrs) == KOVMmrNodeTTRS;
}

// The direct components, in order.
KOVListValKOVBaseUnknown_var ComponentsOf(const KOVBaseUnknown_var& ttrs);

// Those of them that answer an interface.
template <class Interface>
std::vector<KOVHandle<Interface>> ComponentsOf(const KOVBaseUnknown_var& ttrs)
{
    return Answering<Interface>(ComponentsOf(ttrs));
}

// The first component, if it answers the interface.
template <class Interface>
KOVHandle<Interface> FirstComponentOf(const KOVBaseUnknown_var& ttrs)
{
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(ttrs);
    return components.IsEmpty() ? KOVHandle<Interface>{} : KOVHandle<Interface>{components[1]};
}

// The RGEs of the whole tree, as KOVTTRSStructServices scans it: the last support comes first.
std::vector<KOVIRGE_var> RGEsOf(const KOVBaseUnknown_var& ttrs);

// The same depth first, in component order. A TTRS reached twice gives its RGEs twice.
std::vector<KOVIRGE_var> RGEsInOrderOf(const KOVBaseUnknown_var& ttrs);

// The supports below a node, the last one first. A support has none.
std::vector<KOVITTRS_var> SupportsBelow(const KOVBaseUnknown_var& ttrs);

// Of a TTRS or a set.

KOVTTRSModelLevel ModelLevelOf(const KOVBaseUnknown_var& feature);

// Of an RGE.

KOVMmrRGEType RouteOf(const KOVBaseUnknown_var& rge);
KOVListPtrKOVCell CellsOf(const KOVBaseUnknown_var& rge);

// The designated element: the first only while it resolves to geometry, the second even when it does not.
KOVBaseUnknown_var ReferencedGeometryOf(const KOVBaseUnknown_var& rge);
KOVBaseUnknown_var ReferencedObjectOf(const KOVBaseUnknown_var& rge);
