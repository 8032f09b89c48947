// What the window-layer tests share: a visible top-level host window, message
// pumping, and a screenshot of the host when a test fails.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atlwin.h>

// Runs the messages that are waiting for this thread (paints included).
void PumpMessages();

// A plain visible top-level window of the given client size.
class HostWindow : public ATL::CWindowImpl<HostWindow, ATL::CWindow, ATL::CFrameWinTraits> {
public:
    DECLARE_WND_CLASS(L"ConvologTestHost")
    BEGIN_MSG_MAP(HostWindow)
    END_MSG_MAP()

    HostWindow(int width, int height);
    ~HostWindow();
};

// The one host of the program: showing a new top-level window for every
// test would cost more than the tests.
HostWindow& SharedHost();

// Every window test gets the host, emptied after the test; a failing test
// leaves a picture of its window.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() : mHost(SharedHost()) {}
    void TearDown() override;
    virtual HWND PicturedWindow() const { return mHost; }

    HostWindow& mHost;
};
