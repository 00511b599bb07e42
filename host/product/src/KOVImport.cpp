/*
 * Copies geometry from one part into another and keeps a link to its source. The public functions
 * resolve the source, check it against the receiving part, create an import feature, record the
 * source as text and as a feature link, and then update. The update copies the source if it can be
 * reached and stores the resulting body with the names of its cells; otherwise it rebuilds the
 * last stored copy. An import in context also places the copy by the two occurrences involved and
 * goes out of date when one of their instances moves. Source, and where needed context, must
 * therefore be set before the first update.
 */
#include "KOVImport.h"

#include "KOVBodyText.h"
#include "KOVDocument.h"
#include "KOVImportInterfaces.h"
#include "KOVLocation.h"
#include "KOVModeling.h"
#include "KOVPLOInterfaces.h"
#include "KOVPrtFeature.h"
#include "KOVStartUp.h"

namespace {

constexpr char kContextualType[] = "ContextualImport";
constexpr char kLinkedShapeType[] = "LinkedShape";
constexpr char kLinkedSolidType[] = "Solid";

constexpr KOVAttrKey kSource = "Source";
constexpr KOVAttrKey kContext = "Context";
// This and the next two hold what the last successful copy left for Recall. They are written
// during the computation itself, hence their Neutral mode in ImportType.
constexpr KOVAttrKey kStoredBody = "StoredBody";
constexpr KOVAttrKey kStoredRoles = "StoredRoles";
constexpr KOVAttrKey kStoredSide = "StoredSide";

// What the stored side says of a body that keeps the side of the solid it was copied from.
constexpr char kSolidSide[] = "solid";
// The side of a face on a solid (KOVBody::GetShellSide).
constexpr int kSideOnSolid = -1;

// The feature whose result holds an element, or that the element is.
KOVPrtFeature_var SupportOf(const KOVBaseUnknown_var& element)
{
    const KOVIBRepAccess_var access{element};
    return KOVPrtFeature_var{access ? KOVBaseUnknown_var{access->GetSupport()} : element};
}

// Null for an element without geometry.
KOVBody_var BodyOf(const KOVBaseUnknown_var& element)
{
    const KOVPrtFeature_var support = SupportOf(element);
    return support ? support->GetBodyResult() : nullptr;
}

// The faces of a body, or the edges of a wire, or its point.
const std::vector<KOVCell_var>& LeadingCells(const KOVBody_var& body)
{
    // The cap at the dimension of faces makes a solid give its faces rather than its volume; a
    // surface, a wire and a point are below or at the cap and give their own cells.
    return body->GetCells(std::min(body->GetDimension(), kFaceDimension));
}

// An access to a face or an edge gives just the cells that it designates, a feature gives the
// leading cells of its whole result. The element must have geometry, as BodyOf is not tested here.
std::vector<KOVCell_var> CellsOf(const KOVBaseUnknown_var& element)
{
    const KOVIBRepAccess_var access{element};
    return access ? access->GetCells() : LeadingCells(BodyOf(element));
}

KOVModelingResult ExtractShape(const KOVBaseUnknown_var& element)
{
    return KOVExtract(BodyOf(element), CellsOf(element));
}

// Whether the faces of the element have the material behind them, as a solid's do.
bool LieOnSolid(const KOVBaseUnknown_var& element)
{
    // The first face found speaks for the whole element. An element of edges or points only gives
    // false.
    const std::vector<KOVCell_var> cells = CellsOf(element);
    const auto face = std::ranges::find(cells, kFaceDimension, &KOVCell::GetDimension);
    return face != cells.end() && BodyOf(element)->GetShellSide(*face) == kSideOnSolid;
}

// What every kind of import does, on the base of a shape feature or of a feature of a solid.
template <class Base>
class KOVImport : public Base, public KOVIMechanicalImportInternal {
public:
    // Looked up from the stored text at each call, so it is null while the source cannot be
    // reached and comes back when it can.
    KOVBaseUnknown_var GetImportedElement() override { return Read(kSource).GetObject(); }

protected:
    // The element's cells as this part is to have them, with the history of the copy.
    virtual KOVModelingResult Copy(const KOVBaseUnknown_var& element) = 0;

    // A text that cannot be read gives an empty location, so callers need only test what they ask
    // of it. The explicit this-> is required because GetString comes from a base that depends on
    // the template parameter.
    KOVLocation Read(KOVAttrKey key) const
    {
        return KOVLocation::FromText(this->GetString(key)).value_or(KOVLocation{});
    }

    KOVIPrdLinkableObjectMediator_var FindSourcePLO()
    {
        return GetImportedElement() ? KOVMakePLO(Read(kSource)) : nullptr;
    }

    // Names the representation that holds the source without resolving the element, so it can
    // answer while the document is not loaded.
    PLMIOmbVirtualObjectDescriptor_var DescribeSourceRepresentation() const
    {
        const KOVLocation source = Read(kSource);
        if (source.GetRepInstance())
            return KOVMakeDescriptor(source.WithoutTarget());
        // The store of the target is the identifier of its document, which is also that of the
        // representation. This way is for a source picked outside an assembly; if the source has a
        // root but its representation instance is gone, the result is null.
        const auto representation = KOVPLMComponent::Find<KOVRepReference>(source.target.GetStore());
        return representation && source.root.empty() ? KOVMakeDescriptor(KOVLocation::Of(representation))
                                                     : nullptr;
    }

    virtual bool CanFollowSource() { return static_cast<bool>(BodyOf(GetImportedElement())); }

    // Both ways end in the same naming step: CopyAndStore has just written the roles that are read
    // here, and Recall relies on those of an earlier copy. Names thus stay the same whether or not
    // the source is at hand.
    KOVNamedBody CopyOrRecall()
    {
        const KOVBody_var body = CanFollowSource() ? CopyAndStore(GetImportedElement()) : Recall();
        KOVNamedBody named{body};
        int position = 0;
        for (const KOVCell_var& cell : body->GetCells()) {
            // Roles are matched to cells by position, counted from 1, so the cells must come in
            // the order in which CopyAndStore listed them. The position advances for a cell
            // without a role too.
            if (const std::string role = this->GetString(kStoredRoles, ++position); !role.empty())
                named.Name({cell}, this->GetId(), role);
        }
        // Faces whose stored role is empty get their names here.
        named.NameRemainingFaces(this->GetId(), "patch");
        return named;
    }

private:
    // Each cell is named after the one that it copies, so its name lasts as long as that one's. That holds
    // for edges and vertices too: ranked by position, they would trade names when the source turns.
    KOVBody_var CopyAndStore(const KOVBaseUnknown_var& element)
    {
        // The names come from the result of the feature behind the element, because a face or an
        // edge has no list of names of its own.
        const KOVNamedBody& original = KOVPrtFeature::GetResultOf(SupportOf(element));
        const KOVModelingResult copy = Copy(element);
        this->SetString(kStoredBody, KOVBodyToText(copy.body));
        // The side is stored apart from the body, and Recall puts it back after reading the text.
        this->SetString(kStoredSide, copy.body->KeepsSolidSide() ? kSolidSide : "");
        // The loop below appends, so without this the roles of the previous copy would stay in
        // front and be given to the wrong cells.
        this->ResetList(kStoredRoles);
        for (const KOVCell_var& cell : copy.body->GetCells()) {
            const std::vector<KOVOrigin>& origins = copy.history.GetOrigins(cell);
            // Only the first origin counts. A cell without an origin, or whose origin has no name,
            // gets an empty role.
            const auto* entry = origins.empty() ? nullptr : original.Find(KOVCell_var{origins.front().input});
            const bool isCopy = entry && !copy.body->IsSeamEdge(cell);
            // A source cell named N gives the role copy(N). The empty text is written as well, to
            // keep one entry for each cell.
            this->SetString(kStoredRoles, isCopy ? "copy(" + entry->name + ")" : "");
        }
        return copy.body;
    }

    // A document of before the side was stored holds its faces turned over instead, which reads the same.
    KOVBody_var Recall() const
    {
        const KOVBody_var body = KOVBodyFromText(this->GetGeoFactory(), this->GetString(kStoredBody));
        return this->GetString(kStoredSide) == kSolidSide ? KOVKeepSolidSide(body).body : body;
    }
};

class KOVContextualImport : public KOVImport<KOVPrtShapeFeature>,
                            public KOVIMmiContextualImport,
                            public KOVIMmiMechanicalImportApplicative {
public:
    KOVIPrdLinkableObjectMediator_var GetSourcePLO() override { return FindSourcePLO(); }
    PLMIOmbVirtualObjectDescriptor_var GetSourceDescriptor() override
    {
        return DescribeSourceRepresentation();
    }
    KOVIPrdLinkableObjectMediator_var GetContextPLO() override { return KOVMakePLO(Read(kContext)); }

private:
    std::optional<KOVNamedBody> Compute() override
    {
        // Done at each computation, even one that only recalls the stored body, because the
        // instances on the two paths may have changed since the last one.
        ListenToMoves();
        return CopyOrRecall();
    }

    // Copy needs the position of the context, so without that occurrence the stored body is used
    // even if the source itself is there.
    bool CanFollowSource() override { return KOVImport::CanFollowSource() && Read(kContext).GetOccurrence(); }

    KOVModelingResult Copy(const KOVBaseUnknown_var& element) override
    {
        // Takes the source from its own part to the assembly and from there into the receiving
        // part. With the source part moved by 100 along x and the receiving one by 30, a point at
        // x = 5 lies at 105 in the assembly and at 75 in the copy.
        const KOVMathTransformation placement =
            Read(kContext).GetOccurrence()->GetPosition().ComputeInverse() *
            Read(kSource).GetOccurrence()->GetPosition();
        const KOVModelingResult shape = ExtractShape(element);
        // Then joins the histories of the two steps, so that each cell still leads back to the
        // source's own cell. CopyAndStore needs that to find the names.
        const KOVModelingResult placed = shape.Then(KOVTransform(shape.body, placement, GetGeoFactory()));

        // Faces of a solid keep their normals and the side of its material: the copy reads as its source in
        // every context.
        return placed.body->GetDimension() == kFaceDimension && LieOnSolid(element)
                   ? placed.Then(KOVKeepSolidSide(placed.body))
                   : placed;
    }

    void ListenToMoves()
    {
        for (const KOVAttrKey key : {kSource, kContext}) {
            const KOVOccurrence_var occurrence = Read(key).GetOccurrence();
            if (!occurrence)
                continue;
            // A move of an instance anywhere on the path shifts the part below it, so all of them
            // are listened to, not just the last.
            for (const KOVProductInstance_var& instance : occurrence->GetInstances()) {
                const KOVNotificationDispatcher_var dispatcher = instance->GetDispatcher();
                // Removed before it is added, or each computation would leave one more callback.
                // An instance that lies on both paths also ends up with a single one.
                dispatcher->RemoveSubscriberCallbacks(this);
                // A move only marks the import out of date; the copy is made at the next update.
                dispatcher->AddCallback(this, dispatcher->GetConnexion(), [this] { SetUpToDate(false); });
            }
        }
    }
};

template <class Base>
class KOVLinkedImport : public KOVImport<Base>, public KOVIMmiImportExtLink {
public:
    KOVBaseUnknown_var GetLinkedInput() override { return this->GetImportedElement(); }
    PLMIOmbVirtualObjectDescriptor_var GetSourceDescriptor() override
    {
        return this->DescribeSourceRepresentation();
    }

    // Prefers the source as seen in its assembly, and gives the bare element when no PLO can be
    // made.
    KOVBaseUnknown_var GetLinkedObject() override
    {
        const KOVBaseUnknown_var plo = this->FindSourcePLO();
        return plo ? plo : GetLinkedInput();
    }

    // The import stands for its own link data as long as it has a link, even a dormant one whose
    // source is not at hand. Null means that there is no link.
    KOVBaseUnknown_var GetLinkData() override
    {
        const bool linked = this->GetSpecObject(kImportInputKey) || this->IsLinkDormant(kImportInputKey, 1);
        return linked ? KOVBaseUnknown_var{this} : nullptr;
    }
};

// The copy keeps the coordinates that the source has in its own part: positions in an assembly
// play no role, unlike in KOVContextualImport.
class KOVLinkedShape : public KOVLinkedImport<KOVPrtShapeFeature> {
    std::optional<KOVNamedBody> Compute() override { return CopyOrRecall(); }

    KOVModelingResult Copy(const KOVBaseUnknown_var& element) override
    {
        const KOVModelingResult shape = ExtractShape(element);
        // The default transformation moves nothing, but the resulting body is made with this
        // part's factory.
        return shape.Then(KOVTransform(shape.body, {}, GetGeoFactory()));
    }
};

class KOVLinkedSolid : public KOVLinkedImport<KOVPrtSolidFeature> {
    Effect GetEffect() const override { return Effect::Adds; }
    // The solid built so far is not used: only the copy is returned, and GetEffect says that it is
    // to be added.
    KOVNamedBody Make(const KOVNamedBody*) override { return CopyOrRecall(); }

    KOVModelingResult Copy(const KOVBaseUnknown_var& element) override
    {
        // Takes the whole body without extracting cells. KOVImportWithLink sends single faces and
        // edges to KOVLinkedShape instead.
        return KOVTransform(BodyOf(element), {}, GetGeoFactory());
    }
};

template <class Import>
KOVStartUp::Definition ImportType(const char* type, const char* superType)
{
    // One set of attributes serves all three types, so Context can be read on a linked import too,
    // as KOVImportAlongside does with its sibling.
    return {.type = type,
            .superType = superType,
            .attributes =
                {{std::string{kImportInputKey}, KOVAttrType::SpecObject},
                 {std::string{kSource}, KOVAttrType::String},
                 {std::string{kContext}, KOVAttrType::String},
                 {std::string{kStoredBody}, KOVAttrType::String, KOVAttrShape::Single, KOVAttrMode::Neutral},
                 {std::string{kStoredRoles}, KOVAttrType::String, KOVAttrShape::List, KOVAttrMode::Neutral},
                 {std::string{kStoredSide}, KOVAttrType::String, KOVAttrShape::Single, KOVAttrMode::Neutral}},
            .make = KOVMakeFeature<Import>};
}

const KOVStartUp kContextual{ImportType<KOVContextualImport>(kContextualType, kShapeFeatureType)};
const KOVStartUp kLinkedShape{ImportType<KOVLinkedShape>(kLinkedShapeType, kShapeFeatureType)};
const KOVStartUp kLinkedSolid{ImportType<KOVLinkedSolid>(kLinkedSolidType, kSolidFeatureType)};

// Raises an error unless the source can be imported into the document.
KOVIPrtPart_var ImportingPart(const KOVLocation& source, const KOVDocument_var& document)
{
    const KOVIPrtPart_var part = KOVGetPartOf(document);
    if (!part)
        KOVThrow("Geometry can only be imported into a loaded part.");
    // The source is brought up to date before its geometry is tested, so that the copy is not made
    // from an old result. If the source cannot be resolved, nothing is updated and the next test
    // raises the error.
    if (const KOVPrtFeature_var support = SupportOf(source.GetObject()))
        support->Update();
    if (!BodyOf(source.GetObject()))
        KOVThrow("The element to import has no geometry.");
    if (KOVDocumentOf(source.GetObject()) == document)
        KOVThrow("A part cannot import from itself.");
    return part;
}

// Records the source twice: the text names the exact element with its context, and the link points
// at the feature behind it. PreviousImport finds imports through that link and then compares the
// text.
void Link(const KOVFeature_var& import, const KOVLocation& source)
{
    import->SetString(kSource, source.ToText());
    import->SetSpecObject(kImportInputKey, SupportOf(source.GetObject()));
}

// Leaves the import without an update, because the callers may still have to set its context,
// which the computation reads.
KOVFeature_var AddShapeImport(const KOVIPrtPart_var& part, const char* type, const KOVLocation& source)
{
    const KOVISpecObject_var set = part->GetDefaultGeometricalSet();
    const KOVHandle<KOVPrtShapeFeature> import{KOVCreatePrtFeature(set->GetFeatContainer(), type)};
    import->InsertInProceduralView(set);
    Link(import, source);
    return import;
}

} // namespace

namespace {

// Goes through the features that point at the source's support, which must exist; both callers
// have run ImportingPart first. Source and context are compared as texts, so the same face seen
// through two instances of its part counts as two sources. An empty context matches linked
// imports.
KOVFeature_var PreviousImport(const KOVLocation& source, const KOVDocument_var& document,
                              const std::string& context)
{
    for (const KOVFeature_var& user : SupportOf(source.GetObject())->ListPointingObjects<KOVFeature>()) {
        if (user->GetDocument() == document && user->GetString(kSource) == source.ToText() &&
            user->GetString(kContext) == context)
            return user;
    }
    return nullptr;
}

// Where an import in context goes: the part of the occurrence, and the occurrence as the import records it.
struct ContextualTarget {
    KOVLocation from;
    KOVIPrtPart_var part;
    KOVDocument_var document;
    std::string context;
};

ContextualTarget TargetOf(const KOVBaseUnknown_var& source, const KOVOccurrence_var& into)
{
    const KOVLocation from = KOVLocation::Of(source);
    const KOVProductReference_var product = KOVReferenceOf(into);
    // Both ends must hang under the same root, since otherwise there is no common space in which
    // to compare their positions.
    if (!product || product->GetRepInstances().empty() || from.root != into->GetRoot()->GetIdentifier())
        KOVThrow("An import in context needs a source and a part in one assembly.");

    const KOVRepInstance_var representation = product->GetRepInstances().front();
    const KOVDocument_var document = representation->GetDocument();
    // Runs for a mere search as well, so KOVFindImportInContext can raise the same errors and
    // updates the source too.
    const KOVIPrtPart_var part = ImportingPart(from, document);
    KOVLocation context = KOVLocation::OfOccurrence(into);
    // The representation instance belongs to the recorded context. Making the text in this one
    // place lets a search match what an import stored.
    context.repInstance = representation->GetIdentifier();
    return {from, part, document, context.ToText()};
}

} // namespace

// Makes a new import at each call, even if an equal one exists; KOVFindImportInContext is there to
// look for that first.
KOVISpecObject_var KOVImportInContext(const KOVBaseUnknown_var& source, const KOVOccurrence_var& into)
{
    const ContextualTarget target = TargetOf(source, into);
    const KOVFeature_var import = AddShapeImport(target.part, kContextualType, target.from);
    import->SetString(kContext, target.context);
    import->Update();
    return import;
}

KOVISpecObject_var KOVFindImportInContext(const KOVBaseUnknown_var& source, const KOVOccurrence_var& into)
{
    const ContextualTarget target = TargetOf(source, into);
    return PreviousImport(target.from, target.document, target.context);
}

KOVISpecObject_var KOVImportWithLink(const KOVBaseUnknown_var& source, const KOVDocument_var& into)
{
    const KOVLocation from = KOVLocation::Of(source);
    const KOVIPrtPart_var part = ImportingPart(from, into);
    const KOVBaseUnknown_var element = from.GetObject();
    // A face of a solid, a surface or a wire becomes a shape in the geometrical set. Only a
    // feature whose whole result is a solid goes on to become a body.
    if (KOVAnswers<KOVIBRepAccess>(element) || BodyOf(element)->GetDimension() != kVolumeDimension) {
        const KOVFeature_var import = AddShapeImport(part, kLinkedShapeType, from);
        import->Update();
        return import;
    }

    // The solid gets a body of its own, so it is not merged into an existing one. The whole body
    // is updated, since the import is only one feature of it.
    const KOVISpecObject_var body = part->AddBody();
    const KOVFeature_var import = KOVAddSolidFeature(body, kLinkedSolidType);
    Link(import, from);
    body->Update();
    return import;
}

// Imports the source in the manner of an existing import: into the same document and with the same
// context. An equal import already there is returned instead of a second one.
KOVISpecObject_var KOVImportAlongside(const KOVBaseUnknown_var& source, const KOVISpecObject_var& sibling)
{
    const KOVFeature_var model{sibling};
    const KOVLocation from = KOVLocation::Of(source);
    const KOVIPrtPart_var part = ImportingPart(from, model->GetDocument());
    const std::string context = model->GetString(kContext);
    if (const KOVFeature_var previous = PreviousImport(from, model->GetDocument(), context))
        return previous;

    // The sibling's context decides the type: without one the result is a linked shape, even for a
    // solid source, which KOVImportWithLink would turn into a body.
    const KOVFeature_var import =
        AddShapeImport(part, context.empty() ? kLinkedShapeType : kContextualType, from);
    import->SetString(kContext, context);
    import->Update();
    return import;
}
