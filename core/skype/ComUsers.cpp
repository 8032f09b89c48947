#include "skype/ComUsers.h"

#include <algorithm>
#include <locale>

namespace {

void RequireObject(IUnknown* object)
{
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
    return characters ? std::wstring(characters, text.length()) : std::wstring();
}

std::wstring GetComUserDisplayName(IUser* user)
{
    RequireObject(user);
    std::wstring name = BstrToWString(user->GetHandle());
    std::wstring fullName = BstrToWString(user->GetFullName());
    if (!fullName.empty())
        name = fullName;
    std::wstring displayName = BstrToWString(user->GetDisplayName());
    if (!displayName.empty())
        name = displayName;
    return name;
}

ChatUserList CollectUserNamePairs(IUserCollection* users)
{
    RequireObject(users);
    ChatUserList pairs;
    // The count is read again before each item: the collection may change meanwhile.
    for (long i = 1; i <= users->GetCount(); ++i) {
        IUserPtr user = users->GetItem(i);
        pairs.push_back({BstrToWString(user->GetHandle()), GetComUserDisplayName(user)});
    }
    return pairs;
}

std::vector<std::wstring> CollectUserHandles(IUserCollection* users)
{
    RequireObject(users);
    std::vector<std::wstring> handles;
    for (long i = 1; i <= users->GetCount(); ++i)
        handles.push_back(BstrToWString(users->GetItem(i)->GetHandle()));
    return handles;
}

bool CompareUsersByName(const UserInfo& first, const UserInfo& second)
{
    return LowerCase(first.displayName) < LowerCase(second.displayName);
}
