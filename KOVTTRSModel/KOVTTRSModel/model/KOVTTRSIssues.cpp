/*
 * Builds the error, keeps the inputs added to it and hands them out as one list. Before that,
 * static initialization records its class as derived from KOVError in the meta-class registry.
 */
#include "KOVTTRSIssues.h"

#include "KOVMetaClass.h"

namespace {

// The variable exists only so that its initializer runs when the library is loaded; nothing reads
// the result.
[[maybe_unused]] const HRESULT derivesFromError =
    KOVMetaClass::OfClass(typeid(KOVTTRSIssues)).SetSupertype(KOVMetaClass::OfClass(typeid(KOVError)));

} // namespace

KOVTTRSIssues::KOVTTRSIssues() : KOVError("NonBrepAccess_ForAnnCntrCreation_ERR_01", "KOVTTRSIssues") {}

KOVTTRSIssues::KOVTTRSIssues(unsigned number) : KOVError(number) {}

KOVTTRSIssues::KOVTTRSIssues(unsigned number, KOVString key, KOVString catalog)
    : KOVError(number, std::move(key), std::move(catalog))
{}

KOVTTRSIssues::KOVTTRSIssues(KOVString key, KOVString catalog) : KOVError(std::move(key), std::move(catalog))
{}

KOVTTRSIssues::KOVTTRSIssues(const KOVTTRSIssues& other) : KOVTTRSIssues()
{
    // Assigned in the body because a constructor that delegates can initialize no member itself.
    _inputs = other._inputs;
}

HRESULT KOVTTRSIssues::AddInput(const PLMIOmbVirtualObjectDescriptor_var& descriptor)
{
    if (!descriptor)
        return E_INVALIDARG;
    _inputs.Append(descriptor);
    return S_OK;
}

HRESULT KOVTTRSIssues::ReadNewFormattedInputs(KOVListValKOVBaseUnknown_var& inputs) const
{
    if (_inputs.IsEmpty())
        return E_FAIL;
    inputs = _inputs;
    return S_OK;
}

KOVTTRSIssues* KOVTTRSIssues::Setup(KOVString key, int parameterCount)
{
    KOVError::Setup(std::move(key), parameterCount);
    return this;
}

KOVError_var KOVTTRSIssues::CloneSelf() const
{
    // Cloning goes through the copy constructor, so a clone also has the default message.
    return KOVNew<KOVTTRSIssues>(*this);
}
