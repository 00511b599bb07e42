// The product structure as its clients see it. A reference defines a product, an instance places a reference
// in another one, and an occurrence is one chain of instances seen from a root reference.
#pragma once

#include "KOVHandle.h"
#include "KOVMathTransformation.h"

#include <vector>

// A reference, an instance or an occurrence; also a representation reference or instance.
KOV_DECLARE_HANDLE(KOVIPrdObject);
class KOVIPrdObject : public virtual KOVBaseUnknown {
public:
    virtual bool IsReferenceProduct() const = 0;

    // What an instance or an occurrence places; a reference gives itself.
    virtual KOVIPrdObject_var GetReferenceProduct() = 0;

    // The reference that holds an instance, or the parent of an occurrence. Null for a reference.
    virtual KOVIPrdObject_var GetFatherProduct() = 0;

    // The reference that holds a representation instance. For the others, the same as GetReferenceProduct.
    virtual KOVIPrdObject_var GetProduct() { return GetReferenceProduct(); }
};

// An instance or an occurrence. A reference answers too, as its own instance and its own owner.
KOV_DECLARE_HANDLE(KOVIPrdInstance);
class KOVIPrdInstance : public virtual KOVBaseUnknown {
public:
    // The reference that holds this instance.
    virtual KOVIPrdObject_var GetOwningProduct() = 0;

    // Every instance of the same reference, oldest first. A root reference lists itself alone.
    virtual std::vector<KOVIPrdInstance_var> ListInstancesOfReference() = 0;
};

// Marks an instance of a representation.
KOV_DECLARE_HANDLE(KOVIPrdRepInstance);
class KOVIPrdRepInstance : public virtual KOVBaseUnknown {};

// Marks a reference, an instance or an occurrence of a product, as opposed to a representation.
KOV_DECLARE_HANDLE(KOVIProduct);
class KOVIProduct : public virtual KOVBaseUnknown {};

// The children of a product. An instance or an occurrence answers for its reference.
KOV_DECLARE_HANDLE(KOVIPLMProducts);
class KOVIPLMProducts : public virtual KOVBaseUnknown {
public:
    virtual std::vector<KOVIPrdObject_var> ListInstances() = 0;
};

// The representation instances of a product. An instance or an occurrence answers for its reference.
KOV_DECLARE_HANDLE(KOVIPLMRepInstances);
class KOVIPLMRepInstances : public virtual KOVBaseUnknown {
public:
    virtual std::vector<KOVIPrdObject_var> ListRepInstances() = 0;
};

KOV_DECLARE_HANDLE(KOVIPrdReferenceServices);
class KOVIPrdReferenceServices : public virtual KOVBaseUnknown {
public:
    // The documents of the loaded representations that the object holds itself: only a reference has any.
    virtual std::vector<KOVBaseUnknown_var> GetRepresentations() = 0;
};

// An instance or an occurrence. Both also answer KOVIMove and KOVIModelEvents.
KOV_DECLARE_HANDLE(KOVIMovable);
class KOVIMovable : public virtual KOVBaseUnknown {
public:
    // An instance is placed in the reference that holds it, an occurrence in its root.
    virtual KOVMathTransformation GetPosition() const = 0;

    // Moves the instance (of an occurrence, the last one) and tells the subscribers of its dispatcher.
    // E_FAIL when the reference that holds it is read-only.
    virtual HRESULT SetPosition(const KOVMathTransformation& position) = 0;
};
