// The whole hosted road in a process of its own: the plugin host stand-in
// loads ConvologCore.dll, the simulated client plays a scenario, and the
// recorded history is read back from the database.
#include <windows.h>

#include "RawDatabase.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

const char kScenario[] =
    "user me | Myself | Me\n"
    "contact alice | Alice Smith | Alice\n"
    "chat #me/$alice | me, alice\n"
    "autoloadpm 1\n"
    "attach accept\n"
    "at 100 message #me/$alice | 1 | alice | Hello through the host | 3\n"
    // Neither a file transfer nor an event Convolog does not know records anything.
    "at 150 filetransfer 8\n"
    "at 200 event 99\n"
    // The call joins the chat the message made today: the same two people.
    "at 300 call 7 | alice | Alice | 2 | 8 | 0\n";

// Runs the host with the given environment additions; its exit code.
DWORD RunHost(const std::wstring& arguments, std::string& output)
{
    TempFolder logFolder;
    std::wstring logPath = logFolder.file(L"host.txt");
    SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
    HANDLE log = CreateFileW(logPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    std::wstring commandLine = L"ExtmodHost.exe " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = log;
    startup.hStdError = log;
    PROCESS_INFORMATION process = {};
    DWORD code = static_cast<DWORD>(-1);
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(log);
    output = ReadWholeFile(logPath);
    return code;
}

}  // namespace

TEST(HostedRunTest, TheHostLoadsTheCoreWhichRecordsTheScenarioAndCallsTheHostBackOnce)
{
    TempFolder profile;
    WriteWholeFile(profile.file(L"talk.scenario"), kScenario);
    std::wstring userProfile = profile.path().substr(0, profile.path().size() - 1);
    SetEnvironmentVariableW(L"USERPROFILE", userProfile.c_str());
    SetEnvironmentVariableW(L"CONVOLOG_SKYPE_SCENARIO", profile.file(L"talk.scenario").c_str());

    std::string output;
    DWORD code = RunHost(L"ConvologCore.dll --text1 hosted --open-after 50 --finalize-after 1500", output);
    SetEnvironmentVariableW(L"CONVOLOG_SKYPE_SCENARIO", nullptr);
    EXPECT_EQ(0u, code) << output;
    EXPECT_NE(std::string::npos, output.find("host callback: \"hosted\"")) << output;

    RawDatabase db(profile.path() + L"Application Data\\Skype\\me\\Convolog\\history.db");
    EXPECT_EQ((std::vector<std::string>{"Hello through the host|3", "Missed call from Alice.|8"}),
              db.Rows("select body, type from messages order by id"));
}
