// The structure of a part: its container, its root feature, its bodies and geometrical sets.
#pragma once

#include "KOVHandle.h"

#include <string>
#include <vector>

KOV_DECLARE_HANDLE(KOVDocument);
KOV_DECLARE_HANDLE(KOVGeoFactory);
KOV_DECLARE_HANDLE(KOVISpecObject);

// The late types of a part's document and of its container, which is also the container's name.
inline constexpr char kPartDocumentType[] = "KOVPart";
inline constexpr char kPartContainerType[] = "KOVPrtCont";

// The root feature, of type "MechanicalPart". It answers KOVIDescendants, and its update updates every child.
KOV_DECLARE_HANDLE(KOVIPrtPart);
class KOVIPrtPart : public virtual KOVBaseUnknown {
public:
    // The first body: the part's result element.
    virtual KOVISpecObject_var GetMainBody() = 0;
    // A further body ("MechanicalTool").
    virtual KOVISpecObject_var AddBody() = 0;
    // A set of points, curves and sheets ("NUVTool"); an ordered one is a "HybridBody".
    virtual KOVISpecObject_var AddGeometricalSet(bool ordered = false) = 0;
    // The set that takes shape features given no other father, made on first use.
    virtual KOVISpecObject_var GetDefaultGeometricalSet() = 0;
};

KOV_DECLARE_HANDLE(KOVIPrtContainer);
class KOVIPrtContainer : public virtual KOVBaseUnknown {
public:
    virtual KOVISpecObject_var GetPart() = 0;
    // Where the results of its features are made.
    virtual KOVGeoFactory_var GetGeoFactory() = 0;
};

using KOVIMmiPrtContainer = KOVIPrtContainer;
using KOVIMmiPrtContainer_var = KOVIPrtContainer_var;

// The views of a part are "" and "MfDefault3DView", which are the same.
inline constexpr char kMfDefault3DView[] = "MfDefault3DView";

// Answered by the part.
KOV_DECLARE_HANDLE(KOVIPartRequest);
class KOVIPartRequest : public virtual KOVBaseUnknown {
public:
    // Bodies and geometrical sets, in the order of their creation.
    virtual std::vector<KOVISpecObject_var> GetAllBodies(const std::string& view) = 0;
};

// Answered by bodies and geometrical sets.
KOV_DECLARE_HANDLE(KOVIBodyRequest);
class KOVIBodyRequest : public virtual KOVBaseUnknown {
public:
    // Of a set, its features. Of a body, the body itself; or its only feature, when it has just one.
    virtual std::vector<KOVISpecObject_var> GetResults(const std::string& view) = 0;
};

// A feature that has further views of its result, as a sheet-metal part has "MfUnfoldedView".
KOV_DECLARE_HANDLE(KOVIStructureAnalyse);
class KOVIStructureAnalyse : public virtual KOVBaseUnknown {
public:
    // The features that make up a view.
    virtual std::vector<KOVISpecObject_var> StructureAnalyse(const std::string& view) = 0;
};

// A body or a geometrical set.
KOV_DECLARE_HANDLE(KOVIMechanicalTool);
class KOVIMechanicalTool : public virtual KOVBaseUnknown {
public:
    // The set in which this one is nested; null directly under the part.
    virtual KOVISpecObject_var GetOwner() = 0;
};

// Any feature of the part's tree.
KOV_DECLARE_HANDLE(KOVIMechanicalFeature);
class KOVIMechanicalFeature : public virtual KOVBaseUnknown {
public:
    // The nearest first, the part last.
    virtual std::vector<KOVISpecObject_var> GetAncestors() = 0;
};

KOV_DECLARE_HANDLE(KOVIMove);
class KOVIMove : public virtual KOVBaseUnknown {
public:
    // What a move of this object moves. For a feature that is its part, whose "_FtrList" takes any feature.
    virtual std::vector<KOVBaseUnknown_var> GetMovedObjects() = 0;
};

// A feature that aggregates the features that make it up, such as a user feature.
KOV_DECLARE_HANDLE(KOVIPrtFunctionalShape);
class KOVIPrtFunctionalShape : public virtual KOVBaseUnknown {};

// A new document that holds a part with an empty main body.
KOVDocument_var KOVCreatePartDocument();

// The part of a document, or of the container that holds a feature; null when there is none.
KOVIPrtPart_var KOVGetPartOf(const KOVBaseUnknown_var& documentOrFeature);

// Creates the part, with an empty main body, in a container of late type "KOVPrtCont" of any document.
KOVIPrtPart_var KOVCreatePartIn(const KOVBaseUnknown_var& container);
