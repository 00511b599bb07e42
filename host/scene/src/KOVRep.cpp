/*
 * Computes bounds and makes copies through the scene graph. Both go down recursively from a bag to
 * its children, and end at leaves, which work on their primitives.
 */
#include "KOVRep.h"

KOVMathBox KOVGraphicPrimitive::GetBox() const
{
    KOVMathBox box;
    for (const KOVMathPoint& point : _points)
        box.AddInside(point);
    return box;
}

void KOVRep::CopyLookOf(const KOVRep& other)
{
    _attributes = other._attributes;
    _hidden = other._hidden;
    _pickedAsWhole = other._pickedAsWhole;
}

void KOVLeafRep::AddGP(KOVGraphicPrimitive_var primitive, const KOVGraphicAttributeSet& attributes)
{
    _items.push_back({std::move(primitive), attributes});
}

KOV3DBoundingSphere KOVLeafRep::GetBoundingSphere() const
{
    // A sphere that was set wins over the primitives, and adding more of them later does not
    // enlarge it.
    if (_sphere)
        return *_sphere;
    KOVMathBox box;
    for (const Item& item : _items)
        box.AddInside(item.primitive->GetBox());
    return KOV3DBoundingSphere{box};
}

KOVRep_var KOVLeafRep::CopyInto(const KOVHandle<KOVLeafRep>& copy) const
{
    copy->CopyLookOf(*this);
    copy->_sphere = _sphere;
    copy->_items = _items;

    // Markers are the only primitives that can change; the others are shared.
    for (Item& item : copy->_items) {
        // The handle is null for a primitive that is not a marker, which then stays shared with
        // the source.
        if (const KOV3DMarkerGP_var marker{item.primitive}) {
            const KOV3DMarkerGP_var own = KOVNew<KOV3DMarkerGP>(marker->GetPoints());
            own->SetSymbolType(marker->GetSymbolType());
            item.primitive = own;
        }
    }
    return copy;
}

void KOV3DBagRep::AddChild(const KOVRep_var& child)
{
    // Keeping null out lets the loops below dereference every child.
    if (child)
        _children.push_back(child);
}

KOV3DBoundingSphere KOV3DBagRep::GetBoundingSphere() const
{
    KOV3DBoundingSphere sphere;
    // The children's spheres are merged in the bag's inner frame, and the matrix is applied once
    // at the end. Hidden children count too, and a bag without children gives an empty sphere.
    for (const KOVRep_var& child : _children)
        sphere += child->GetBoundingSphere();
    return _matrix.GetTransformation() * sphere;
}

KOVRep_var KOV3DBagRep::Duplicate() const
{
    const KOV3DBagRep_var copy = CreateRep();
    copy->CopyLookOf(*this);
    copy->_matrix = _matrix;
    // The copy is deep: a child held twice by this bag becomes two separate children in the copy.
    for (const KOVRep_var& child : _children)
        copy->AddChild(child->Duplicate());
    return copy;
}
