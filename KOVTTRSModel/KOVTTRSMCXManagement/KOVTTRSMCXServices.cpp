#include "KOVTTRSMCXServices.h"

#include "KOVCheck.h"
#include "KOVDictionary.h"
#include "KOVFirstFailure.h"
#include "KOVIContainer.h"
#include "KOVISpecAttrAccess.h"
#include "KOVITTRSList.h"
#include "KOVImportInterfaces.h"
#include "KOVPathElement.h"
#include "KOVSettings.h"
#include "KOVTTRSMCXToolBox.h"
#include "KOVTTRSQueries.h"
#include "KOVVAQEntityQueries.h"

KOV_SERVICE(KOVTTRSMCXServices, KOVIWEPMCXServices);

namespace {

// The connections created since the record was opened.
std::optional<KOVListValKOVBaseUnknown_WR> MCXCreationRecord;

bool IsPointedTo(const KOVIMSXBase_var& msx)
{
    // When in doubt, keep it.
    KOVListValKOVBaseUnknown_var pointing;
    return FAILED(KOVTTRSMCXToolBox::GetPointingObjectsFromPointedObject(msx, pointing)) ||
           !pointing.IsEmpty();
}

bool IsInUse(const KOVIMCXBase_var& mcx, const IID& childInterface)
{
    const std::vector<KOVBaseUnknown_var> children = mcx->ListChildren();
    const auto answers = [&](const KOVBaseUnknown_var& child) {
        return static_cast<bool>(KOVBaseUnknown_var::Adopt(child->QueryInterface(childInterface)));
    };
    return std::ranges::any_of(children, answers) ||
           std::ranges::any_of(Answering<KOVIMSXBase>(children), IsPointedTo);
}

} // namespace

KOVConnectionLocation KOVTTRSMCXServices::GetConnectionLocation()
{
    const KOVSettingRepository& settings = KOVSettingRepository::GetRepository("KOVVAQEditor");
    return static_cast<KOVConnectionLocation>(
        settings.ReadSetting("EngineeringConnectionLocation").value_or(KOVAboveConnectedProducts));
}

HRESULT KOVTTRSMCXServices::RemoveMCX(const KOVBaseUnknown_var& mcx)
{
    const KOVIMCXAssemblyBase_var connection{mcx};
    if (!connection)
        return E_FAIL;
    const auto manager = KOVCreateMCXAssemblyManager::CreateAssemblyManager(connection->GetProducts());
    return manager ? manager->DeleteMCX(connection) : E_FAIL;
}

HRESULT KOVTTRSMCXServices::GetOrCreateMAX(const KOVBaseUnknown_var& mcx, bool createNew,
                                           KOVBaseUnknown_var& max, bool& created)
{
    const KOVIMCXBase_var connection{mcx};
    if (!connection)
        return E_FAIL;
    KOVIMAXBase_var node = createNew ? nullptr : connection->GetRootMAX();
    if (!node) {
        if (FAILED(KOVCreateMCXManager::CreateManager()->CreateMAX(connection, node)))
            return E_FAIL;
        created = true;
    }
    max = node;
    return S_OK;
}

HRESULT KOVTTRSMCXServices::NewWeakReferenceList()
{
    if (!MCXCreationRecord)
        MCXCreationRecord.emplace();
    return S_OK;
}

void KOVTTRSMCXServices::RecordCreation(const KOVIMCXAssemblyBase_var& mcx)
{
    if (MCXCreationRecord)
        MCXCreationRecord->Append(mcx);
}

HRESULT KOVTTRSMCXServices::PurgeRecordedMCX(const IID& childInterface)
{
    const auto record = std::exchange(MCXCreationRecord, std::nullopt);
    if (!record)
        return S_OK;
    KOVFirstFailure failure;
    for (const KOVBaseUnknown_WR& recorded : *record) {
        if (const KOVIMCXBase_var mcx{recorded.Lock()}; mcx && !IsInUse(mcx, childInterface))
            failure.Note(RemoveMCX(mcx));
    }
    return failure.GetResult();
}

HRESULT KOVTTRSMCXServices::GetPLOFactoryObjects(const KOVBaseUnknown_var& product,
                                                 const KOVBaseUnknown_var& object,
                                                 const KOVBaseUnknown_var& secondObject,
                                                 KOVBaseUnknown_var& plo)
{
    const KOVIPrdLinkableObjectFactory_var factory = KOVGetPLOFactory();
    const KOVIPLOBuilder_var builder = factory->CreatePLOBuilder();
    KOVListValKOVIPrdObject_var path;
    if (FAILED(builder->SetContextObject(secondObject)) || FAILED(builder->SetTarget(object)) ||
        FAILED(factory->GetInstancePath(KOVIPrdObject_var{product}, path)))
        return E_FAIL;

    const PLO_var built = SUCCEEDED(builder->SetInstancePath(path)) ? builder->Build() : nullptr;
    if (!built && !object)
        return E_FAIL;
    plo = built ? KOVBaseUnknown_var{built} : object;
    return S_OK;
}

HRESULT KOVTTRSMCXServices::HasImportedGeomTTRS(const KOVITTRSList_var& ttrsList, bool& result)
{
    return ttrsList ? HasImportedGeomRGE(LeafRGEsOf(ttrsList), result) : E_FAIL;
}

HRESULT KOVTTRSMCXServices::HasImportedGeomRGE(const KOVListValKOVBaseUnknown_var& rges, bool& result)
{
    result = std::ranges::any_of(rges, KOVVAQ_IsImportedGeomRGE);
    return S_OK;
}

HRESULT KOVTTRSMCXServices::IsMechanicalImport(const KOVBaseUnknown_var& source,
                                               const KOVBaseUnknown_var& element, bool& result)
{
    if (!source || !element)
        return E_FAIL;
    const KOVIMechanicalImportInternal_var import{element};
    result = import && import->GetImportedElement() == source;
    return import ? S_OK : E_NOINTERFACE;
}

KOVPathElement_var KOVTTRSMCXServices::GetContextualImportPath(const KOVPathElement_var& context,
                                                               const KOVBaseUnknown_var& element)
{
    const KOVIMmiContextualImport_var import{element};
    return import ? BuildPathOf(import->GetSourcePLO(), context) : nullptr;
}

HRESULT KOVTTRSMCXServices::GetPLOContext(KOVBaseUnknown_var& geometry, KOVBaseUnknown_var& plo)
{
    return KOVTTRSImplBase::GetPLOContext(geometry, plo);
}

HRESULT KOVTTRSMCXServices::GetPLOContext2(const KOVIRGE_var& rge, KOVBaseUnknown_var& plo)
{
    if (!rge)
        return E_INVALIDARG;
    KOVBaseUnknown_var geometry = ReferencedGeometryOf(rge);
    return GetPLOContext(geometry, plo);
}

HRESULT KOVTTRSMCXServices::GetImportedGeometryDescriptor(KOVBaseUnknown_var& geometry,
                                                          PLMIOmbVirtualObjectDescriptor_var& descriptor)
{
    return KOVTTRSImplBase::GetImportedGeometryDescriptor(geometry, descriptor);
}

HRESULT KOVTTRSMCXServices::GetImportedGeometryDescriptorInfo(const KOVBaseUnknown_var& geometry,
                                                              KOVBaseUnknown_var& object)
{
    return KOVTTRSImplBase::GetImportedGeometryDescriptorInfo(geometry, object);
}

HRESULT KOVTTRSMCXServices::GetMechanicalImportDescriptors(const KOVITTRSList_var& ttrsList,
                                                           KOVListValKOVBaseUnknown_var& descriptors)
{
    if (!ttrsList)
        return E_INVALIDARG;
    const int sizeBefore = descriptors.Size();
    for (const KOVIRGE_var& rge : Answering<KOVIRGE>(LeafRGEsOf(ttrsList))) {
        const KOVIMmiMechanicalImportApplicative_var mechanical{GetImportSource(ResolvedGeometryOf(rge))};
        const KOVIMmiContextualImport_var import{mechanical};
        const PLMIOmbVirtualObjectDescriptor_var descriptor =
            import ? import->GetSourceDescriptor() : nullptr;
        const auto isSame = [&](const KOVBaseUnknown_var& listed) {
            return descriptor->IsSameAs(PLMIOmbVirtualObjectDescriptor_var{listed});
        };
        if (descriptor && std::ranges::none_of(descriptors, isSame))
            descriptors.Append(descriptor);
    }
    return descriptors.Size() > sizeBefore ? S_OK : E_FAIL;
}

HRESULT KOVTTRSMCXServices::GetImportExtLinkInput(const KOVIRGE_var& rge, KOVISpecAttrAccess_var& access,
                                                  KOVAttrKey& key)
{
    if (!KOVCheckPointer(rge))
        return E_UNEXPECTED;
    const KOVBaseUnknown_var geometry = ResolvedGeometryOf(rge);
    const KOVIMmiImportExtLink_var link{GetImportSource(geometry)};
    if (!KOVCheckBool(static_cast<bool>(geometry)) || !KOVCheckPointer(link))
        return E_UNEXPECTED;

    if (!link->GetLinkedObject())
        return S_FALSE;
    access = KOVISpecAttrAccess_var{link->GetLinkData()};
    if (!KOVCheckPointer(access) || !KOVCheckBool(access->HasKey(kImportInputKey)))
        return E_UNEXPECTED;
    key = kImportInputKey;
    return S_OK;
}
