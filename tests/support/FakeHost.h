// The plugin host's callback object, for tests and benchmarks that create the
// plugin object in-process: its sixth operation takes the first host text back.
#pragma once

#include <windows.h>

#include <ole2.h>
#include <oleauto.h>

#include <string>

struct FakeHost : public IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    virtual HRESULT STDMETHODCALLTYPE Unused3() { return S_OK; }
    virtual HRESULT STDMETHODCALLTYPE Unused4() { return S_OK; }
    virtual HRESULT STDMETHODCALLTYPE PluginDone(BSTR text)
    {
        ++calls;
        lastText = text ? text : L"";
        return S_OK;
    }

    int calls = 0;
    std::wstring lastText;
};
