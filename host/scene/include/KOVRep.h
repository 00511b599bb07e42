// The scene graph: representations that hold primitives, and bags that gather and place them.
// A representation may sit in several bags at once.
#pragma once

#include "KOV3DBoundingSphere.h"
#include "KOV4x4Matrix.h"
#include "KOVGraphicAttributeSet.h"
#include "KOVGraphicPrimitives.h"

#include <optional>
#include <vector>

KOV_DECLARE_HANDLE(KOVRep);
KOV_DECLARE_HANDLE(KOV3DBagRep);
KOV_DECLARE_HANDLE(KOV3DCustomRep);
KOV_DECLARE_HANDLE(KOVSurfacicRep);
KOV_DECLARE_HANDLE(KOVI3DGeoVisu);

class KOVRep : public virtual KOVBaseUnknown {
public:
    // Around all that it shows, in the frame of the bag that holds it.
    virtual KOV3DBoundingSphere GetBoundingSphere() const = 0;

    // A copy that can be changed without changing this one.
    virtual KOVRep_var Duplicate() const = 0;

    const KOVGraphicAttributeSet& GetGraphicAttributeSet() const { return _attributes; }
    void SetGraphicAttributeSet(const KOVGraphicAttributeSet& attributes) { _attributes = attributes; }

    bool IsHidden() const { return _hidden; }
    void SetHidden(bool hidden) { _hidden = hidden; }

    // A pick anywhere in such a representation selects all of it.
    bool IsPickedAsWhole() const { return _pickedAsWhole; }
    void SetPickedAsWhole(bool asWhole) { _pickedAsWhole = asWhole; }

protected:
    void CopyLookOf(const KOVRep& other);

private:
    KOVGraphicAttributeSet _attributes;
    bool _hidden = false;
    bool _pickedAsWhole = false;
};

// Primitives, each with its own attributes.
class KOVLeafRep : public KOVRep {
public:
    struct Item {
        KOVGraphicPrimitive_var primitive;
        KOVGraphicAttributeSet attributes = {};
    };

    std::vector<Item>& GetItems() { return _items; }
    void AddGP(KOVGraphicPrimitive_var primitive, const KOVGraphicAttributeSet& attributes = {});

    // Until one is set, the sphere is that of the box around the primitives.
    KOV3DBoundingSphere GetBoundingSphere() const override;
    void SetBoundingSphere(const KOV3DBoundingSphere& sphere) { _sphere = sphere; }

protected:
    KOVRep_var CopyInto(const KOVHandle<KOVLeafRep>& copy) const;

private:
    std::vector<Item> _items;
    std::optional<KOV3DBoundingSphere> _sphere;
};

// Primitives of any kind.
class KOV3DCustomRep : public KOVLeafRep {
public:
    KOVRep_var Duplicate() const override { return CopyInto(KOVNew<KOV3DCustomRep>()); }
};

// The faces of a surface or a solid.
class KOVSurfacicRep : public KOVLeafRep {
public:
    static KOVSurfacicRep_var CreateRep() { return KOVNew<KOVSurfacicRep>(); }
    KOVRep_var Duplicate() const override { return CopyInto(CreateRep()); }
};

class KOV3DBagRep : public KOVRep {
public:
    static KOV3DBagRep_var CreateRep() { return KOVNew<KOV3DBagRep>(); }

    // A null child adds nothing.
    void AddChild(const KOVRep_var& child);
    const std::vector<KOVRep_var>& GetChildren() const { return _children; }

    // Places the children.
    const KOV4x4Matrix& GetMatrix() const { return _matrix; }
    void SetMatrix(const KOV4x4Matrix& matrix) { _matrix = matrix; }

    KOV3DBoundingSphere GetBoundingSphere() const override;
    KOVRep_var Duplicate() const override;

private:
    std::vector<KOVRep_var> _children;
    KOV4x4Matrix _matrix;
};

// An object that can be shown.
class KOVI3DGeoVisu : public virtual KOVBaseUnknown {
public:
    // A new representation, the caller's to change; null when there is nothing to show.
    virtual KOVRep_var BuildRep() = 0;

    // The one on display. A host without a window keeps none, so it is built on demand.
    virtual KOVRep_var GiveRep() { return BuildRep(); }
};

struct KOVVisGeomServices {
    static KOVRep_var KOVDuplicateRep(const KOVRep_var& rep) { return rep ? rep->Duplicate() : nullptr; }
};
