// The class object of one creatable class. It lives as long as the library.
#pragma once

#include <windows.h>

#include <ole2.h>

#include "DispatchObject.h"

namespace SkypeServer {

// Creates instances of Object, which needs a default constructor, for COM's class activation. The
// reference counts are constants because the factory never deletes itself, so QueryInterface can
// hand out the pointer without counting it.
template <class Object>
class ClassFactory : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = (iid == IID_IUnknown || iid == IID_IClassFactory) ? static_cast<IClassFactory*>(this) : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        Object* object = new Object();
        HRESULT result = object->QueryInterface(iid, out);
        // Gives up the reference from construction. After a successful query the caller's
        // reference remains (1 + 1 - 1 = 1); after a failed one the count reaches 0 and the object
        // is deleted.
        object->Release();
        return result;
    }
    STDMETHODIMP LockServer(BOOL lock) override
    {
        lock ? ++ServerLockCount() : --ServerLockCount();
        return S_OK;
    }
};

}  // namespace SkypeServer
