/*
 * Derives per-user names by joining text alone; the disk is not touched, so a path given here need
 * not exist. ComputeUserPaths builds on UserFolderName, which escapes a handle but refuses none;
 * IsUsableFolderName is the separate test to make beforehand.
 */
#include "settings/UserPaths.h"

#include <cwchar>

namespace {

bool IsForbiddenInFolderName(wchar_t c)
{
    // The two slashes are not in this set, so they would pass unescaped; IsUsableFolderName is
    // what refuses them.
    return c < 32 || std::wcschr(L"<>:\"|?*", c) != nullptr;
}

}  // namespace

bool IsUsableFolderName(const std::wstring& handle)
{
    return !handle.empty() && handle != L"." && handle != L".." && handle.find_first_of(L"\\/") == std::wstring::npos;
}

std::wstring UserFolderName(const std::wstring& handle)
{
    std::wstring name;
    for (wchar_t c : handle) {
        if (!IsForbiddenInFolderName(c)) {
            name += c;
            continue;
        }
        // Room for "#", two digits and the terminator: every escaped character is below 128, so
        // "a:b" gives "a#3ab".
        wchar_t escaped[4];
        std::swprintf(escaped, 4, L"#%02x", static_cast<unsigned>(c));
        name += escaped;
    }
    return name;
}

UserPaths ComputeUserPaths(const std::wstring& moduleFolder, const std::wstring& userProfile,
                           const std::wstring& handle)
{
    UserPaths paths;
    paths.moduleFolder = moduleFolder;
    paths.storeLibrary = moduleFolder + L"ConvologStore.dll";
    if (!handle.empty()) {
        paths.skypeFolder = userProfile + L"\\Application Data\\Skype\\" + UserFolderName(handle) + L"\\";
        paths.profileFolder = paths.skypeFolder + L"Convolog\\";
        paths.skypeConfigFile = paths.skypeFolder + L"config.xml";
    }
    paths.defaultDatabase = paths.profileFolder + L"history.db";
    return paths;
}
