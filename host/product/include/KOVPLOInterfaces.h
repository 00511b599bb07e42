// Product linkable objects (PLOs): unchanging links to an object through the instances that lead to it.
// Paths, PLOs and descriptors convert into one another without loss.
#pragma once

#include "KOVList.h"
#include "KOVProductInterfaces.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

KOV_DECLARE_HANDLE(KOVPathElement);

using KOVListValKOVIPrdObject_var = KOVList<KOVIPrdObject_var>;

// A PLO also answers KOVIOmbVirtualObject, KOVIPLOUnfold, KOVIBuildPath and KOVIPathAccess. Its path is null
// once one of its instances or its target is gone.
KOV_DECLARE_HANDLE(KOVIPrdLinkableObjectMediator);
class KOVIPrdLinkableObjectMediator : public virtual KOVBaseUnknown {
public:
    virtual KOVPLOType GetPLOType() const = 0;

    // The instances from the one under the root to the deepest; empty once one of them is gone.
    virtual KOVListValKOVIPrdObject_var GetPathOfFirstInstances() const = 0;

    // The first of those instances, whose father is the root reference.
    virtual KOVIPrdObject_var GetRoot() const = 0;
};

KOV_DECLARE_HANDLE(KOVIPLOUnfold);
class KOVIPLOUnfold : public virtual KOVBaseUnknown {
public:
    virtual KOVListValKOVIPrdObject_var GetUnfoldedInstances() const = 0;
};

// Puts a PLO together from its parts, given in any order.
KOV_DECLARE_HANDLE(KOVIPLOBuilder);
class KOVIPLOBuilder : public virtual KOVBaseUnknown {
public:
    virtual HRESULT SetInstancePath(const KOVListValKOVIPrdObject_var& instances) = 0;
    // The representation instance in which the target is seen.
    virtual HRESULT SetContextObject(const KOVBaseUnknown_var& repInstance) = 0;
    // A feature, a B-rep access, or the representation instance itself.
    virtual HRESULT SetTarget(const KOVBaseUnknown_var& target) = 0;

    // Null when the parts do not lead into one another.
    virtual KOVIPrdLinkableObjectMediator_var Build() = 0;
};

KOV_DECLARE_HANDLE(KOVIPrdLinkableObjectFactory);
class KOVIPrdLinkableObjectFactory : public virtual KOVBaseUnknown {
public:
    // The instances of an occurrence, an instance alone, or nothing for a reference.
    virtual HRESULT GetInstancePath(const KOVIPrdObject_var& object, KOVListValKOVIPrdObject_var& path) = 0;

    // The PLO of an occurrence. E_FAIL for an empty path and for one that does not start under the product.
    virtual HRESULT CreatePLO(const KOVIPrdObject_var& product, const KOVListValKOVIPrdObject_var& path,
                              KOVIPrdLinkableObjectMediator_var& plo) = 0;

    virtual KOVIPLOBuilder_var CreatePLOBuilder() = 0;
};

KOVIPrdLinkableObjectFactory_var KOVGetPLOFactory();

// The component "KOVPrdLOFactory".
KOV_DECLARE_HANDLE(KOVIPLOInfoFactory);
class KOVIPLOInfoFactory : public virtual KOVBaseUnknown {
public:
    // The PLO of a path's leaf, rooted at `product` when the path runs through it and otherwise at the path's
    // own root. Null when the path does not start at a product or leads nowhere below that root.
    virtual KOVIPrdLinkableObjectMediator_var GetPLOOfPath(const KOVPathElement_var& path,
                                                           const KOVBaseUnknown_var& product) = 0;
};
