/*
 * Answers questions about features, cells and bodies for callers that hold no more than a general
 * handle. Most answers come from a type test or from Climb, which walks from a feature up its
 * chain of fathers until a test passes. The rest convert the handle to the interface that knows
 * the answer and fall back to null, -1 or the feature itself. Nothing here keeps state, so the
 * calls can come in any order.
 */
#include "KOVMfServices.h"

#include "KOVMechanicalPart.h"
#include "KOVMechanicalTool.h"

namespace {

// The feature itself or its nearest ancestor that passes a test.
template <class Test>
KOVISpecObject_var Climb(KOVISpecObject_var feature, Test test)
{
    // The test runs on the starting feature before its fathers, so GetMechanicalTool returns a
    // body for that same body. A chain that ends without a match gives null.
    while (feature && !test(feature))
        feature = feature->GetFather();
    return feature;
}

HRESULT TestType(const KOVBaseUnknown_var& object, std::string_view type)
{
    // Three outcomes: an error for an object that is no feature, S_OK for yes, S_FALSE for no.
    // S_FALSE counts as success for SUCCEEDED, so compare with S_OK.
    if (!KOVAnswers<KOVISpecObject>(object))
        return E_INVALIDARG;
    return object->IsAKindOf(type) ? S_OK : S_FALSE;
}

class KOVMmiSetServices final : public KOVIMmiSetServices {
public:
    HRESULT IsAnOrderedSet(const KOVBaseUnknown_var& feature) override
    {
        return TestType(feature, kOrderedSetType);
    }
    HRESULT IsASolidBody(const KOVBaseUnknown_var& feature) override { return TestType(feature, kBodyType); }

    HRESULT IsInsideOrderedSet(const KOVBaseUnknown_var& object) override
    {
        const KOVISpecObject_var feature{object};
        if (!feature)
            return E_INVALIDARG;
        const auto isOrdered = [](const KOVISpecObject_var& set) {
            return set->IsSubTypeOf(kOrderedSetType);
        };
        // The climb starts at the father, so an ordered set does not count as lying inside itself.
        return Climb(feature->GetFather(), isOrdered) ? S_OK : S_FALSE;
    }
};

} // namespace

KOVISpecObject_var KOVMfProceduralServices::GetMasterFeature(const KOVBaseUnknown_var& feature)
{
    return KOVISpecObject_var{feature};
}

KOVISpecObject_var KOVMfProceduralServices::GetFeatResultOut(const KOVBaseUnknown_var& feature)
{
    const KOVIShapeFeatureBody_var withResult{feature};
    return withResult ? withResult->GetResultOut() : nullptr;
}

KOVISpecObject_var KOVMfProceduralServices::GetMechanicalTool(const KOVBaseUnknown_var& feature)
{
    return Climb(KOVISpecObject_var{feature}, KOVAnswers<KOVIMechanicalTool, KOVISpecObject_var>);
}

KOVISpecObject_var KOVMfSymbolicLinkServices::GetFinalScopeAccess(const KOVBaseUnknown_var& feature)
{
    const KOVPrtFeature_var withResult{feature};
    return withResult ? withResult->GetFinalScope() : KOVISpecObject_var{feature};
}

KOVGeometry_var KOVMfTopoServices::GetCellGeometry(const KOVCell_var& cell)
{
    return cell ? cell->GetGeometry() : nullptr;
}

KOVGeometry_var KOVMfTopoServices::GetBodyGeometry(const KOVBody_var& body, int position, int dimension)
{
    // Positions count from 1: with 6 faces, 6 reads index 5, while 0 and 7 give null.
    if (!body || position < 1 || position > std::ssize(body->GetCells(dimension)))
        return nullptr;
    return body->GetCells(dimension)[position - 1]->GetGeometry();
}

int KOVMfTopoServices::GetLowDimension(const KOVBody_var& body)
{
    return body ? body->GetLowDimension() : -1;
}

bool KOVMmiUdfServices::IsAUserFeature(const KOVBaseUnknown_var& feature)
{
    // The error for an object that is no feature turns into a plain false here.
    return TestType(feature, kUserFeatureType) == S_OK;
}

bool KOVMmiUdfServices::IsAUserFeatureOutput(const KOVBaseUnknown_var& feature)
{
    const KOVISpecObject_var member{feature};
    return member && IsAUserFeature(member->GetFather());
}

HRESULT KOVMmiImplementServicesAccess::CreateMmiSetServices(KOVIMmiSetServices_var& services)
{
    services = KOVNew<KOVMmiSetServices>();
    return S_OK;
}
