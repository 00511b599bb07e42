// The store of engineering connections: the MCX, MAX and MSX feature types and their managers.
#include "KOVDocument.h"
#include "KOVFeature.h"
#include "KOVLocation.h"
#include "KOVMCXInterfaces.h"
#include "KOVSpecServices.h"
#include "KOVStartUp.h"

namespace {

// Serves as both arguments of AddContainer and as the key that CreateMCX and ListMCX look the
// container up by, so a change here hides the connections already stored.
constexpr char kContainer[] = "KOVMCXCont";
// The names that GetMCXType accepts; another name gives no type.
constexpr std::array kConnectionTypes{"UserDefined", "Fix", "Rigid", "Revolute", "Prismatic", "Cylindrical"};

constexpr KOVAttrKey kProduct = "Product";
// A text on an MCX, where it holds the name of the connection type, but an integer on a MAX or an
// MSX.
constexpr KOVAttrKey kType = "Type";
constexpr KOVAttrKey kState = "State";
constexpr KOVAttrKey kLocked = "Locked";
constexpr KOVAttrKey kRootMAX = "RootMAX";
constexpr KOVAttrKey kChildren = "Children";
constexpr KOVAttrKey kLinks = "Links";
// Runs parallel to Links: entry n here is the context of PLO n there. A PLO without a context
// still takes an entry, or the later ones would slip out of step.
constexpr KOVAttrKey kContexts = "Contexts";

// The gate in front of most changes below. It also turns down a null object, so callers such as
// Delete need no test of their own.
bool IsEditable(const KOVBaseUnknown_var& object)
{
    return object && !object->IsNull() &&
           SUCCEEDED(KOVPLMEditabilityServices::GetEditabilityStatus({object}));
}

// A feature with a list of PLOs, each with its context: the impacts of an MCX, the inputs of an MSX.
class KOVPLOHolder : public KOVFeature {
public:
    int GetLinkCount() const { return GetListSize(kLinks); }

    // Whether every instance that the PLOs run through is still there.
    bool AreInstancesPresent() const
    {
        // Indexes count from 1 and iota leaves its end out, hence the + 1: three PLOs give 1, 2
        // and 3. A holder without PLOs counts as complete. Only the occurrence is looked up, so a
        // target in a representation that is not loaded does not make the answer false.
        return std::ranges::all_of(std::views::iota(1, GetLinkCount() + 1), [&](int index) {
            return static_cast<bool>(KOVLocation::Of(ReadPLO(kLinks, index)).GetOccurrence());
        });
    }

protected:
    KOVIPrdLinkableObjectMediator_var ReadPLO(KOVAttrKey key, int index) const
    {
        // The number of links bounds the contexts too, as both lists have the same length. An
        // index outside 1 to that number gives null.
        return index >= 1 && index <= GetLinkCount() ? KOVReadPLO(GetString(key, index)) : nullptr;
    }

    // Writes one entry in each list at the same index, the context first. A missing context is
    // written as an empty text, which also clears the context of a PLO that is being replaced. The
    // result is that of writing the link.
    HRESULT WritePLO(int index, const KOVIPrdLinkableObjectMediator_var& plo,
                     const KOVIPrdLinkableObjectMediator_var& context)
    {
        if (!plo || index < 1)
            return E_INVALIDARG;
        if (!IsEditable(this))
            return E_FAIL;
        SetString(kContexts, context ? KOVLocation::Of(context).ToText() : "", index);
        return SetString(kLinks, KOVLocation::Of(plo).ToText(), index);
    }

    // Removes entry index from both lists and closes the gap, so later PLOs move down by one:
    // without the second of three, the third becomes the second. Callers that hold indexes must
    // read them again.
    HRESULT RemovePLO(int index)
    {
        // Taken once, before the loop: the first pass empties and refills Links, so a count read
        // during the second pass would already be one too small for Contexts.
        const int count = GetLinkCount();
        if (index < 1 || index > count)
            return E_INVALIDARG;
        if (!IsEditable(this))
            return E_FAIL;
        for (const KOVAttrKey key : {kLinks, kContexts}) {
            // The texts are gathered before ResetList empties the list that they are read from.
            std::vector<KOVUnicodeString> kept;
            for (int other = 1; other <= count; ++other) {
                if (other != index)
                    kept.push_back(GetString(key, other));
            }
            ResetList(key);
            // Without an index each text goes to the end of the list, which keeps the old order.
            for (const KOVUnicodeString& text : kept)
                SetString(key, text);
        }
        return S_OK;
    }
};

// A leaf of the connection's tree: a type code and the geometry that it bears on, held as PLOs by
// the base class.
class KOVMSX : public KOVPLOHolder, public KOVIMSXBase, public KOVIMSXAssemblyBase {
public:
    HRESULT SetType(int type) override { return IsEditable(this) ? SetInteger(kType, type) : E_FAIL; }
    int GetTypeCode() override { return GetInteger(kType); }

    int GetInputCount() override { return GetLinkCount(); }
    KOVIPrdLinkableObjectMediator_var GetInputPLO(int index) override { return ReadPLO(kLinks, index); }
    KOVIPrdLinkableObjectMediator_var GetInputContext(int index) override
    {
        return ReadPLO(kContexts, index);
    }
    HRESULT RemoveInput(int index) override { return RemovePLO(index); }

    // An input may be a PLO of any type, whereas SetImpact of a connection takes single instances
    // only.
    HRESULT SetInput(int index, const KOVIPrdLinkableObjectMediator_var& plo,
                     const KOVIPrdLinkableObjectMediator_var& context) override
    {
        return WritePLO(index, plo, context);
    }

    // Can change the session: it may load the representation in which the input lies. Reading the
    // input with GetInputPLO does not ask for that.
    HRESULT ResolveInput(int index, KOVBaseUnknown_var* object) override
    {
        const KOVLocation location = KOVLocation::Of(GetInputPLO(index));
        // A target can only be found while its document is in the edit mode, so the mode is set
        // before GetObject is called. An input that stops at an occurrence or a representation has
        // no target and loads nothing.
        if (const KOVRepInstance_var representation = location.GetRepInstance();
            representation && location.target)
            representation->SetLoadMode(KOVLoadModeEdit);

        const KOVBaseUnknown_var resolved = location.GetObject();
        // The caller may pass null to learn only whether the input resolves. On failure the object
        // is set to null, not left as it was.
        if (object)
            *object = resolved;
        return resolved ? S_OK : E_FAIL;
    }
};

// A node of the connection's tree. Its children are links to MAXs and MSXs that the MCX itself
// holds as components, so the tree arranges the members but does not own them.
class KOVMAX : public KOVFeature, public KOVIMAXBase {
public:
    HRESULT SetType(int type) override { return IsEditable(this) ? SetInteger(kType, type) : E_FAIL; }
    int GetTypeCode() override { return GetInteger(kType); }

    int GetChildCount() override { return GetListSize(kChildren); }
    KOVBaseUnknown_var GetChild(int index) override
    {
        return index >= 1 ? GetSpecObject(kChildren, index) : nullptr;
    }

    HRESULT AddMAX(const KOVIMAXBase_var& child) override { return AttachChild(KOVISpecObject_var{child}); }
    HRESULT AddMSX(const KOVIMSXBase_var& child) override { return AttachChild(KOVISpecObject_var{child}); }
    HRESULT RemoveMAX(const KOVIMAXBase_var& child) override
    {
        return DetachChild(KOVISpecObject_var{child});
    }
    HRESULT RemoveMSX(const KOVIMSXBase_var& child) override
    {
        return DetachChild(KOVISpecObject_var{child});
    }

private:
    // Climbs from this node through the MAXs that list it as a child, and counts the node itself
    // as lying under itself. If A holds B and B is asked to take A, the climb from B reaches A and
    // the answer is true. It ends because AttachChild lets no loop form.
    bool LiesUnder(const KOVISpecObject_var& node) const
    {
        return node == KOVISpecObject_var{this} ||
               std::ranges::any_of(ListPointingObjects<KOVMAX>(),
                                   [&](const KOVHandle<KOVMAX>& parent) { return parent->LiesUnder(node); });
    }

    // Both nodes must have the same father, which keeps a tree within one connection. A child that
    // is this node or one above it is refused, since the tree would then loop and LiesUnder would
    // not end.
    HRESULT AttachChild(const KOVISpecObject_var& child)
    {
        if (!child || child->GetFather() != GetFather() || LiesUnder(child))
            return E_INVALIDARG;
        return IsEditable(this) ? SetSpecObject(kChildren, child) : E_FAIL;
    }

    // Takes the child off the list only. The feature remains a member of its connection until a
    // manager deletes it.
    HRESULT DetachChild(const KOVISpecObject_var& child)
    {
        return IsEditable(this) ? RemoveSpecObject(kChildren, child) : E_FAIL;
    }
};

// The connection itself. Its impacts are the PLOs of the base class, its members are components
// under the feature list key, and one of its MAXs is noted as the root of the tree.
class KOVMCX : public KOVPLOHolder, public KOVIMCXBase, public KOVIMCXAssemblyBase {
public:
    // A new MAX or MSX; null when the connection cannot be changed.
    KOVFeature_var AddMember(const char* type)
    {
        if (!IsEditable(this))
            return nullptr;
        // The member is made in the connection's own container and then listed under it.
        // ListChildren and GetStatus see only what is in that list.
        const KOVFeature_var member = Create(type, type, GetFeatContainer());
        SetSpecObject(kFeatureListKey, member);
        return member;
    }

    // Only the name is kept, so the type object need not outlive the call.
    HRESULT SetType(const KOVIMCXType_var& type) override
    {
        if (!type)
            return E_INVALIDARG;
        return IsEditable(this) ? SetString(kType, type->GetName()) : E_FAIL;
    }

    KOVUnicodeString GetTypeName() override { return GetString(kType); }
    KOVIMAXBase_var GetRootMAX() override { return KOVIMAXBase_var{GetSpecObject(kRootMAX)}; }
    // A flat list of MAXs and MSXs together, whatever their place in the tree. The tree is read
    // from GetRootMAX through GetChild.
    std::vector<KOVBaseUnknown_var> ListChildren() override
    {
        return Answering<KOVBaseUnknown>(GetSpecObjects(kFeatureListKey));
    }

    // The product is stored by its identifier and looked up at each call, so the connection does
    // not keep it alive.
    KOVIPLMProducts_var GetProducts() override
    {
        return KOVPLMComponent::Find<KOVIPLMProducts>(GetString(kProduct));
    }

    int GetImpactCount() override { return GetLinkCount(); }
    KOVIPrdLinkableObjectMediator_var GetImpactPLO(int index) override { return ReadPLO(kLinks, index); }
    KOVIPrdLinkableObjectMediator_var GetImpactContext(int index) override
    {
        return ReadPLO(kContexts, index);
    }

    // An impact is one instance directly under the root, without a representation or a target. The
    // path root, A is accepted; root, A, B has two instances and is refused, and so is a face in
    // A, whose PLO is of another type.
    HRESULT SetImpact(int index, const KOVIPrdLinkableObjectMediator_var& plo,
                      const KOVIPrdLinkableObjectMediator_var& context) override
    {
        if (!plo || plo->GetPLOType() != KOVOccurrencePLO || plo->GetPathOfFirstInstances().Size() != 1)
            return E_INVALIDARG;
        return WritePLO(index, plo, context);
    }

    // The context of the first impact that has one, in index order; null when there is none.
    KOVIPrdLinkableObjectMediator_var GetCurrentContext() override
    {
        for (int index = 1; index <= GetImpactCount(); ++index) {
            if (KOVIPrdLinkableObjectMediator_var context = GetImpactContext(index))
                return context;
        }
        return nullptr;
    }

    // Gives two sets of flags, the first for the connection's own impacts and the second for the
    // inputs of its MSXs. With all impacts there and one input whose instance is gone, the result
    // is no flag and kUnresolved. A connection without MSXs has nothing unresolved in the second.
    KOVMCXStatus GetStatus() override
    {
        const auto flags = [](bool resolved) { return resolved ? 0 : KOVMCXStatus::kUnresolved; };
        const auto leaves = Answering<KOVMSX>(GetSpecObjects(kFeatureListKey));
        return {flags(AreInstancesPresent()),
                flags(std::ranges::all_of(leaves, &KOVMSX::AreInstancesPresent))};
    }

    // Kept as a plain integer, so the values of the enumerators are part of the stored data.
    KOVMCXState GetState() override { return static_cast<KOVMCXState>(GetInteger(kState)); }
    void SetState(KOVMCXState state) override { SetInteger(kState, state); }
    bool IsLocked() override { return GetBoolean(kLocked); }
    void SetLocked(bool locked) override { SetBoolean(kLocked, locked); }
};

// A connection is a record, not a recipe: none of its attributes takes part in the update.
KOVAttrDeclaration Record(KOVAttrKey key, KOVAttrType type, KOVAttrShape shape = KOVAttrShape::Single)
{
    return {std::string{key}, type, shape, KOVAttrMode::Neutral};
}

// Members are declared as components, whereas RootMAX here and Children of a MAX are mere links to
// them. The attribute types must match the calls in the classes, such as SetString for Type here
// and SetInteger for Type of a MAX.
const KOVStartUp kMCX{
    {.type = "MCX",
     .attributes = {Record(kProduct, KOVAttrType::String), Record(kType, KOVAttrType::String),
                    Record(kState, KOVAttrType::Integer), Record(kLocked, KOVAttrType::Boolean),
                    Record(kRootMAX, KOVAttrType::SpecObject),
                    Record(kLinks, KOVAttrType::String, KOVAttrShape::List),
                    Record(kContexts, KOVAttrType::String, KOVAttrShape::List),
                    Record(kFeatureListKey, KOVAttrType::Component, KOVAttrShape::List)},
     .make = KOVMakeFeature<KOVMCX>}};

const KOVStartUp kMAX{{.type = "MAX",
                       .attributes = {Record(kType, KOVAttrType::Integer),
                                      Record(kChildren, KOVAttrType::SpecObject, KOVAttrShape::List)},
                       .make = KOVMakeFeature<KOVMAX>}};

const KOVStartUp kMSX{{.type = "MSX",
                       .attributes = {Record(kType, KOVAttrType::Integer),
                                      Record(kLinks, KOVAttrType::String, KOVAttrShape::List),
                                      Record(kContexts, KOVAttrType::String, KOVAttrShape::List)},
                       .make = KOVMakeFeature<KOVMSX>}};

// Shared by the deletion of MCXs, MSXs and MAXs. Null ends in E_FAIL, through IsEditable.
HRESULT Delete(const KOVBaseUnknown_var& feature)
{
    return IsEditable(feature) ? KOVRemoveFeature(feature) : E_FAIL;
}

class KOVMCXType : public KOVIMCXType {
public:
    explicit KOVMCXType(KOVUnicodeString name) : _name(std::move(name)) {}
    const KOVUnicodeString& GetName() const override { return _name; }

private:
    KOVUnicodeString _name;
};

// Works on the connections of one product. They live in a document of their own, which the product
// holds.
class KOVMCXAssemblyManager : public KOVIMCXAssemblyManager {
public:
    explicit KOVMCXAssemblyManager(KOVProductReference_var product) : _product(std::move(product)) {}

    HRESULT CreateMCX(KOVIMCXAssemblyBase_var& mcx) override
    {
        mcx = nullptr;
        // The product is asked here, as there is no feature yet whose editability could be
        // checked.
        if (_product->IsReadOnly())
            return E_FAIL;
        // The document and its container are made together with the first connection, so a product
        // without connections has neither.
        if (!_product->GetConnections()) {
            _product->SetConnections(KOVDocument::Create("KOVConnections"));
            _product->GetConnections()->AddContainer(kContainer, kContainer);
        }
        const KOVFeature_var feature =
            KOVFeature::Create("MCX", "MCX", _product->GetConnections()->GetContainer(kContainer));
        // Ties the connection to its product: GetProducts finds the product by this text, and
        // DeleteMCX relies on that.
        feature->SetString(kProduct, _product->GetIdentifier());
        // The feature was made in the connections document, so the product has to be told of the
        // change explicitly.
        _product->MarkModified();
        mcx = KOVIMCXAssemblyBase_var{feature};
        return S_OK;
    }

    std::vector<KOVIMCXAssemblyBase_var> ListMCX() override
    {
        // No document yet means that no connection was ever made here; asking for its container
        // would go through a null handle.
        if (!_product->GetConnections())
            return {};
        return Answering<KOVIMCXAssemblyBase>(
            _product->GetConnections()->GetContainer(kContainer)->ListMembers(IIDOf<KOVIMCXAssemblyBase>()));
    }

    // A connection of another product is refused, as is null.
    HRESULT DeleteMCX(const KOVIMCXAssemblyBase_var& mcx) override
    {
        return mcx && mcx->GetProducts() == _product ? Delete(mcx) : E_FAIL;
    }

    KOVIMCXType_var GetMCXType(const KOVUnicodeString& name) override
    {
        return Contains(kConnectionTypes, name) ? KOVNew<KOVMCXType>(name) : nullptr;
    }

    // Fails with msx set to null when mcx is not a KOVMCX or cannot be changed; AddMember gives
    // null in the second case.
    HRESULT CreateMSX(const KOVIMCXAssemblyBase_var& mcx, KOVIMSXAssemblyBase_var& msx) override
    {
        const KOVHandle<KOVMCX> connection{mcx};
        msx = KOVIMSXAssemblyBase_var{connection ? connection->AddMember("MSX") : nullptr};
        return msx ? S_OK : E_FAIL;
    }

    HRESULT DeleteMSX(const KOVIMSXAssemblyBase_var& msx) override { return Delete(msx); }

private:
    KOVProductReference_var _product;
};

class KOVMCXManager : public KOVIMCXManager {
public:
    HRESULT CreateMAX(const KOVIMCXBase_var& mcx, KOVIMAXBase_var& max) override
    {
        const KOVHandle<KOVMCX> connection{mcx};
        const KOVFeature_var node = connection ? connection->AddMember("MAX") : nullptr;
        max = KOVIMAXBase_var{node};
        if (!max)
            return E_FAIL;
        // The first MAX becomes the root of the tree. Later ones belong to the connection but hang
        // nowhere until AddMAX puts them under a node.
        return connection->GetRootMAX() ? S_OK : connection->SetSpecObject(kRootMAX, node);
    }

    HRESULT DeleteMAX(const KOVIMAXBase_var& max) override { return Delete(max); }
};

} // namespace

KOVIMCXAssemblyManager_var
KOVCreateMCXAssemblyManager::CreateAssemblyManager(const KOVIPLMProducts_var& products)
{
    const KOVProductReference_var product = KOVReferenceOf(products);
    return product ? KOVNew<KOVMCXAssemblyManager>(product) : nullptr;
}

// The manager holds no product, as its methods are handed the connection or the node that they
// work on.
KOVIMCXManager_var KOVCreateMCXManager::CreateManager()
{
    return KOVNew<KOVMCXManager>();
}
