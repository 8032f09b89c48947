#include "MapChoice.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, wcslen(prefix), prefix) == 0;
}

}  // namespace

bool MayMapFile(const std::wstring& path)
{
    std::wstring local = path;
    std::replace(local.begin(), local.end(), L'/', L'\\');
    // The long form of a drive path names the same drive; every other path
    // that starts with two separators is a share, a device or a volume by name.
    if (StartsWith(local, L"\\\\?\\") && local.size() > 5 && local[5] == L':')
        local.erase(0, 4);
    if (local.empty() || StartsWith(local, L"\\\\"))
        return false;

    // The volume the path really lies on: a folder mounted from elsewhere or
    // a drive letter standing for a share counts as what it is.
    std::vector<wchar_t> volume(local.size() + MAX_PATH + 1);
    if (!GetVolumePathNameW(local.c_str(), volume.data(), DWORD(volume.size())))
        return false;
    return GetDriveTypeW(volume.data()) == DRIVE_FIXED;
}
