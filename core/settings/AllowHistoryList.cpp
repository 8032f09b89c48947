/*
 * Keeps each contact's recording permission in a map that mirrors the settings file. Load fills
 * the map from the directory's handles, IsAllowed asks it before the file, and SetAllowed changes
 * both. One lock guards the map.
 */
#include "settings/AllowHistoryList.h"

#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "util/TextConversions.h"

#include <vector>

namespace {

bool StoredPermission(IIniFile& file, const std::wstring& handle)
{
    std::wstring value;
    file.ReadString(value, SettingNames::AllowHistory, handle, ToWString(true));
    return FromWString<bool>(value);
}

}  // namespace

AllowHistoryList::AllowHistoryList(const IUserHandles* contacts) : mContacts(contacts)
{
    Load();
}

void AllowHistoryList::Load()
{
    CriticalSectionLock lock(mLock);
    IniFile file(ApplicationSettingsKind, std::wstring());
    std::vector<std::wstring> handles = mContacts->GetUserHandles();
    mPermissions.clear();
    for (const std::wstring& handle : handles)
        mPermissions.emplace(handle, StoredPermission(file, handle));
}

// Compares two copies, so the lock is not held meanwhile. A handle that left the directory is not
// reported; one going from "1" to "0" is added as false.
void AllowHistoryList::Reload(Permissions& changed)
{
    Permissions before = Copy();
    Load();
    for (const auto& [handle, allowed] : Copy()) {
        auto old = before.find(handle);
        if (old == before.end() || old->second != allowed)
            changed.emplace(handle, allowed);
    }
}

bool AllowHistoryList::IsAllowed(std::wstring handle)
{
    {
        CriticalSectionLock lock(mLock);
        auto found = mPermissions.find(handle);
        if (found != mPermissions.end())
            return found->second;
    }
    IniFile file(ApplicationSettingsKind, std::wstring());
    return StoredPermission(file, handle);
}

void AllowHistoryList::SetAllowed(const std::wstring& handle, bool allowed)
{
    // The file goes first: a Load between the two steps then reads the new value. The other way
    // round it would put the old one back into the map.
    IniFile(ApplicationSettingsKind, std::wstring()).WriteString(SettingNames::AllowHistory, handle, ToWString(allowed));
    CriticalSectionLock lock(mLock);
    mPermissions[handle] = allowed;
}

Permissions AllowHistoryList::Copy()
{
    CriticalSectionLock lock(mLock);
    return mPermissions;
}
