// From a selection to its TTRS: find the set, find or make the RGE of each element, and group them.
#include "KOVITTRSFactoryTTRS.h"

#include "KOVConstructionGeometry.h"
#include "KOVDictionary.h"
#include "KOVDraftingInterfaces.h"
#include "KOVError.h"
#include "KOVFeatureInterfaces.h"
#include "KOVHashTable.h"
#include "KOVIBRepAccess.h"
#include "KOVIContainer.h"
#include "KOVIDifTTRSSet.h"
#include "KOVIGeometricalElement.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIPrtPart.h"
#include "KOVIRGE.h"
#include "KOVIRGEAssociativityServices.h"
#include "KOVIRGEFactory.h"
#include "KOVITTRS.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSList.h"
#include "KOVITTRSSet.h"
#include "KOVITTRSSetManagementServices.h"
#include "KOVITerTechResBase.h"
#include "KOVIWEPMCXServices.h"
#include "KOVImport.h"
#include "KOVPathElement.h"
#include "KOVRGERegistry.h"
#include "KOVRelationScope.h"
#include "KOVSpecServices.h"
#include "KOVThreadInterfaces.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

namespace {

// What a path or a bare object designates. A B-rep feature has an owner already, so its access stands for it.
KOVBaseUnknown_var ElementOf(const KOVBaseUnknown_var& selected)
{
    const KOVPathElement_var path{selected};
    const KOVBaseUnknown_var element = path ? path->GetLeaf() : selected;
    const KOVIMmiGeometryAccess_var bRep{element};
    return bRep ? KOVBaseUnknown_var{bRep->GetBRepAccess()} : element;
}

// A view sees geometry in its place in the assembly, which a whole path gives, or a descriptor at its end.
PLMIOmbVirtualObjectDescriptor_var DescriptorOf(const KOVBaseUnknown_var& selected)
{
    using Descriptor = PLMIOmbVirtualObjectDescriptor;
    const KOVBaseUnknown_var element = ElementOf(selected);
    if (const PLMIOmbVirtualObjectDescriptor_var given = KOVOmbVOServices::GetVODescriptor(element))
        return Descriptor::MakeDescriptor(given);

    const auto descriptor = Descriptor::MakeDescriptorFromConcreteOrVirtualObject(selected);
    if (KOVAnswers<KOVIBRepAccess>(element))
        descriptor->SetObject(element);
    return descriptor;
}

KOVBaseUnknown_var PartOf(const KOVBaseUnknown_var& selected)
{
    const KOVPathElement_var path =
        KOVAnswers<KOVPathElement>(selected) ? KOVPathElement_var{selected} : BuildPathOf(selected);
    return path ? path->Search<KOVIPrtPart>() : KOVGetPartOf(selected);
}

KOVITTRSSet_var SetOf(const KOVBaseUnknown_var& target)
{
    KOVITTRSSetManagementServices_var services;
    KOVITTRSSet_var set;
    if (SUCCEEDED(CreateKOVITTRSSetManagementServices(services)))
        services->GetTTRSSet(target, KOVTTRSSetMode::FindOrCreate, set);
    return set;
}

// One request to one set. Unless it is kept, whatever it added to the set goes when it ends.
class Request {
public:
    explicit Request(const KOVITTRSSet_var& set) : _set(set), _formerSize(_set->GetChildCount()) {}
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    ~Request()
    {
        for (int position = _set->GetChildCount(); !_kept && position > _formerSize; --position)
            KOVRemoveFeature(_set->GetChild(position));
    }

    HRESULT Run(const KOVListValKOVBaseUnknown_var& selection, KOVTTRSGrouping grouping, KOVITTRS_var& ttrs)
    {
        KOVListValKOVBaseUnknown_var components;
        for (const KOVBaseUnknown_var& selected : selection) {
            KOVIRGE_var rge;
            if (const HRESULT result = FindOrCreateRGE(selected, rge); FAILED(result))
                return result;
            components.Append(rge);
        }

        const KOVITTRSFactory_var factory{_set};
        if (grouping == KOVTTRSNodeOfSupports) {
            for (KOVBaseUnknown_var& component : components) {
                KOVListValKOVBaseUnknown_var alone{component};
                KOVITTRS_var support;
                if (FAILED(factory->CreateTTRS(alone, support)))
                    return E_FAIL;
                component = support;
            }
        }
        const HRESULT result = factory->CreateTTRS(components, ttrs);
        _kept = SUCCEEDED(result);
        return result;
    }

private:
    HRESULT FindOrCreateRGE(const KOVBaseUnknown_var& selected, KOVIRGE_var& rge) const
    {
        KOVBaseUnknown_var element = ElementOf(selected);
        if (!element)
            return E_INVALIDARG;
        rge = KOVIRGE_var{element};
        if (!rge)
            rge = KOVRGERegistry_var(_set)->Find(element);
        if (!rge && KOVAnswers<KOVITerTechResBase>(element))
            rge = FindRGEOnConnectorOf(element);
        if (rge)
            return S_OK;

        if (KOVAnswers<KOVIDifTTRSSet>(_set))
            element = DescriptorOf(selected);
        if (const KOVIBRepAccess_var access{element})
            return CreateRGEOnCell(access, rge);
        return KOVIRGEFactory_var(_set)->CreateRGE(element, rge);
    }

    // The RGE of a technological result points to its own connector, not to the result.
    KOVIRGE_var FindRGEOnConnectorOf(const KOVBaseUnknown_var& technologicalResult) const
    {
        const KOVISpecAttrAccess_var result{technologicalResult};
        for (const KOVISpecObject_var& user : result->GetPointingObjects()) {
            const KOVISpecObject_var owner = KOVAnswers<KOVIDrwConnector>(user) ? user->GetFather() : nullptr;
            if (KOVAnswers<KOVIRGE>(owner) && owner->GetFather() == _set)
                return KOVIRGE_var{owner};
        }
        return nullptr;
    }

    HRESULT CreateRGEOnCell(const KOVIBRepAccess_var& access, KOVIRGE_var& rge) const
    {
        // An RGE aggregates its B-rep feature: a face of another part has to be imported first.
        const KOVISpecObject_var support = access->GetSupport();
        if (!support || support->GetFeatContainer() != KOVISpecObject_var(_set)->GetFeatContainer())
            return E_FAIL;

        KOVIRGEAssociativityServices_var associativity;
        KOVBaseUnknown_var bRep;
        if (FAILED(CreateKOVIRGEAssociativityServices(associativity)) ||
            FAILED(associativity->CreateDynamicBrepFeature(access, bRep)))
            return E_FAIL;

        const HRESULT result = KOVIRGEFactory_var(_set)->CreateRGE(bRep, rge);
        if (!rge)
            KOVRemoveFeature(bRep);
        return result;
    }

    KOVIDescendants_var _set;
    int _formerSize;
    bool _kept = false;
};

struct ThreadedElement {
    KOVBaseUnknown_var element;
    KOVISpecObject_var thread;
};

// Each thread once, however many of its faces or halves are selected. The construction geometry of a thread
// belongs to its part, so no other set has threads.
std::vector<ThreadedElement> ThreadsAmong(const KOVListValKOVBaseUnknown_var& selection,
                                          const KOVITTRSSet_var& set)
{
    std::vector<ThreadedElement> threads;
    std::unordered_set<KOVISpecObject_var> seen;
    for (const KOVBaseUnknown_var& selected : selection) {
        const KOVBaseUnknown_var element = ElementOf(selected);
        const KOVISpecObject_var thread = KOVGetThreadOf(element);
        if (thread && KOVGetPartOf(thread) == KOVGetPartOf(set) && seen.insert(thread).second)
            threads.push_back({element, thread});
    }
    return threads;
}

KOVITTRS_var SupportIn(const KOVITTRSSet_var& set, const KOVBaseUnknown_var& element)
{
    KOVITTRS_var support;
    Request{set}.Run({element}, KOVTTRSOneSupport, support);
    return support;
}

// The support on the axis of the thread, which represents that of its cylinder.
KOVITTRS_var ThreadSupport(const KOVITTRSSet_var& set, const ThreadedElement& threaded)
{
    const auto construction = KOVGetConstructionThread(SupportIn(set, threaded.element), threaded.thread);
    const KOVITTRS_var support = construction ? SupportIn(set, construction->GetAxis()) : nullptr;
    KOVITTRS_var cylinder;
    if (support && (SUCCEEDED(support->GetRepresentedTTRS(cylinder)) ||
                    SUCCEEDED(construction->DeclareAsThread(support))))
        return support;
    return nullptr;
}

KOVITTRS_var ThreadTTRS(const KOVITTRSSet_var& set, const std::vector<ThreadedElement>& threads)
{
    KOVListValKOVBaseUnknown_var supports;
    for (const ThreadedElement& threaded : threads)
        supports.Append(ThreadSupport(set, threaded));

    const KOVITTRSFactory_var factory{set};
    KOVITTRS_var ttrs;
    if (!Contains(supports, nullptr))
        factory->CreateTTRS(supports, ttrs);
    return ttrs;
}

// A TTRS that the set held before it was asked for again is in its connection already.
bool IsAddedTo(const KOVIDescendants_var& set, int formerCount, const KOVITTRS_var& ttrs)
{
    return set->GetChildPosition(KOVISpecObject_var{ttrs}) > formerCount;
}

// In an assembly, a TTRS lives in the set of the part of its first face, where that part is used. The faces
// of other occurrences come into it as imports in context, and the connection of the occurrences is recorded
// in the product that they have in common.
class AssemblySelection {
public:
    explicit AssemblySelection(const KOVListValKOVBaseUnknown_var& selection)
        : _into(OccurrenceOf(selection[1])), _part(PartOf(selection[1]))
    {}

    // Raises an error when a face cannot come into the part, and then leaves no import made.
    void Bring(const KOVListValKOVBaseUnknown_var& selection)
    {
        try {
            for (const KOVBaseUnknown_var& selected : selection)
                _brought.Append(BringOne(selected));
        } catch (...) {
            Discard();
            throw;
        }
    }

    const KOVListValKOVBaseUnknown_var& Elements() const { return _brought; }
    bool Imports() const { return _imports; }

    // The imports made for a TTRS that could not be made.
    void Discard()
    {
        for (const KOVISpecObject_var& import : _made)
            KOVRemoveFeature(import);
        _made.clear();
    }

    static void Connect(const KOVITTRS_var& ttrs, const KOVPathElement_var& context)
    {
        KOVIWEPMCXServices_var services;
        if (FAILED(CreateKOVIWEPMCXServices(services)))
            return;
        const KOVITTRSList_var list = KOVCreateKOVITTRSList({ttrs});
        KOVIPrdObject_var common;
        const KOVBaseUnknown_var product =
            SUCCEEDED(services->GetFirstCommonRootFatherProductOfImport(list, common)) && common
                ? KOVBaseUnknown_var{common}
                : context->GetTop();
        KOVBaseUnknown_var mcx, structure;
        const auto found = [&](bool findOnly) {
            return SUCCEEDED(services->GetCorrespondingMCXFromRootTTRSList(list, product, mcx, findOnly)) &&
                   mcx;
        };
        const bool existed = found(true);
        if ((existed || found(false)) &&
            SUCCEEDED(
                services->CreateCorrespondingMSXStructureRootTTRSListInternal(list, product, mcx, structure)))
            KOVRelationScope::NoteConnection(ttrs, mcx, structure, !existed);
    }

private:
    static KOVOccurrence_var OccurrenceOf(const KOVBaseUnknown_var& selected)
    {
        const KOVPathElement_var path{selected};
        return path ? path->Search<KOVOccurrence>() : nullptr;
    }

    KOVBaseUnknown_var BringOne(const KOVBaseUnknown_var& selected)
    {
        const KOVOccurrence_var from = OccurrenceOf(selected);
        if (!_into || !from || from->GetInstances() == _into->GetInstances())
            return selected;
        // The part would stand for both of its uses, and lose where each face lies.
        if (PartOf(selected) == _part)
            KOVThrow("Faces of two uses of one part cannot be related in that part.");
        KOVISpecObject_var import = KOVFindImportInContext(selected, _into);
        if (!import) {
            import = _made.emplace_back(KOVImportInContext(selected, _into));
            KOVRelationScope::NoteImport(import);
        }
        _imports = true;
        const KOVIMfGeometryAccess_var geometry{import};
        return geometry->GetBRepAccesses().at(0);
    }

    KOVOccurrence_var _into;
    KOVBaseUnknown_var _part;
    KOVListValKOVBaseUnknown_var _brought;
    std::vector<KOVISpecObject_var> _made;
    bool _imports = false;
};

} // namespace

class KOVETTRSFactoryTTRS : public KOVITTRSFactoryTTRS {
public:
    HRESULT CreateTTRSFromSelection(const KOVListValKOVBaseUnknown_var& selection, KOVITTRS_var& ttrs,
                                    const KOVBaseUnknown_var& target, int, KOVTTRSGrouping grouping,
                                    const KOVPathElement_var& contextPath, bool, KOVITTRS_var* threadTTRS,
                                    int* threadCount) override
    {
        ttrs = nullptr;
        if (threadTTRS)
            *threadTTRS = nullptr;
        if (threadCount)
            *threadCount = 0;
        if (selection.IsEmpty())
            return E_INVALIDARG;

        std::optional<AssemblySelection> assembly;
        if (contextPath && !target) {
            try {
                assembly.emplace(selection).Bring(selection);
            } catch (const std::exception& error) {
                return KOVSetLastError(error.what());
            }
        }
        const KOVListValKOVBaseUnknown_var& elements = assembly ? assembly->Elements() : selection;
        const KOVITTRSSet_var set = SetOf(target ? target : PartOf(selection[1]));
        const KOVIDescendants_var children{set};
        const int formerCount = children ? children->GetChildCount() : 0;
        const HRESULT result = set ? Request{set}.Run(elements, grouping, ttrs) : E_FAIL;
        if (assembly && FAILED(result))
            assembly->Discard();
        else if (assembly && assembly->Imports() && IsAddedTo(children, formerCount, ttrs))
            AssemblySelection::Connect(ttrs, contextPath);
        if (FAILED(result) || (!threadTTRS && !threadCount))
            return result;

        const std::vector<ThreadedElement> threads = ThreadsAmong(selection, set);
        if (threadCount)
            *threadCount = static_cast<int>(threads.size());
        if (threadTTRS)
            *threadTTRS = ThreadTTRS(set, threads);
        return result;
    }
};

KOV_SERVICE(KOVETTRSFactoryTTRS, KOVITTRSFactoryTTRS);
