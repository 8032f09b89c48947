// A Skype user collection held in memory. A user can be made to fail one of
// its calls, and the collection counts how it was used.
#pragma once

#include "SkypeUsers.h"

#include <string>
#include <vector>

struct FakeUserData {
    std::wstring handle;
    std::wstring fullName;
    std::wstring displayName;
    bool failsHandle = false;
};

// IDispatch's methods are never called by the store; they answer E_NOTIMPL.
template <typename Interface>
class FakeDispatch : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // References handed out and not yet given back.
    LONG references = 0;
};

class FakeUser : public FakeDispatch<IUser> {
public:
    explicit FakeUser(const FakeUserData& data) : mData(data) {}

    HRESULT STDMETHODCALLTYPE get_Handle(BSTR* handle) override
    {
        if (mData.failsHandle)
            return E_FAIL;
        return Copy(mData.handle, handle);
    }
    HRESULT STDMETHODCALLTYPE get_FullName(BSTR* fullName) override { return Copy(mData.fullName, fullName); }
    HRESULT STDMETHODCALLTYPE get_DisplayName(BSTR* displayName) override
    {
        return Copy(mData.displayName, displayName);
    }

private:
    static HRESULT Copy(const std::wstring& text, BSTR* result)
    {
        *result = SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
        return S_OK;
    }

    FakeUserData mData;
};

class FakeUserCollection : public FakeDispatch<IUserCollection> {
public:
    explicit FakeUserCollection(const std::vector<FakeUserData>& users)
    {
        for (const FakeUserData& data : users)
            mUsers.emplace_back(data);
    }

    HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override
    {
        ++countReads;
        *count = static_cast<LONG>(mUsers.size()) - removeAfterReads * (countReads > 1 ? 1 : 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Item(LONG index, IUser** user) override
    {
        ++itemReads;
        if (index < 1 || index > static_cast<LONG>(mUsers.size()))
            return E_INVALIDARG;
        *user = &mUsers[index - 1];
        (*user)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE raw_RemoveAll() override { return E_NOTIMPL; }

    // References to users still held by the caller.
    LONG UserReferences() const
    {
        LONG total = 0;
        for (const FakeUser& user : mUsers)
            total += user.references;
        return total;
    }

    int countReads = 0;
    int itemReads = 0;
    // After the first count read, the count shrinks by this many (members that left).
    LONG removeAfterReads = 0;

private:
    std::vector<FakeUser> mUsers;
};
