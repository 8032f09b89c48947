// An extension library for the host's tests. Its first text says how it
// misbehaves: "good", "no-interface", "open-fails", "finalize-fails",
// "no-callback" or "callback-twice".
#include <windows.h>

#include <ole2.h>

#include <string>

#include "plugin/SkypeExtmod.h"

namespace {

class FakeExtmod final : public ISkypeExtmod {
public:
    FakeExtmod(std::wstring mode, ISkypeExtmodHost* host) : m_mode(std::move(mode)), m_host(host) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        return QueryOneInterface(this, IID_ISkypeExtmod, iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because the member is gone after the delete.
        ULONG remaining = --m_references;
        if (remaining == 0)
            delete this;
        return remaining;
    }
    STDMETHODIMP Open(int*) override { return m_mode == L"open-fails" ? E_UNEXPECTED : S_OK; }
    STDMETHODIMP ShowSettingsDlg(void*) override { return S_OK; }
    STDMETHODIMP Finalize() override
    {
        // Returning before Release leaves the object alive, so the destructor's callback does not
        // follow from this call.
        if (m_mode == L"finalize-fails")
            return E_UNEXPECTED;
        // May delete this object and call the host back before Finalize returns, so no member is
        // touched afterwards.
        Release();
        return S_OK;
    }

private:
    ~FakeExtmod()
    {
        BSTR text = SysAllocString(m_mode.c_str());
        // The host is told of the release from the destructor: zero times for "no-callback", twice
        // for "callback-twice", otherwise once.
        int calls = m_mode == L"no-callback" ? 0 : m_mode == L"callback-twice" ? 2 : 1;
        for (int i = 0; i < calls; ++i)
            m_host->ExtmodReleased(text);
        SysFreeString(text);
    }

    std::wstring m_mode;
    ISkypeExtmodHost* m_host;
    // The first reference belongs to whoever receives the pointer from DllInitSkypeExtmod;
    // Finalize gives one up.
    ULONG m_references = 1;
};

}  // namespace

extern "C" __declspec(dllexport) void STDMETHODCALLTYPE DllInitSkypeExtmod(const wchar_t* text1, ISkypeExtmodHost* host,
                                                                          ISkypeExtmod** out, const wchar_t*)
{
    *out = std::wstring(text1) == L"no-interface" ? nullptr : new FakeExtmod(text1, host);
}
