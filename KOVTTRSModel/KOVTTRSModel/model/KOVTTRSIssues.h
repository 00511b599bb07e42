// The library's own error: a selection was refused, and these are the inputs that would do instead.
#pragma once

#include "KOVError.h"
#include "KOVList.h"
#include "KOVTTRSModelExport.h"

KOV_DECLARE_HANDLE(KOVTTRSIssues);
KOV_DECLARE_HANDLE(PLMIOmbVirtualObjectDescriptor);

class KOVTTRSMODEL_API KOVTTRSIssues : public KOVError {
public:
    KOVTTRSIssues();
    explicit KOVTTRSIssues(unsigned number);
    KOVTTRSIssues(unsigned number, KOVString key, KOVString catalog);
    KOVTTRSIssues(KOVString key, KOVString catalog);

    // A copy has the same inputs, but the default message.
    KOVTTRSIssues(const KOVTTRSIssues& other);

    HRESULT AddInput(const PLMIOmbVirtualObjectDescriptor_var& descriptor);

    // E_FAIL, with the list untouched, when there is no input.
    HRESULT ReadNewFormattedInputs(KOVListValKOVBaseUnknown_var& inputs) const;

    KOVTTRSIssues* Setup(KOVString key, int parameterCount);
    KOVError_var CloneSelf() const override;

private:
    KOVListValKOVBaseUnknown_var _inputs;
};
