/*
 * Runs one test of this same executable in a child process and lets both sides meet through a
 * counter in named shared memory. The constructor launches the child, Passes and Kill wait on its
 * process handle, and the destructor ends a child that is still running. Variable reads the
 * settings a child inherits through its environment.
 */
#include "WorkerProcess.h"

std::wstring Variable(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

std::wstring UniqueName(const wchar_t* prefix)
{
    // The counter keeps names apart that one process makes within the same clock tick.
    static LONG counter = 0;
    return std::wstring(prefix) + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
           std::to_wstring(InterlockedIncrement(&counter)) + L"." + std::to_wstring(GetTickCount());
}

namespace {

HANDLE StartWorker(const std::wstring& testName)
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // The path is quoted because it may contain spaces. The string is not const because
    // CreateProcessW may write into its command line.
    std::wstring commandLine = L"\"" + std::wstring(program) +
                               L"\" --gtest_also_run_disabled_tests --gtest_brief=1 --gtest_filter=" + testName;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

constexpr DWORD kEndWaitMs = 10000;

}  // namespace

WorkerProcess::WorkerProcess(const std::wstring& testName) : mProcess(StartWorker(testName)) {}

WorkerProcess::~WorkerProcess()
{
    if (started() && Running())
        Kill();
}

bool WorkerProcess::Passes(DWORD milliseconds) const
{
    DWORD exitCode = 1;
    return started() && WaitForSingleObject(mProcess.get(), milliseconds) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(mProcess.get(), &exitCode) && exitCode == 0;
}

bool WorkerProcess::Kill()
{
    // TerminateProcess returns before the process is gone, hence the wait. Exit code 3 makes a
    // later Passes return false.
    return started() && TerminateProcess(mProcess.get(), 3) &&
           WaitForSingleObject(mProcess.get(), kEndWaitMs) == WAIT_OBJECT_0;
}

// The first creator gets zero-filled memory, so the count starts at 0; a later one opens the same
// mapping and sees the current value.
SharedCount::SharedCount(const std::wstring& name)
    : mMapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG), name.c_str()))
{
    if (mMapping.get())
        mValue = static_cast<volatile LONG*>(MapViewOfFile(mMapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LONG)));
}

SharedCount::~SharedCount()
{
    if (mValue)
        UnmapViewOfFile(const_cast<LONG*>(mValue));
}

bool SharedCount::WaitFor(LONG value, DWORD milliseconds) const
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (Get() < value) {
        if (GetTickCount64() > end)
            return false;
        Sleep(5);
    }
    return true;
}
