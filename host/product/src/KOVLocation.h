// The value behind descriptors and PLOs: the identifiers of a root, of instances, of a representation
// instance and of a target. They are looked up at each use, so a location keeps no product or document open.
#pragma once

#include "KOVProduct.h"
#include "KOVRepresentation.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

#include <optional>

// A feature, a B-rep access or a stored component, by name. Any other object is simply held, and not saved.
class KOVTarget {
public:
    KOVTarget() = default;
    explicit KOVTarget(const KOVBaseUnknown_var& object);

    explicit operator bool() const { return !_store.empty() || _held; }
    bool operator==(const KOVTarget& other) const;

    // Null when the object is gone or its representation is not in the edit mode.
    KOVBaseUnknown_var Resolve() const;

    // The identifier of the document that holds the target, or of the component that it is.
    const KOVUnicodeString& GetStore() const { return _store; }

private:
    friend struct KOVLocation;

    KOVUnicodeString _store;
    int _feature = 0; // of a B-rep access, its support
    KOVUnicodeString _bRepName;
    KOVBaseUnknown_var _held; // of a B-rep access, the very piece that was given
};

struct KOVLocation {
    KOVUnicodeString root;
    std::vector<KOVUnicodeString> instances;
    KOVUnicodeString repInstance;
    KOVTarget target;

    static KOVLocation OfOccurrence(const KOVOccurrence_var& occurrence);
    // Rooted at `product` when the path runs through it.
    static KOVLocation OfPath(const KOVPathElement_var& path,
                              const KOVProductReference_var& product = nullptr);
    // Of a descriptor, a PLO, an occurrence or a path; any other object becomes a bare target.
    static KOVLocation Of(const KOVBaseUnknown_var& object);

    KOVUnicodeString ToText() const;
    static std::optional<KOVLocation> FromText(const KOVUnicodeString& text);

    bool operator==(const KOVLocation&) const = default;

    KOVDescriptorParts GetParts() const;
    KOVLocation WithoutTarget() const { return {root, instances, repInstance}; }

    // Each is null when it, or anything above it, is gone.
    KOVOccurrence_var GetOccurrence() const;
    KOVRepInstance_var GetRepInstance() const;
    KOVBaseUnknown_var GetObject() const;
    KOVPathElement_var GetPath() const;
};

// What descriptors and PLOs have in common.
class KOVLocated : public KOVIBuildPath, public KOVIPathAccess {
public:
    explicit KOVLocated(KOVLocation location) : _location(std::move(location)) {}

    const KOVLocation& GetLocation() const { return _location; }

    // A location is its own context.
    HRESULT ExtractPathElement(const KOVPathElement_var& /*context*/, KOVPathElement_var& path) override
    {
        path = GetPaths();
        return path ? S_OK : E_FAIL;
    }

    KOVPathElement_var GetPaths() override { return _location.GetPath(); }

protected:
    KOVLocation _location;
};

KOV_DECLARE_HANDLE(KOVIPrdLinkableObjectMediator);

PLMIOmbVirtualObjectDescriptor_var KOVMakeDescriptor(KOVLocation location);

// Null for a location that designates nothing below its root.
KOVIPrdLinkableObjectMediator_var KOVMakePLO(KOVLocation location);
KOVIPrdLinkableObjectMediator_var KOVReadPLO(const KOVUnicodeString& text);
