// The shared shape of a property read: a failure the driver asked for under
// the operation's name, then the value.
#pragma once

#include <string>

#include "ComError.h"

namespace SkypeServer {

template <class Value>
HRESULT ReadValue(const wchar_t* operation, REFIID iid, const Value& value, Value* out)
{
    if (HRESULT failure = InjectedFailure(operation, iid))
        return failure;
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

inline HRESULT ReadText(const wchar_t* operation, REFIID iid, const std::wstring& value, BSTR* out)
{
    if (HRESULT failure = InjectedFailure(operation, iid))
        return failure;
    return ReturnText(value, out);
}

}  // namespace SkypeServer
