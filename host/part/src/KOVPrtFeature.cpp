/*
 * Implements what features of a part share: creation, building a named result, and access to its
 * cells by name. Build asks Compute for the result and keeps it; Decode goes from a cell to an
 * access and Resolve from a name to accesses, both through the presenter. A shape feature shows
 * its own result. A solid feature belongs to a body, which replays its history to give the solid
 * after that feature. The last feature of the history borrows the result and the accesses of the
 * body.
 */
#include "KOVPrtFeature.h"

#include "KOVBRepAccess.h"
#include "KOVGeoFactory.h"
#include "KOVMechanicalPart.h"
#include "KOVMechanicalTool.h"
#include "KOVMfServices.h"
#include "KOVStartUp.h"

namespace {

const KOVStartUp kShapeStartUp{{.type = kShapeFeatureType, .superType = kMechanicalFeatureType}};
const KOVStartUp kSolidStartUp{
    {.type = kSolidFeatureType, .superType = kMechanicalFeatureType, .attributes = {kTechResultAttribute}}};

// Climbs through the fathers, so a feature nested in another one finds its body too. Outside a
// body this is null.
KOVHandle<KOVMechanicalTool> BodyOf(const KOVPrtSolidFeature* feature)
{
    return KOVHandle<KOVMechanicalTool>{KOVMfProceduralServices::GetMechanicalTool(feature)};
}

} // namespace

KOVISpecObject_var KOVCreatePrtFeature(const KOVIContainer_var& container, std::string_view type)
{
    const KOVFeature_var feature = KOVFeature::Create(type, {}, container);
    if (!container || !feature)
        KOVThrow("A feature needs an open container.");
    // Type "Hole" with id 12 becomes "Hole.12".
    feature->SetAlias(std::string{type} + "." + std::to_string(feature->GetId()));
    return feature;
}

KOVPrtSolidFeature_var KOVAddSolidFeature(const KOVISpecObject_var& body, std::string_view type, int position)
{
    const KOVHandle<KOVMechanicalTool> tool{body};
    if (!tool)
        KOVThrow("A feature of a solid needs a body.");
    const int end = tool->GetListSize(kFeatureListKey) + 1;
    // Tested before the feature is created, so a wrong position leaves no stray feature behind.
    if (position < 0 || position > end)
        KOVThrow("The history of the body has no such position.");

    const KOVPrtSolidFeature_var feature{KOVCreatePrtFeature(tool->GetFeatContainer(), type)};
    // Positions count from 1 and 0 stands for the end. In a history of 3, both 0 and 4 ask for
    // place 4.
    tool->InsertSpecObject(kFeatureListKey, feature, position == 0 ? end : position);
    return feature;
}

// The nearest father comes first.
std::vector<KOVISpecObject_var> KOVPrtTreeFeature::GetAncestors()
{
    std::vector<KOVISpecObject_var> ancestors;
    for (KOVISpecObject_var father = GetFather(); father; father = father->GetFather())
        ancestors.push_back(father);
    return ancestors;
}

// A feature outside the tree, such as a new point, hangs directly under the part.
HRESULT KOVPrtTreeFeature::ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path)
{
    const KOVIMechanicalFeature_var father{GetFather()};
    path = father ? BuildPathOf(father, context) : BuildPathOf(KOVGetPartOf(this), context);
    if (!path)
        return E_FAIL;
    path->AddChildElement(this);
    return S_OK;
}

std::vector<KOVBaseUnknown_var> KOVPrtTreeFeature::GetMovedObjects()
{
    if (const KOVIPrtPart_var part = KOVGetPartOf(this))
        return {part};
    return {};
}

// Turns a missing input result into an error, so that a Compute can use the reference without a
// test. The result belongs to the feature that holds it; do not keep the reference across a
// rebuild.
const KOVNamedBody& KOVPrtFeature::GetResultOf(const KOVBaseUnknown_var& feature)
{
    const KOVPrtFeature_var input{feature};
    const KOVNamedBody* result = input ? input->GetResult() : nullptr;
    if (!result)
        KOVThrow("An input of the feature has no geometry.");
    return *result;
}

KOVGeoFactory_var KOVPrtFeature::GetGeoFactory() const
{
    const KOVIPrtContainer_var container{GetFeatContainer()};
    return container ? container->GetGeoFactory() : KOVCreateRMQContainer();
}

HRESULT KOVPrtFeature::Build()
{
    // A failed build leaves no result, so that nobody measures geometry that the part no longer has.
    _result.reset();
    _result = Compute();
    // Compute may give nothing without an error. There is no body to own then, and the build still
    // counts as done.
    if (_result)
        _result->GetBody()->SetOwner(this);
    return S_OK;
}

void KOVPrtFeature::BeforeRemove()
{
    _result.reset();
    _accesses.clear();
}

KOVBody_var KOVPrtFeature::GetBodyResult()
{
    const KOVNamedBody* result = GetResult();
    return result ? result->GetBody() : nullptr;
}

KOVListValKOVBaseUnknown_var KOVPrtFeature::GetImplementationValue(std::string_view className)
{
    KOVListValKOVBaseUnknown_var values;
    if (const KOVBody_var body = className == IIDOf<KOVBody>().GetName() ? GetBodyResult() : nullptr)
        values.Append(body);
    return values;
}

// The same name and piece lead to the same access object. Build leaves this table alone, so
// accesses outlive a rebuild. Asking for piece 2 first makes pieces 0, 1 and 2, which keeps the
// index equal to the piece number.
KOVIBRepAccess_var KOVPrtFeature::GetAccess(const std::string& name, int dimension, std::size_t piece)
{
    std::vector<KOVIBRepAccess_var>& accesses = _accesses[name];
    while (accesses.size() <= piece)
        accesses.emplace_back(KOVNew<KOVBRepAccess>(this, name, dimension, accesses.size()));
    return accesses[piece];
}

KOVIBRepAccess_var KOVPrtFeature::Decode(const KOVCell_var& cell)
{
    const KOVNamedBody* result = GetResult();
    const KOVNamedBody::Entry* entry = result ? result->Find(cell) : nullptr;
    if (!entry)
        return nullptr;
    // The position among the cells of the entry is the piece number. Resolve counts the same way,
    // so both reach the same access for a cell.
    const auto piece = std::ranges::find(entry->cells, cell) - entry->cells.begin();
    // The presenter may be the body, so a face picked on the last feature and on the body gives
    // one shared access.
    return GetPresenter()->GetAccess(entry->name, cell->GetDimension(), piece);
}

std::vector<KOVIBRepAccess_var> KOVPrtFeature::Resolve(const std::string& name)
{
    std::vector<KOVIBRepAccess_var> accesses;
    const KOVNamedBody* result = GetResult();
    if (const KOVNamedBody::Entry* entry = result ? result->Find(name) : nullptr) {
        for (const KOVCell_var& cell : entry->cells)
            accesses.push_back(GetPresenter()->GetAccess(name, cell->GetDimension(), accesses.size()));
    }
    return accesses;
}

std::vector<KOVCell_var> KOVPrtFeature::GetOwnCells(const KOVNamedBody& result)
{
    std::vector<KOVCell_var> cells = result.GetCellsMadeBy(GetId());
    // Limits the cells to the highest dimension of the body, but no higher than faces: a solid
    // gives its faces, a wire its edges and a point its vertex.
    const int dimension = std::min(result.GetBody()->GetDimension(), kFaceDimension);
    std::erase_if(cells, [&](const KOVCell_var& cell) { return cell->GetDimension() != dimension; });
    return cells;
}

std::vector<KOVCell_var> KOVPrtFeature::GetCells(const KOVISpecObject_var& feature)
{
    const KOVPrtFeature_var scope = feature ? KOVPrtFeature_var{feature} : GetFinalScope();
    // A scope in another document is refused, as GetOwnCells looks for the id of this feature and
    // that id could mean something else there.
    const KOVNamedBody* result =
        scope && scope->GetDocument() == GetDocument() ? scope->GetResult() : nullptr;
    return result ? GetOwnCells(*result) : std::vector<KOVCell_var>{};
}

std::vector<KOVIBRepAccess_var> KOVPrtFeature::GetBRepAccesses(const KOVISpecObject_var& feature)
{
    const KOVISpecObject_var scope = feature ? feature : GetFinalScope();
    std::vector<KOVIBRepAccess_var> accesses;
    for (const KOVCell_var& cell : GetCells(scope)) {
        // Cells that cannot be decoded in the scope are left out, so there can be fewer accesses
        // than cells.
        if (KOVIBRepAccess_var access = KOVBRepDecode(cell, scope))
            accesses.push_back(std::move(access));
    }
    return accesses;
}

HRESULT KOVPrtFeature::Featurize(const KOVIMmiBrepFtrContractClassic_var&, const KOVIMmiContract_var&,
                                 KOVBaseUnknown_var& feature)
{
    // The feature stands for itself, and S_FALSE tells the caller that no new one was made.
    feature = this;
    return S_FALSE;
}

// Which of these interfaces the feature answers depends on its present result, so the answer can
// change with a build. Without a result it answers none of the three.
bool KOVPrtShapeFeature::Answers(const IID& iid) const
{
    const auto hasDimension = [&](int dimension) {
        const KOVNamedBody* result = GetOwnResult();
        return result && result->GetBody()->GetDimension() == dimension;
    };
    if (iid == IIDOf<KOVIMfZeroDimResult>())
        return hasDimension(kVertexDimension);
    if (iid == IIDOf<KOVIMfMonoDimResult>())
        return hasDimension(kEdgeDimension);
    if (iid == IIDOf<KOVIMfBiDimResult>())
        return hasDimension(kFaceDimension);
    return KOVPrtFeature::Answers(iid);
}

HRESULT KOVPrtShapeFeature::InsertInProceduralView(const KOVISpecObject_var& father)
{
    // A body is refused as the father of a shape feature. Without a father, the default
    // geometrical set of the part takes it.
    if (father)
        return KOVAnswers<KOVMechanicalTool>(father) ? E_INVALIDARG
                                                     : ChangeFather(kFeatureListKey, father, kFeatureListKey);
    const KOVIPrtPart_var part = KOVGetPartOf(this);
    return part ? ChangeFather(kFeatureListKey, part->GetDefaultGeometricalSet(), kFeatureListKey) : E_FAIL;
}

HRESULT KOVPrtShapeFeature::GetChildren(KOVListValKOVBaseUnknown_var& children)
{
    for (const KOVPrtFeature_var& user : ListPointingObjects<KOVPrtFeature>()) {
        // The father refers to the feature as its member, not as a user of its geometry.
        if (user != GetFather())
            children.Append(user);
    }
    return S_OK;
}

KOVPrtFeature_var KOVPrtSolidFeature::GetFinalScope()
{
    const KOVPrtFeature_var body = BodyOf(this);
    // A feature outside a body is its own scope.
    return body ? body : this;
}

KOVPrtFeature_var KOVPrtSolidFeature::GetPresenter()
{
    const KOVPrtFeature_var scope = GetFinalScope();
    // When this feature is the one the body delegates to, the body presents it; any other feature
    // presents itself.
    return scope->GetDelegate() == KOVPrtFeature_var{this} ? scope : this;
}

// Gives the solid as it is after this feature. The last feature takes the result of the body,
// which saves a replay; an earlier one replays the history up to itself and keeps that until the
// body is updated.
const KOVNamedBody* KOVPrtSolidFeature::GetResult()
{
    const KOVPrtFeature_var body = BodyOf(this);
    if (!body)
        return nullptr;
    if (GetPresenter() == body)
        return body->GetResult();

    // The stamp is stored before the replay, so a replay that fails is not tried again until the
    // body changes. With 7 stored and the body at 8 the replay runs; at the next call both are 8
    // and the kept result is used.
    if (std::exchange(_replayedAt, body->GetUpdateStamp()) != body->GetUpdateStamp())
        KOVGuarded([&] { KOVPrtFeature::Build(); });
    return GetOwnResult();
}

std::optional<KOVNamedBody> KOVPrtSolidFeature::Compute()
{
    // Needs a body, which GetResult makes sure of before it starts a build.
    return BodyOf(this)->ReplayUpTo(this);
}

// Navigation presents the history as a chain in which the child of a feature is the one that
// follows it.
std::vector<KOVISpecObject_var> KOVPrtSolidFeature::GetChildren(const std::string& context)
{
    const KOVISpecAttrAccess_var father{GetFather()};
    if (!father || context != kNavigationContext)
        return {};
    const KOVISpecObject_var next =
        father->GetSpecObject(kFeatureListKey, father->GetPosition(kFeatureListKey, this) + 1);
    if (next)
        return {next};
    // After the last member of a group, the chain goes on behind the group. With A, group G and B
    // in a body and X last in G, the child of X is B. The body itself is no solid feature, so the
    // chain ends there.
    const KOVPrtSolidFeature_var group{father};
    return group ? group->GetChildren(context) : std::vector<KOVISpecObject_var>{};
}

KOVISpecObject_var KOVPrtSolidFeature::GetLastSingleChild(const std::string& context)
{
    // The end of the chain is what the body delegates to, so there is no need to walk it.
    return context == kNavigationContext ? GetFinalScope()->GetDelegate() : nullptr;
}
