// The folder that holds the history database and the application settings
// file, as the user types it on the Options page: what it must be to be
// taken, and the files it stands for.
#pragma once

#include <string>

struct FolderTarget {
    std::wstring folder;        // full, ending in "\"
    std::wstring dbPath;        // folder + "history.db"
    std::wstring settingsPath;  // folder + "HistoryApplicationSettings.ini"
};

class SettingsFolder {
public:
    // The most the folder's edit box takes.
    static constexpr size_t kMaxTextLength = 254;

    // Fills target from the text, creating the folder (and its parents) when
    // missing. False, with the reason for the user, when the text is empty,
    // not a full path, too long, or names a folder that cannot be created.
    static bool Prepare(const std::wstring& text, FolderTarget& target, std::wstring& refusal);

    // Whether two spellings name the same file or folder: case, "/" for "\",
    // "." and ".." and short names do not matter.
    static bool SamePath(const std::wstring& first, const std::wstring& second);

    // The text followed by "\" unless it ends in "\" or "/"; empty stays empty.
    static std::wstring AddTrailingBackslash(const std::wstring& text);
};
