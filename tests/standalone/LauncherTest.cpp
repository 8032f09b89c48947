// ConvologLauncher.exe as a user starts it: separate processes, the
// simulated client playing a scenario timed from the program's start, the
// shell's hidden window found and closed from here.
#include <windows.h>

#include "RawDatabase.h"
#include "TestFiles.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A process starts, answers or ends within this even on a busy machine.
constexpr DWORD kPatience = 60000;

// Owns the handles of a started process and ends the process if it still runs at destruction, so
// an assertion that leaves a test early leaves no launcher behind. It cannot be copied, as two
// owners would close the same handles.
class Process {
public:
    // folder: the current folder of the new process; empty for ours.
    explicit Process(const std::wstring& program, const std::wstring& folder = L"")
    {
        // The quotes keep a path with spaces in one piece, since no separate program name is
        // passed. The string is a local copy because CreateProcessW may write into the command
        // line it is given.
        std::wstring commandLine = L"\"" + program + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        mStarted = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  folder.empty() ? nullptr : folder.c_str(), &startup, &mInfo) != FALSE;
    }
    ~Process()
    {
        // After a failed start mInfo holds no handles, so there is nothing to wait for or close.
        if (!mStarted)
            return;
        // A wait of 0 only asks whether the process still runs. A killed process ends with 99,
        // which cannot be mistaken for the 0 the tests expect.
        if (WaitForSingleObject(mInfo.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(mInfo.hProcess, 99);
        CloseHandle(mInfo.hThread);
        CloseHandle(mInfo.hProcess);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return mStarted; }
    DWORD id() const { return mInfo.dwProcessId; }
    // The exit code, or STILL_ACTIVE when it did not end in time.
    DWORD Wait(DWORD milliseconds) const
    {
        // STILL_ACTIVE stays as the answer when the wait times out. Wait(0) therefore works as a
        // question whether the process runs, without waiting.
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(mInfo.hProcess, milliseconds) == WAIT_OBJECT_0)
            GetExitCodeProcess(mInfo.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION mInfo = {};
    bool mStarted = false;
};

// A top-level window of the process with this class and title, waited for.
HWND WaitForWindow(DWORD processId, const wchar_t* className, const wchar_t* title, DWORD milliseconds = kPatience)
{
    struct Search {
        DWORD processId;
        const wchar_t* className;
        const wchar_t* title;
        HWND found;
    } search = {processId, className, title, nullptr};
    for (DWORD start = GetTickCount(); GetTickCount() - start < milliseconds; Sleep(50)) {
        EnumWindows(
            [](HWND window, LPARAM data) {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t name[128] = L"", text[128] = L"";
                GetClassNameW(window, name, 128);
                GetWindowTextW(window, text, 128);
                if (owner != s->processId || (s->className && std::wstring(name) != s->className) ||
                    std::wstring(text) != s->title)
                    return TRUE;
                s->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
    }
    return nullptr;
}

// The texts of a message box's static controls, joined.
std::wstring BoxText(HWND box)
{
    std::wstring texts;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM data) {
            wchar_t name[32] = L"", text[256] = L"";
            GetClassNameW(child, name, 32);
            GetWindowTextW(child, text, 256);
            // The class check leaves out the buttons, whose captions would otherwise be joined to
            // the message. Returning TRUE goes on to the next child.
            if (std::wstring(name) == L"Static")
                *reinterpret_cast<std::wstring*>(data) += text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

bool WaitForText(const std::wstring& path, const std::string& text, DWORD milliseconds)
{
    return WaitFor([&] { return FileExists(path) && ReadWholeFile(path).find(text) != std::string::npos; },
                   milliseconds);
}

// Sets up a user profile in a temporary folder and hands it to the launcher through environment
// variables. Child processes inherit these at their start, so Prepare has to come before the first
// Process of a test.
class LauncherTest : public ::testing::Test {
protected:
    // The user "me", logging on, and the scenario's lines after the set-up.
    void Prepare(const std::string& timeline)
    {
        const std::string scenario =
            "user me | Myself | Me\ncontact alice | Alice Smith | Alice\nchat #me/$alice | me, alice\n"
            "clock start\n" + timeline;
        WriteWholeFile(mProfile.file(L"launcher.scenario"), scenario);
        // The folder's path ends with a backslash, which is cut off here; the other paths are made
        // by appending to it directly.
        SetEnvironmentVariableW(L"USERPROFILE", mProfile.path().substr(0, mProfile.path().size() - 1).c_str());
        SetEnvironmentVariableW(L"CONVOLOG_SKYPE_SCENARIO", mProfile.file(L"launcher.scenario").c_str());
        const std::wstring folder = ConvologFolder();
        // CreateDirectoryW makes one level at a time, so the parents come first in the list.
        for (const std::wstring& level : {mProfile.path() + L"Application Data", mProfile.path() + L"Application Data\\Skype",
                                          mProfile.path() + L"Application Data\\Skype\\me", folder})
            CreateDirectoryW(level.c_str(), nullptr);
        WritePrivateProfileStringW(L"HistoryApplication", L"SettingsPath", folder.c_str(),
                                   (folder + L"PluginSettings.ini").c_str());
        // Logging is switched on before the launcher starts, because the tests follow the plugin
        // object through lines in plugin.log.
        WritePrivateProfileStringW(L"Logging", L"LoggingInfo", L"1", (folder + L"HistoryApplicationSettings.ini").c_str());
    }
    // A null value removes the variable, so a process started by a later test does not inherit
    // this scenario.
    void TearDown() override { SetEnvironmentVariableW(L"CONVOLOG_SKYPE_SCENARIO", nullptr); }

    std::wstring ConvologFolder() const { return mProfile.path() + L"Application Data\\Skype\\me\\Convolog\\"; }
    std::wstring Log() const { return ConvologFolder() + L"plugin.log"; }
    static std::wstring Launcher() { return ProgramFolder() + L"ConvologLauncher.exe"; }

    TempFolder mProfile;
};

}  // namespace

TEST_F(LauncherTest, SkypeStartingLaterStoppingAndStartingAgainIsRecordedAndWmCloseEndsWithCodeZero)
{
    Prepare("offline\n"
            "at 300 start\n"
            "at 2000 message #me/$alice | 1 | alice | Before the stop | 3\n"
            "at 3000 stop\n"
            "at 5000 start\n"
            "at 7000 message #me/$alice | 2 | alice | After the new start | 3\n");
    Process launcher(Launcher());
    ASSERT_TRUE(launcher.started());
    HWND shell = WaitForWindow(launcher.id(), nullptr, L"ConvologTrayWindow");
    ASSERT_NE(nullptr, shell);
    EXPECT_FALSE(IsWindowVisible(shell));
    // Each plugin object starts the log afresh. The shell's thread handles the
    // second one's message before the close posted after it.
    EXPECT_TRUE(WaitForText(Log(), "ConvologCore::~ConvologCore", kPatience)) << "the stop deleted the first";
    EXPECT_TRUE(WaitFor(
        [this] {
            const std::string log = FileExists(Log()) ? ReadWholeFile(Log()) : std::string();
            return log.find("ConvologCore::~ConvologCore") == std::string::npos &&
                   log.find("EventsHandler::MessageStatus") != std::string::npos;
        },
        kPatience))
        << "the second one recorded a message";
    PostMessageW(shell, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, launcher.Wait(kPatience));
    EXPECT_NE(std::string::npos, ReadWholeFile(Log()).find("ConvologCore::~ConvologCore"))
        << "the plugin object was deleted at the end";
    RawDatabase db(ConvologFolder() + L"history.db");
    EXPECT_EQ((std::vector<std::string>{"Before the stop", "After the new start"}),
              db.Rows("select body from messages order by skype_id"));
}

TEST_F(LauncherTest, SecondStartOpensTheHistoryOfTheRunningOneAndExits)
{
    Prepare("");
    Process first(Launcher());
    HWND shell = WaitForWindow(first.id(), nullptr, L"ConvologTrayWindow");
    ASSERT_NE(nullptr, shell);
    ASSERT_TRUE(WaitForText(Log(), "EventsHandler::EventsHandler", kPatience)) << "the plugin object is set up";
    Process second(Launcher());
    EXPECT_EQ(0u, second.Wait(kPatience));
    EXPECT_TRUE(WaitForText(Log(), "EventsHandler::OpenHistory", kPatience));
    EXPECT_EQ(STILL_ACTIVE, first.Wait(0)) << "the first one runs on";
    PostMessageW(shell, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, first.Wait(kPatience));
}

TEST_F(LauncherTest, SecondStartWhileSkypeIsNotAttachedAsksTheUserToLogOn)
{
    Prepare("offline\n");
    Process first(Launcher());
    HWND shell = WaitForWindow(first.id(), nullptr, L"ConvologTrayWindow");
    ASSERT_NE(nullptr, shell);
    Process second(Launcher());
    EXPECT_EQ(0u, second.Wait(kPatience));
    HWND box = WaitForWindow(first.id(), L"#32770", L"Convolog");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"Please, logon to Skype in order to start using the Convolog.", BoxText(box));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    PostMessageW(shell, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, first.Wait(kPatience));
}

TEST_F(LauncherTest, LauncherWithoutTheCoreLibraryExitsAtOnce)
{
    TempFolder alone;
    ASSERT_TRUE(CopyFileW(Launcher().c_str(), alone.file(L"ConvologLauncher.exe").c_str(), FALSE));
    // Its current folder holds no core either: the plain name is looked for there too.
    Process launcher(alone.file(L"ConvologLauncher.exe"), alone.path());
    ASSERT_TRUE(launcher.started());
    EXPECT_EQ(0u, launcher.Wait(kPatience));
}
