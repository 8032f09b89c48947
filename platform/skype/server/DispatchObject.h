// Base of every object the stand-in hands out: one custom interface derived
// from IDispatch, reference counting that may be touched from any thread,
// error information support, and a process-wide count of live objects so
// that tests can prove every reference was given back.
#pragma once

#include <windows.h>

#include <ole2.h>
#include <oleauto.h>

#include <atomic>

#include "SkypeApi.h"

namespace SkypeServer {

// Objects alive and class-factory locks, for DllCanUnloadNow and the driver.
std::atomic<long>& LiveObjectCount();
std::atomic<long>& ServerLockCount();

template <class Interface>
class DispatchObject : public Interface, public ISupportErrorInfo {
public:
    using InterfaceType = Interface;

    DispatchObject() { ++LiveObjectCount(); }
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;
    virtual ~DispatchObject() { --LiveObjectCount(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(Interface))
            *out = static_cast<Interface*>(this);
        else if (iid == IID_ISupportErrorInfo)
            *out = static_cast<ISupportErrorInfo*>(this);
        else
            *out = QueryOtherInterface(iid);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG remaining = --m_references;
        if (remaining == 0)
            delete this;
        return remaining;
    }

    // The objects are called through their vtables; there is no type library.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return iid == __uuidof(Interface) ? S_OK : S_FALSE;
    }

protected:
    virtual void* QueryOtherInterface(REFIID) { return nullptr; }

private:
    std::atomic<ULONG> m_references{1};
};

// Hands a new object to an out pointer, giving the caller the one reference
// the object starts with.
template <class Interface, class Object>
HRESULT Deliver(Object* object, Interface** out)
{
    if (!out) {
        object->Release();
        return E_POINTER;
    }
    *out = object;
    return S_OK;
}

}  // namespace SkypeServer
