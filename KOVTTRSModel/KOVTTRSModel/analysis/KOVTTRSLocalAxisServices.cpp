#include "KOVTTRSLocalAxisServices.h"

#include "KOVISpecAttrAccess.h"
#include "KOVITTRSLocalAxisSystem.h"
#include "KOVMathAxis.h"
#include "KOVPassedOnQuestion.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSUtility.h"

namespace {

// The origin and the first two directions; the third follows from them.
constexpr std::size_t kStoredValueCount = 9;

HRESULT ComputeAxisOfSupport(const KOVITTRS_var& support, KOVMathAxis& axis)
{
    // The stored axis steers an RGE of several cells back to the cell that it chose last time.
    KOVMathAxis reference;
    KOVTTRSLocalAxisServices::ReadLocalAxis(support, &reference);
    for (const KOVITTRSLocalAxisSystem_var& rge : ComponentsOf<KOVITTRSLocalAxisSystem>(support)) {
        if (SUCCEEDED(rge->GetAxisSystem(&axis, &reference)))
            return S_OK;
    }
    return E_FAIL;
}

HRESULT ComputeAxisOfNode(const KOVITTRS_var& node, KOVMathAxis& axis)
{
    KOVMathPlane section;
    if (ModelLevelOf(node) >= KOVModelLevel::kTTRS &&
        SUCCEEDED(KOVTTRSUtility::GetTTRSLocalAxisForPinHoleTTRS(node, section))) {
        axis = {section.GetOrigin(), section.GetFirstDirection(), section.GetSecondDirection(),
                section.GetNormal()};
        return S_OK;
    }
    // A damaged document may list the node below its own last component: the axis then fails.
    const KOVListValKOVBaseUnknown_var components = ComponentsOf(node);
    return components.IsEmpty() ? E_FAIL : KOVPassedOnQuestion::Ask(node.get(), "ComputeLocalAxis", [&] {
        return KOVTTRSLocalAxisServices::ComputeLocalAxis(components[components.Size()], &axis);
    });
}

} // namespace

HRESULT KOVTTRSLocalAxisServices::ReadLocalAxis(const KOVBaseUnknown_var& ttrs, KOVMathAxis* axis)
{
    const KOVISpecAttrAccess_var attributes{ttrs};
    if (!attributes || !axis || !attributes->GetBoolean(KOVAttr::kLocalAxisComputed))
        return E_FAIL;
    const std::vector<double> v = attributes->GetDoubles(KOVAttr::kLocalAxisValues);
    if (v.size() < kStoredValueCount)
        return E_FAIL;
    const KOVMathVector x{v[3], v[4], v[5]}, y{v[6], v[7], v[8]};
    *axis = {{v[0], v[1], v[2]}, x, y, Cross(x, y)};
    return S_OK;
}

HRESULT KOVTTRSLocalAxisServices::ComputeLocalAxis(const KOVBaseUnknown_var& object, KOVMathAxis* axis)
{
    const KOVITTRS_var ttrs{object};
    if (!ttrs || !axis)
        return E_FAIL;
    return IsNode(ttrs) ? ComputeAxisOfNode(ttrs, *axis) : ComputeAxisOfSupport(ttrs, *axis);
}

HRESULT KOVTTRSLocalAxisServices::ComputeAndStoreLocalAxis(const KOVBaseUnknown_var& ttrs)
{
    const KOVISpecAttrAccess_var attributes{ttrs};
    KOVMathAxis axis;
    if (!attributes || FAILED(ComputeLocalAxis(ttrs, &axis)))
        return E_FAIL;

    // A TTRS of an older type lacks the attributes, and computes its axis on each request.
    const KOVMathPoint& o = axis.GetOrigin();
    const KOVMathVector &x = axis.GetFirstDirection(), &y = axis.GetSecondDirection();
    attributes->SetBoolean(KOVAttr::kLocalAxisComputed, true);
    attributes->SetDoubles(KOVAttr::kLocalAxisValues, {o.x, o.y, o.z, x.x, x.y, x.z, y.x, y.y, y.z});
    return S_OK;
}
