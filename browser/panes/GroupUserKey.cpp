/*
 * Builds one text key from a pair and takes it apart again; only the first separator cuts, so a
 * handle may contain more.
 */
#include "panes/GroupUserKey.h"

#include "settings/SettingNames.h"

std::wstring MakeGroupUserKey(const GroupUser& pair)
{
    return pair.first + SettingNames::KeySeparator + pair.second;
}

GroupUser SplitGroupUserKey(const std::wstring& key)
{
    const size_t separator = key.find(SettingNames::KeySeparator);
    if (separator == std::wstring::npos)
        return GroupUser();
    return GroupUser(key.substr(0, separator), key.substr(separator + 1));
}
