// The user and user-collection interfaces of the Skype automation library, as
// Convolog uses them. Both derive from IDispatch; collections count from 1,
// and a failing operation returns a COM error with error information.
#pragma once

#include <windows.h>

#include <oaidl.h>

struct IUser : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Handle(BSTR* handle) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_FullName(BSTR* fullName) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DisplayName(BSTR* displayName) = 0;
};

struct IUserCollection : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Item(LONG index, IUser** user) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveAll() = 0;
};

__CRT_UUID_DECL(IUser, 0xD0BC5168, 0xA518, 0x4192, 0x9D, 0x20, 0x0B, 0x90, 0x7B, 0x23, 0xC4, 0xD1)
__CRT_UUID_DECL(IUserCollection, 0xEC163200, 0x44EB, 0x483B, 0xA9, 0x07, 0xF8, 0xA1, 0xCF, 0x56, 0xB8, 0xEE)
