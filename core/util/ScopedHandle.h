// The owner of a kernel handle (thread, event, file, mapping): closes it when
// it goes, on every path. Both "no handle" values count as empty.
#pragma once

#include <windows.h>

#include <utility>

class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(HANDLE handle) : mHandle(handle) {}
    ~ScopedHandle() { Close(); }
    ScopedHandle(ScopedHandle&& other) noexcept : mHandle(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    HANDLE get() const { return mHandle; }
    bool valid() const { return mHandle != nullptr && mHandle != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return valid(); }

    // Closes the handle held so far and takes the new one.
    void Reset(HANDLE handle = nullptr)
    {
        Close();
        mHandle = handle;
    }
    // Gives the handle up without closing it.
    HANDLE Release() { return std::exchange(mHandle, nullptr); }

private:
    void Close()
    {
        if (valid())
            CloseHandle(mHandle);
        mHandle = nullptr;
    }

    HANDLE mHandle = nullptr;
};
