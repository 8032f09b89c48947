#include "SkypeUserReader.h"

#include "SkypeUsers.h"

namespace {

class ScopedBstr {
public:
    ScopedBstr() = default;
    ~ScopedBstr() { SysFreeString(mText); }
    ScopedBstr(const ScopedBstr&) = delete;
    ScopedBstr& operator=(const ScopedBstr&) = delete;

    BSTR* receive() { return &mText; }
    std::wstring text() const { return mText ? std::wstring(mText, SysStringLen(mText)) : std::wstring(); }

private:
    BSTR mText = nullptr;
};

class ScopedUser {
public:
    ScopedUser() = default;
    ~ScopedUser()
    {
        if (mUser)
            mUser->Release();
    }
    ScopedUser(const ScopedUser&) = delete;
    ScopedUser& operator=(const ScopedUser&) = delete;

    IUser** receive() { return &mUser; }
    IUser* get() const { return mUser; }

private:
    IUser* mUser = nullptr;
};

bool ReadText(IUser& user, HRESULT (STDMETHODCALLTYPE IUser::*property)(BSTR*), std::wstring& text)
{
    ScopedBstr value;
    if (FAILED((user.*property)(value.receive())))
        return false;
    text = value.text();
    return true;
}

}  // namespace

bool ReadSkypeUser(IUser& user, ChatUser& result)
{
    std::wstring fullName;
    std::wstring displayName;
    if (!ReadText(user, &IUser::get_Handle, result.name) || !ReadText(user, &IUser::get_FullName, fullName) ||
        !ReadText(user, &IUser::get_DisplayName, displayName))
        return false;
    result.displayName = result.name;
    if (!fullName.empty())
        result.displayName = fullName;
    if (!displayName.empty())
        result.displayName = displayName;
    return true;
}

void ForEachSkypeUser(IUserCollection& users, const std::function<void(const ChatUser&)>& visit)
{
    for (LONG index = 1;; ++index) {
        LONG count = 0;
        if (FAILED(users.get_Count(&count)) || index > count)
            return;
        ScopedUser user;
        if (FAILED(users.get_Item(index, user.receive())) || !user.get())
            return;
        ChatUser member;
        if (!ReadSkypeUser(*user.get(), member))
            return;
        visit(member);
    }
}
