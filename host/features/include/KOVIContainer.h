// Containers of features, and the way from an object to its document and back.
#pragma once

#include "KOVISpecObject.h"

#include <cstdint>
#include <optional>

KOV_DECLARE_HANDLE(KOVDocument);
KOV_DECLARE_HANDLE(KOVIContainerOfDocument);
KOV_DECLARE_HANDLE(KOVIDocRoots);
KOV_DECLARE_HANDLE(KOVILinkableObject);

class KOVIContainer : public virtual KOVBaseUnknown {
public:
    // The members that answer an interface, oldest first. Each member is asked once and its answer is
    // remembered, so this is the cheap form for a caller that looks at only a few of them.
    virtual KOVListValKOVBaseUnknown_var ListMembers(const IID& interface) = 0;

    // The number of those members, and those from a position (counting from 1) to the last, for a caller
    // that reads only the end of the list or what it has not read yet. Past the last, the list is empty.
    virtual int CountMembers(const IID& interface) = 0;
    virtual KOVListValKOVBaseUnknown_var ListMembersFrom(const IID& interface, int position) = 0;

    // Grows each time one of the members listed for an interface is renamed or removed, so that a caller
    // that keeps what it read of them knows when to read them again.
    virtual std::uint64_t GetMembersRevision(const IID& interface) = 0;

    template <class Interface>
    std::vector<KOVHandle<Interface>> ListMembers()
    {
        return Answering<Interface>(ListMembers(IIDOf<Interface>()));
    }
};

// Answered by features, containers and documents.
class KOVILinkableObject : public virtual KOVBaseUnknown {
public:
    // Null once the object is removed or its document closed.
    virtual KOVDocument_var GetDocument() = 0;
};

// Answered by the documents that keep features and their geometric results.
class KOVIContainerOfDocument : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetSpecContainer(KOVIContainer_var& container) = 0;
    virtual HRESULT GetResultContainer(KOVBaseUnknown_var& container) = 0;
};

class KOVIDocRoots : public virtual KOVBaseUnknown {
public:
    // Nothing, as opposed to an empty list, for a document that has no roots of its own.
    virtual std::optional<KOVListValKOVBaseUnknown_var> GetDocRoots() = 0;
};
