// Identity, navigation and loading of the stored objects of a product structure.
#pragma once

#include "KOVHandle.h"
#include "KOVList.h"

#include <chrono>
#include <vector>

KOV_DECLARE_HANDLE(KOVIPLMNavInstance);
KOV_DECLARE_HANDLE(KOVIPLMNavReference);
KOV_DECLARE_HANDLE(KOVIPLMNavRepInstance);
KOV_DECLARE_HANDLE(KOVIPLMNavRepReference);

enum class KOVPLMType { Reference, Instance, RepReference, RepInstance };

using KOVPLMTime = std::chrono::system_clock::time_point;

// Names a component whether or not it is in session.
KOV_DECLARE_HANDLE(KOVIAdpPLMIdentificator);
class KOVIAdpPLMIdentificator : public virtual KOVBaseUnknown {
public:
    virtual const KOVUnicodeString& GetIdentifier() const = 0;
};
using KOVListPtrKOVIAdpPLMIdentificator = KOVList<KOVIAdpPLMIdentificator_var>;

KOVIAdpPLMIdentificator_var KOVMakePLMIdentificator(const KOVUnicodeString& identifier);

// A reference or an instance, of a product or of a representation. Occurrences are not stored and do not
// answer.
KOV_DECLARE_HANDLE(KOVIPLMComponent);
class KOVIPLMComponent : public virtual KOVBaseUnknown {
public:
    // Unique, and the same after saving and reopening.
    virtual const KOVUnicodeString& GetIdentifier() const = 0;
    virtual KOVPLMType GetPLMType() const = 0;

    virtual KOVPLMTime GetModifiedTime() const = 0;
    // Gives the component a time later than any given before.
    virtual void MarkModified() = 0;
};

class KOVIPLMNavReference : public virtual KOVBaseUnknown {
public:
    virtual std::vector<KOVIPLMNavRepInstance_var> ListNavRepInstances() = 0;
};

class KOVIPLMNavInstance : public virtual KOVBaseUnknown {
public:
    virtual KOVIPLMNavReference_var GetReferenceInstanceOf() = 0;
};

class KOVIPLMNavRepReference : public virtual KOVBaseUnknown {
public:
    // The instances of this representation that are in session, oldest first.
    virtual std::vector<KOVIPLMNavRepInstance_var> ListNavRepInstances() = 0;
};

class KOVIPLMNavRepInstance : public virtual KOVBaseUnknown {
public:
    // The product reference that holds the instance.
    virtual KOVIPLMNavReference_var GetOwnerReference() = 0;
    virtual KOVIPLMNavRepReference_var GetRepReferenceInstanceOf() = 0;
};

// One chain of instances always gives the same occurrence.
KOV_DECLARE_HANDLE(KOVIPLMNavOccurrence);
class KOVIPLMNavOccurrence : public virtual KOVBaseUnknown {
public:
    // Both null for the root occurrence.
    virtual KOVIPLMNavOccurrence_var GetParent() = 0;
    virtual KOVIPLMNavInstance_var GetRelatedInstance() = 0;

    virtual KOVIPLMNavReference_var GetRelatedReference() = 0;
    virtual std::vector<KOVIPLMNavOccurrence_var> ListChildren() = 0;
};

KOV_DECLARE_HANDLE(KOVIPsiRepresentationReference);
class KOVIPsiRepresentationReference : public virtual KOVBaseUnknown {
public:
    // Its representation instances, oldest first. KOVIPrdObject::GetProduct gives the product of each.
    virtual std::vector<KOVBaseUnknown_var> GetInstances() = 0;
};

KOV_DECLARE_HANDLE(KOVIPsiRepRefApplicativeDataAccess);
class KOVIPsiRepRefApplicativeDataAccess : public virtual KOVBaseUnknown {
public:
    // The container of that type ("KOVPrtCont"); null when there is none or the representation is not fully
    // loaded.
    virtual KOVBaseUnknown_var GetApplicativeContainer(const KOVUnicodeString& name) = 0;
};

// How much of a representation is in memory. Only in the edit mode do links reach its features and geometry.
enum KOVRepresentationLoadMode : unsigned {
    KOVLoadModeNone = 0,
    KOVLoadModeVisualization = 1,
    KOVLoadModeBrowse = 2,
    KOVLoadModeEdit = 3,
    KOVLoadModeIndexedVisualization = 4,
    KOVLoadModeCoarseVisualization = 5,
};

// A representation reference; its instances answer for it.
KOV_DECLARE_HANDLE(PLMIRepresentationLoadMode);
class PLMIRepresentationLoadMode : public virtual KOVBaseUnknown {
public:
    virtual KOVRepresentationLoadMode GetLoadMode() const = 0;

    // The edit mode reads the document when that was put off, and fails when it cannot be read.
    virtual HRESULT SetLoadMode(KOVRepresentationLoadMode mode) = 0;
};

// The component "KOVPLMLinkable".
KOV_DECLARE_HANDLE(KOVIPLMLinkable);
class KOVIPLMLinkable : public virtual KOVBaseUnknown {
public:
    // The representation reference whose document holds a linkable object; null when it is in no product.
    virtual KOVBaseUnknown_var GetPLMObject(const KOVBaseUnknown_var& linkable) = 0;
};

class KOVDibPLMComponentsToolbox {
public:
    // Null for an unknown component and for a representation of which nothing is loaded.
    static KOVIPLMComponent_var FindInSession(const KOVIAdpPLMIdentificator_var& identificator);

    // The representation that holds a feature, a container, a document or a B-rep access; null when none
    // does.
    static KOVIPLMNavRepReference_var GetPLMRepresentation(const KOVBaseUnknown_var& object);
};

class KOVPLMEditabilityServices {
public:
    // E_FAIL when one of the objects is, or is stored in, a read-only product.
    static HRESULT GetEditabilityStatus(const KOVListValKOVBaseUnknown_var& objects);
};
