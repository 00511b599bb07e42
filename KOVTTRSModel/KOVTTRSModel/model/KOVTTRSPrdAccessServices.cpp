// Reads the place of an object in an assembly from its virtual-object descriptor.
#include "KOVDictionary.h"
#include "KOVITTRSPrdAccessServices.h"
#include "KOVOccurrenceServices.h"
#include "PLMIOmbVirtualObjectDescriptor.h"

// Holds the descriptor of one object at a time. SetObject has to come before the getters that read
// the descriptor; GetRootOccurrence works from its argument alone and needs no such call.
class KOVTTRSPrdAccessServices : public KOVITTRSPrdAccessServices {
public:
    HRESULT GetRootOccurrence(const KOVIPLMNavReference_var& reference,
                              KOVIPLMNavOccurrence_var& occurrence) override
    {
        occurrence = nullptr;
        if (!reference)
            return E_INVALIDARG;
        occurrence = KOVRootOccurrenceMgr::RetrieveRootOccurrence(reference);
        // A root occurrence is created only when none exists for the reference, so repeated calls
        // reuse the existing one.
        if (!occurrence)
            occurrence = KOVRootOccurrenceMgr::CreateAndUnfold(reference);
        return occurrence ? S_OK : E_FAIL;
    }

    HRESULT SetObject(const KOVBaseUnknown_var& object) override
    {
        if (!object)
            return E_INVALIDARG;
        // Success means only that an object was given. If it has no descriptor, the getters fail
        // later. A null object is refused above and leaves the former descriptor in place.
        _descriptor = KOVOmbVOServices::GetVODescriptor(object);
        return S_OK;
    }

    HRESULT GetDescriptorObject(KOVBaseUnknown_var& object) override
    {
        return Read(&PLMIOmbVirtualObjectDescriptor::GetObject, object);
    }

    HRESULT GetPositions(KOVMathTransformation& positions) override
    {
        PLMI3DPositionServices_var services;
        if (!_descriptor || FAILED(KOVInstantiateComponent("PLM3DPositionServices", services)))
            return E_FAIL;
        return services->GetPosition(_descriptor->GetComponentPath(), positions);
    }

    HRESULT GetNavOccurrence(KOVIPLMNavOccurrence_var& occurrence) override
    {
        return Read(&PLMIOmbVirtualObjectDescriptor::GetOccurrence, occurrence);
    }

    HRESULT GetRepInstance(KOVIPrdRepInstance_var& repInstance) override
    {
        return Read(&PLMIOmbVirtualObjectDescriptor::GetRepInstance, repInstance);
    }

    HRESULT GetDescriptorElement(KOVBaseUnknown_var& element) override
    {
        return Read(&PLMIOmbVirtualObjectDescriptor::GetRootReference, element);
    }

    HRESULT GetDescriptorKind(KOVPLOType& kind) override
    {
        if (!_descriptor)
            return E_FAIL;
        kind = KOVPLOTypeOf(_descriptor->GetParts());
        return S_OK;
    }

private:
    template <class Accessor, class Output>
    HRESULT Read(Accessor accessor, Output& output) const
    {
        // Without a descriptor the output is not touched, whereas a descriptor that yields nothing
        // sets it to null. Both return E_FAIL.
        if (!_descriptor)
            return E_FAIL;
        // The braces convert what the accessor returns to the caller's handle type, so one
        // template serves all four getters; a null handle after that counts as failure.
        output = Output{std::invoke(accessor, *_descriptor)};
        return output ? S_OK : E_FAIL;
    }

    PLMIOmbVirtualObjectDescriptor_var _descriptor;
};

KOV_SERVICE(KOVTTRSPrdAccessServices, KOVITTRSPrdAccessServices);
