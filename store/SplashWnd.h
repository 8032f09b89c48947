// The picture shown while an existing database is brought up to date: a
// borderless window on a thread of its own, centred on the monitor under the
// mouse cursor. Its window class belongs to this library's module and lives
// only as long as the splash does, so that unloading the library leaves no
// class whose window procedure is gone.
#pragma once

#include <windows.h>

#include <objbase.h>
#include <gdiplus.h>

#include <string>

struct SplashWnd {
    HANDLE thread = nullptr;
    DWORD threadId = 0;
    HANDLE readyEvent = nullptr;
    Gdiplus::Image* picture = nullptr;  // the record's own copy
    std::wstring title;
    HWND owner = nullptr;
    HWND window = nullptr;

    // Starts the splash thread unless one runs, and waits until the window
    // shows (5000 ms at most).
    static void Show(SplashWnd& record);
    // Stops the thread, releases the picture and clears the title; harmless
    // without a thread.
    static void Hide(SplashWnd& record);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// The thread routine; returns 0.
unsigned __stdcall SplashThread(void* record);

// The whole splash of one upgrade: GDI+ started, "splash.png" of the folder
// loaded and shown when asked for; on leaving, the splash is stopped, the
// pictures released and GDI+ shut down, in that order.
class UpgradeSplash {
public:
    UpgradeSplash(const std::wstring& folder, bool show);
    ~UpgradeSplash();
    UpgradeSplash(const UpgradeSplash&) = delete;
    UpgradeSplash& operator=(const UpgradeSplash&) = delete;

private:
    ULONG_PTR m_gdiplusToken = 0;
    ULONG_PTR m_hookToken = 0;
    Gdiplus::GdiplusStartupOutput m_gdiplus = {};
    bool m_started = false;
    Gdiplus::Image* m_loaded = nullptr;
    SplashWnd m_record;
};
