// Failing operations: an error result with error information, the way the
// core's wrappers read it back into their exception.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>

namespace SkypeServer {

HRESULT ReportError(REFIID iid, const std::wstring& text, HRESULT result = E_FAIL);

// The result of a failure the driver asked for under this operation's name
// ("IUser::get_Handle"), reported as above; S_OK when none was asked for.
// A call the driver asked to hold waits here first.
HRESULT InjectedFailure(const wchar_t* operation, REFIID iid);

// Copies a text into a new BSTR for an out parameter.
HRESULT ReturnText(const std::wstring& text, BSTR* out);

}  // namespace SkypeServer
