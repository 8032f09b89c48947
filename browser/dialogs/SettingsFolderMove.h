// Moves the history database and the application settings file into the
// folder the user chose, as one operation: the folder is checked and both
// questions asked before anything is touched, the paths are written only
// once the files are where they name, and a failure puts everything back
// (the old paths, the old database reopened) and tells the user.
#pragma once

#include "dialogs/SettingsFolder.h"

#include <windows.h>

#include <functional>
#include <string>

// Asks whether to replace the file at path when one is there; true to go on.
using FileQuestion = std::function<bool(const std::wstring& question, const std::wstring& path)>;

struct FolderMoveResult {
    bool refused = false;            // the folder was not taken; nothing was touched
    bool failed = false;             // a move failed; everything is as it was
    bool storeOnAnotherFile = false;  // the store now works on another database file
    bool settingsMoved = false;      // the settings file was moved into the folder
};

class SettingsFolderMove {
public:
    SettingsFolderMove(HWND owner, FileQuestion ask);

    // folderText: what the user typed; settingsPath: where the application
    // settings file is now. Writes [DB] Path into the settings file at its
    // final place and [HistoryApplication] SettingsPath into the plugin
    // settings file.
    FolderMoveResult Run(const std::wstring& folderText, const std::wstring& settingsPath);

private:
    bool MoveDatabase(const std::wstring& from, const std::wstring& to, bool replace);
    void Tell(const std::wstring& text);

    HWND mOwner;
    FileQuestion mAsk;
};
