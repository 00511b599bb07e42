// Gives a TTRS the parameters of a canonicity respecification, and takes them away.
#include "KOVETTRSSetTTRSFactory.h"

#include "KOVCke.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIEarlySpec.h"
#include "KOVITTRSCanonicityRespec.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSRespecLayout.h"

using namespace KOVRespecLayout;

namespace {

struct Parameter {
    KOVTTRSRespecIndex cell;
    const char* name;
    // Divided by kMillimetresPerMetre before CreateLength: a size of 10 becomes 0.01 m.
    double initialMillimetres;
};

// A new frame sits at the origin with its direction along Z. Creation and removal both walk this
// table, so a parameter added here is handled by both.
constexpr Parameter kParameters[]{
    {KOVRespecXOrigin, "XOrigin", 0},
    {KOVRespecYOrigin, "YOrigin", 0},
    {KOVRespecZOrigin, "ZOrigin", 0},
    {KOVRespecXDirection, "XDirection", 0},
    {KOVRespecYDirection, "YDirection", 0},
    {KOVRespecZDirection, "ZDirection", 1},
    {KOVRespecSize, "Size", 10},
};

// Each use selects the attribute again: creating or removing a parameter may have moved the selection.
KOVIEarlySpec& RespecOf(const KOVIEarlySpec_var& ttrs)
{
    ttrs->Select(KOVAttr::kRespec);
    return *ttrs;
}

} // namespace

HRESULT KOVETTRSSetTTRSFactory::CreateRespecification(const KOVBaseUnknown_var& ttrs, int mode)
{
    const KOVIEarlySpec_var feature{ttrs};
    if (!feature)
        return E_FAIL;

    // Read before the attribute is added, as it later decides the initial values and the result
    // without a parameter factory.
    const bool isNew = !feature->HasAttribute(KOVAttr::kRespec);
    if (isNew) {
        feature->AddAttribute(KOVBlock::kRespec, KOVAttr::kRespec, KOVAttrMode::Input, /*isList*/ true,
                              /*select*/ true);
        feature->SetInteger(kKindCell, KOVRespecPlane);
        feature->SetInteger(kClassCell, KOVMmrSphericalTTRSClass);
    }
    const KOVICkeParmFactory_var factory{Container()};
    // A new attribute is usable with just its kind and class; on an existing one nothing could be
    // added, hence the failure.
    if (!factory)
        return isNew ? S_OK : E_FAIL;

    for (const auto& [cell, name, initialMillimetres] : kParameters) {
        // Modes other than kFrameAndSize create the size alone. Filled cells are kept, so a
        // repeated call adds only what is missing.
        if ((mode != KOVRespecMode::kFrameAndSize && cell != KOVRespecSize) ||
            RespecOf(feature).GetSpecObject(cell))
            continue;
        // On an existing attribute, added parameters start at 0, including the Z direction and the
        // size.
        const double metres = isNew ? initialMillimetres / kMillimetresPerMetre : 0;
        const KOVISpecObject_var parameter{factory->CreateLength(name, metres)};
        RespecOf(feature).SetComponent(cell, parameter);
    }
    return S_OK;
}

// The attribute keeps its kind and class, so a later CreateRespecification does not treat it as
// new.
HRESULT KOVETTRSSetTTRSFactory::RemoveRespecification(const KOVBaseUnknown_var& ttrs)
{
    const KOVIEarlySpec_var feature{ttrs};
    if (!feature)
        return E_FAIL;
    for (const Parameter& parameter : kParameters) {
        // The cell is emptied before its parameter is removed, so that it never holds a removed
        // object.
        if (const KOVISpecObject_var held = RespecOf(feature).GetSpecObject(parameter.cell)) {
            feature->SetComponent(parameter.cell, nullptr);
            if (const LifeCycleObject_var lifeCycle{held})
                lifeCycle->remove();
        }
    }
    return S_OK;
}
