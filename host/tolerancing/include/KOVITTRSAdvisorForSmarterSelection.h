// Offers, beside a picked vertex or edge, the edges or faces next to it that line up with a direction.
// Asked of the advisor services.
#pragma once

#include "KOVList.h"
#include "KOVMathVector.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

#include <memory>

using KOVListPtrPLMIOmbVirtualObjectDescriptor = KOVList<PLMIOmbVirtualObjectDescriptor_var>;

KOV_DECLARE_HANDLE(KOVITTRSAdvisorForSmarterSelection);
class KOVITTRSAdvisorForSmarterSelection : public virtual KOVBaseUnknown {
public:
    // Appends a descriptor of each cell next to the selected one whose line or axis runs along the direction,
    // or whose plane holds it. A list is made when none is given. E_FAIL when nothing lines up.
    virtual HRESULT GetAdvisedDescriptors(const PLMIOmbVirtualObjectDescriptor_var& selection,
                                          std::unique_ptr<KOVListPtrPLMIOmbVirtualObjectDescriptor>* advised,
                                          const KOVMathVector* direction) = 0;
};
