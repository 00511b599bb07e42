// Designates an object as it is seen in an assembly: a root reference, the instances down from it, a
// representation instance, and a target in that representation. Without a root it designates a bare object.
// A descriptor keeps nothing alive, and its late type is "KOVVirtualObjectDescriptor".
#pragma once

#include "KOVPLMInterfaces.h"

// Which parts follow the root. A descriptor without a root has none.
struct KOVDescriptorParts {
    bool instancePath = false;
    bool repInstance = false;
    bool target = false;

    bool Any() const { return instancePath || repInstance || target; }
};

// What a PLO or a descriptor designates.
enum KOVPLOType : int {
    KOVNoPLO = 0,
    KOVOccurrencePLO = 1,
    KOVOccurrenceRepInstPLO = 2,
    KOVTargetInRepPLO = 3,
    KOVPLMObjectPLO = 4, // a target that lies in no representation, such as a connection
};

constexpr KOVPLOType KOVPLOTypeOf(const KOVDescriptorParts& parts)
{
    if (parts.repInstance)
        return parts.target ? KOVTargetInRepPLO : KOVOccurrenceRepInstPLO;
    if (parts.target)
        return KOVPLMObjectPLO;
    return parts.instancePath ? KOVOccurrencePLO : KOVNoPLO;
}

KOV_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptor);
class PLMIOmbVirtualObjectDescriptor : public virtual KOVBaseUnknown {
public:
    static PLMIOmbVirtualObjectDescriptor_var MakeEmptyDescriptor();
    // A copy; null for null.
    static PLMIOmbVirtualObjectDescriptor_var MakeDescriptor(const PLMIOmbVirtualObjectDescriptor_var& model);
    // A PLO, a descriptor, an occurrence or a path gives its whole context, anything else a bare object.
    static PLMIOmbVirtualObjectDescriptor_var
    MakeDescriptorFromConcreteOrVirtualObject(const KOVBaseUnknown_var& object);

    // The stored form. What it names is looked up at each use, so it may be read before those objects are
    // open.
    virtual KOVUnicodeString ToText() const = 0;
    // Null for a text that ToText did not write.
    static PLMIOmbVirtualObjectDescriptor_var FromText(const KOVUnicodeString& text);

    virtual KOVDescriptorParts GetParts() const = 0;

    // Each is null or empty when the part is absent or is no longer there.
    virtual KOVIPLMNavReference_var GetRootReference() const = 0;
    virtual std::vector<KOVIPLMComponent_var> GetComponentPath() const = 0;
    virtual KOVIPLMNavOccurrence_var GetOccurrence() const = 0;
    virtual KOVIPLMNavRepInstance_var GetRepInstance() const = 0;

    // The target; without one the representation instance, and without that the occurrence. Null while the
    // target's representation is not in the edit mode.
    virtual KOVBaseUnknown_var GetObject() const = 0;

    // Replaces the target and keeps the context. E_INVALIDARG for null.
    virtual HRESULT SetObject(const KOVBaseUnknown_var& target) = 0;

    // The instances, then the representation that holds the target, whether or not they are in session.
    virtual KOVListPtrKOVIAdpPLMIdentificator ListPLMIdentificators() const = 0;

    virtual bool IsSameAs(const PLMIOmbVirtualObjectDescriptor_var& other) const = 0;
    // Whether the two targets lie in one document.
    virtual bool HasSameRepresentation(const PLMIOmbVirtualObjectDescriptor_var& other) const = 0;
    virtual bool HasSameComponentPath(const PLMIOmbVirtualObjectDescriptor_var& other) const = 0;
    virtual bool HasSameRepInstance(const PLMIOmbVirtualObjectDescriptor_var& other) const = 0;
};
using KOVListPtrPLMIOmbVirtualObjectDescriptor = KOVList<PLMIOmbVirtualObjectDescriptor_var>;

// Marks an object that stands for another one in the context of an assembly: a PLO.
KOV_DECLARE_HANDLE(KOVIOmbVirtualObject);
class KOVIOmbVirtualObject : public virtual KOVBaseUnknown {};

class KOVOmbVOServices {
public:
    // The descriptor of a PLO or an occurrence, or a descriptor itself; null for any other object.
    static PLMIOmbVirtualObjectDescriptor_var GetVODescriptor(const KOVBaseUnknown_var& object);
};
