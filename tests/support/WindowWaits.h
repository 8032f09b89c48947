// Waiting in tests for what another thread does, without a fixed sleep, and
// finding the windows it shows. Test programs run side by side on one X
// display, so a window is looked for only among this process's own.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// True as soon as condition holds; false when it still does not after the
// time, which by default is generous: a test program shares the machine with
// the others and with builds, and a wait costs only what the condition takes.
inline bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 20000)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(20);
    }
    return true;
}

// A top-level window of this process with that class and, when given, that caption.
inline HWND FindProcessWindow(const wchar_t* className, const wchar_t* caption = nullptr)
{
    for (HWND hWnd = FindWindowExW(nullptr, nullptr, className, caption); hWnd;
         hWnd = FindWindowExW(nullptr, hWnd, className, caption)) {
        DWORD process = 0;
        GetWindowThreadProcessId(hWnd, &process);
        if (process == GetCurrentProcessId())
            return hWnd;
    }
    return nullptr;
}

// Runs the messages waiting for this thread (paints included).
inline void PumpWaitingMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// As WaitFor, for a thread whose own windows must go on meanwhile: it runs
// its messages while it waits.
inline bool WaitPumping(const std::function<bool()>& condition, DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        PumpWaitingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}
