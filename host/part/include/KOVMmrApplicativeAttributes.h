// Named values that applications attach to faces. They go with a face's name, and are saved with the part.
#pragma once

#include "KOVIBRepAccess.h"

KOV_DECLARE_HANDLE(KOVICkeParm);

struct KOVMmrFaceAttribute {
    std::string name;
    KOVICkeParm_var value; // a string parameter
};

using KOVMmrFaceAttributes = std::vector<KOVMmrFaceAttribute>;

struct KOVMmrApplicativeAttributes {
    // One entry for each face. E_INVALIDARG when one is no face of a part.
    static HRESULT GetAttributesOnFaces(const std::vector<KOVIBRepAccess_var>& faces,
                                        std::vector<KOVMmrFaceAttributes>& attributes);

    // Adds the attributes, replacing those of the same name. E_INVALIDARG, with nothing written, when the
    // lists differ in length, an element is no face of a part, or a value is missing.
    static HRESULT SetAttributesOnFaces(const std::vector<KOVIBRepAccess_var>& faces,
                                        const std::vector<KOVMmrFaceAttributes>& attributes);
};
