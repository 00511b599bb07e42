// Makes an RGE listen to the moves of the product that holds its geometry.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVITTRSSubscriber);

class KOVITTRSSubscriber : public virtual KOVBaseUnknown {
public:
    // With `record`, the change can be undone and redone.
    virtual HRESULT Subscribe(bool record) = 0;
    virtual HRESULT Unsubscribe(bool record) = 0;
};
