// Result codes. Negative codes are failures; S_FALSE is a success that says "nothing to do".
#pragma once

#include <cstdint>

using HRESULT = std::int32_t;

// A result code from its customary unsigned spelling.
constexpr HRESULT KOVResultCode(std::uint32_t bits)
{
    return static_cast<HRESULT>(bits);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = KOVResultCode(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = KOVResultCode(0x80004002);
inline constexpr HRESULT E_POINTER = KOVResultCode(0x80004003);
inline constexpr HRESULT E_FAIL = KOVResultCode(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = KOVResultCode(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = KOVResultCode(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = KOVResultCode(0x80070057);

constexpr bool SUCCEEDED(HRESULT result)
{
    return result >= 0;
}

constexpr bool FAILED(HRESULT result)
{
    return result < 0;
}
