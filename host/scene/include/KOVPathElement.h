// A path of displayed objects, from the root product down to what is selected or highlighted.
#pragma once

#include "KOVHandle.h"

#include <algorithm>
#include <vector>

KOV_DECLARE_HANDLE(KOVPathElement);
KOV_DECLARE_HANDLE(KOVIBuildPath);
KOV_DECLARE_HANDLE(KOVIPathAccess);

class KOVPathElement : public virtual KOVBaseUnknown {
public:
    KOVPathElement() = default;
    explicit KOVPathElement(const KOVBaseUnknown_var& element) { AddChildElement(element); }

    KOVPathElement_var Clone() const;

    // Lengthens the path; a null element adds nothing.
    void AddChildElement(const KOVBaseUnknown_var& element);

    // A further leaf beside the path's own, for geometry in several pieces.
    void AddBrotherElement(const KOVBaseUnknown_var& element);

    // From the top down, without the brothers.
    const std::vector<KOVBaseUnknown_var>& GetElements() const { return _elements; }
    const std::vector<KOVBaseUnknown_var>& GetBrothers() const { return _brothers; }

    // Null for an empty path.
    KOVBaseUnknown_var GetTop() const { return _elements.empty() ? nullptr : _elements.front(); }
    KOVBaseUnknown_var GetLeaf() const { return _elements.empty() ? nullptr : _elements.back(); }

    // The element nearest the leaf that answers an interface, or null.
    template <class Interface>
    KOVHandle<Interface> Search() const
    {
        const auto found = std::find_if(_elements.rbegin(), _elements.rend(), Answerer<Interface>);
        return found == _elements.rend() ? nullptr : KOVHandle<Interface>{*found};
    }

    // The path down to that element, or null.
    template <class Interface>
    KOVPathElement_var GetSubPath() const
    {
        return GetSubPath(Search<Interface>());
    }

    // The path down to an element; null when the path does not hold it.
    KOVPathElement_var GetSubPath(const KOVBaseUnknown_var& last) const;

private:
    template <class Interface>
    static bool Answerer(const KOVBaseUnknown_var& element)
    {
        return KOVAnswers<Interface>(element);
    }

    std::vector<KOVBaseUnknown_var> _elements;
    std::vector<KOVBaseUnknown_var> _brothers;
};

// An object that knows where it is displayed.
class KOVIBuildPath : public virtual KOVBaseUnknown {
public:
    // A new path to the object: under `context`, or from its root product when that is null.
    virtual HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) = 0;
};

// An object that knows what to highlight for it.
class KOVIPathAccess : public virtual KOVBaseUnknown {
public:
    // A new path, or null.
    virtual KOVPathElement_var GetPaths() = 0;
};

// The path that an object builds in a context; null when it builds none.
KOVPathElement_var BuildPathOf(const KOVBaseUnknown_var& object, const KOVPathElement_var& context = nullptr);

// The highlight path of an object; null when it has none.
KOVPathElement_var HighlightPathOf(const KOVBaseUnknown_var& object);
