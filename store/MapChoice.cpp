#include "MapChoice.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

bool StartsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, wcslen(prefix), prefix) == 0;
}

// Where the system itself finds the file or folder, through every link and
// mount point on the way; empty when it cannot be opened or asked.
std::wstring FinalPath(const std::wstring& path)
{
    // Asking for attributes alone lets the open share the file with every
    // other handle, SQLite's own among them.
    const FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return std::wstring();
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    std::vector<wchar_t> final(GetFinalPathNameByHandleW(file.get(), nullptr, 0, flags) + 1);
    const DWORD length = GetFinalPathNameByHandleW(file.get(), final.data(), DWORD(final.size()), flags);
    return length > 0 && length < final.size() ? std::wstring(final.data(), length) : std::wstring();
}

// The rule for a path that names where the file lies.
bool MayMapFinalPath(const std::wstring& path)
{
    std::wstring local = path;
    // The long form of a drive path names the same drive; every other path
    // that starts with two separators is a share, a device or a volume by name.
    if (StartsWith(local, L"\\\\?\\") && local.size() > 5 && local[5] == L':')
        local.erase(0, 4);
    if (local.empty() || StartsWith(local, L"\\\\"))
        return false;

    // The volume the path lies on: a volume mounted into a folder of another
    // counts as what it is.
    std::vector<wchar_t> volume(local.size() + MAX_PATH + 1);
    if (!GetVolumePathNameW(local.c_str(), volume.data(), DWORD(volume.size())))
        return false;
    return GetDriveTypeW(volume.data()) == DRIVE_FIXED;
}

}  // namespace

bool MayMapFile(const std::wstring& path)
{
    return MayMapFinalPath(FinalPath(path));
}
