/*
 * Starts ExtmodHost.exe once per command line and compares its exit code with the one expected for
 * the way FakeExtmod.dll is told to behave, or for a missing library or bad arguments.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the host program and returns its exit code.
DWORD RunHost(const std::wstring& arguments)
{
    // Kept in a writable string because CreateProcessW may modify the command line it is given.
    std::wstring commandLine = L"ExtmodHost.exe " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hProcess, 30000);
    // A host still running after 30 seconds yields STILL_ACTIVE (259), which like -1 matches no
    // expected code.
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

}  // namespace

TEST(ExtmodHostTest, ExitCodeTellsHowTheLibraryBehaved)
{
    struct Case {
        const wchar_t* arguments;
        DWORD code;
    };
    const Case cases[] = {
        {L"FakeExtmod.dll --text1 good --open-after 10 --finalize-after 50", 0},
        {L"FakeExtmod.dll --text1 good --no-text2 --finalize-after 0", 0},
        {L"FakeExtmod.dll --text1 no-interface", 3},
        {L"FakeExtmod.dll --text1 open-fails --open-after 0 --finalize-after 50", 4},
        {L"FakeExtmod.dll --text1 finalize-fails", 5},
        {L"FakeExtmod.dll --text1 no-callback", 6},
        {L"FakeExtmod.dll --text1 callback-twice", 6},
        {L"NoSuchLibrary.dll", 2},
        {L"FakeExtmod.dll --open-after soon", 1},
        {L"", 1},
    };
    // The arguments are plain ASCII, so narrowing them character by character keeps the failure
    // text readable.
    for (const Case& c : cases)
        EXPECT_EQ(c.code, RunHost(c.arguments)) << std::string(c.arguments, c.arguments + wcslen(c.arguments));
}
