/*
 * Runs the standalone program on a temporary user profile and measures how its history window
 * fills after a second start. The constructor writes the client's scenario and creates the profile
 * folder, but not the database, which has to be at DatabasePath() before OpenTheWindow runs. The
 * profile and scenario reach the program through environment variables inherited at its start, so
 * LauncherEnvironment has to outlive both starts. The shell window tells that the program is up
 * and is also the way to ask it to close.
 */
#include "LauncherRoad.h"

#include <shlobj.h>

#include "settings/SettingNames.h"
#include "settings/UserPaths.h"
#include "util/ScopedHandle.h"

#include <string>

namespace {

constexpr DWORD kStartLimitMs = 60 * 1000;
constexpr DWORD kEndLimitMs = 30 * 1000;

// With length -1 the conversion counts the closing zero, which pop_back then drops: "é1" needs 4
// bytes and leaves 3, and an empty text leaves an empty string.
std::string Utf8(const std::wstring& text)
{
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), int(bytes.size()), nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

std::string Scenario(const std::vector<std::wstring>& contacts)
{
    std::string scenario = "user me | Myself | Me\n";
    for (const std::wstring& handle : contacts) {
        const std::string name = Utf8(handle);
        scenario += "contact " + name + " | " + name + " | " + name + "\n";
    }
    return scenario + "attach accept\n";
}

// The program's environment while it is started: its user profile and the
// simulated client's scenario. This process's own values come back after.
class LauncherEnvironment {
public:
    LauncherEnvironment(const std::wstring& userProfile, const std::wstring& scenario)
        : mUserProfile(Value(L"USERPROFILE"))
    {
        SetEnvironmentVariableW(L"USERPROFILE", userProfile.c_str());
        SetEnvironmentVariableW(L"CONVOLOG_SKYPE_SCENARIO", scenario.c_str());
    }
    ~LauncherEnvironment()
    {
        SetEnvironmentVariableW(L"USERPROFILE", mUserProfile.c_str());
        SetEnvironmentVariableW(L"CONVOLOG_SKYPE_SCENARIO", nullptr);
    }
    LauncherEnvironment(const LauncherEnvironment&) = delete;
    LauncherEnvironment& operator=(const LauncherEnvironment&) = delete;

private:
    static std::wstring Value(const wchar_t* name)
    {
        wchar_t value[MAX_PATH] = L"";
        GetEnvironmentVariableW(name, value, MAX_PATH);
        return value;
    }
    std::wstring mUserProfile;
};

ScopedHandle StartLauncher()
{
    // CreateProcessW may write into its command line, so it gets a string of its own and not a
    // constant.
    std::wstring commandLine = ProgramFolder() + L"ConvologLauncher.exe";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return ScopedHandle();
    // The thread handle is not needed; the process handle passes to the caller, who waits on it.
    CloseHandle(process.hThread);
    return ScopedHandle(process.hProcess);
}

HWND Shell() { return FindWindowW(nullptr, L"ConvologTrayWindow"); }

double CpuSeconds(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    const auto seconds = [](const FILETIME& time) {
        // FILETIME counts units of 100 nanoseconds in two halves, so 5,000,000 units are 0.5 s.
        return double((ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// Attached, its contacts written and the recent ones worked out: the program
// then waits for the user, nearly idle.
bool WaitUntilSettled(HANDLE process)
{
    // One deadline covers both loops. Each wait on the process serves as the pause between two
    // looks and also notices at once when the program ends early.
    const ULONGLONG end = GetTickCount64() + kStartLimitMs;
    while (!Shell())
        if (GetTickCount64() > end || WaitForSingleObject(process, 100) == WAIT_OBJECT_0)
            return false;
    for (double before = CpuSeconds(process);; ) {
        if (GetTickCount64() > end || WaitForSingleObject(process, 500) == WAIT_OBJECT_0)
            return false;
        const double now = CpuSeconds(process);
        // Less than 0.02 s of processor time in half a second counts as idle. Readings of 1.50,
        // 1.80 and 1.81 s go on after the first step of 0.30 and settle at the second of 0.01.
        if (now - before < 0.02)
            return true;
        before = now;
    }
}

void EndTheProgram(HANDLE process)
{
    if (HWND shell = Shell())
        PostMessageW(shell, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process, kEndLimitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process, 1);
        // TerminateProcess returns before the process is gone. Waiting here keeps the next road
        // from meeting the old program or its open files.
        WaitForSingleObject(process, kEndLimitMs);
    }
}

}  // namespace

// mFolder is declared first in the class, so it exists when the next two members take their paths
// from it.
LauncherProfile::LauncherProfile(const std::vector<std::wstring>& contacts)
    : mUserProfile(mFolder.path().substr(0, mFolder.path().size() - 1)),
      mScenario(mFolder.file(L"road.scenario"))
{
    WriteWholeFile(mScenario, Scenario(contacts));
    const UserPaths paths = ComputeUserPaths(ProgramFolder(), mUserProfile, L"me");
    SHCreateDirectoryExW(nullptr, paths.profileFolder.c_str(), nullptr);
    mDatabase = paths.defaultDatabase;
    mSettings = paths.profileFolder + SettingNames::ApplicationSettingsFile;
}

Road LauncherProfile::OpenTheWindow(size_t rows) const
{
    // Settings saved during an earlier road would otherwise carry over into this one.
    DeleteFileW(mSettings.c_str());
    const LauncherEnvironment environment(mUserProfile, mScenario);
    const ScopedHandle program = StartLauncher();
    if (!program || !WaitUntilSettled(program.get())) {
        if (program)
            EndTheProgram(program.get());
        return Road();
    }
    // Read before the watch starts, so taking the figure does not lengthen the road.
    const Memory before = ProcessMemory(program.get());
    const Stopwatch watch;
    // Only the first process is followed, since the window belongs to it; the second is started
    // just to ask for the window.
    const ScopedHandle secondStart = StartLauncher();
    Road road = FollowTheLoad([] { return FindWindowW(L"ConvologHistoryWindow", nullptr); }, rows, watch,
                              program.get());
    road.memoryBefore = before;
    EndTheProgram(program.get());
    return road;
}
