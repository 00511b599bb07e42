/*
 * Adds paths to the selection, comparing them by their elements and not by handle.
 */
#include "KOVSO.h"

bool KOVSO::AddElement(const KOVPathElement_var& path)
{
    const auto same = [&](const KOVPathElement_var& other) {
        return other->GetElements() == path->GetElements();
    };
    // The null test must come first, as the comparison dereferences the path. Brothers play no
    // part in it.
    if (!path || std::ranges::any_of(_paths, same))
        return false;
    _paths.push_back(path);
    return true;
}
