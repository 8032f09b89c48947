// The contract between a Skype extension library and the host that loads it:
// the export DllInitSkypeExtmod, the ISkypeExtmod interface it hands back,
// and the host's callback object, whose sixth operation the library calls
// once, with its first text, when its plugin object is destroyed. Convolog,
// the host stand-in and the tests all build on this one header.
#pragma once

#include <windows.h>

#include <ole2.h>

struct ISkypeExtmod : public IUnknown {
    // arg points to an integer; 0 opens the history for all contacts.
    virtual HRESULT STDMETHODCALLTYPE Open(int* arg) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowSettingsDlg(void* arg) = 0;
    virtual HRESULT STDMETHODCALLTYPE Finalize() = 0;
};

__CRT_UUID_DECL(ISkypeExtmod, 0x15BA80F6, 0x02D0, 0x47C9, 0xAF, 0x51, 0x45, 0x65, 0xB4, 0x54, 0xE8, 0xB6)

inline const IID IID_ISkypeExtmod = __uuidof(ISkypeExtmod);

// Operations 4 and 5 are the host's own business; extension libraries call
// only ExtmodReleased.
struct ISkypeExtmodHost : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE ExtmodReleased(BSTR text) = 0;
};

typedef void(STDMETHODCALLTYPE* DllInitSkypeExtmodFunction)(const wchar_t* text1, ISkypeExtmodHost* host,
                                                             ISkypeExtmod** out, const wchar_t* text2);

// QueryInterface of an object that has one interface besides IUnknown: self
// (with a reference taken) for either identifier, else null and E_NOINTERFACE.
inline HRESULT QueryOneInterface(IUnknown* self, REFIID own, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (iid != IID_IUnknown && iid != own) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    *out = self;
    self->AddRef();
    return S_OK;
}
