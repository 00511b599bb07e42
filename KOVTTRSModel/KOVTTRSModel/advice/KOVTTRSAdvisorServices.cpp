// The settings of the services, and the selections that they work on.

#include "KOVTTRSAdvisorServices.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVDictionary.h"
#include "KOVHashTable.h"
#include "KOVIContainer.h"
#include "KOVIPrtPart.h"
#include "KOVITTRSFactoryTTRS.h"
#include "KOVITTRSFeatureType.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVPassedOnQuestion.h"
#include "KOVRepresentation.h"
#include "KOVTTRSQueries.h"
#include "KOVVAQFeatureTypeRules.h"
#include "KOVViewInterfaces.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

KOV_SERVICE(KOVTTRSAdvisorServices, KOVITTRSAdvisorServices);

namespace {

constexpr char kConnectorType[] = "AnnConnector3D";

// Gives null for an object that is no KOVIRGEInternal and for a connector without a descriptor. A
// connector's path is made from its descriptor alone; the context goes into the other paths.
KOVPathElement_var PathOfRGE(const KOVBaseUnknown_var& rge, const KOVPathElement_var& context)
{
    if (!KOVAnswers<KOVIRGEInternal>(rge))
        return nullptr;
    if (!IsConnectorRoute(RouteOf(rge)))
        return BuildPathOf(rge, context);
    const KOVIAnnBaseConnectorModel_var connector{ReferencedGeometryOf(rge)};
    const PLMIOmbVirtualObjectDescriptor_var descriptor = connector ? connector->GetDescriptor() : nullptr;
    return descriptor ? KOVNew<KOVPathElement>(descriptor) : nullptr;
}

// An object that was selected without a path stands at the end of one of its own.
KOVPathElement_var AsPath(const KOVBaseUnknown_var& selected)
{
    const KOVPathElement_var path{selected};
    return path ? path : KOVNew<KOVPathElement>(selected);
}

// The part on the path, or else that of the document in which the path ends.
KOVIPrtPart_var PartOf(const KOVPathElement_var& path)
{
    const KOVIPrtPart_var part = path->Search<KOVIPrtPart>();
    return part ? part : KOVGetPartOf(KOVDocumentOf(path->GetLeaf()));
}

} // namespace

void KOVTTRSAdvisorServices::SetContext(const KOVPathElement_var& contextPath)
{
    // A clone keeps later changes to the caller's path out of the services. Null clears the
    // context, and IsSelectionInOnePart then has to examine the selection itself.
    _contextPath = contextPath ? contextPath->Clone() : nullptr;
}

void KOVTTRSAdvisorServices::SetOption(int option)
{
    // Until this is called, CreateTTRSOfSelection passes 0.
    _option = option;
}

// S_FALSE has two meanings: the services are not plain, and isThreadType is untouched, or the
// target is no view, and isThreadType has been set.
HRESULT KOVTTRSAdvisorServices::CheckAnnotationTypeInView(KOVTTRSFeatureType featureType,
                                                          const KOVBaseUnknown_var& target,
                                                          bool& isThreadType)
{
    if (!target)
        return E_INVALIDARG;
    if (!IsPlain())
        return S_FALSE;
    isThreadType = IsThreadType(featureType);
    return KOVAnswers<KOVIMBDView>(target) ? S_OK : S_FALSE;
}

HRESULT KOVTTRSAdvisorServices::SetSupplementalGeometries(const KOVListValKOVBaseUnknown_var* geometries)
{
    if (!IsPlain())
        return E_FAIL;
    if (!geometries || geometries->IsEmpty()) {
        _supplementalGeometries.RemoveAll();
        return S_FALSE;
    }
    // One unsuitable object refuses the whole list, and the geometries set before stay in place.
    if (!std::ranges::all_of(*geometries, KOVAnswers<KOVIDifSupplementalGeometry, KOVBaseUnknown_var>))
        return E_INVALIDARG;
    _supplementalGeometries = *geometries;
    return S_OK;
}

HRESULT KOVTTRSAdvisorServices::GetAdmissibleFeatureTypes(const KOVITTRS_var* ttrsArray, KOVRawCollint& codes,
                                                          KOVListValKOVUnicodeString& names,
                                                          KOVTTRSFeatureTypeWording wording)
{
    if (!ttrsArray)
        return E_INVALIDARG;
    codes.RemoveAll();
    names.RemoveAll();

    KOVITTRSFeatureType_var types;
    KOVRawCollint admissible;
    // The array ends at its first null entry, so the caller must supply one.
    for (const KOVITTRS_var* ttrs = ttrsArray; *ttrs; ++ttrs) {
        types = KOVITTRSFeatureType_var{*ttrs};
        // The null left in types makes the whole call fail below, as an empty array does.
        if (!types)
            break;
        KOVRawCollint own;
        types->GetFeatureTypes(&own, wording);
        for (const KOVTTRSFeatureType code : own)
            AppendOnce(admissible, code);
    }
    if (!types)
        return E_FAIL;

    const HRESULT sorted = KOVVAQSortFeatureType(admissible);
    if (FAILED(sorted))
        return sorted;
    KOVListValKOVUnicodeString allNames;
    // The names come from the last TTRS of the array, whose types outlived the loop.
    types->GetFeatureTypeNames(&allNames, wording);
    // A code is a position in allNames, counted from 1. With 40 names, codes 0 and 41 fail. The
    // outputs are filled after this check, so codes and names stay empty on failure and run in
    // step on success.
    if (std::ranges::min(admissible) < 1 || std::ranges::max(admissible) > allNames.Size())
        return E_FAIL;
    codes = admissible;
    for (const KOVTTRSFeatureType code : codes)
        names.Append(allNames[code]);
    return sorted;
}

HRESULT KOVTTRSAdvisorServices::ConvertSelectionToPaths(const KOVListValKOVBaseUnknown_var* selection,
                                                        bool& converted,
                                                        KOVListValKOVBaseUnknown_var& paths) const
{
    converted = false;
    if (!selection)
        return E_INVALIDARG;
    // True for an empty selection as well, which therefore counts as converted and returns
    // S_FALSE.
    if (std::ranges::all_of(*selection, KOVAnswers<KOVIRGE, KOVBaseUnknown_var>)) {
        converted = true;
        return GetPathsOfRGEs(*selection, paths);
    }

    KOVListValKOVBaseUnknown_var supports, others;
    // A TTRS whose supports cannot be collected ends the call with converted still false, so
    // GetWorkingList then falls back on the selection as it was.
    for (const KOVBaseUnknown_var& selected : *selection) {
        if (const KOVITTRS_var ttrs{selected}; !ttrs)
            others.Append(selected);
        else if (const HRESULT result = CollectSupportTTRS(ttrs, supports); FAILED(result))
            return result;
    }
    if (supports.IsEmpty())
        return S_FALSE;
    converted = true;
    const HRESULT result = CollectDistinctRGEs(supports, paths, /*asRGEs*/ false);
    // The order of the selection is not kept: a face picked before a TTRS ends up after the paths
    // of its supports. The others are appended even when the paths failed, so the result must be
    // checked.
    paths.AppendAll(others);
    return result;
}

// Walks down from a node to the TTRSs that are no nodes and gathers each once. S_FALSE marks one
// already in the list and passes for success in the recursion, as FAILED is false for it. After a
// failure the supports found so far remain in the list.
HRESULT KOVTTRSAdvisorServices::CollectSupportTTRS(const KOVITTRS_var& ttrs,
                                                   KOVListValKOVBaseUnknown_var& supports)
{
    if (!ttrs)
        return E_INVALIDARG;
    if (!IsNode(ttrs))
        return AppendOnce(supports, ttrs) ? S_OK : S_FALSE;
    // A damaged document may list the node below itself, which fails as a component that is no TTRS does.
    return KOVPassedOnQuestion::Ask(ttrs.get(), "CollectSupportTTRS", [&] {
        for (const KOVBaseUnknown_var& component : ComponentsOf(ttrs)) {
            // A component that is no TTRS converts to null, which the nested call refuses.
            if (FAILED(CollectSupportTTRS(KOVITTRS_var{component}, supports)))
                return HRESULT{E_FAIL};
        }
        return HRESULT{S_OK};
    });
}

HRESULT KOVTTRSAdvisorServices::CollectDistinctRGEs(const KOVListValKOVBaseUnknown_var& supports,
                                                    KOVListValKOVBaseUnknown_var& out, bool asRGEs) const
{
    KOVListValKOVBaseUnknown_var rges;
    for (const KOVBaseUnknown_var& support : supports) {
        const KOVListValKOVBaseUnknown_var components = ComponentsOf(support);
        if (components.IsEmpty() || !std::ranges::all_of(components, KOVAnswers<KOVIRGE, KOVBaseUnknown_var>))
            return E_FAIL;
        rges.AppendAll(components);
    }
    if (rges.IsEmpty())
        return E_FAIL;
    // Two supports may share an element; without this it would be given twice.
    rges = KOVListValKOVBaseUnknown_var{Distinct(rges)};
    if (!asRGEs)
        return GetPathsOfRGEs(rges, out);
    // RGEs replace what out held, while paths are appended to it.
    out = std::move(rges);
    return S_OK;
}

// Appends as it goes, so after E_FAIL the paths found before the failing element are still in the
// list. S_FALSE means there was nothing to convert.
HRESULT KOVTTRSAdvisorServices::GetPathsOfRGEs(const KOVListValKOVBaseUnknown_var& rges,
                                               KOVListValKOVBaseUnknown_var& paths) const
{
    for (const KOVBaseUnknown_var& rge : rges) {
        const KOVPathElement_var path = PathOfRGE(rge, _contextPath);
        if (!path)
            return E_FAIL;
        paths.Append(path);
    }
    return rges.IsEmpty() ? S_FALSE : S_OK;
}

bool KOVTTRSAdvisorServices::IsSelectionInOnePart(const KOVListValKOVBaseUnknown_var* selection) const
{
    // A context settles the matter without a look at the selection; with neither, the answer is
    // false.
    if (_contextPath || !selection)
        return _contextPath != nullptr;
    if (selection->Size() < 2)
        return true;

    // What an annotation view sees may come from any part.
    const KOVPathElement_var first = AsPath((*selection)[1]);
    if (first->Search<PLMIOmbVirtualObjectDescriptor>())
        return true;
    const KOVIPrtPart_var part = PartOf(first);
    // Without a part, the selection passes just when its first object is a connector; the others
    // are not examined.
    if (!part)
        return first->GetLeaf() && first->GetLeaf()->IsA() == kConnectorType;
    // An object for which no part is found differs from the first one's part and fails the test.
    return std::ranges::all_of(
        *selection, [&](const KOVBaseUnknown_var& selected) { return PartOf(AsPath(selected)) == part; });
}

HRESULT KOVTTRSAdvisorServices::GetWorkingList(const KOVListValKOVBaseUnknown_var* selection,
                                               KOVListValKOVBaseUnknown_var& list) const
{
    if (!selection)
        return E_INVALIDARG;
    bool converted = false;
    // A picked element that gives no path would drop out, and the rest be taken for the whole selection.
    if (const HRESULT conversion = ConvertSelectionToPaths(selection, converted, list);
        converted && FAILED(conversion))
        return conversion;
    if (!converted)
        list = *selection;
    // The list is filled even when this fails.
    return IsSelectionInOnePart(&list) ? S_OK : E_FAIL;
}

KOVITTRSSet_var KOVTTRSAdvisorServices::GetWorkingSet(const KOVListValKOVBaseUnknown_var& list,
                                                      const KOVBaseUnknown_var& target) const
{
    // The first holder found is taken: the target, the part of the first listed object, then the
    // part on the context path. With none, or when the services cannot be created, the set
    // returned is null.
    KOVBaseUnknown_var holder = target;
    if (!holder && !list.IsEmpty())
        holder = PartOf(AsPath(list[1]));
    if (!holder && _contextPath)
        holder = _contextPath->Search<KOVIPrtPart>();

    KOVITTRSSetManagementServices_var sets;
    KOVITTRSSet_var set;
    if (holder && SUCCEEDED(CreateKOVITTRSSetManagementServices(sets)))
        sets->GetTTRSSet(holder, KOVTTRSSetMode::FindOrCreate, set);
    return set;
}

KOVITTRS_var KOVTTRSAdvisorServices::CreateTTRSOfSelection(const KOVListValKOVBaseUnknown_var& list,
                                                           const KOVBaseUnknown_var& target,
                                                           KOVITTRS_var* threadTTRS, int* threadCount) const
{
    KOVITTRSFactoryTTRS_var factory;
    KOVITTRS_var ttrs;
    if (FAILED(KOVInstantiateComponent(kTTRSFactoryComponent, factory)) ||
        FAILED(factory->CreateTTRSFromSelection(list, ttrs, target, _option.value_or(0),
                                                KOVTTRSNodeOfSupports, _contextPath,
                                                /*interactive*/ false, threadTTRS, threadCount)))
        return nullptr;
    return ttrs;
}

bool KOVTTRSAdvisorServices::IsThreadType(KOVTTRSFeatureType featureType)
{
    using namespace KOVFeatureType;
    return featureType == kThread || featureType == kThreads || featureType == kThreadsZone;
}
