// Our own COM helpers under ATL's names: smart interface pointers, the BSTR
// and VARIANT holders, and connecting a sink to a connection point.
#pragma once

#include <windows.h>

#include <ole2.h>
#include <oleauto.h>
#include <ocidl.h>

#include <utility>

namespace ATL {

// Owns one counted reference to a COM object, or nothing; the destructor gives the reference back.
// Assignments build a temporary and swap it in, so the old object is released last, when the
// holder already has its new value.
template <class T>
class CComPtr {
public:
    CComPtr() noexcept = default;
    CComPtr(T* other) noexcept : p(other)
    {
        if (p)
            p->AddRef();
    }
    CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    ~CComPtr() { Release(); }

    CComPtr& operator=(T* other) noexcept
    {
        // The new object gains its reference before the old one loses its own, which matters when
        // the old object is what keeps the new one alive.
        if (other != p)
            CComPtr(other).Swap(*this);
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) noexcept { return *this = other.p; }
    CComPtr& operator=(CComPtr&& other) noexcept
    {
        CComPtr(std::move(other)).Swap(*this);
        return *this;
    }

    operator T*() const noexcept { return p; }
    T* operator->() const noexcept { return p; }
    T& operator*() const noexcept { return *p; }
    // For out parameters: the pointer must be empty.
    T** operator&() noexcept { return &p; }
    bool operator!() const noexcept { return p == nullptr; }

    void Release() noexcept
    {
        // p is cleared before the call, so code that runs during the object's release and reaches
        // this holder finds it empty and cannot release twice.
        if (T* old = std::exchange(p, nullptr))
            old->Release();
    }
    // Takes over a reference without adding one.
    void Attach(T* other) noexcept
    {
        Release();
        p = other;
    }
    // The reference passes to the caller, who must release it; the destructor then has nothing to
    // do.
    T* Detach() noexcept { return std::exchange(p, nullptr); }
    HRESULT CopyTo(T** out) const noexcept
    {
        if (!out)
            return E_POINTER;
        *out = p;
        // The caller gets a reference of its own. An empty holder yields null and still S_OK.
        if (p)
            p->AddRef();
        return S_OK;
    }
    template <class Q>
    HRESULT QueryInterface(Q** out) const noexcept
    {
        // The holder must not be empty, since the call goes straight through p. On success the
        // caller owns the reference in out.
        return p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(out));
    }
    HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) noexcept
    {
        // The creation call overwrites p, so the old reference has to go first; it is gone even
        // when the creation fails.
        Release();
        return ::CoCreateInstance(clsid, outer, context, __uuidof(T), reinterpret_cast<void**>(&p));
    }
    void Swap(CComPtr& other) noexcept { std::swap(p, other.p); }

    T* p = nullptr;
};

// A smart pointer filled by QueryInterface from whatever it is given.
template <class T, const IID* piid = &__uuidof(T)>
class CComQIPtr : public CComPtr<T> {
public:
    CComQIPtr() noexcept = default;
    // A T* already is the wanted interface, so it only gains a reference; any other IUnknown goes
    // through Query.
    CComQIPtr(T* other) noexcept : CComPtr<T>(other) {}
    CComQIPtr(IUnknown* unknown) noexcept { Query(unknown); }
    CComQIPtr(const CComQIPtr& other) noexcept : CComPtr<T>(other.p) {}

    CComQIPtr& operator=(T* other) noexcept
    {
        CComPtr<T>::operator=(other);
        return *this;
    }
    CComQIPtr& operator=(const CComQIPtr& other) noexcept
    {
        CComPtr<T>::operator=(other.p);
        return *this;
    }
    CComQIPtr& operator=(IUnknown* unknown) noexcept
    {
        CComQIPtr(unknown).Swap(*this);
        return *this;
    }

private:
    void Query(IUnknown* unknown) noexcept
    {
        // p is still null here and stays null when unknown is null or does not support the
        // interface, so callers test the holder to learn the outcome.
        if (unknown)
            unknown->QueryInterface(*piid, reinterpret_cast<void**>(&this->p));
    }
};

// Owns one BSTR and frees it when it goes. Null counts as an empty string of length 0. Copies
// between holders use the stored length and keep embedded zeros, while construction or assignment
// from a plain text pointer stops at the first zero.
class CComBSTR {
public:
    CComBSTR() noexcept = default;
    CComBSTR(LPCOLESTR text) : m_str(text ? ::SysAllocString(text) : nullptr) {}
    CComBSTR(int length, LPCOLESTR text) : m_str(::SysAllocStringLen(text, static_cast<UINT>(length))) {}
    CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
    CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
    ~CComBSTR() { Empty(); }

    CComBSTR& operator=(const CComBSTR& other)
    {
        if (this != &other)
            CComBSTR(other).Swap(*this);
        return *this;
    }
    CComBSTR& operator=(CComBSTR&& other) noexcept
    {
        CComBSTR(std::move(other)).Swap(*this);
        return *this;
    }
    CComBSTR& operator=(LPCOLESTR text)
    {
        // The text is copied before the old string is freed, so it may point into the string held
        // here.
        CComBSTR(text).Swap(*this);
        return *this;
    }

    operator BSTR() const noexcept { return m_str; }
    // For out parameters: the holder must be empty.
    BSTR* operator&() noexcept { return &m_str; }
    bool operator!() const noexcept { return m_str == nullptr; }

    unsigned int Length() const noexcept { return ::SysStringLen(m_str); }
    BSTR Copy() const { return m_str ? ::SysAllocStringLen(m_str, ::SysStringLen(m_str)) : nullptr; }
    HRESULT CopyTo(BSTR* out) const
    {
        if (!out)
            return E_POINTER;
        *out = Copy();
        // A null copy is an error only when there was a string to copy; an empty holder hands out
        // null with S_OK.
        return (*out || !m_str) ? S_OK : E_OUTOFMEMORY;
    }
    void Attach(BSTR text) noexcept
    {
        Empty();
        m_str = text;
    }
    BSTR Detach() noexcept { return std::exchange(m_str, nullptr); }
    void Empty() noexcept
    {
        ::SysFreeString(m_str);
        m_str = nullptr;
    }
    HRESULT Append(LPCOLESTR text, int length)
    {
        UINT old = Length();
        // Lengths count characters, and the allocation adds the terminator itself. Appending "cd"
        // to "ab" allocates 4, then copies 2 characters to offset 0 and 2 to offset 2. If the
        // allocation fails, the held string is unchanged.
        BSTR joined = ::SysAllocStringLen(nullptr, old + static_cast<UINT>(length));
        if (!joined)
            return E_OUTOFMEMORY;
        if (m_str)
            memcpy(joined, m_str, old * sizeof(OLECHAR));
        memcpy(joined + old, text, length * sizeof(OLECHAR));
        // The old string is freed only now, after text has been read, so a holder can be appended
        // to itself.
        Attach(joined);
        return S_OK;
    }
    HRESULT Append(LPCOLESTR text) { return text ? Append(text, static_cast<int>(wcslen(text))) : S_OK; }
    CComBSTR& operator+=(LPCOLESTR text)
    {
        Append(text);
        return *this;
    }
    void Swap(CComBSTR& other) noexcept { std::swap(m_str, other.m_str); }

    BSTR m_str = nullptr;
};

// A VARIANT that initializes and clears itself. It adds no fields or virtual functions, so an
// array of these can be passed where a VARIANTARG array is expected, as the event sink does with
// its converted arguments.
class CComVariant : public VARIANT {
public:
    CComVariant() noexcept { ::VariantInit(this); }
    // The delegated constructor runs VariantInit first, because VariantCopy clears its destination
    // and would otherwise act on an uninitialized type.
    CComVariant(const VARIANT& other) : CComVariant() { ::VariantCopy(this, const_cast<VARIANT*>(&other)); }
    CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
    CComVariant(long value) noexcept : CComVariant()
    {
        vt = VT_I4;
        lVal = value;
    }
    CComVariant(int value) noexcept : CComVariant(static_cast<long>(value)) {}
    CComVariant(bool value) noexcept : CComVariant()
    {
        vt = VT_BOOL;
        // VARIANT_TRUE is -1, not 1, so a C++ bool cannot be stored directly.
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    CComVariant(double value) noexcept : CComVariant()
    {
        vt = VT_R8;
        dblVal = value;
    }
    CComVariant(LPCOLESTR text) : CComVariant()
    {
        vt = VT_BSTR;
        bstrVal = ::SysAllocString(text);
    }
    CComVariant(IDispatch* object) noexcept : CComVariant()
    {
        vt = VT_DISPATCH;
        pdispVal = object;
        // Balances the Release that VariantClear performs on a VT_DISPATCH value.
        if (object)
            object->AddRef();
    }
    ~CComVariant() { Clear(); }

    CComVariant& operator=(const CComVariant& other)
    {
        if (this != &other)
            Copy(&other);
        return *this;
    }

    HRESULT Clear() noexcept { return ::VariantClear(this); }
    HRESULT Copy(const VARIANT* source) { return ::VariantCopy(this, const_cast<VARIANT*>(source)); }
    HRESULT ChangeType(VARTYPE type, const VARIANT* source = nullptr)
    {
        // Without a source the value is converted in place; with one, the source stays as it is
        // and the result lands here.
        return ::VariantChangeType(this, const_cast<VARIANT*>(source ? source : this), 0, type);
    }
};

namespace Detail {

// The connection point of container for iid.
inline HRESULT FindConnectionPoint(IUnknown* container, const IID& iid, CComPtr<IConnectionPoint>& point)
{
    // Only needed for the lookup and released on return; point holds its own reference. Callers
    // check container for null beforehand.
    CComPtr<IConnectionPointContainer> points;
    HRESULT result = container->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points));
    if (SUCCEEDED(result))
        result = points->FindConnectionPoint(iid, &point);
    return result;
}

}  // namespace Detail

// Connects a sink to the connection point of container for iid.
inline HRESULT AtlAdvise(IUnknown* container, IUnknown* sink, const IID& iid, DWORD* cookie)
{
    if (!container || !cookie)
        return E_INVALIDARG;
    CComPtr<IConnectionPoint> point;
    HRESULT result = Detail::FindConnectionPoint(container, iid, point);
    // The cookie written here identifies the connection; AtlUnadvise needs it together with the
    // same container and iid.
    if (SUCCEEDED(result))
        result = point->Advise(sink, cookie);
    return result;
}

// Looks the connection point up again, since AtlAdvise keeps nothing but the cookie.
inline HRESULT AtlUnadvise(IUnknown* container, const IID& iid, DWORD cookie)
{
    if (!container)
        return E_INVALIDARG;
    CComPtr<IConnectionPoint> point;
    HRESULT result = Detail::FindConnectionPoint(container, iid, point);
    if (SUCCEEDED(result))
        result = point->Unadvise(cookie);
    return result;
}

}  // namespace ATL

#ifndef _ATL_NO_AUTOMATIC_NAMESPACE
using namespace ATL;
#endif
