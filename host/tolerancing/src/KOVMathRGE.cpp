/*
 * Builds the mathematical form of an RGE from its TTRS class and hands out its point, line and
 * plane. A class holds only some of the three, so each getter reports failure for an element that
 * is absent.
 */
#include "KOVMathRGE.h"

namespace {

template <class Element>
HRESULT Read(const std::optional<Element>& held, Element& output)
{
    // On failure the output keeps the value the caller gave it.
    if (!held)
        return E_FAIL;
    output = *held;
    return S_OK;
}

} // namespace

std::unique_ptr<KOVMathRGE> KOVMathRGE::Create(KOVMmrTTRSClass ttrsClass, const KOVMathPoint& point,
                                               const KOVMathLine& line, const KOVMathPlane& plane)
{
    switch (ttrsClass) {
    case KOVMmrSphericalTTRSClass:
        return std::make_unique<KOVMathSphericalRGE>(point);
    case KOVMmrCylindricalTTRSClass:
        return std::make_unique<KOVMathCylindricalRGE>(line);
    case KOVMmrPlanarTTRSClass:
        return std::make_unique<KOVMathPlanarRGE>(plane);
    case KOVMmrPrismaticTTRSClass:
        return std::make_unique<KOVMathPrismaticRGE>(line, plane);
    case KOVMmrRevoluteTTRSClass:
        return std::make_unique<KOVMathRevoluteRGE>(point, line);
    case KOVMmrComplexTTRSClass:
        return std::make_unique<KOVMathComplexRGE>(point, line, plane);
    default:
        // A class outside the six gives null, so callers must test the result.
        return nullptr;
    }
}

std::unique_ptr<KOVMathRGE> KOVMathRGE::Clone() const
{
    // The defaults merely fill the argument list: Create passes on just the elements that the
    // class takes.
    return Create(GetTTRSClass(), _point.value_or(KOVMathPoint{}), _line.value_or(KOVMathLine{}),
                  _plane.value_or(KOVMathPlane{}));
}

HRESULT KOVMathRGE::GetMathPoint(KOVMathPoint& point) const
{
    return Read(_point, point);
}

HRESULT KOVMathRGE::GetMathLine(KOVMathLine& line) const
{
    return Read(_line, line);
}

HRESULT KOVMathRGE::GetMathPlane(KOVMathPlane& plane) const
{
    return Read(_plane, plane);
}
