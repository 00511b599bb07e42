// Finding occurrences and their positions.
#pragma once

#include "KOVPLMInterfaces.h"
#include "KOVProductInterfaces.h"

KOV_DECLARE_HANDLE(KOVIOccurrenceServices);
class KOVIOccurrenceServices : public virtual KOVBaseUnknown {
public:
    // The occurrence of an object with the reference of `context` as its root. An occurrence must run through
    // that reference; a reference or an instance must occur there exactly once. E_FAIL otherwise.
    virtual HRESULT GetOccurrenceInContext(const KOVBaseUnknown_var& object,
                                           const KOVBaseUnknown_var& context,
                                           KOVIPLMNavOccurrence_var& occurrence) = 0;

    // The root reference, then the instances down to the occurrence. Empty for null or a removed occurrence.
    virtual std::vector<KOVIPrdObject_var> GetOccurrencePath(const KOVIPLMNavOccurrence_var& occurrence) = 0;

    // Follows the instances of a path down from a root occurrence; the references in the path are passed
    // over.
    virtual HRESULT MakeOccurrence(const KOVIPLMNavOccurrence_var& root,
                                   const std::vector<KOVIPrdObject_var>& path,
                                   KOVIPLMNavOccurrence_var& occurrence) = 0;
};

KOVIOccurrenceServices_var KOVGetOccurrenceServices();

class KOVRootOccurrenceMgr {
public:
    // Null until the reference has been unfolded.
    static KOVIPLMNavOccurrence_var RetrieveRootOccurrence(const KOVIPLMNavReference_var& reference);
    static KOVIPLMNavOccurrence_var CreateAndUnfold(const KOVIPLMNavReference_var& reference);
};

// The component "PLM3DPositionServices".
KOV_DECLARE_HANDLE(PLMI3DPositionServices);
class PLMI3DPositionServices : public virtual KOVBaseUnknown {
public:
    // The position of the last instance of a chain in the reference that holds the first.
    virtual HRESULT GetPosition(const std::vector<KOVIPLMComponent_var>& path,
                                KOVMathTransformation& position) = 0;
};

// The component "PLM3DPositionMng".
KOV_DECLARE_HANDLE(KOVIPLM3DPositionMng);
class KOVIPLM3DPositionMng : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetAbsolutePosition(const KOVIPLMNavOccurrence_var& occurrence,
                                        KOVMathTransformation& position) = 0;
};
