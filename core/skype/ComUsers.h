// Texts of Skype users and user collections. Skype failures arrive as
// _com_error; a missing object is a failure too.
#pragma once

#include "ConvologStore.h"
#include "SkypeApi.h"

#include <string>
#include <vector>

// The text of a BSTR that Skype returned; empty for a null one.
std::wstring BstrToWString(const _bstr_t& text);

// The display name, else the full name, else the handle.
std::wstring GetComUserDisplayName(IUser* user);
// (handle, display name) of each member, in the collection's order.
ChatUserList CollectUserNamePairs(IUserCollection* users);
// The handles of the collection, in its order.
std::vector<std::wstring> CollectUserHandles(IUserCollection* users);
// Display names compared lower-cased with the global locale's rules.
bool CompareUsersByName(const UserInfo& first, const UserInfo& second);
