// Finds, in the set of an annotation view or a supplemental geometry, the TTRS that corresponds to one of
// another set, and copies it there when there is none.
#include "KOVIDifTTRSSet.h"

#include "KOVAnnotationInterfaces.h"
#include "KOVBody.h"
#include "KOVDictionary.h"
#include "KOVFeatureInterfaces.h"
#include "KOVIContainer.h"
#include "KOVIMfBRep.h"
#include "KOVIMmiGeometryAccess.h"
#include "KOVIRGEFactory.h"
#include "KOVIRGEPresentation.h"
#include "KOVITTRSAdvanced.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSFeatureType.h"
#include "KOVITTRSPriv.h"
#include "KOVITTRSSet.h"
#include "KOVPassedOnQuestion.h"
#include "KOVSpecServices.h"
#include "KOVTTRSFeatureTypeCodes.h"
#include "KOVTTRSGeometryServices.h"
#include "KOVTTRSNames.h"
#include "KOVTTRSPLMServices.h"
#include "KOVTTRSQueries.h"
#include "KOVVAQEntityQueries.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

namespace {

using RGEs = std::vector<KOVIRGE_var>;

// What two equal TTRSs have in common, apart from their geometry.
struct Traits {
    KOVMmrTTRSNature nature;
    KOVMmrTTRSClass ttrsClass;
    KOVTTRSAdmissibleTypeMask admissibleType;
    KOVMmrTTRSSurfaceCanonicity canonicity;
    KOVMmrTTRSAssociationCase associationCase;

    // All five traits must agree, so one difference is enough to make two TTRSs unequal.
    bool operator==(const Traits&) const = default;
};

// None as soon as one trait cannot be read. FindEqualTTRS then gives up on a source and passes
// over a candidate, so a trait that cannot be read is not taken for an equal one.
std::optional<Traits> TraitsOf(const KOVITTRS_var& ttrs)
{
    const KOVITTRSAdvanced_var advanced{ttrs};
    Traits traits{ttrs->GetNature()};
    if (!advanced || FAILED(ttrs->GetTTRSClass(traits.ttrsClass)) ||
        FAILED(advanced->GetAdmissibleType(traits.admissibleType)) ||
        FAILED(advanced->GetSurfaceCanonicity(traits.canonicity)) ||
        FAILED(advanced->GetAssociationCase(traits.associationCase)))
        return std::nullopt;
    return traits;
}

// The classes of a TTRS and of the TTRSs below it. Siblings are sorted by class, so a node over a
// plane and a cylinder has the same tree as one that lists the cylinder first.
struct KOVTTRSClassTreeNode {
    KOVMmrTTRSClass ttrsClass;
    std::vector<KOVTTRSClassTreeNode> children = {}; // by ascending class

    bool operator==(const KOVTTRSClassTreeNode&) const = default;
};

// None for a node that a damaged document lists in its own tree: that tree has no end.
std::optional<KOVTTRSClassTreeNode> ClassTreeOf(const KOVITTRS_var& ttrs, std::vector<KOVITTRS_var>& above)
{
    KOVTTRSClassTreeNode tree{ClassOf(ttrs)};
    // Either case spoils the whole tree, since a missing child ends the loop of each caller up to
    // the root. A TTRS that two branches share is accepted: the list holds only the path from the
    // root to here.
    if (tree.ttrsClass == KOVMmrNoTTRSClass || Contains(above, ttrs))
        return std::nullopt;
    if (!IsNode(ttrs))
        return tree;

    // The TTRS is on the path only while its components are visited.
    above.push_back(ttrs);
    bool complete = true;
    for (const KOVBaseUnknown_var& component : ComponentsOf(ttrs)) {
        std::optional<KOVTTRSClassTreeNode> child = ClassTreeOf(KOVITTRS_var{component}, above);
        complete = child.has_value();
        if (!complete)
            break;
        // The place is before the first child whose class is not lower. If the children have
        // classes 1 and 4 and the new one has 3, it goes before the 4 and the order becomes 1, 3,
        // 4.
        const auto place =
            std::ranges::lower_bound(tree.children, child->ttrsClass, {}, &KOVTTRSClassTreeNode::ttrsClass);
        tree.children.insert(place, std::move(*child));
    }
    // An incomplete tree passes here too, so the caller gets its path back as it was.
    above.pop_back();
    // A node with fewer than two components has no tree, and therefore equals nothing.
    return complete && tree.children.size() > 1 ? std::optional{std::move(tree)} : std::nullopt;
}

std::optional<KOVTTRSClassTreeNode> ClassTreeOf(const KOVITTRS_var& ttrs)
{
    std::vector<KOVITTRS_var> above;
    return ClassTreeOf(ttrs, above);
}

// Without a tree for the source the answer is no. Comparing the two optionals alone would make two
// TTRSs equal just because neither has a tree.
bool HaveSameStructure(const KOVITTRS_var& source, const KOVITTRS_var& candidate)
{
    const std::optional<KOVTTRSClassTreeNode> tree = ClassTreeOf(source);
    return tree && tree == ClassTreeOf(candidate);
}

RGEs RGEListOf(const KOVITTRS_var& ttrs)
{
    KOVListValKOVBaseUnknown_var rges;
    KOVTTRSGeometryServices{ttrs}.GetRGEListFromTTRS(rges);
    return Answering<KOVIRGE>(rges);
}

// True for one face among several, and for an edge or a vertex of a face.
bool IsOnAPieceOfItsFeature(const KOVIRGE_var& rge)
{
    // Geometry without a B-rep or without a body counts as whole.
    const KOVIMfBRep_var bRep{ReferencedGeometryOf(rge)};
    const KOVBody_var body = bRep ? bRep->GetBody() : nullptr;
    if (!body)
        return false;
    // A solid, of dimension 3, is compared by its faces, of dimension 2. One face of a body with
    // six is a piece, as 1 < 6, and an edge is one by its dimension alone; an RGE on all six faces
    // is not. A wire body keeps its own dimension 1 and is compared by its edges.
    const int dimension = std::min(body->GetDimension(), kFaceDimension);
    return bRep->GetDimension() < dimension || bRep->GetCells().size() < body->GetCells(dimension).size();
}

// Null unless the source of an import can stand for the RGE's geometry.
KOVIRGEPresentationInternal_var ImportPresentationOf(const KOVIRGE_var& rge)
{
    // A piece of an imported feature gives null as well, and CopyRGE then handles it like geometry
    // that was not imported.
    return KOVIRGEPresentationInternal_var{
        KOVVAQ_IsImportedGeomRGE(rge) && !IsOnAPieceOfItsFeature(rge) ? rge : nullptr};
}

// Imported geometry must still lead to the representation instance that it came from.
bool HasKnownRepInstance(const KOVIRGE_var& rge)
{
    // Null means that there is nothing to check, and the RGE passes.
    const KOVIRGEPresentationInternal_var imported = ImportPresentationOf(rge);
    KOVPathElement_var path;
    KOVBaseUnknown_var support;
    return !imported || (SUCCEEDED(imported->GetBuildPath(&path)) &&
                         SUCCEEDED(imported->GetSupport(&support)) && path->Search<KOVIPLMNavRepInstance>());
}

// The place is a representation instance, or a representation reference in any of its instances. A connector
// made outside any assembly lies everywhere.
bool LieIn(const RGEs& rges, const KOVBaseUnknown_var& place)
{
    for (const KOVIRGE_var& rge : rges) {
        const KOVIAnnBaseConnectorModel_var connector{ReferencedGeometryOf(rge)};
        const PLMIOmbVirtualObjectDescriptor_var descriptor =
            connector ? connector->GetDescriptor() : nullptr;
        if (descriptor && !descriptor->GetParts().Any())
            return true;
        const KOVIPLMNavRepInstance_var instance = descriptor ? descriptor->GetRepInstance() : nullptr;
        // One RGE without a representation instance, or with one in another place, is enough to
        // refuse the list.
        if (!instance || (instance != place && instance->GetRepReferenceInstanceOf() != place))
            return false;
    }
    // An empty list lies nowhere, so a candidate without RGEs is not found equal.
    return !rges.empty();
}

// A connector answers with the cells that it designates, other geometry for itself. Null when
// there are no cells to compare, which sends IsSameRGEGeometry to the comparison of objects.
KOVIMmiGeometryAccess_var CellsBehind(const KOVBaseUnknown_var& geometry)
{
    const KOVIAnnApplicativeConnectorBase_var connector{geometry};
    return connector ? connector->GetGeometryAccess() : KOVIMmiGeometryAccess_var{geometry};
}

KOVBaseUnknown_var ObjectBehind(const KOVBaseUnknown_var& geometry)
{
    const KOVIAnnConnectorInternal_var connector{geometry};
    return connector ? connector->GetUnderlyingObject() : geometry;
}

// The two sides are not alike: the first RGE may lie on a connector or directly on geometry, while
// the candidate must lie on a connector, or it matches nothing. If the first has cells, the names
// of the B-rep elements decide alone, and a missing name means different. Otherwise the objects
// behind the two geometries must be the same.
bool IsSameRGEGeometry(const KOVIRGE_var& rge, const KOVIRGE_var& candidate)
{
    const KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge);
    const KOVIAnnConnectorInternal_var connector{ReferencedGeometryOf(candidate)};
    if (const KOVIMmiGeometryAccess_var cells = CellsBehind(geometry)) {
        const KOVIMmiGeometryAccess_var theirCells = CellsBehind(connector);
        const KOVIBRepAccess_var ours = cells->GetBRepAccess();
        const KOVIBRepAccess_var theirs = theirCells ? theirCells->GetBRepAccess() : nullptr;
        return ours && theirs && theirs->IsSameName(ours);
    }
    // The test for null keeps two geometries with nothing behind them from passing as equal.
    const KOVBaseUnknown_var object = ObjectBehind(geometry);
    return object && object == ObjectBehind(connector);
}

// Each candidate serves once.
bool MatchRGELists(const RGEs& sources, RGEs candidates)
{
    // The candidates are the function's own copy, from which the matched ones are taken out.
    for (const KOVIRGE_var& rge : sources) {
        const auto match =
            std::find_if(candidates.rbegin(), candidates.rend(),
                         [&](const KOVIRGE_var& other) { return IsSameRGEGeometry(rge, other); });
        if (match == candidates.rend())
            return false;
        // The base of a reverse iterator is one place after the element that it stands for. For a
        // match on the last of three, base() is the end, while next(match).base() is the third
        // element, the one to erase.
        candidates.erase(std::next(match).base());
    }
    // A candidate left over has no partner in the sources, so the lists differ. Two empty lists
    // match.
    return candidates.empty();
}

// S_FALSE when the source has no alias, which both callers accept as success. A null copy gives
// E_FAIL, and CopyRGE relies on that to notice that no RGE was made.
HRESULT CopyAlias(const KOVBaseUnknown_var& from, const KOVBaseUnknown_var& to)
{
    const KOVIAlias_var source{from}, copy{to};
    if (!source || !copy)
        return E_FAIL;
    const KOVUnicodeString alias = source->GetAlias();
    if (alias.empty())
        return S_FALSE;
    copy->SetAlias(alias);
    return S_OK;
}

// False for a TTRS that carries both codes, and for one whose types cannot be read.
bool IsSingleThread(const KOVITTRSFeatureType_var& ttrs)
{
    KOVRawCollint codes;
    return SUCCEEDED(ttrs->GetFeatureTypes(&codes, KOVWordingHost)) &&
           Contains(codes, KOVFeatureType::kThread) && !Contains(codes, KOVFeatureType::kThreads);
}

// A thread is given its values by whoever makes it: they do not follow from its geometry.
HRESULT CopyTTRSSettings(const KOVITTRS_var& source, const KOVITTRS_var& copy)
{
    // S_FALSE leaves the copy with what its creation gave it, and FindOrCopy goes on. A source
    // that cannot tell its types at all does have its settings copied.
    if (const KOVITTRSFeatureType_var types{source}; types && !IsSingleThread(types))
        return S_FALSE;
    const KOVITTRSPriv_var settings{copy};
    if (!settings)
        return E_FAIL;

    KOVMmrTTRSClass ttrsClass = KOVMmrNoTTRSClass;
    if (const HRESULT result = source->GetTTRSClass(ttrsClass); FAILED(result))
        return result;
    // The class is written only where the one found on the copy differs from the source's.
    if (ttrsClass != ClassOf(copy))
        settings->SetTTRSClass(ttrsClass);
    // The elements belong to this function and are freed when the statement ends.
    if (const std::unique_ptr<KOVMathRGE> elements = MathRGEOf(source))
        settings->SetMRGE(elements.get());

    const KOVITTRSAdvanced_var advanced{source};
    KOVMmrTTRSSurfaceCanonicity canonicity = KOVCanonicityUnknown;
    // By now the class and the elements have been set. A canonicity that cannot be read still
    // makes the whole copy fail in FindOrCopy.
    const HRESULT result = advanced ? advanced->GetSurfaceCanonicity(canonicity) : E_FAIL;
    if (SUCCEEDED(result))
        settings->SetSurfaceCanonicity(canonicity);
    return result;
}

} // namespace

// GetOrCopyTTRS first looks in this set for an equal TTRS. If there is none, it replaces each
// component of the source by its counterpart here and has the factory make a TTRS of them. For a
// support TTRS the components go through CopyRGE; for the others CopyComponent calls GetOrCopyTTRS
// again, so a tree is copied from its leaves up, and every level can reuse what the set already
// holds.
class KOVETTRSSetForDifModel : public KOVIDifTTRSSet {
public:
    // The extension is registered for the type of all TTRS sets, and this test limits it to those
    // of a dif model.
    bool Answers(const IID&) const override { return KOVVAQ_IsEntityPartOfDifModel(this); }

    // Gives S_FALSE with an equal TTRS that was found, S_OK with a new copy. The context is the
    // representation instance in which the equal one must lie; when it is null, the representation
    // of the source takes its place.
    HRESULT GetOrCopyTTRS(const KOVITTRS_var& source, KOVITTRS_var& result,
                          const KOVIPLMNavRepInstance_var& context) override;

private:
    HRESULT FindOrCopy(const KOVITTRS_var& original, KOVITTRS_var& result,
                       const KOVIPLMNavRepInstance_var& context);
    KOVITTRS_var FindEqualTTRS(const KOVITTRS_var& source, const KOVIPLMNavRepInstance_var& context) const;
    KOVIRGE_var FindEqualRGE(const KOVIRGE_var& rge) const;
    KOVBaseUnknown_var CopyComponent(const KOVBaseUnknown_var& component, KOVMmrTTRSNature natureOfOwner);
    KOVIRGE_var CopyRGE(const KOVIRGE_var& rge) const;
    KOVBaseUnknown_var CreateConnectorFor(const KOVIRGE_var& rge) const;
};

KOV_EXTENSION(KOVETTRSSetForDifModel, KOVLateType::kSet, KOVIDifTTRSSet);

HRESULT KOVETTRSSetForDifModel::GetOrCopyTTRS(const KOVITTRS_var& source, KOVITTRS_var& result,
                                              const KOVIPLMNavRepInstance_var& context)
{
    // The caller may give one handle for both.
    const KOVITTRS_var original = source; // NOLINT(performance-unnecessary-copy-initialization)
    if (!original)
        return E_INVALIDARG;
    // A node that a damaged document lists in its own tree would be asked for its copy again while making it.
    return KOVPassedOnQuestion::Ask(original.get(), "GetOrCopyTTRS",
                                    [&] { return FindOrCopy(original, result, context); });
}

HRESULT KOVETTRSSetForDifModel::FindOrCopy(const KOVITTRS_var& original, KOVITTRS_var& result,
                                           const KOVIPLMNavRepInstance_var& context)
{
    result = FindEqualTTRS(original, context);
    if (result)
        return S_FALSE;

    // The list is overwritten in place, so the factory gets the counterparts in the order of the
    // source's components. A single component without a counterpart ends the copy: a TTRS is not
    // made from part of its components.
    KOVListValKOVBaseUnknown_var components = ComponentsOf(original);
    for (KOVBaseUnknown_var& component : components) {
        component = CopyComponent(component, original->GetNature());
        if (!component)
            return E_FAIL;
    }
    const KOVITTRSFactory_var factory{this};
    // A source without components cannot be copied, and a creation that succeeds without giving a
    // TTRS counts as failed.
    if (components.IsEmpty() || FAILED(factory->CreateTTRS(components, result)) || !result)
        return E_FAIL;

    if (const HRESULT copied = CopyTTRSSettings(original, result); FAILED(copied))
        return copied;
    // S_FALSE tells only of an equal TTRS found: a copy is new, whether or not the source has an alias.
    const HRESULT aliased = CopyAlias(original, result);
    return FAILED(aliased) ? aliased : S_OK;
}

// Gives the first TTRS of the set that passes all the tests. Null means that the caller has to
// make a copy, also where the source itself cannot be compared.
KOVITTRS_var KOVETTRSSetForDifModel::FindEqualTTRS(const KOVITTRS_var& source,
                                                   const KOVIPLMNavRepInstance_var& context) const
{
    const std::optional<Traits> traits = TraitsOf(source);
    const RGEs rges = RGEListOf(source);
    const KOVBaseUnknown_var place = context ? KOVBaseUnknown_var{context} : RepresentationOf(source);
    // Without traits or a place there is nothing to hold a candidate against, and imported
    // geometry must lead back to its instance.
    if (!traits || !place || !std::ranges::all_of(rges, HasKnownRepInstance))
        return nullptr;

    const KOVITTRSSet_var set{this};
    KOVListValKOVBaseUnknown_var candidates;
    set->GetAggregatedTTRSs(candidates);
    for (const KOVITTRS_var& candidate : Answering<KOVITTRS>(candidates)) {
        if (TraitsOf(candidate) != traits)
            continue;
        const RGEs theirs = RGEListOf(candidate);
        // For a node, equal RGEs are not enough. With RGEs A, B and C, one node may group A with B
        // and another B with C; the trees differ when the classes of the groups do.
        if (theirs.size() == rges.size() && LieIn(theirs, place) &&
            (!IsNode(source) || HaveSameStructure(source, candidate)) && MatchRGELists(rges, theirs))
            return candidate;
    }
    return nullptr;
}

// Searches all the RGEs that the set gives as aggregated, so an RGE made for one copied TTRS can
// serve the next one too.
KOVIRGE_var KOVETTRSSetForDifModel::FindEqualRGE(const KOVIRGE_var& rge) const
{
    const KOVITTRSSet_var set{this};
    KOVListValKOVBaseUnknown_var candidates;
    set->GetAggregatedRGEs(candidates);
    for (const KOVIRGE_var& candidate : Answering<KOVIRGE>(candidates)) {
        if (IsSameRGEGeometry(rge, candidate))
            return candidate;
    }
    return nullptr;
}

KOVBaseUnknown_var KOVETTRSSetForDifModel::CopyComponent(const KOVBaseUnknown_var& component,
                                                         KOVMmrTTRSNature natureOfOwner)
{
    // The nature of the owner tells what its components are: RGEs under a support TTRS, TTRSs
    // under the others.
    if (natureOfOwner == KOVMmrSupportTTRS)
        return CopyRGE(KOVIRGE_var{component});
    KOVITTRS_var copy;
    // S_FALSE passes as well, so a TTRS that was already in the set becomes the component. The
    // context is not handed down: each TTRS below is looked for in its own representation.
    return SUCCEEDED(GetOrCopyTTRS(KOVITTRS_var{component}, copy, nullptr)) ? copy : nullptr;
}

// Null when the RGE cannot be copied. The copy of one on imported geometry lies on the source of the import.
KOVIRGE_var KOVETTRSSetForDifModel::CopyRGE(const KOVIRGE_var& rge) const
{
    KOVBaseUnknown_var geometry;
    // This comes first, so for imported geometry the set is not searched for an equal RGE.
    if (const KOVIRGEPresentationInternal_var imported = ImportPresentationOf(rge)) {
        PLMIOmbVirtualObjectDescriptor_var source;
        imported->GetImportedGeometryDescriptor(&source);
        geometry = source;
    } else if (const KOVIRGE_var equal = FindEqualRGE(rge)) {
        return equal;
    } else {
        geometry = CreateConnectorFor(rge);
    }

    const KOVIRGEFactory_var factory{this};
    KOVIRGE_var copy;
    // The result is read from the copy itself: if it stays null, CopyAlias below fails and the
    // method gives null.
    factory->CreateRGE(geometry, copy);
    // A connector that still has no father after the creation was not taken in by the new RGE, and
    // would stay behind in the container. This has to run before the return, since it is needed
    // after a failed creation too.
    if (const KOVISpecObject_var connector{geometry}; connector && !connector->GetFather())
        KOVRemoveFeature(connector);
    return SUCCEEDED(CopyAlias(rge, copy)) ? copy : nullptr;
}

// Only an RGE on a linked B-rep element or on a connector has one.
KOVBaseUnknown_var KOVETTRSSetForDifModel::CreateConnectorFor(const KOVIRGE_var& rge) const
{
    const KOVISpecObject_var set{this};
    const KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge);
    // The clone goes into the container of this set, not into that of the source.
    if (IsConnectorRoute(RouteOf(rge)) && KOVAnswers<KOVIAnnAnnotable>(geometry))
        return KOVOsmCloningService::SimpleClone(KOVISpecObject_var{geometry}, set->GetFeatContainer());

    // On any other route the cells are null, the reference is then null too, and so is the result.
    const KOVIMmiGeometryAccess_var cells{RouteOf(rge) == KOVMmrRGELinkedBRep ? geometry : nullptr};
    const KOVIAnnBaseReference_var reference{cells ? cells->GetBRepAccess() : nullptr};
    return reference ? reference->CreateReference(set->GetFeatContainer()) : nullptr;
}
