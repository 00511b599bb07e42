// How the computed values of a TTRS are stored and read back.
#include "KOVTTRSBuild.h"

#include "KOVISpecAttrAccess.h"
#include "KOVMathComputeRGE.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSTraces.h"

using namespace KOVValidity;

namespace {

// A bit without an entry here, such as kInvalidRepresentedTTRS, leaves no line in the trace.
constexpr std::pair<KOVMmrTTRSValidity, const char*> kStateTexts[] = {
    {kNotBuilt, "Not Built, then build"},
    {kDestroyedComponent, "Destroyed Component"},
    {kModifiedClass, "Modified Class"},
    {kModifiedAssociationCase, "Modified Association Case"},
    {kModifiedAdmissibleType, "Modified Admissible Type List"},
    {kModifiedCanonicity, "Modified Surface Canonicity"},
    {kModifiedFeatureOfSize, "Modified Feature of Size"},
    {kInvalidComponent, "Invalid Component"},
    {kUnresolved, "Unresolved"},
    {kVisualisationMode, "VisuMode"}};

void TraceState(KOVMmrTTRSValidity state)
{
    for (const auto& [bit, text] : kStateTexts) {
        if (state & bit)
            KOVTTRSTraces::TraceTTRS(KOVFormat("KOVTTRSBuild::GetValidityState() %s", text));
    }
}

// A point, line or plane as it is stored: a flag that it is present, an origin and a direction.
struct StoredElement {
    KOVMathPoint origin;
    KOVMathVector direction;
};

// An absent element leaves the coordinates as they were.
void WriteElement(const KOVISpecAttrAccess_var& ttrs, KOVAttrKey attribute,
                  const std::optional<StoredElement>& element)
{
    // The flag is written even for an absent element. Without that, an element from an earlier
    // build would still be read back as present.
    ttrs->SetInteger(attribute, element.has_value(), kCurrentValue);
    if (element) {
        const auto& [origin, direction] = *element;
        ttrs->SetDoubles(attribute, {origin.x, origin.y, origin.z, direction.x, direction.y, direction.z});
    }
}

std::optional<StoredElement> ReadElement(const KOVISpecAttrAccess_var& ttrs, KOVAttrKey attribute)
{
    if (ttrs->GetInteger(attribute, kCurrentValue) == 0)
        return std::nullopt;
    int cell = 0;
    // The six coordinates lie in cells 1 to 6, and the increment comes first, so the first call
    // reads cell 1. This relies on braces, which evaluate their items from left to right; as
    // arguments in parentheses the calls could run in any order and mix up the coordinates.
    const auto next = [&] { return ttrs->GetDouble(attribute, ++cell); };
    return StoredElement{{next(), next(), next()}, {next(), next(), next()}};
}

} // namespace

// Builds on demand, then answers from _validity and not from the stored attribute. If the build is
// skipped, kNotBuilt stays set and the next call tries again.
KOVMmrTTRSValidity KOVTTRSBuild::GetValidityState()
{
    KOVTTRSTraces::TraceTTRS("KOVTTRSBuild::GetValidityState()", KOVISpecObject_var{this}, kTracePlain);
    if (_validity & kNotBuilt) {
        TraceState(kNotBuilt);
        Build();
    }
    TraceState(_validity);
    return _validity;
}

HRESULT KOVTTRSBuild::SetTTRSClass(KOVMmrTTRSClass ttrsClass)
{
    return StoreAndMark(KOVAttr::kTTRSClass, ttrsClass, kModifiedClass);
}

// Gives S_OK even when the attributes cannot be reached, and then leaves ttrsClass untouched, so
// the caller must initialise it.
HRESULT KOVTTRSBuild::GetTTRSClass(KOVMmrTTRSClass& ttrsClass)
{
    KOVTTRSTraces::TraceTTRS("KOVMmrTTRSImpl::GetTTRSClass");
    if (const KOVISpecAttrAccess_var ttrs{this})
        ttrsClass = KOVTTRSClassOfCode(ttrs->GetInteger(KOVAttr::kTTRSClass, kCurrentValue));
    return S_OK;
}

HRESULT KOVTTRSBuild::SetValidity(KOVMmrTTRSValidity bits)
{
    const KOVISpecAttrAccess_var ttrs{this};
    ttrs->SetInteger(KOVAttr::kValidity, bits, kCurrentValue);
    return S_OK;
}

HRESULT KOVTTRSBuild::SetPMP(int a, int b, int c, int d)
{
    constexpr int kBase = 10;
    // Packs the four numbers as decimal digits: 1, 0, 2, 1 becomes 1021. Each must lie between 0
    // and 9 to stay distinct, since 0, 0, 0, 10 and 0, 0, 1, 0 both give 10.
    Store(KOVAttr::kPMP, ((a * kBase + b) * kBase + c) * kBase + d);
    return S_OK;
}

HRESULT KOVTTRSBuild::SetAssociationCase(int associationCase)
{
    return StoreAndMark(KOVAttr::kAssocCase, associationCase, kModifiedAssociationCase);
}

// A null pointer is refused before anything is written. Otherwise all three elements are
// rewritten, the absent ones as absent, so that GetMRGE never mixes elements of two builds.
HRESULT KOVTTRSBuild::SetMRGE(const KOVMathRGE* mrge)
{
    if (!mrge)
        return E_POINTER;
    std::optional<StoredElement> point, line, plane;
    if (mrge->Point())
        point = {*mrge->Point(), {}};
    if (mrge->Line())
        line = {mrge->Line()->GetOrigin(), mrge->Line()->GetDirection()};
    if (mrge->Plane())
        plane = {mrge->Plane()->GetOrigin(), mrge->Plane()->GetNormal()};

    const KOVISpecAttrAccess_var ttrs{this};
    WriteElement(ttrs, KOVAttr::kMRGEPoint, point);
    WriteElement(ttrs, KOVAttr::kMRGELine, line);
    WriteElement(ttrs, KOVAttr::kMRGEPlane, plane);
    return S_OK;
}

// Turns each stored element back into an RGE of its own and composes them again, so the class of
// the result comes from the composition and not from the stored class. When nothing can be
// composed, mrge is null and the result is E_FAIL.
HRESULT KOVTTRSBuild::GetMRGE(std::unique_ptr<KOVMathRGE>& mrge)
{
    const KOVISpecAttrAccess_var ttrs{this};
    KOVMathRGEList elements;
    if (const auto point = ReadElement(ttrs, KOVAttr::kMRGEPoint))
        elements.push_back(std::make_unique<KOVMathSphericalRGE>(point->origin));
    if (const auto line = ReadElement(ttrs, KOVAttr::kMRGELine))
        elements.push_back(
            std::make_unique<KOVMathCylindricalRGE>(KOVMathLine{line->origin, line->direction}));
    if (const auto plane = ReadElement(ttrs, KOVAttr::kMRGEPlane))
        elements.push_back(std::make_unique<KOVMathPlanarRGE>(KOVMathPlane{plane->origin, plane->direction}));

    mrge = KOVMathComputeRGE::ComputeRGE(std::move(elements));
    return mrge ? S_OK : E_FAIL;
}

HRESULT KOVTTRSBuild::SetAdmissibleType(KOVTTRSAdmissibleTypeMask mask)
{
    return StoreAndMark(KOVAttr::kAdmisType, mask, kModifiedAdmissibleType);
}

HRESULT KOVTTRSBuild::SetSurfaceCanonicity(KOVMmrTTRSSurfaceCanonicity canonicity)
{
    return StoreAndMark(KOVAttr::kSurfCan, canonicity, kModifiedCanonicity);
}

HRESULT KOVTTRSBuild::SetFeatureOfSize(int featureOfSize)
{
    return StoreAndMark(KOVAttr::kFoS, featureOfSize, kModifiedFeatureOfSize);
}

int KOVTTRSBuild::Store(KOVAttrKey attribute, int value)
{
    const KOVISpecAttrAccess_var ttrs{this};
    // The old value must be read and moved to the previous slot before the new one replaces it.
    // Storing 5 over 3 leaves 3 as previous and returns 3; storing 5 once more makes both slots 5.
    const int previous = ttrs->GetInteger(attribute, kCurrentValue);
    ttrs->SetInteger(attribute, previous, kPreviousValue);
    ttrs->SetInteger(attribute, value, kCurrentValue);
    return previous;
}

HRESULT KOVTTRSBuild::StoreAndMark(KOVAttrKey attribute, int value, KOVMmrTTRSValidity changeBit)
{
    // On a change, SetValidity replaces the whole attribute with this one bit and does not touch
    // _validity. Within a build, the sum that Build writes at the end takes its place.
    return Store(attribute, value) == value ? S_OK : SetValidity(changeBit);
}
