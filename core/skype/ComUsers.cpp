/*
 * Copies the texts of Skype's user objects into ordinary strings, so that the results do not
 * depend on those objects afterwards. Each collector asks Skype anew for every member, and the
 * first failing call throws away the partly built list.
 */
#include "skype/ComUsers.h"

#include "skype/ComCollections.h"
#include "SkypeUsers.h"

#include <algorithm>
#include <locale>

namespace {

void RequireObject(IUnknown* object)
{
    // Raising E_POINTER as a _com_error lets a null object take the same path as a failed Skype
    // call, instead of crashing at the first use.
    if (!object)
        _com_issue_error(E_POINTER);
}

std::wstring LowerCase(std::wstring text)
{
    std::locale locale;
    std::transform(text.begin(), text.end(), text.begin(), [&](wchar_t c) { return std::tolower(c, locale); });
    return text;
}

}  // namespace

std::wstring BstrToWString(const _bstr_t& text)
{
    const wchar_t* characters = text;
    // Passing the length keeps a text whole even if it holds a null character.
    return characters ? std::wstring(characters, text.length()) : std::wstring();
}

std::wstring GetComUserDisplayName(IUser* user)
{
    RequireObject(user);
    std::wstring handle = BstrToWString(user->GetHandle());
    std::wstring fullName = BstrToWString(user->GetFullName());
    return ChooseUserName(BstrToWString(user->GetDisplayName()), fullName, handle);
}

ChatUserList CollectUserNamePairs(IUserCollection* users)
{
    RequireObject(users);
    ChatUserList pairs;
    ForEachItem(users, [&](IUserPtr user) { pairs.push_back({BstrToWString(user->GetHandle()), GetComUserDisplayName(user)}); });
    return pairs;
}

std::vector<std::wstring> CollectUserHandles(IUserCollection* users)
{
    RequireObject(users);
    std::vector<std::wstring> handles;
    ForEachItem(users, [&](IUserPtr user) { handles.push_back(BstrToWString(user->GetHandle())); });
    return handles;
}

bool CompareUsersByName(const UserInfo& first, const UserInfo& second)
{
    // Names that differ only in case count as equal, neither coming before the other, which keeps
    // this a valid ordering for sorting.
    return LowerCase(first.displayName) < LowerCase(second.displayName);
}
