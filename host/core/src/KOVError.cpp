#include "KOVError.h"

#include "KOVList.h"
#include "KOVMsgCatalog.h"

namespace {

// Numbered errors map onto the failure codes that an interface may define for itself.
constexpr std::uint32_t kNumberedFailure = 0x80040000;
constexpr std::uint32_t kNumberMask = 0xFFFF;

thread_local KOVError_var lastError;

} // namespace

KOVError::KOVError(unsigned number, KOVString key, KOVString catalog)
    : _number(number), _key(std::move(key)), _catalog(std::move(catalog))
{}

KOVError::KOVError(KOVString key, KOVString catalog) : KOVError(0, std::move(key), std::move(catalog)) {}

KOVError* KOVError::Setup(KOVString key, int parameterCount)
{
    _key = std::move(key);
    _parameters.assign(std::max(parameterCount, 0), {});
    return this;
}

KOVUnicodeString KOVError::GetNLSMessage() const
{
    return KOVMsgCatalog::BuildMessage(_catalog, _key, _parameters, _key);
}

HRESULT KOVError::GetReturn() const
{
    return _number == 0 ? E_FAIL : KOVResultCode(kNumberedFailure | (_number & kNumberMask));
}

KOVError_var KOVError::CloneSelf() const
{
    KOVError_var clone = KOVNew<KOVError>(_number, _key, _catalog);
    clone->SetParameters(_parameters);
    return clone;
}

void KOVError::raise()
{
    throw KOVException{this};
}

void KOVError::GetErrorTable(unsigned& count, const KOVErrDsc*& table) const
{
    count = 0;
    table = nullptr;
}

KOVError_var KOVInternalError::CloneSelf() const
{
    KOVError_var clone = KOVNew<KOVInternalError>(GetNumber(), GetMsgKey(), GetMsgCatalog());
    clone->SetParameters(GetParameters());
    return clone;
}

void KOVThrow(KOVUnicodeString text)
{
    throw KOVException{KOVNew<KOVError>(0U, std::move(text))};
}

KOVError_var KOVErrorOfFault(const std::exception& fault)
{
    return KOVNew<KOVInternalError>(0U,
                                    KOVFormat("An internal fault stopped the operation (%s).", fault.what()));
}

void KOVThrowNullHandle()
{
    KOVThrow("A null handle was used.");
}

void KOVThrowOutOfRange(int position, int size)
{
    KOVThrow(KOVFormat("Position %d lies outside 1 to %d.", position, size));
}

HRESULT KOVSetLastError(KOVError_var error)
{
    lastError = std::move(error);
    return lastError ? lastError->GetReturn() : E_FAIL;
}

HRESULT KOVSetLastError(KOVUnicodeString text)
{
    return KOVSetLastError(KOVNew<KOVError>(0U, std::move(text)));
}

KOVError_var KOVGetLastError()
{
    return lastError;
}

void KOVCleanLastError()
{
    lastError = nullptr;
}
