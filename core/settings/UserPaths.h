// Every per-user place Convolog uses, worked out once from the core library's
// folder, the user's profile folder and the signed-in handle. Set-up fills the
// process-wide records (settings files, store paths, logging) from it; the
// settings dialog and the standalone shell change it the same way.
#pragma once

#include <string>

struct UserPaths {
    std::wstring moduleFolder;       // the core library's folder; "sqlite3.dll" lies here too
    std::wstring skypeFolder;        // Skype's own folder of the signed-in user, holding its "config.xml"
    std::wstring profileFolder;      // Convolog's folder inside it: settings files, logs, the database
    std::wstring storeLibrary;       // "ConvologStore.dll" beside the core library
    std::wstring defaultDatabase;    // "history.db" in the per-user folder, unless [DB] Path says otherwise
    std::wstring skypeConfigFile;    // Skype's "config.xml"
};

// A handle that is empty, "." or "..", or holds "\" or "/" would lead the
// per-user folder outside Skype's folder.
bool IsUsableFolderName(const std::wstring& handle);

// The folder name of a handle, the way the client names its own per-user
// folder: each character a folder name cannot hold becomes "#" and its two
// lower-case hex digits (":" is "#3a"); every other character stays.
std::wstring UserFolderName(const std::wstring& handle);

// All folders end in "\". userProfile is the USERPROFILE value, without a
// trailing "\"; the handle must be usable as a folder name. Without a handle
// (no signed-in user) the user's folders are empty and the database is
// "history.db" in the current folder.
UserPaths ComputeUserPaths(const std::wstring& moduleFolder, const std::wstring& userProfile,
                           const std::wstring& handle);
