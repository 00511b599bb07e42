/*
 * An access stores no cell, only a support feature, a name, a dimension and a piece number.
 * Questions about its cell or body go through FindResult to the support's current result, where
 * the name is looked up again, so the same access follows its cell through updates. When the
 * support is gone or the name is no longer borne, these lookups yield null or an empty list. The
 * free functions at the end go the other way, from a cell or a name to accesses, by asking a
 * feature.
 */
#include "KOVBRepAccess.h"

#include "KOVBRepFeature.h"
#include "KOVDocument.h"
#include "KOVMmiContracts.h"

// The support is locked at each use and may have gone by then. It keeps accesses itself, so a
// counted handle back to it would close a cycle.
KOVBRepAccess::KOVBRepAccess(KOVPrtFeature* support, std::string name, int dimension, std::size_t piece)
    : _support(support), _name(std::move(name)), _dimension(dimension), _piece(piece)
{}

bool KOVBRepAccess::Answers(const IID& iid) const
{
    if (iid == IIDOf<KOVIRSur>())
        return _dimension == kFaceDimension;
    if (iid == IIDOf<KOVIREdgeAccess>())
        return _dimension == kEdgeDimension;

    // Whether an edge is a border depends on the present body, so the answer can change with an
    // update. A border edge answers KOVIBorderREdge and not KOVIREdge, an inner one the reverse,
    // and an edge whose cell is not found answers neither.
    const bool asBorder = iid == IIDOf<KOVIBorderREdge>();
    if (!asBorder && iid != IIDOf<KOVIREdge>())
        return true;
    const KOVCell_var edge = _dimension == kEdgeDimension ? FindCell() : nullptr;
    return edge && FindResult()->GetBody()->IsBorderEdge(edge) == asBorder;
}

// The pointer leads into a result that the support owns, so use it at once and do not keep it
// across an update. On a solid's step other than the last, asking may replay the history.
const KOVNamedBody* KOVBRepAccess::FindResult() const
{
    const KOVPrtFeature_var support = _support.Lock();
    return support ? support->GetResult() : nullptr;
}

const KOVNamedBody::Entry* KOVBRepAccess::FindEntry() const
{
    const KOVNamedBody* result = FindResult();
    return result ? result->Find(_name) : nullptr;
}

KOVCell_var KOVBRepAccess::FindCell() const
{
    const KOVNamedBody::Entry* entry = FindEntry();
    // An edit can leave fewer pieces than before, so the index is clamped: piece 2 of a name now
    // borne by two cells gives cells[1]. This relies on an entry having at least one cell.
    return entry ? entry->cells[std::min(_piece, entry->cells.size() - 1)] : nullptr;
}

// Feature identifiers, and so names, mean something in one document only.
bool KOVBRepAccess::IsInDocumentOf(const KOVBaseUnknown_var& feature) const
{
    const KOVPrtFeature_var support = _support.Lock();
    const KOVILinkableObject_var linkable{feature};
    return support && linkable && support->GetDocument() == linkable->GetDocument();
}

std::vector<KOVCell_var> KOVBRepAccess::GetCells()
{
    const KOVNamedBody::Entry* entry = FindEntry();
    return entry ? entry->cells : std::vector<KOVCell_var>{};
}

KOVBody_var KOVBRepAccess::GetBody()
{
    const KOVNamedBody* result = FindResult();
    return result ? result->GetBody() : nullptr;
}

KOVISpecObject_var KOVBRepAccess::GetFeature()
{
    const KOVNamedBody::Entry* entry = FindEntry();
    if (!entry)
        return nullptr;
    // A later feature that took the cells over comes before their maker: a face made by 12 and
    // dressed by 20 gives feature 20.
    return _support.Lock()->GetDocument()->FindFeature(entry->dresser != 0 ? entry->dresser : entry->maker);
}

KOVISpecObject_var KOVBRepAccess::GetSelectingFeature()
{
    const KOVPrtFeature_var support = _support.Lock();
    return support ? support->GetDelegate() : nullptr;
}

std::vector<KOVISpecObject_var> KOVBRepAccess::GetFeatureList()
{
    std::vector<KOVISpecObject_var> features;
    if (const KOVPrtFeature_var support = _support.Lock()) {
        features.emplace_back(support);
        AppendOnce(features, support->GetFinalScope());
    }
    return features;
}

std::vector<KOVIBRepAccess_var> KOVBRepAccess::DecodeIn(const KOVISpecObject_var& feature)
{
    return IsInDocumentOf(feature) ? KOVBRepResolve(_name, feature) : std::vector<KOVIBRepAccess_var>{};
}

std::vector<KOVIBRepAccess_var> KOVBRepAccess::GetAdjacentFaces(const KOVISpecObject_var& feature)
{
    std::vector<KOVIBRepAccess_var> neighbours;
    if (_dimension != kFaceDimension)
        return neighbours;

    // Starting with this face's own name keeps its other pieces out of the list. A neighbour that
    // is itself in pieces, or touches several pieces, is listed once, by the first cell met.
    std::unordered_set<std::string> seen{_name};
    for (const KOVIBRepAccess_var& piece : DecodeIn(feature)) {
        for (const KOVCell_var& cell : piece->GetBody()->GetAdjacentCells(piece->GetCell())) {
            const KOVIBRepAccess_var neighbour = KOVBRepDecode(cell, feature);
            if (neighbour && seen.insert(neighbour->GetBRepName()).second)
                neighbours.push_back(neighbour);
        }
    }

    // The faces that a blend joins move to the front, and both groups keep their order: A, B, C, D
    // with B and D joined becomes B, D, A, C.
    if (const KOVPrtFeature_var maker{GetFeature()}) {
        const std::vector<std::string> joined = maker->GetJoinedFaces(_name);
        std::ranges::stable_partition(neighbours, [&](const KOVIBRepAccess_var& face) {
            return Contains(joined, face->GetBRepName());
        });
    }
    return neighbours;
}

bool KOVBRepAccess::IsSameName(const KOVIBRepAccess_var& other)
{
    // Neither piece nor support is compared, so accesses to two pieces of one name count as the
    // same.
    return other && other->GetBRepName() == _name && IsInDocumentOf(other->GetSupport());
}

unsigned KOVBRepAccess::GetFeatureSupportMask() const
{
    return KOVAnswers<KOVIMechanicalTool>(_support.Lock()) ? MfLastFeatureSupport : MfSelectingFeatureSupport;
}

HRESULT KOVBRepAccess::CreateBRepFeature(unsigned mask, const std::string& name, KOVBaseUnknown_var& feature)
{
    KOVPrtFeature_var support = _support.Lock();
    if (!support)
        return E_FAIL;
    // The bits are tested in this order, so the initial support wins when both are set. A mask
    // with neither bit falls through to the final scope.
    if (mask & MfInitialFeatureSupport)
        support = KOVPrtFeature_var{GetFeature()};
    else if (mask & MfSelectingFeatureSupport)
        support = support->GetDelegate();
    else
        support = support->GetFinalScope();

    const KOVISpecObject_var created =
        KOVBRepFeature::Create(support, name, KOVBRepFeature::Contract::Static);
    if (!created)
        return E_FAIL;
    // The outcome of the update is not looked at: S_OK means that the feature exists, not that it
    // could be computed.
    KOVGuarded([&] { created->Update(); });
    feature = created;
    return S_OK;
}

HRESULT KOVBRepAccess::ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path)
{
    path = BuildPathOf(GetSelectingFeature(), context);
    if (!path)
        return E_FAIL;
    path->AddChildElement(this);
    return S_OK;
}

KOVISpecObject_var KOVBRepAccess::Featurize()
{
    KOVBaseUnknown_var feature;
    // The result code can be dropped because the handle is set only on success, so a failure
    // returns null.
    CreateBRepFeature(MfLastFeatureSupport, _name, feature);
    return KOVISpecObject_var{feature};
}

HRESULT KOVBRepAccess::Featurize(const KOVIMmiBrepFtrContractClassic_var& featureContract,
                                 const KOVIMmiContract_var& contract, KOVBaseUnknown_var& feature)
{
    // Both contracts must be of these concrete classes, else E_INVALIDARG. All refusals up to the
    // creation come before anything is made.
    const KOVHandle<KOVMmiBRepFeatureContract> making{featureContract};
    const KOVHandle<KOVMmiContract> following{contract};
    if (!making || !following)
        return E_INVALIDARG;
    const KOVPrtFeature_var selectedIn = _support.Lock();
    if (!selectedIn || !making->CanBeKept() || !following->CanBeKept())
        return E_FAIL;

    const KOVPrtFeature_var support =
        following->ReadsFinalScope() ? selectedIn->GetFinalScope() : selectedIn->GetDelegate();
    // A dynamic contract is not enough: on a support that is no mechanical tool the feature is
    // still made static.
    const bool isDynamic =
        KOVAnswers<KOVIMmiContractDynamic>(contract) && KOVAnswers<KOVIMechanicalTool>(support);
    const KOVISpecObject_var created = KOVBRepFeature::Create(
        support, _name, isDynamic ? KOVBRepFeature::Contract::Dynamic : KOVBRepFeature::Contract::Static);
    if (!created)
        return E_FAIL;

    making->Finish(created);
    feature = created;
    return S_OK;
}

KOVIBRepAccess_var KOVBRepDecode(const KOVCell_var& cell, const KOVBaseUnknown_var& element)
{
    const KOVPrtFeature_var feature{element};
    return feature ? feature->Decode(cell) : nullptr;
}

KOVIBRepAccess_var KOVBRepDecodeCellInBody(const KOVCell_var& cell, const KOVBody_var& body)
{
    // The body's owner stands in for the feature, so a body whose owner is no part feature gives
    // null.
    return body ? KOVBRepDecode(cell, body->GetOwner()) : nullptr;
}

std::vector<KOVIBRepAccess_var> KOVBRepResolve(const std::string& name, const KOVBaseUnknown_var& element)
{
    const KOVPrtFeature_var feature{element};
    return feature ? feature->Resolve(name) : std::vector<KOVIBRepAccess_var>{};
}
