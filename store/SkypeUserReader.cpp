/*
 * Copies users out of Skype's COM objects into ChatUser records. ForEachSkypeUser fetches one item
 * at a time, has ReadSkypeUser fill a record from it and passes that to the visitor; members
 * visited before a failure stay visited.
 */
#include "SkypeUserReader.h"

#include "SkypeUsers.h"

#include <atlbase.h>

namespace {

// Takes the property getter as a member pointer, so one routine serves the three texts. A null
// BSTR counts as empty text, not as a failure.
bool ReadText(IUser& user, HRESULT (STDMETHODCALLTYPE IUser::*property)(BSTR*), std::wstring& text)
{
    CComBSTR value;
    if (FAILED((user.*property)(&value)))
        return false;
    text = value ? std::wstring(value, value.Length()) : std::wstring();
    return true;
}

}  // namespace

bool ReadSkypeUser(IUser& user, ChatUser& result)
{
    // On a false return result may already hold the handle, since the getters run in order.
    std::wstring fullName;
    std::wstring displayName;
    if (!ReadText(user, &IUser::get_Handle, result.name) || !ReadText(user, &IUser::get_FullName, fullName) ||
        !ReadText(user, &IUser::get_DisplayName, displayName))
        return false;
    result.displayName = ChooseUserName(displayName, fullName, result.name);
    return true;
}

void ForEachSkypeUser(IUserCollection& users, const std::function<void(const ChatUser&)>& visit)
{
    for (LONG index = 1;; ++index) {
        LONG count = 0;
        if (FAILED(users.get_Count(&count)) || index > count)
            return;
        // Declared inside the loop so that each item is released before the next one is fetched.
        CComPtr<IUser> user;
        if (FAILED(users.get_Item(index, &user)) || !user)
            return;
        ChatUser member;
        if (!ReadSkypeUser(*user, member))
            return;
        visit(member);
    }
}
