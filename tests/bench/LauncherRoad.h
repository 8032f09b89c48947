// The road as a user of the standalone program takes it: ConvologLauncher.exe
// started on a user profile whose history.db is a large history, attached to
// the simulated client and settled, then started a second time, which asks
// the running one to open its history window on the recent contacts.
#pragma once

#include "RoadFigures.h"
#include "TestFiles.h"

#include <string>
#include <vector>

class LauncherProfile {
public:
    // A user profile of the signed-in "me", whose client knows these contacts.
    explicit LauncherProfile(const std::vector<std::wstring>& contacts);
    LauncherProfile(const LauncherProfile&) = delete;
    LauncherProfile& operator=(const LauncherProfile&) = delete;

    // Where the program keeps the history of "me" in this profile.
    const std::wstring& DatabasePath() const { return mDatabase; }

    // From the second start to the last row counted; the program is ended
    // after each road, and every road opens the window for the first time.
    Road OpenTheWindow(size_t rows) const;

private:
    TempFolder mFolder;
    std::wstring mUserProfile;
    std::wstring mScenario;
    std::wstring mDatabase;
    std::wstring mSettings;
};
