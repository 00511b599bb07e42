#include "KOVAnnConnector.h"

#include "KOVIMmiGeometryAccess.h"
#include "KOVProduct.h"
#include "KOVPrtFeature.h"
#include "KOVRepresentation.h"
#include "KOVStartUp.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

using Descriptor = PLMIOmbVirtualObjectDescriptor;

namespace {

constexpr char kConnectorType[] = "AnnConnector";
constexpr char kCellConnectorType[] = "AnnConnector3D";

constexpr char kDescriptor[] = "Descriptor";
constexpr char kSupport[] = "Support";
// What the last build saw.
constexpr char kWasHidden[] = "WasHidden";
constexpr char kPosition[] = "Position";

// The cells that bear a name, in the frame of their own part.
class KOVConnectedCells final : public KOVIMmiGeometryAccess {
public:
    explicit KOVConnectedCells(KOVIBRepAccess_var access) : _access(std::move(access)) {}

    KOVIMmiContract_var GetContract() override
    {
        using Contracts = KOVMmrContractFactoryServices;
        KOVIMmiContract_var contract;
        Contracts::CreateStaticContract(contract, Contracts::StaticInFinalScope);
        return contract;
    }

    std::vector<KOVCell_var> GetCells(const KOVISpecObject_var& feature) override
    {
        const std::vector<KOVIBRepAccess_var> pieces = _access->DecodeIn(feature ? feature : GetSupport());
        return pieces.empty() ? std::vector<KOVCell_var>{} : pieces.front()->GetCells();
    }

    KOVISpecObject_var GetSupport() override { return _access->GetSupport(); }
    KOVBody_var GetBody() override { return _access->GetBody(); }
    KOVIBRepAccess_var GetBRepAccess() override { return _access; }

private:
    KOVIBRepAccess_var _access;
};

// On a face, an edge or a vertex.
class KOVAnnConnector3D final : public KOVAnnConnector, public KOVIAnnApplicativeConnectorBase {
public:
    // Cells that are merely not loaded must not pass for cells that are lost.
    bool Answers(const IID& iid) const override
    {
        return iid == IIDOf<KOVIAnnApplicativeConnectorBase>() ? !IsHidden() : KOVAnnConnector::Answers(iid);
    }

    PLMIOmbVirtualObjectDescriptor_var GetDescriptor() override { return KOVAnnConnector::GetDescriptor(); }

    KOVIMmiGeometryAccess_var GetGeometryAccess() override
    {
        const KOVIBRepAccess_var access{GetUnderlyingObject()};
        return access ? KOVNew<KOVConnectedCells>(access) : nullptr;
    }
};

const std::vector<KOVAttrDeclaration> kAttributes{
    {kDescriptor, KOVAttrType::String},
    {kSupport, KOVAttrType::SpecObject},
    {kWasHidden, KOVAttrType::Boolean, KOVAttrShape::Single, KOVAttrMode::Neutral},
    {kPosition, KOVAttrType::Double, KOVAttrShape::List, KOVAttrMode::Neutral}};

const KOVStartUp kConnectorStartUp{
    {.type = kConnectorType, .attributes = kAttributes, .make = KOVMakeFeature<KOVAnnConnector>}};
const KOVStartUp kCellConnectorStartUp{
    {.type = kCellConnectorType, .attributes = kAttributes, .make = KOVMakeFeature<KOVAnnConnector3D>}};

} // namespace

KOVFeature_var KOVAnnConnector::For(const PLMIOmbVirtualObjectDescriptor_var& descriptor,
                                    const KOVIContainer_var& container)
{
    const KOVUnicodeString text = descriptor->ToText();
    const KOVBaseUnknown_var object = Descriptor::FromText(text)->GetObject();
    const KOVIBRepAccess_var access{object};
    const KOVFeature_var connector =
        container && object ? Create(access ? kCellConnectorType : kConnectorType, "Connector", container)
                            : nullptr;
    if (!connector)
        return nullptr;

    const KOVISpecObject_var support = access ? access->GetSupport() : KOVISpecObject_var{object};
    connector->SetString(kDescriptor, text);
    connector->SetSpecObject(kSupport, support);

    // An update would also rebuild stale geometry, which is for its owner to decide.
    if (!support || support->IsUpToDate())
        KOVGuarded([&] { connector->Update(); });
    return connector;
}

// Geometry that is gone or not loaded is no error: the TTRSs above tell of it.
HRESULT KOVAnnConnector::Build()
{
    if (const KOVPrtFeature_var support{GetSpecObject(kSupport)})
        support->GetFinalScope()->Update();
    SetBoolean(kWasHidden, IsHidden());
    SetDoubles(kPosition, Position());
    Listen();
    return S_OK;
}

void KOVAnnConnector::AfterOpen()
{
    Listen();
    CatchUp();
}

// The leaf stays in the frame of its part, like the cells that the connector gives.
HRESULT KOVAnnConnector::ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path)
{
    const KOVIPLMNavOccurrence_var occurrence = Stored()->GetOccurrence();
    const KOVPathElement_var toPart =
        occurrence ? BuildPathOf(Representation(), BuildPathOf(occurrence)) : context;
    path = BuildPathOf(GetUnderlyingObject(), toPart);
    return path ? S_OK : E_FAIL;
}

HRESULT KOVAnnConnector::GetAnnotable(KOVIAnnAnnotable_var& annotable)
{
    annotable = this;
    return S_OK;
}

PLMIOmbVirtualObjectDescriptor_var KOVAnnConnector::GetDescriptor()
{
    return IsHidden() || GetUnderlyingObject() ? Descriptor::MakeDescriptor(Stored()) : nullptr;
}

std::vector<KOVIAdpPLMIdentificator_var> KOVAnnConnector::GetPLMIdentificators()
{
    return Answering<KOVIAdpPLMIdentificator>(Stored()->ListPLMIdentificators());
}

KOVBaseUnknown_var KOVAnnConnector::GetUnderlyingObject()
{
    return Stored()->GetObject();
}

bool KOVAnnConnector::IsHidden() const
{
    const KOVRepReference_var representation = Representation();
    return IsLinkDormant(kSupport, 1) || (representation && !representation->GetDocument());
}

const PLMIOmbVirtualObjectDescriptor_var& KOVAnnConnector::Stored() const
{
    if (!_stored)
        _stored = Descriptor::FromText(GetString(kDescriptor));
    if (!_stored)
        _stored = Descriptor::MakeEmptyDescriptor();
    return _stored;
}

// The representation that holds the geometry, loaded or not.
KOVRepReference_var KOVAnnConnector::Representation() const
{
    if (!_holder) {
        const KOVListPtrKOVIAdpPLMIdentificator way = Stored()->ListPLMIdentificators();
        _holder = way.IsEmpty() ? "" : way[way.Size()]->GetIdentifier();
    }
    return KOVPLMComponent::Find<KOVRepReference>(*_holder);
}

// That of the occurrence in which the geometry is seen; empty when there is none.
std::vector<double> KOVAnnConnector::Position() const
{
    std::vector<double> coefficients;
    if (const KOVIMovable_var occurrence{Stored()->GetOccurrence()}) {
        const KOVMathTransformation position = occurrence->GetPosition();
        const auto& [i, j, k] = position.GetMatrix().columns;
        for (const KOVMathVector& column : {i, j, k, position.GetVector()})
            coefficients.insert(coefficients.end(), {column.x, column.y, column.z});
    }
    return coefficients;
}

// Instances and representations are no features, so no link tells of their changes.
void KOVAnnConnector::Listen()
{
    std::vector<KOVIModelEvents_var> sources = Answering<KOVIModelEvents>(Stored()->GetComponentPath());
    if (const KOVIModelEvents_var representation{Representation()})
        sources.push_back(representation);

    for (const KOVIModelEvents_var& source : sources) {
        const KOVNotificationDispatcher_var dispatcher = source->GetDispatcher();
        if (!Contains(_heard, KOVWeak<KOVNotificationDispatcher>{dispatcher})) {
            _heard.emplace_back(dispatcher);
            dispatcher->AddCallback(this, dispatcher->GetConnexion(), [this] { CatchUp(); });
        }
    }
}

// Unloading alone makes nothing stale: what was built from the geometry still holds.
void KOVAnnConnector::CatchUp()
{
    if ((GetBoolean(kWasHidden) && !IsHidden()) || GetDoubles(kPosition) != Position())
        SetUpToDate(false);
}
