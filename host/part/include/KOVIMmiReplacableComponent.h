// Asked by the part modeler before it puts another component in the place of this one.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIMmiReplacableComponent);
class KOVIMmiReplacableComponent : public virtual KOVBaseUnknown {
public:
    virtual HRESULT IsReplacableBy(const KOVBaseUnknown_var& candidate, bool& replacable) = 0;
};
