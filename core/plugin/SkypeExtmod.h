// The interface the plugin host drives, and the small COM-style object base
// the plugin object is built on: one reference count shared by the object
// and its interface, counted without interlocking because every call comes
// on the thread that created the object.
#pragma once

#include <windows.h>

#include <unknwn.h>


struct ISkypeExtmod {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
    // arg points to an integer; 0 opens the history for all contacts.
    virtual HRESULT STDMETHODCALLTYPE Open(int* arg) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowSettingsDlg(void* unused) = 0;
    virtual HRESULT STDMETHODCALLTYPE Finalize() = 0;
};

inline constexpr IID IID_ISkypeExtmod = {0x15BA80F6, 0x02D0, 0x47C9, {0xAF, 0x51, 0x45, 0x65, 0xB4, 0x54, 0xE8, 0xB6}};

class CObjRoot {
public:
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    virtual ~CObjRoot() = default;
    LONG m_refCount = 0;
};

struct CSingleThreaded {
    static LONG Increment(LONG& value) { return ++value; }
    static LONG Decrement(LONG& value) { return --value; }
};

template <class ThreadModel>
class CComBase : public virtual CObjRoot, public ThreadModel {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ThreadModel::Increment(m_refCount); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG count = ThreadModel::Decrement(m_refCount);
        if (count == 0)
            delete this;
        return count;
    }
};

// The interface part; its AddRef and Release are the object's.
template <class Interface>
class InterfaceImpl : public virtual CObjRoot, public Interface {
};
