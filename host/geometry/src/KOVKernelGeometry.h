// What every object of the modeler has: a container and a tag. And the point, which has little more.
#pragma once

#include "KOVGeoFactory.h"
#include "KOVGeometryRep.h"
#include "KOVKernel.h"

class KOVKernelGeometry : public virtual KOVGeometry, public KOVI3DGeoVisu {
public:
    explicit KOVKernelGeometry(KOVGeoFactory_var container);
    ~KOVKernelGeometry() override;

    KOVGeoFactory_var GetContainer() const override { return _container; }
    std::uint32_t GetPersistentTag() const override { return _tag; }
    KOVRep_var BuildRep() override { return KOVBuildRep(KOVGeometry_var{this}); }

    // Has the container list an object that stands alone, as opposed to a part of a body.
    template <class T>
    static KOVHandle<T> Listed(KOVHandle<T> geometry)
    {
        geometry->GetContainer()->_tags.insert(geometry->GetPersistentTag());
        return geometry;
    }

private:
    KOVGeoFactory_var _container;
    std::uint32_t _tag;
};

class KOVKernelPoint final : public KOVKernelGeometry, public KOVPoint {
public:
    KOVKernelPoint(KOVGeoFactory_var container, const KOVMathPoint& point)
        : KOVKernelGeometry(std::move(container)), _point(point)
    {}

    KOVMathPoint GetMathPoint() const override { return _point; }
    KOVMathBox GetBox() const override { return {_point, _point}; }

private:
    KOVMathPoint _point;
};
