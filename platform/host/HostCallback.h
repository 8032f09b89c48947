// The host's callback object: records each call of its sixth operation and
// the text it was given, and prints it. It lives on the host's stack (or a
// test's) for the whole run and counts no references.
#pragma once

#include <cstdio>
#include <string>

#include "plugin/SkypeExtmod.h"

class HostCallback : public ISkypeExtmodHost {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return QueryOneInterface(this, IID_IUnknown, iid, out); }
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
