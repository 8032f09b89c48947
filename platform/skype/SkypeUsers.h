// The user and user-collection interfaces, with the rest of the Skype
// automation interfaces, and the rule by which a user is named.
#pragma once

#include "SkypeApi.h"

#include <string>

// What a user is shown as: the display name, else the full name, else the handle.
inline std::wstring ChooseUserName(const std::wstring& displayName, const std::wstring& fullName,
                                   const std::wstring& handle)
{
    return !displayName.empty() ? displayName : !fullName.empty() ? fullName : handle;
}
