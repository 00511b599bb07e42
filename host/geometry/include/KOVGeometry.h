// The base of every object of the geometric modeler, and the point. Objects never change once made, and
// live as long as a handle holds them. The modeler reports its failures by raising the platform's errors.
#pragma once

#include "KOVHandle.h"
#include "KOVMathBox.h"

#include <cstdint>

KOV_DECLARE_HANDLE(KOVGeometry);
KOV_DECLARE_HANDLE(KOVGeoFactory);
KOV_DECLARE_HANDLE(KOVPoint);

// Points, curves, surfaces, cells and bodies. Ask for a kind by its handle: KOVCylinder_var{geometry}.
class KOVGeometry : public virtual KOVBaseUnknown {
public:
    virtual KOVGeoFactory_var GetContainer() const = 0;
    const KOVTolerance& GetTolerance() const;

    // Never 0, and never given to another object of this process.
    virtual std::uint32_t GetPersistentTag() const = 0;

    virtual KOVMathBox GetBox() const = 0;

    // True for this object itself, and for a point, curve or surface on the same carrier, whatever its
    // limits: the surfaces of two coplanar faces are the same geometry.
    bool IsSameGeometry(const KOVGeometry_var& other) const;
};

class KOVPoint : public virtual KOVGeometry {
public:
    virtual KOVMathPoint GetMathPoint() const = 0;
};
