// The platform's errors: raised as exceptions, or left as the last error for the user to see.
#pragma once

#include "KOVHandle.h"
#include "KOVUnicodeString.h"

#include <exception>
#include <type_traits>
#include <vector>

KOV_DECLARE_HANDLE(KOVError);

// One row of an error class's table: an error number and its message key.
struct KOVErrDsc {
    unsigned number;
    const char* key;
};

class KOVError : public virtual KOVBaseUnknown {
public:
    explicit KOVError(unsigned number = 0, KOVString key = {}, KOVString catalog = {});
    KOVError(KOVString key, KOVString catalog);

    // Another message of the same catalog, with that many parameters.
    KOVError* Setup(KOVString key, int parameterCount);
    void SetParameters(std::vector<KOVUnicodeString> parameters) { _parameters = std::move(parameters); }

    unsigned GetNumber() const { return _number; }
    const KOVString& GetMsgKey() const { return _key; }
    const KOVString& GetMsgCatalog() const { return _catalog; }
    const std::vector<KOVUnicodeString>& GetParameters() const { return _parameters; }

    // The catalog's text with its parameters; the key itself when the catalog has none.
    KOVUnicodeString GetNLSMessage() const;

    // The failure code that stands for this error: E_FAIL unless it has a number.
    HRESULT GetReturn() const;

    virtual KOVError_var CloneSelf() const;
    [[noreturn]] virtual void raise();
    virtual void GetErrorTable(unsigned& count, const KOVErrDsc*& table) const;

private:
    unsigned _number;
    KOVString _key;
    KOVString _catalog;
    std::vector<KOVUnicodeString> _parameters;
};

// An error that the system finds in a request, as opposed to one of the geometry.
class KOVInternalError : public KOVError {
public:
    using KOVError::KOVError;
    KOVError_var CloneSelf() const override;
};

// What is thrown when an error is raised.
class KOVException : public std::exception {
public:
    explicit KOVException(KOVError_var error) : _error(std::move(error)), _text(_error->GetNLSMessage()) {}

    const KOVError_var& GetError() const { return _error; }
    const char* what() const noexcept override { return _text.c_str(); }

private:
    KOVError_var _error;
    std::string _text;
};

// Raises an error whose message is the text.
[[noreturn]] void KOVThrow(KOVUnicodeString text);

// The last error of the thread. Setting it gives its failure code, ready to be returned.
HRESULT KOVSetLastError(KOVError_var error);
HRESULT KOVSetLastError(KOVUnicodeString text);
KOVError_var KOVGetLastError();
void KOVCleanLastError();

// The platform's error for a standard exception: a fault of the code, which fails the operation that met
// it as the platform's errors do.
KOVError_var KOVErrorOfFault(const std::exception& fault);

// The context in which calls into the geometric modeler run. It catches the platform's errors, and the
// standard exceptions as errors of their own, so that none leaves a guarded call.
class RMQTkCompatCtx {
public:
    // False when the block raised an error.
    template <class Block>
    bool Run(Block&& block)
    {
        try {
            block();
            return true;
        } catch (const KOVException& exception) {
            _caught = exception.GetError();
        } catch (const std::exception& fault) {
            _caught = KOVErrorOfFault(fault);
        }
        return false;
    }

    const KOVError_var& GetError() const { return _caught; }

    // Raises the caught error again, if there is one.
    void Rethrow() const
    {
        if (_caught)
            _caught->raise();
    }

private:
    KOVError_var _caught;
};

// The guarded block: gives what the block returns, or `failure` when it raises an error.
template <class Block>
auto KOVGuarded(std::invoke_result_t<Block> failure, Block&& block)
{
    RMQTkCompatCtx{}.Run([&] { failure = block(); });
    return failure;
}

// The same for a block without a result: false when it raised an error.
template <class Block>
bool KOVGuarded(Block&& block)
{
    static_assert(std::is_void_v<std::invoke_result_t<Block>>, "give the result of a failure first");
    return RMQTkCompatCtx{}.Run(block);
}
