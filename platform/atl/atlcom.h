// Our own simple event sink under ATL's names: IDispEventSimpleImpl with a
// sink map of dispatch ids, argument types and member handlers.
//
//   class Handler : public IDispEventSimpleImpl<111, Handler, &__uuidof(_ISkypeEvents)> {
//       BEGIN_SINK_MAP(Handler)
//           SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), 4, &Handler::AttachmentStatus, &kOneLong)
//       END_SINK_MAP()
//       void __stdcall AttachmentStatus(long status);
//   };
//
// Each event's arguments are converted to the entry's argument types and
// handed to the handler with the matching C++ types: integers for VT_I4,
// VT_I2 and VT_BOOL, BSTR for VT_BSTR, interface pointers for VT_DISPATCH
// and VT_UNKNOWN, double for VT_R8 and VT_DATE.
#pragma once

#include "atlbase.h"

#include <type_traits>
#include <utility>

namespace ATL {

#ifndef _ATL_MAX_VARTYPES
#define _ATL_MAX_VARTYPES 8
#endif

struct _ATL_FUNC_INFO {
    CALLCONV cc;
    VARTYPE vtReturn;
    SHORT nParams;
    VARTYPE pVarTypes[_ATL_MAX_VARTYPES];
};

// args holds the event's arguments in call order, already converted.
typedef void (*_ATL_SINK_INVOKER)(void* sink, VARIANTARG* args);

struct _ATL_EVENT_ENTRY {
    UINT nControlID;
    const IID* piid;
    DISPID dispid;
    _ATL_SINK_INVOKER pfnInvoke;
    const _ATL_FUNC_INFO* pInfo;
};

namespace Detail {

template <class Arg>
Arg FromVariant(const VARIANTARG& value)
{
    if constexpr (std::is_same_v<Arg, BSTR>)
        return value.vt == VT_BSTR ? value.bstrVal : nullptr;
    else if constexpr (std::is_pointer_v<Arg>)
        return reinterpret_cast<Arg>(value.vt == VT_DISPATCH ? static_cast<IUnknown*>(value.pdispVal) : value.punkVal);
    else if constexpr (std::is_floating_point_v<Arg>)
        return static_cast<Arg>(value.vt == VT_DATE ? value.date : value.dblVal);
    else
        return static_cast<Arg>(value.vt == VT_I2 ? value.iVal : value.vt == VT_BOOL ? value.boolVal : value.lVal);
}

template <class T, class R, class... Args, size_t... I>
void CallMember(T* sink, R (T::*handler)(Args...), VARIANTARG* args, std::index_sequence<I...>)
{
    (sink->*handler)(FromVariant<std::decay_t<Args>>(args[I])...);
}

template <class T, auto Handler>
struct SinkInvoker;

template <class T, class Owner, class R, class... Args, R (Owner::*Handler)(Args...)>
struct SinkInvoker<T, Handler> {
    static void Invoke(void* sink, VARIANTARG* args)
    {
        CallMember<Owner, R, Args...>(static_cast<T*>(sink), Handler, args, std::index_sequence_for<Args...>());
    }
};

}  // namespace Detail

// The IUnknown part of a sink, with the connection cookie.
class _IDispEvent {
public:
    virtual HRESULT STDMETHODCALLTYPE _LocDEQueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    DWORD m_dwEventCookie = 0xFEFEFEFE;

protected:
    ~_IDispEvent() = default;
};

template <UINT nID, const IID* piid>
class _IDispEventLocator : public _IDispEvent {
protected:
    ~_IDispEventLocator() = default;
};

// The sink's vtable is IDispatch's followed by GetFuncInfoFromId; it counts no
// references and lives exactly as long as the object that derives from it.
template <UINT nID, class T, const IID* pdiid>
class IDispEventSimpleImpl : public _IDispEventLocator<nID, pdiid> {
public:
    HRESULT STDMETHODCALLTYPE _LocDEQueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid != *pdiid && iid != IID_IUnknown && iid != IID_IDispatch)
            return E_NOINTERFACE;
        *out = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

    // An event without an entry is answered with success and changes nothing.
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID, LCID lcid, WORD, DISPPARAMS* params, VARIANT*,
                                             EXCEPINFO*, UINT*)
    {
        for (const _ATL_EVENT_ENTRY* entry = T::_GetSinkMap(); entry->piid; ++entry) {
            if (entry->nControlID != nID || *entry->piid != *pdiid || entry->dispid != dispid)
                continue;
            _ATL_FUNC_INFO found = {};
            const _ATL_FUNC_INFO* info = entry->pInfo;
            if (!info) {
                HRESULT result = GetFuncInfoFromId(*pdiid, dispid, lcid, found);
                if (FAILED(result))
                    return result;
                info = &found;
            }
            return InvokeEntry(*entry, *info, params);
        }
        return S_OK;
    }

    virtual HRESULT STDMETHODCALLTYPE GetFuncInfoFromId(const IID&, DISPID, LCID, _ATL_FUNC_INFO&) { return E_NOTIMPL; }

    HRESULT DispEventAdvise(IUnknown* source, const IID* iid = pdiid)
    {
        return AtlAdvise(source, reinterpret_cast<IUnknown*>(static_cast<_IDispEvent*>(this)), *iid, &this->m_dwEventCookie);
    }
    HRESULT DispEventUnadvise(IUnknown* source, const IID* iid = pdiid)
    {
        HRESULT result = AtlUnadvise(source, *iid, this->m_dwEventCookie);
        if (SUCCEEDED(result))
            this->m_dwEventCookie = 0xFEFEFEFE;
        return result;
    }

protected:
    ~IDispEventSimpleImpl() = default;

private:
    // IDispatch hands the arguments over last first; the handler takes them
    // in call order, each converted to the entry's type.
    HRESULT InvokeEntry(const _ATL_EVENT_ENTRY& entry, const _ATL_FUNC_INFO& info, DISPPARAMS* params)
    {
        UINT count = params ? params->cArgs : 0;
        if (info.nParams < 0 || info.nParams > _ATL_MAX_VARTYPES || count != static_cast<UINT>(info.nParams))
            return DISP_E_BADPARAMCOUNT;
        CComVariant args[_ATL_MAX_VARTYPES];
        for (UINT i = 0; i < count; ++i) {
            HRESULT result = args[i].ChangeType(info.pVarTypes[i], &params->rgvarg[count - 1 - i]);
            if (FAILED(result))
                return DISP_E_TYPEMISMATCH;
        }
        entry.pfnInvoke(static_cast<T*>(this), args);
        return S_OK;
    }
};

}  // namespace ATL

#define BEGIN_SINK_MAP(_class)                                 \
    typedef _class _atl_event_classtype;                       \
    static const ::ATL::_ATL_EVENT_ENTRY* _GetSinkMap()        \
    {                                                          \
        static const ::ATL::_ATL_EVENT_ENTRY map[] = {
#define SINK_ENTRY_INFO(id, iid, dispid, fn, info) \
    {id, &iid, dispid, &::ATL::Detail::SinkInvoker<_atl_event_classtype, fn>::Invoke, info},
#define END_SINK_MAP()             \
    {0, nullptr, 0, nullptr, nullptr} \
    }                              \
    ;                              \
    return map;                    \
    }
