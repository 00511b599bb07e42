// Sizes, feature types, axes, and the making of TTRSs from geometry.
#include "KOVTTRSSizeAndLocationServices.h"

#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVFeatureTypeNames.h"
#include "KOVIBRepAccess.h"
#include "KOVIPrtPart.h"
#include "KOVIRGEFactory.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSAdvisorServices.h"
#include "KOVITTRSExpertAdvisor.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSFeatureType.h"
#include "KOVIUnknownList.h"
#include "KOVPassedOnQuestion.h"
#include "KOVRGEGeometryServices.h"
#include "KOVTTRSAxisServices.h"
#include "KOVTTRSQueries.h"
#include "KOVTTRSServices.h"

KOV_SERVICE(KOVTTRSSizeAndLocationServices, KOVITTRSSizeAndLocationServices);

namespace {

bool HasDiameter(const KOVITTRS_var& ttrs)
{
    using namespace KOVAdmissible;
    constexpr std::array kRound{KOVCanonicitySphere, KOVCanonicityCircle, KOVCanonicityMixedRevolution,
                                KOVCanonicityCylinder};
    // Some admissible types are enough by themselves. A support is a broader type, so its
    // canonicity must also be one of the round ones.
    const KOVTTRSAdmissibleTypeMask admissible = AdmissibleTypeOf(ttrs);
    return (admissible & (kCylinders | kMixedCylinders | kCircles | kShapedPinHoles)) ||
           ((admissible & kSupport) && Contains(kRound, CanonicityOf(ttrs)));
}

std::optional<double> RadiusOf(const KOVIRGE_var& rge)
{
    using namespace KOVRGEGeometry;
    KOVRGEGeometryServices geometry;
    // The search is limited to round shapes before it starts. The getters are then tried in turn,
    // and the first that succeeds supplies the radius; the centre is fetched only because the
    // circle getter demands it.
    geometry.SetSearchedType(kCylinder | kSphere | kCircle);
    double radius = 0;
    KOVMathPoint centre;
    const bool isRound =
        SUCCEEDED(geometry.SearchGeometry(rge)) &&
        (SUCCEEDED(geometry.GetCylinderRadius(radius)) || SUCCEEDED(geometry.GetSphereRadius(radius)) ||
         SUCCEEDED(geometry.GetCircleRadiusAndOrigin(radius, centre)));
    return isRound ? std::optional{radius} : std::nullopt;
}

// What stands before the name of a feature type.
KOVUnicodeString CountPrefix(KOVTTRSFeatureType featureType, int componentCount)
{
    using namespace KOVFeatureType;
    if (Contains(std::array{kUnspecified, kRelatedPair, kUnspecifiedZone, kWallThickness}, featureType))
        return {};
    // Types from kSurfaces to kReserved show how many components they have, the others a 1: with
    // three components the prefix is "3 " inside that range and "1 " outside it. The trailing
    // space separates it from the name.
    return KOVFormat("%d ", featureType >= kSurfaces && featureType <= kReserved ? componentCount : 1);
}

KOVIBRepAccess_var FrameElement(const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType type)
{
    constexpr std::array kPlaneNumbers{3, 1, 2};
    if (IsAngularLocation(type))
        return frame->GetAxisPlane(kPlaneNumbers[type - KOVLocationAboutX]);
    return IsLinearLocation(type) ? frame->GetAxisLine(type - KOVLocationAlongX + 1) : nullptr;
}

// Null when the host's factory makes none.
KOVITTRS_var CreateTTRSThroughFactory(const KOVListValKOVBaseUnknown_var& paths,
                                      const KOVBaseUnknown_var& part, int option, KOVTTRSGrouping grouping,
                                      const KOVPathElement_var& contextPath)
{
    KOVITTRSFactoryTTRS_var factory;
    KOVITTRS_var created;
    // The result code of the factory is ignored; callers judge by whether the handle is filled.
    if (SUCCEEDED(KOVInstantiateComponent(kTTRSFactoryComponent, factory)))
        factory->CreateTTRSFromSelection(paths, created, part, option, grouping, contextPath);
    return created;
}

} // namespace

HRESULT KOVTTRSSizeAndLocationServices::GetDiameter(const KOVITTRS_var& ttrs, double& diameter)
{
    if (!KOVCheckPointer(KOVITTRSAdvanced_var{ttrs}))
        return E_UNEXPECTED;
    // A TTRS of a kind without a diameter is an ordinary failure, unlike one that is not advanced,
    // which is E_UNEXPECTED. On either, the output keeps its old value.
    if (!HasDiameter(ttrs))
        return E_FAIL;

    // Only the first RGE in order is measured, so for a TTRS of several its radius stands for the
    // whole. A radius of 5 gives a diameter of 10.
    const std::vector<KOVIRGE_var> rges = RGEsInOrderOf(ttrs);
    const std::optional<double> radius = rges.empty() ? std::nullopt : RadiusOf(rges.front());
    if (!radius)
        return E_FAIL;
    diameter = 2 * *radius;
    return S_OK;
}

HRESULT KOVTTRSSizeAndLocationServices::ChooseFeatureType(const KOVListValKOVBaseUnknown_var* selection,
                                                          const KOVBaseUnknown_var& target,
                                                          const KOVPathElement_var& contextPath,
                                                          KOVITTRS_var& ttrs, KOVTTRSFeatureType& featureType)
{
    // Cleared before the checks, so a caller never finds an old TTRS after a failure. The feature
    // type is reset only once the arguments have passed.
    ttrs = nullptr;
    if (!KOVCheckPointer(target) || !KOVCheckPointer(selection) ||
        !KOVCheckInt(!selection->IsEmpty(), selection->Size(), "BAD Integer Value"))
        return E_UNEXPECTED;

    featureType = KOVFeatureType::kNone;
    KOVITTRSAdvisorServices_var advisor;
    CreateKOVITTRSAdvisorServices(advisor);
    if (!KOVCheckPointer(advisor))
        return E_UNEXPECTED;

    // The context is set before the advisor is asked for proposals.
    advisor->SetContext(contextPath);
    KOVRawCollint codes;
    KOVListValKOVUnicodeString names;
    int proposed = KOVAdvisorNoProposal;
    const HRESULT proposal = advisor->GetProposedFeatureTypes(selection, codes, names, proposed, nullptr,
                                                              KOVWordingHost, KOVStandardLevelISO11012012);
    // The proposal is a position in the codes that counts from 1, so with four codes only 1 to 4
    // may be used as an index. Anything else leaves the feature type at kNone and makes no TTRS.
    if (SUCCEEDED(proposal) && proposed >= 1 && proposed <= codes.Size()) {
        featureType = codes[proposed];
        advisor->GetOrCreateTTRS(selection, featureType, ttrs, target);
    }
    // The handle alone decides the result. E_FAIL can therefore come with a feature type that was
    // proposed but for which no TTRS was obtained.
    return ttrs ? S_OK : E_FAIL;
}

HRESULT KOVTTRSSizeAndLocationServices::GetFeatureTypeName(const KOVITTRS_var& ttrs,
                                                           KOVTTRSFeatureType featureType,
                                                           KOVUnicodeString& name)
{
    if (!KOVCheckPointer(ttrs))
        return E_UNEXPECTED;
    const int componentCount = ComponentsOf(ttrs).Size();
    // Having no type or no components is an expected case and fails quietly, before the checks
    // that return E_UNEXPECTED.
    if (featureType == KOVFeatureType::kNone || componentCount == 0)
        return E_FAIL;
    if (!KOVCheckPointer(KOVITTRSFeatureType_var{ttrs}))
        return E_UNEXPECTED;

    KOVListValKOVUnicodeString names;
    if (FAILED(AppendFeatureTypeNames(KOVFeatureTypeNames::kSizeAndLocation, names)))
        return E_FAIL;
    // Feature types serve directly as positions in the list of names, which counts from 1. The
    // check must precede the lookup, since a type beyond the list has no entry.
    if (!KOVCheckBool(featureType >= 1 && featureType <= names.Size()))
        return E_UNEXPECTED;
    // The name is assigned even when its entry is empty; it then holds at most the count, and
    // E_FAIL tells the caller not to use it.
    name = CountPrefix(featureType, componentCount) + names[featureType];
    return names[featureType].empty() ? E_FAIL : S_OK;
}

HRESULT KOVTTRSSizeAndLocationServices::CreateFrameReferenceTTRS(const KOVIMf3DAxisSystem_var& frame,
                                                                 KOVTTRSLocationType locationType,
                                                                 const KOVPathElement_var& path,
                                                                 KOVBaseUnknown_var& ttrs)
{
    // The path serves as the context in which the line or plane of the frame is located, and the
    // new TTRS comes back through the same route as for any other geometry.
    return CreateTTRSFromGeometry(FrameElement(frame, locationType), path, 0, ttrs);
}

HRESULT KOVTTRSSizeAndLocationServices::GetTTRSAxis(const KOVITTRS_var& ttrs,
                                                    const KOVBaseUnknown_var& ttrsList, KOVMathAxis& axis)
{
    const KOVIUnknownList_var items{ttrsList};
    if (!KOVCheckPointer(ttrs) || !KOVCheckPointer(items) || !KOVCheckBool(items->Count() != 0))
        return E_UNEXPECTED;

    // Null items are left out and do not end the call, so the list that is passed on can be
    // shorter than the one received.
    KOVListValKOVBaseUnknown_var boxes;
    for (const KOVBaseUnknown_var& item : *items) {
        if (KOVCheckPointer(item))
            boxes.Append(item);
    }
    return KOVTTRSAxisServices{ttrs}.RetrieveTTRSAxis(boxes, axis, KOVAxisLevel::kPlain, 0);
}

HRESULT KOVTTRSSizeAndLocationServices::CreateTTRSFromPath(const KOVITTRS_var& ttrs,
                                                           const KOVPathElement_var& contextPath,
                                                           const KOVPathElement_var& factoryPath,
                                                           const KOVBaseUnknown_var& part,
                                                           KOVITTRS_var& result)
{
    // A caller may pass one handle as both the TTRS and the result.
    const KOVITTRS_var original = ttrs; // NOLINT(performance-unnecessary-copy-initialization)
    result = nullptr;
    if (!KOVCheckPointer(original) || !KOVCheckPointer(contextPath) || !KOVCheckPointer(factoryPath) ||
        !KOVCheckPointer(part))
        return E_UNEXPECTED;

    KOVListValKOVBaseUnknown_var components = ComponentsOf(original);
    // A node is rebuilt from the bottom up: each component is copied by a recursive call, takes
    // the place of the old one in the local list, and the new node is made from that list. The
    // first component that fails ends the call, and the result stays null.
    if (IsNode(original)) {
        // A damaged document may list the node below itself: that tree has no copy.
        return KOVPassedOnQuestion::Ask(original.get(), "CreateTTRSFromPath", [&] {
            for (KOVBaseUnknown_var& component : components) {
                KOVITTRS_var rebuilt;
                if (FAILED(
                        CreateTTRSFromPath(KOVITTRS_var{component}, contextPath, factoryPath, part, rebuilt)))
                    return HRESULT{E_FAIL};
                component = rebuilt;
            }
            return components.IsEmpty() ? E_FAIL : CreateTTRS(components, result);
        });
    }

    if (!KOVCheckBool(!components.IsEmpty()))
        return E_UNEXPECTED;
    // The components of a support are replaced by their paths within the context, because the
    // factory works from a selection of paths. One component without a path fails the whole
    // support, so no TTRS is made from part of the geometry.
    for (KOVBaseUnknown_var& component : components) {
        component = BuildPathOf(component, contextPath);
        if (!component)
            return E_FAIL;
    }
    // KOVTTRSOneSupport asks for a single support over all the paths, as the original was, where
    // CreateTTRSFromGeometry asks for a node of supports. The factory gets its own path here,
    // which may differ from the context used above.
    result = CreateTTRSThroughFactory(components, part, 0, KOVTTRSOneSupport, factoryPath);
    return result ? S_OK : E_FAIL;
}

HRESULT KOVTTRSSizeAndLocationServices::CreateTTRS(const KOVListValKOVBaseUnknown_var& components,
                                                   KOVITTRS_var& ttrs)
{
    if (!KOVCheckBool(!components.IsEmpty()))
        return E_UNEXPECTED;
    KOVITTRSFactory_var ttrsFactory;
    KOVIRGEFactory_var rgeFactory;
    // The list counts from 1, so this is the first component, and the factories are obtained
    // through it. The check for an empty list above must therefore come first.
    KOVTTRSServices::GetTTRSAndRGEFactory(components[1], ttrsFactory, rgeFactory);
    if (!KOVCheckPointer(ttrsFactory))
        return E_UNEXPECTED;

    KOVListValKOVBaseUnknown_var editable = components;
    return ttrsFactory->CreateTTRS(editable, ttrs);
}

HRESULT KOVTTRSSizeAndLocationServices::CreateTTRSFromGeometry(const KOVBaseUnknown_var& geometry,
                                                               const KOVPathElement_var& contextPath,
                                                               int factoryOption, KOVBaseUnknown_var& ttrs)
{
    // The path and the part are taken before the output is cleared. Geometry and output have the
    // same handle type, so a caller may pass one variable for both, and clearing it first would
    // lose the geometry.
    const KOVPathElement_var path = BuildPathOf(geometry, contextPath);
    const KOVIPrtPart_var part = path ? path->Search<KOVIPrtPart>() : nullptr;
    ttrs = nullptr;
    // A geometry without a path and a path without a part both end here, with the output null.
    if (!KOVCheckPointer(part))
        return E_UNEXPECTED;
    ttrs = CreateTTRSThroughFactory({path}, part, factoryOption, KOVTTRSNodeOfSupports, contextPath);
    return ttrs ? S_OK : E_FAIL;
}
