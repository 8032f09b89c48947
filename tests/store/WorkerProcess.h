// Second processes on the same database: this test program started again to
// run one disabled test, which takes its settings from environment variables
// it inherits and tells how far it got through a count shared by name.
#pragma once

#include <windows.h>

#include "util/ScopedHandle.h"

#include <string>

// An environment variable of this process; empty when it is not set.
std::wstring Variable(const wchar_t* name);

// A name for kernel objects that no other process running now uses.
std::wstring UniqueName(const wchar_t* prefix);

// This program started again running only the given test, a disabled one
// so that an ordinary run skips it. A worker still running when its owner
// goes (a test that failed half-way) is ended.
class WorkerProcess {
public:
    explicit WorkerProcess(const std::wstring& testName);
    ~WorkerProcess();
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    bool started() const { return mProcess.get() != nullptr; }
    HANDLE get() const { return mProcess.get(); }
    bool Running() const { return WaitForSingleObject(mProcess.get(), 0) == WAIT_TIMEOUT; }
    // True when it ends within the time and its test passed.
    bool Passes(DWORD milliseconds) const;
    // Ends it at once, wherever it is; true once it is gone.
    bool Kill();

private:
    ScopedHandle mProcess;
};

// A count that processes share by name: created by the first, opened by the others.
class SharedCount {
public:
    explicit SharedCount(const std::wstring& name);
    ~SharedCount();
    SharedCount(const SharedCount&) = delete;
    SharedCount& operator=(const SharedCount&) = delete;

    bool valid() const { return mValue != nullptr; }
    LONG Get() const { return InterlockedCompareExchange(mValue, 0, 0); }
    void Set(LONG value) { InterlockedExchange(mValue, value); }
    // True once the count reaches at least value, false after milliseconds.
    bool WaitFor(LONG value, DWORD milliseconds) const;

private:
    ScopedHandle mMapping;
    volatile LONG* mValue = nullptr;
};
