// What annotations attach to. A connector stands, inside an annotation view, for geometry that lies
// in another document.
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"
#include "KOVPathElement.h"

#include <vector>

KOV_DECLARE_HANDLE(KOVIAdpPLMIdentificator);
KOV_DECLARE_HANDLE(KOVIMmiGeometryAccess);
KOV_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptor);

KOV_DECLARE_HANDLE(KOVIAnnAnnotable);
KOV_DECLARE_HANDLE(KOVIAnnLink);
KOV_DECLARE_HANDLE(KOVIAnnLockAccess);
KOV_DECLARE_HANDLE(KOVIAnnBaseReference);
KOV_DECLARE_HANDLE(KOVIAnnBaseConnectorModel);
KOV_DECLARE_HANDLE(KOVIAnnApplicativeConnectorBase);
KOV_DECLARE_HANDLE(KOVIAnnConnectorInternal);
KOV_DECLARE_HANDLE(KOVIVAQPathCompletion);

// Marks an object that an annotation can be placed on.
class KOVIAnnAnnotable : public virtual KOVBaseUnknown {};

class KOVIAnnLink : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetAnnotable(KOVIAnnAnnotable_var& annotable) = 0;
};

class KOVIAnnLockAccess : public virtual KOVBaseUnknown {
public:
    virtual HRESULT IsLocked(bool& locked) = 0;
    virtual HRESULT SetLock(bool locked) = 0;
};

// Geometry, given as a descriptor or a B-rep access, that a connector can be made for.
class KOVIAnnBaseReference : public virtual KOVBaseUnknown {
public:
    // A new connector in the feature container, or null.
    virtual KOVBaseUnknown_var CreateReference(const KOVBaseUnknown_var& container) = 0;
};

enum KOVAnnConnectorMode : int {
    KOVAnnConnectorResolved = 0,      // its geometry is in session
    KOVAnnConnectorVisualisation = 1, // only a picture of its geometry is, or nothing
    KOVAnnConnectorNoMode = 4
};

class KOVIAnnBaseConnectorModel : public virtual KOVBaseUnknown {
public:
    virtual KOVAnnConnectorMode GetMode() = 0;

    // A new descriptor of what the connector designates, loaded or not; null once that is gone.
    virtual PLMIOmbVirtualObjectDescriptor_var GetDescriptor() = 0;

    // The components on the way to the geometry; the last is the representation that holds it.
    virtual std::vector<KOVIAdpPLMIdentificator_var> GetPLMIdentificators() = 0;
};

// A connector on a face, an edge or a vertex, while their document is in session.
class KOVIAnnApplicativeConnectorBase : public virtual KOVBaseUnknown {
public:
    virtual PLMIOmbVirtualObjectDescriptor_var GetDescriptor() = 0;

    // Null once no cell bears the name.
    virtual KOVIMmiGeometryAccess_var GetGeometryAccess() = 0;
};

class KOVIAnnConnectorInternal : public virtual KOVBaseUnknown {
public:
    virtual KOVBaseUnknown_var GetUnderlyingObject() = 0;
};

// An object whose selection may stand for any of several pieces of geometry.
class KOVIVAQPathCompletion : public virtual KOVBaseUnknown {
public:
    // Gives a path for each piece when there are several; an only piece is added to `path` itself.
    virtual HRESULT CompletePath(const KOVPathElement_var& path,
                                 std::vector<KOVPathElement_var>& candidates) = 0;
};
