// Services of the feature modeler that belong to no single feature.
#pragma once

#include "KOVISpecAttrAccess.h"

void KOVSpecSetUpdateStamp(const KOVISpecObject_var& feature, int stamp);

// A chain of inputs that leads from the feature back to it, the feature first; empty when there is none.
std::vector<KOVISpecObject_var> KOVUpdateFindCycle(const KOVISpecAttrAccess_var& feature);

// Removes a feature through its life cycle, whether or not it has a father. E_FAIL for anything else.
HRESULT KOVRemoveFeature(const KOVBaseUnknown_var& feature);

class KOVOsmCloningService {
public:
    // A copy of the feature and of what it aggregates, without a father. Links among the copied features
    // lead to the copies; other links keep their targets. Null when it cannot be made.
    static KOVISpecObject_var SimpleClone(const KOVISpecObject_var& feature,
                                          const KOVIContainer_var& container);
};

class KOVSpecDUAServices {
public:
    static constexpr HRESULT kEmptyReference = static_cast<HRESULT>(0x8004A117);

    // The feature that a stored link designates. kEmptyReference when the cell holds no link, E_FAIL when
    // the link leads into a document that is not open.
    static HRESULT GetSpecObject(KOVISpecObject_var& found, const KOVISpecAttrAccess_var& access,
                                 KOVAttrKey key, int index);
};

class KOVOsmExternalServices {
public:
    // Brings the target of a link up to date. E_FAIL when the link leads nowhere or the update fails.
    static HRESULT Synchronize(const KOVISpecAttrAccess_var& access, KOVAttrKey key, int index);
};
