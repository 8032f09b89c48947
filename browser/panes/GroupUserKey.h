// How the history browser names a contact of its contacts tree: the group
// name, ":" and the contact's Skype handle.
#pragma once

#include <string>
#include <utility>

using GroupUser = std::pair<std::wstring, std::wstring>;  // (group, handle)

std::wstring MakeGroupUserKey(const GroupUser& pair);
// Split at the first ":"; a key without one gives two empty parts.
GroupUser SplitGroupUserKey(const std::wstring& key);
