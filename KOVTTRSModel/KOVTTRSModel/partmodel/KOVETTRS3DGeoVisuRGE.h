// Shows an RGE: the geometry it designates, placed where the RGE sees it, and on request in the colours of
// the element that it highlights.
#pragma once

#include "KOVITTRS3DGeoVisu.h"

KOV_DECLARE_HANDLE(KOVIPrdObject);
KOV_DECLARE_HANDLE(KOVIVisProperties);
class KOV4x4Matrix;
class KOVMathTransformation;

class KOVETTRS3DGeoVisuRGE : public KOVITTRS3DGeoVisu {
public:
    KOV3DBagRep_var GetRep(KOVRGERepOption options) override;
    HRESULT GetRepCenter(double& x, double& y, double& z) override;

private:
    void AddProduct(KOV3DBagRep& bag, const KOVIPrdObject_var& product);
    void AddGeometry(KOV3DBagRep& bag, const KOVBaseUnknown_var& element, KOVRGERepOption options);
    void AddFromCache(KOV3DBagRep& bag, const KOVBaseUnknown_var& geometry, const KOV4x4Matrix& matrix,
                      const KOVIVisProperties_var& properties);

    // From the frame of a product's father to that of the RGE's own product.
    KOV4x4Matrix ComputePositionMatrix(const KOVIPrdObject_var& product);
};
