// Features that hold a copy of geometry from another part.
#pragma once

#include "KOVAttribute.h"
#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIPrdLinkableObjectMediator);
KOV_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptor);

// The attribute by which an import points to the feature that it copies from.
inline constexpr KOVAttrKey kImportInputKey = "_Input";

// Marks an import that follows the positions of an assembly.
KOV_DECLARE_HANDLE(KOVIMmiMechanicalImportApplicative);
class KOVIMmiMechanicalImportApplicative : public virtual KOVBaseUnknown {};

// Answered by every import.
KOV_DECLARE_HANDLE(KOVIMechanicalImportInternal);
class KOVIMechanicalImportInternal : public virtual KOVBaseUnknown {
public:
    // The feature or B-rep access that is copied; null when it is gone or not loaded.
    virtual KOVBaseUnknown_var GetImportedElement() = 0;
};

// A copy placed where its source lies in an assembly.
KOV_DECLARE_HANDLE(KOVIMmiContextualImport);
class KOVIMmiContextualImport : public virtual KOVBaseUnknown {
public:
    // The imported element; null when it is gone or not loaded.
    virtual KOVIPrdLinkableObjectMediator_var GetSourcePLO() = 0;

    // The representation instance that holds the imported element, loaded or not; null when it is gone.
    virtual PLMIOmbVirtualObjectDescriptor_var GetSourceDescriptor() = 0;

    // The representation instance that holds the import itself, in the same assembly.
    virtual KOVIPrdLinkableObjectMediator_var GetContextPLO() = 0;
};

// A copy that keeps the coordinates its source has in its own part.
KOV_DECLARE_HANDLE(KOVIMmiImportExtLink);
class KOVIMmiImportExtLink : public virtual KOVBaseUnknown {
public:
    // The PLO of the imported element, or the element itself when it was given outside any product. Null when
    // it is gone or not loaded.
    virtual KOVBaseUnknown_var GetLinkedObject() = 0;

    // The imported element itself; null when it is gone or not loaded.
    virtual KOVBaseUnknown_var GetLinkedInput() = 0;

    virtual PLMIOmbVirtualObjectDescriptor_var GetSourceDescriptor() = 0;

    // The feature whose attribute kImportInputKey stores the link; null once the link has been cut.
    virtual KOVBaseUnknown_var GetLinkData() = 0;
};
