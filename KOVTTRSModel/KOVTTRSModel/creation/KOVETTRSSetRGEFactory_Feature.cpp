// The RGE feature itself: its creation, its alias, its attributes and the geometry that it owns.
#include "KOVETTRSSetRGEFactory.h"

#include "KOVDocument.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIContainer.h"
#include "KOVIEarlySpec.h"
#include "KOVIRGELifeCycleManagement.h"
#include "KOVIWEPMajorVersion.h"
#include "KOVIWireframe.h"
#include "KOVNewFeature.h"
#include "KOVStartUp.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"
#include "KOVTTRSTraces.h"

namespace {

// An only element goes in the first cell of "AgregatedGeom". Of several, the point, the line and the plane
// each have their own cell after it.
constexpr int kOnlyElementCell = 1;
constexpr int kPointCell = 2;

// Carries on from the last RGE that has a number, and never falls below the count of the others. The walk
// back reads the end of the list, twice as much of it each time, as it is most often short.
std::int64_t NextAliasNumber(const KOVIContainer_var& container)
{
    const IID& interface = IIDOf<KOVIRGE>();
    const int count = container->CountMembers(interface);
    const std::int64_t others = count - 1;
    for (int walked = count + 1, window = 2; walked > 1; window *= 2) {
        const int from = std::max(count - window + 1, 1);
        const KOVListValKOVBaseUnknown_var tail = container->ListMembersFrom(interface, from);
        for (int position = walked - 1; position >= from; --position) {
            if (const std::optional<std::int64_t> number = AliasNumberOf(tail[position - from + 1]))
                return std::max(others, *number + count - position);
        }
        walked = from;
    }
    return others;
}

// The class of an RGE that owns some of a point, a line and a plane: that of the maths RGE which yields just
// those. A point and a plane without a line are of no class.
struct OwnedElements {
    bool point, line, plane;
    KOVMmrTTRSClass ttrsClass;
};
constexpr std::array kClassesOfOwnedElements{
    OwnedElements{true, false, false, KOVMmrSphericalTTRSClass},
    OwnedElements{false, true, false, KOVMmrCylindricalTTRSClass},
    OwnedElements{false, false, true, KOVMmrPlanarTTRSClass},
    OwnedElements{false, true, true, KOVMmrPrismaticTTRSClass},
    OwnedElements{true, true, false, KOVMmrRevoluteTTRSClass},
    OwnedElements{true, true, true, KOVMmrComplexTTRSClass},
};

KOVMmrTTRSClass ClassOfOwned(bool point, bool line, bool plane)
{
    const auto* found = std::ranges::find_if(kClassesOfOwnedElements, [&](const OwnedElements& owned) {
        return owned.point == point && owned.line == line && owned.plane == plane;
    });
    return found == kClassesOfOwnedElements.end() ? KOVMmrNoTTRSClass : found->ttrsClass;
}

void WriteInteger(const KOVIEarlySpec_var& feature, KOVAttrKey attribute, int value)
{
    if (feature->Select(attribute))
        feature->SetInteger(kCurrentValue, value);
}

} // namespace

KOVIContainer_var KOVETTRSSetRGEFactory::Container() const
{
    const KOVISpecObject_var set{this};
    return set ? set->GetFeatContainer() : nullptr;
}

HRESULT KOVETTRSSetRGEFactory::CreateRGEFeature(KOVIRGE_var& rge, KOVMmrTTRSClass ttrsClass,
                                                KOVMmrRGEType type)
{
    return FAILED(CreateRGEFeature(Container(), rge)) ? E_FAIL : WriteRGEAttributes(rge, ttrsClass, type);
}

HRESULT KOVETTRSSetRGEFactory::CreateRGEFeature(const KOVIContainer_var& container, KOVIRGE_var& rge)
{
    KOVTTRSTraces::TraceTTRS("KOVETTRSSetRGEFactory::CreateRGEFeature");
    if (!container)
        return E_FAIL;
    const KOVISpecObject_var feature{KOVCreateEarlySpec("KOVMmrRGE ", KOVLateType::kRGE, container)};
    rge = KOVIRGE_var{feature};
    if (!rge)
        return E_FAIL;

    KOVIEarlySpec_var(feature)->AddAttribute(KOVBlock::kFeatures, KOVAttr::kAggregatedBloc,
                                             KOVAttrMode::Input,
                                             /*isList*/ true, /*select*/ true);
    SetNumberedAlias(feature, "KOVMmrRGE", NextAliasNumber(container));
    const KOVIDescendants_var set{this};
    if (!set)
        return E_FAIL;
    set->AddChild(feature);
    return S_OK;
}

HRESULT KOVETTRSSetRGEFactory::WriteRGEAttributes(const KOVIRGE_var& rge, KOVMmrTTRSClass ttrsClass,
                                                  KOVMmrRGEType type, const KOVBaseUnknown_var& referenced)
{
    if (!rge)
        return E_FAIL;
    const KOVIEarlySpec_var attributes{rge};
    WriteInteger(attributes, KOVAttr::kTTRSClass, ttrsClass);
    WriteInteger(attributes, KOVAttr::kMajorVersion, kRunningMajorVersion);
    WriteInteger(attributes, KOVAttr::kType, type);
    StampCreationLevel(rge, KOVModelLevel::kNone);
    if (referenced && attributes->Select(KOVAttr::kReferencedGeom))
        attributes->SetSpecObject(kOnlyElementCell, KOVISpecObject_var{referenced});
    return S_OK;
}

void KOVETTRSSetRGEFactory::Adopt(const KOVIRGE_var& rge, const KOVBaseUnknown_var& element,
                                  std::string_view formerKey)
{
    const KOVISpecObject_var feature{element};
    if (feature->GetFather())
        feature->ChangeFather(formerKey, KOVISpecObject_var{rge}, KOVAttr::kAggregatedGeom);
    else if (const KOVIEarlySpec_var attributes{rge}; attributes->Select(KOVAttr::kAggregatedGeom))
        attributes->SetComponent(kOnlyElementCell, feature);
}

HRESULT KOVETTRSSetRGEFactory::CreateRGE(const KOVMathRGE& mathRGE, KOVIRGE_var& rge)
{
    const KOVINUVFactory_var factory = GetShapeDesignFactory();
    const std::optional<KOVMathLine>& line = mathRGE.Line();
    const std::array<KOVISpecObject_var, 3> made{
        mathRGE.Point() ? factory->CreatePoint(*mathRGE.Point()) : nullptr,
        line ? factory->CreateLine(line->GetOrigin(), line->GetDirection()) : nullptr,
        mathRGE.Plane() ? factory->CreatePlane(*mathRGE.Plane()) : nullptr};
    const HRESULT result = CreateOwnedGeometryRGE(made[0], made[1], made[2], rge);
    if (FAILED(result)) {
        // Nothing owns them.
        for (const KOVISpecObject_var& element : Answering<KOVISpecObject>(made))
            KOVTTRSServices::RemoveFeature(element);
        return result;
    }
    NotifyRGELifeCycle(rge);
    return result;
}

// The element that the host cannot make (a point out of its range) is missing, and the RGE is then of the
// class of those that were made, not of the maths RGE's. A point and a plane without their line make none.
HRESULT KOVETTRSSetRGEFactory::CreateOwnedGeometryRGE(const KOVISpecObject_var& point,
                                                      const KOVISpecObject_var& line,
                                                      const KOVISpecObject_var& plane, KOVIRGE_var& rge)
{
    const std::vector<KOVISpecObject_var> elements{point, line, plane};
    const std::vector<KOVISpecObject_var> present = Answering<KOVISpecObject>(elements);
    const KOVMmrTTRSClass ttrsClass = ClassOfOwned(bool{point}, bool{line}, bool{plane});
    if (ttrsClass == KOVMmrNoTTRSClass || FAILED(CreateRGEFeature(Container(), rge)))
        return E_FAIL;

    const KOVIEarlySpec_var attributes{rge};
    WriteInteger(attributes, KOVAttr::kTTRSClass, ttrsClass);
    WriteInteger(attributes, KOVAttr::kType, KOVMmrRGEOwned);
    int cell = present.size() == 1 ? kOnlyElementCell : kPointCell;
    for (const KOVISpecObject_var& element : present.size() == 1 ? present : elements) {
        attributes->Select(KOVAttr::kAggregatedGeom);
        attributes->SetComponent(cell++, element);
    }
    NotifyRGELifeCycle(rge);
    return S_OK;
}

KOVINUVFactory_var KOVETTRSSetRGEFactory::GetShapeDesignFactory() const
{
    const KOVILinkableObject_var linkable{Container()};
    const KOVIContainerOfDocument_var document{linkable ? linkable->GetDocument() : nullptr};
    KOVIContainer_var specifications;
    if (document)
        document->GetSpecContainer(specifications);
    return KOVINUVFactory_var{specifications};
}

HRESULT KOVETTRSSetRGEFactory::UpdateRGE(const KOVIRGE_var& rge)
{
    const KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge);
    if (!geometry)
        return E_FAIL;

    if (const KOVISpecObject_var referenced{geometry}; referenced && referenced->IsUpToDate()) {
        const KOVISpecObject_var feature{rge};
        feature->SetUpToDate(false);
        return KOVGuarded([&] { feature->Update(); }) ? S_OK : E_FAIL;
    }

    // An update would also rebuild the geometry, which is for its owner to decide.
    const KOVIBuild_var build{rge};
    return build ? build->Build() : E_FAIL;
}

HRESULT KOVETTRSSetRGEFactory::NotifyRGELifeCycle(const KOVIRGE_var& rge)
{
    const KOVIRGELifeCycleManagement_var lifeCycle{rge};
    return lifeCycle ? lifeCycle->NotifyCreation() : E_FAIL;
}
