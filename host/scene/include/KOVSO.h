// A set of selected paths, in the order of selection.
#pragma once

#include "KOVPathElement.h"

#include <vector>

class KOVSO {
public:
    // False, with nothing added, for a null path or one that is selected already.
    bool AddElement(const KOVPathElement_var& path);

    int GetSize() const { return static_cast<int>(_paths.size()); }

    // Counts from 0; null outside the set.
    KOVPathElement_var operator[](int index) const
    {
        return index >= 0 && index < GetSize() ? _paths[index] : nullptr;
    }

    auto begin() const { return _paths.begin(); }
    auto end() const { return _paths.end(); }

private:
    std::vector<KOVPathElement_var> _paths;
};
