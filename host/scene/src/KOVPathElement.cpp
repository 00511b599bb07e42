/*
 * Builds, copies and shortens paths, and asks objects for their own. Null elements are kept out,
 * so searches can use the entries without a test.
 */
#include "KOVPathElement.h"

KOVPathElement_var KOVPathElement::Clone() const
{
    KOVPathElement_var clone = KOVNew<KOVPathElement>();
    // Copies the handles, so both paths refer to the same objects, but lengthening one leaves the
    // other as it was.
    clone->_elements = _elements;
    clone->_brothers = _brothers;
    return clone;
}

void KOVPathElement::AddChildElement(const KOVBaseUnknown_var& element)
{
    if (element)
        _elements.push_back(element);
}

void KOVPathElement::AddBrotherElement(const KOVBaseUnknown_var& element)
{
    if (element)
        _brothers.push_back(element);
}

KOVPathElement_var KOVPathElement::GetSubPath(const KOVBaseUnknown_var& last) const
{
    // Searches from the leaf, so an element that occurs twice is found at its lowest place. A null
    // element is never found and gives null.
    const auto found = std::find(_elements.rbegin(), _elements.rend(), last);
    if (found == _elements.rend())
        return nullptr;
    KOVPathElement_var path = KOVNew<KOVPathElement>();
    // The base of a reverse iterator is one past the element found, so that element is included: B
    // in A, B, C gives A, B. Brothers are not carried over.
    path->_elements.assign(_elements.begin(), found.base());
    return path;
}

KOVPathElement_var BuildPathOf(const KOVBaseUnknown_var& object, const KOVPathElement_var& context)
{
    KOVPathElement_var path;
    const KOVIBuildPath_var builder{object};
    // A path filled in by a call that then fails is dropped.
    return builder && SUCCEEDED(builder->ExtractPathElement(context, path)) ? path : nullptr;
}

KOVPathElement_var HighlightPathOf(const KOVBaseUnknown_var& object)
{
    const KOVIPathAccess_var access{object};
    return access ? access->GetPaths() : nullptr;
}
