/*
 * Gives the window tests one host window, a message pump and their cleanup. SharedHost creates the
 * host on first use and keeps it until the program ends. TearDown takes the picture of a failed
 * test's window before it destroys the children of the host, since afterwards they would be
 * missing from it.
 */
#include "WindowTestSupport.h"

#include <string>

#include "Screenshot.h"

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

HostWindow::HostWindow(int width, int height) {
    RECT rc = { 0, 0, width, height };
    // Grows the client rectangle to the window's. Left and top become negative, so the size is
    // right - left and bottom - top.
    AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
    RECT at = { 40, 40, 40 + rc.right - rc.left, 40 + rc.bottom - rc.top };
    Create(nullptr, at, L"Window layer test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE);
    PumpMessages();
}

HostWindow::~HostWindow() {
    if (IsWindow()) DestroyWindow();
}

HostWindow& SharedHost() {
    static HostWindow host(480, 360);
    return host;
}

void WindowTest::TearDown() {
    const HWND pictured = PicturedWindow();
    if (HasFailure() && ::IsWindow(pictured)) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        PumpMessages();
        SaveWindowScreenshot(pictured, ScreenshotPath(std::wstring(name.begin(), name.end())));
    }
    // The test's objects still exist here, so their windows end normally.
    while (HWND child = ::GetWindow(mHost, GW_CHILD)) ::DestroyWindow(child);
}

// Common Controls 6 classes must be registered before the first control is made.
static const bool kControlsReady = [] {
    INITCOMMONCONTROLSEX init = { sizeof(init), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES };
    return InitCommonControlsEx(&init) != FALSE;
}();
