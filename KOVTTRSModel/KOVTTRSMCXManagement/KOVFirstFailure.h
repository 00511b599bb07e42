// The result of a walk that goes on after a failure, and reports the first.
#pragma once

#include "KOVResult.h"

class KOVFirstFailure {
public:
    // Tells whether this result is a success.
    bool Note(HRESULT result)
    {
        if (FAILED(result) && SUCCEEDED(_result))
            _result = result;
        return SUCCEEDED(result);
    }

    HRESULT GetResult() const { return _result; }

private:
    HRESULT _result = S_OK;
};
