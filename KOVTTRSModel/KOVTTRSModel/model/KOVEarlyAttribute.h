// One row of the table from which an emulator declares the attributes of a new feature.
#pragma once

#include "KOVIEarlySpec.h"

struct KOVEarlyAttribute {
    KOVAttrKey name;
    const char* block;
    KOVAttrMode mode;
    KOVAttrShape shape = KOVAttrShape::Single;

    // A declaration that is refused leaves the attribute missing, which its readers allow for.
    void DeclareOn(const KOVIEarlySpec_var& feature) const
    {
        feature->AddAttribute(block, name, mode, shape != KOVAttrShape::Single, /*select*/ false);
    }
};
