// Second processes on the same database: this test program started again to
// run one disabled test, which takes its settings from environment variables
// it inherits and tells how far it got through a count shared by name.
#pragma once

#include <windows.h>

#include <string>

class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle = nullptr) : mHandle(handle) {}
    ~ScopedHandle()
    {
        if (mHandle)
            CloseHandle(mHandle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    HANDLE get() const { return mHandle; }

private:
    HANDLE mHandle;
};

// An environment variable of this process; empty when it is not set.
std::wstring Variable(const wchar_t* name);

// A name for kernel objects that no other process running now uses.
std::wstring UniqueName(const wchar_t* prefix);

// Starts this program running only the given test, a disabled one so that
// an ordinary run skips it; null when it could not be started.
HANDLE StartWorker(const std::wstring& testName);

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
