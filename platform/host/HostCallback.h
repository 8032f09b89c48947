// The host's callback object: records each call of its sixth operation and
// the text it was given. It lives on the host's stack for the whole run.
#pragma once

#include <string>

#include "SkypeExtmod.h"

class HostCallback : public ISkypeExtmodHost {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP Reserved3() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved4() override { return E_NOTIMPL; }
    STDMETHODIMP ExtmodReleased(BSTR text) override
    {
        ++calls;
        lastText.assign(text ? text : L"", text ? SysStringLen(text) : 0);
        wprintf(L"host callback: \"%ls\"\n", lastText.c_str());
        fflush(stdout);
        return S_OK;
    }

    int calls = 0;
    std::wstring lastText;
};
