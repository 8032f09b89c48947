// A user as the client knew it when the object was made.
#pragma once

#include "ClientData.h"
#include "DispatchObject.h"
#include "ValueReaders.h"

namespace SkypeServer {

// Answers from its own copy with no attachment check, so a user obtained earlier can still be read
// after the client detaches.
class UserObject : public DispatchObject<IUser> {
public:
    // Taken by value and moved into place, so an existing UserData is copied once.
    explicit UserObject(UserData user) : m_user(std::move(user)) {}

    STDMETHODIMP get_Handle(BSTR* handle) override
    {
        return ReadText(L"IUser::get_Handle", __uuidof(IUser), m_user.handle, handle);
    }
    STDMETHODIMP get_FullName(BSTR* fullName) override
    {
        return ReadText(L"IUser::get_FullName", __uuidof(IUser), m_user.fullName, fullName);
    }
    STDMETHODIMP get_DisplayName(BSTR* displayName) override
    {
        return ReadText(L"IUser::get_DisplayName", __uuidof(IUser), m_user.displayName, displayName);
    }

private:
    UserData m_user;
};

}  // namespace SkypeServer
