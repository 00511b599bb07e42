/*
 * Decides whether two geometries lie in the same place. IsSameGeometry tries equality first, then
 * compares two points directly, and leaves curves and surfaces to ShareCarrier. That asks for
 * carriers of one type and then calls LiesOn in both directions.
 */
#include "KOVKernelSurface.h"

namespace {

constexpr std::array kSampleRatios{0.0, 0.29, 0.53, 0.81, 1.0};

bool LiesOn(const KOVKernelCurve& curve, const KOVKernelCurve& carrier)
{
    // Each sampled point is taken to its parameter on the carrier and evaluated back there, so
    // carriers with different parametrizations can still match.
    return std::ranges::all_of(kSampleRatios, [&](double ratio) {
        const KOVMathPoint point = curve.EvalPoint(curve.GetLimits().At(ratio));
        return point.IsSame(carrier.EvalPoint(carrier.ParameterOf(point)), curve.GetTolerance().resolution);
    });
}

bool LiesOn(const KOVKernelSurface& surface, const KOVKernelSurface& carrier)
{
    for (double u : kSampleRatios) {
        for (double v : kSampleRatios) {
            const KOVMathPoint point = surface.EvalPoint(surface.GetLimits().At(u, v));
            if (!point.IsSame(carrier.EvalPoint(carrier.ParamOf(point)), surface.GetTolerance().resolution))
                return false;
        }
    }
    return true;
}

template <class Kernel>
bool ShareCarrier(const KOVGeometry* first, const KOVGeometry_var& second)
{
    const KOVHandle<Kernel> a{first}, b{second};
    // The null tests come first because a handle is empty when its geometry is of another kind.
    // LiesOn measures with its first argument's tolerance, so both tolerances must be met.
    return a && b && a->GetCarrier()->DynamicType() == b->GetCarrier()->DynamicType() && LiesOn(*a, *b) &&
           LiesOn(*b, *a);
}

} // namespace

const KOVTolerance& KOVGeometry::GetTolerance() const
{
    return GetContainer()->GetTolerance();
}

bool KOVGeometry::IsSameGeometry(const KOVGeometry_var& other) const
{
    if (IsEqual(other.get()))
        return true;
    if (const KOVPoint_var a{this}, b{other}; a && b)
        return a->GetMathPoint().IsSame(b->GetMathPoint(), GetTolerance().resolution);
    return ShareCarrier<KOVKernelCurve>(this, other) || ShareCarrier<KOVKernelSurface>(this, other);
}
