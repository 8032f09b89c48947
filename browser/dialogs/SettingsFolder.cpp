/*
 * Checks a typed folder, creates it if needed and derives the two file paths in it; it also
 * compares paths written in different ways. Prepare runs its tests from the cheapest up and
 * touches the disk last, so text refused for its form or length leaves no folder behind. Target is
 * filled only on success, refusal only on failure.
 */
#include "dialogs/SettingsFolder.h"

#include "settings/SettingNames.h"

#include <windows.h>
#include <shlobj.h>

#include <cwctype>

namespace {

constexpr wchar_t kDatabaseFile[] = L"history.db";

// Takes a drive with a slash, or two leading slashes and something after them. "C:\" passes, while
// "C:data" fails, since it depends on the drive's current folder.
bool IsFullPath(const std::wstring& text)
{
    const bool drive = text.size() >= 3 && std::iswalpha(text[0]) && text[1] == L':' &&
                       (text[2] == L'\\' || text[2] == L'/');
    const bool network = text.size() >= 3 && (text[0] == L'\\' || text[0] == L'/') &&
                         (text[1] == L'\\' || text[1] == L'/');
    return drive || network;
}

std::wstring FullPathOf(const std::wstring& path)
{
    // The first call returns the size with the terminator, the second the length without it:
    // "C:\a" needs 5 and then gives 4, so the resize drops the spare character.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    full.resize(length);
    return full;
}

// The long form of a path that exists; others stay as they are.
std::wstring LongPathOf(const std::wstring& path)
{
    const DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (needed == 0)
        return path;
    std::wstring longPath(needed, L'\0');
    const DWORD length = GetLongPathNameW(path.c_str(), longPath.data(), needed);
    longPath.resize(length);
    return longPath;
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring WithoutTrailingBackslash(std::wstring path)
{
    // Stops at three characters so that "C:\" keeps its backslash; "C:" alone would mean the
    // drive's current folder.
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

}  // namespace

std::wstring SettingsFolder::AddTrailingBackslash(const std::wstring& text)
{
    if (text.empty() || text.back() == L'\\' || text.back() == L'/')
        return text;
    return text + L"\\";
}

bool SettingsFolder::Prepare(const std::wstring& text, FolderTarget& target, std::wstring& refusal)
{
    if (text.empty()) {
        refusal = L"Please enter the folder for the Convolog settings and the chat history database.";
        return false;
    }
    if (!IsFullPath(text)) {
        refusal = L"The folder \"" + text + L"\" is not a full path. Please enter a folder such as C:\\Convolog\\.";
        return false;
    }
    const std::wstring folder = AddTrailingBackslash(FullPathOf(text));
    const std::wstring settingsPath = folder + SettingNames::ApplicationSettingsFile;
    // MAX_PATH, 260, counts the terminator, so the longest settings path taken has 259 characters.
    if (text.size() > kMaxTextLength || settingsPath.size() >= MAX_PATH) {
        refusal = L"The folder path is too long. Please choose a shorter one.";
        return false;
    }
    const std::wstring bare = WithoutTrailingBackslash(folder);
    if (!IsFolder(bare)) {
        SHCreateDirectoryExW(nullptr, bare.c_str(), nullptr);
        // The folder's presence decides, not the result of the call, so one that appeared in the
        // meantime is accepted.
        if (!IsFolder(bare)) {
            refusal = L"Could not create the folder \"" + folder + L"\".";
            return false;
        }
    }
    target = { folder, folder + kDatabaseFile, settingsPath };
    return true;
}

bool SettingsFolder::SamePath(const std::wstring& first, const std::wstring& second)
{
    // "C:\X\..\Data\" becomes "C:\Data" and "c:/data" becomes "c:\data"; the comparison then
    // ignores case and finds them equal.
    const std::wstring a = WithoutTrailingBackslash(LongPathOf(FullPathOf(first)));
    const std::wstring b = WithoutTrailingBackslash(LongPathOf(FullPathOf(second)));
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}
