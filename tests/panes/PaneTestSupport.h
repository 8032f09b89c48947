// What the navigation pane tests share: a visible top-level window that
// reflects its children's notifications back (as the panes do) and records
// the history window's custom messages it gets, clicks and keys posted to a
// window with the messages then pumped, and screenshots.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "PostedInput.h"
#include "TreeItems.h"

#include <gtest/gtest.h>

#include <atlwin.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class IniFile;
class TempFolder;

// Test programs run side by side in one folder: each test keeps both
// settings files in a folder of its own. Returns the application settings file.
std::unique_ptr<IniFile> UseSettingsFolder(const TempFolder& folder);
// Back to the files next to the program, as at the start of a process.
void ForgetSettingsFolder();

class PaneHost : public ATL::CWindowImpl<PaneHost, ATL::CWindow, ATL::CFrameWinTraits> {
public:
    DECLARE_WND_CLASS(L"ConvologPaneTestHost")
    BEGIN_MSG_MAP(PaneHost)
        MESSAGE_RANGE_HANDLER(WM_USER + 201, WM_USER + 222, OnCustomMessage)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    struct Sent {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    PaneHost();
    ~PaneHost();

    int Count(UINT message) const;
    // The wParam of the last such message; 0 when none came.
    WPARAM LastWParam(UINT message) const;

    std::vector<Sent> mSent;

private:
    LRESULT OnCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL&);
};

// One host for the program; each test gets it empty and leaves a picture
// of it when it fails.
class PaneTest : public ::testing::Test {
protected:
    PaneTest();
    void TearDown() override;
    // Saves the host's picture as screenshots/<name>.png.
    void KeepScreenshot(const wchar_t* name);

    PaneHost& mHost;
};

void PumpPaneMessages();
// A posted click with the given MK_ keys, then the messages are pumped.
void Click(HWND window, POINT at, WPARAM keys = 0);
// A click on the item's label, scrolled into view first.
void ClickItem(HWND tree, HTREEITEM item, WPARAM keys = 0);
// Button down, moves to each point, button up.
void Drag(HWND window, POINT from, const std::vector<POINT>& through);
// A posted key press, then the messages are pumped.
void PressKey(HWND window, UINT key);
// The centre of an item's label.
POINT ItemPoint(HWND tree, HTREEITEM item);
int ItemImage(HWND tree, HTREEITEM item);
// The texts of the item's children (of the top-level items for TVI_ROOT).
std::vector<std::wstring> ChildTexts(HWND tree, HTREEITEM item);
// The item reached from the top by these texts; none when one is missing.
HTREEITEM ItemAt(HWND tree, std::initializer_list<std::wstring> texts);

// Runs the context menu that the message opens: records the states of its
// items while it shows, then closes it without a choice, or chooses its
// first item with the keys.
struct MenuItemState {
    UINT id;
    bool enabled;
    bool checked;
};
std::vector<MenuItemState> ShowAndCloseMenu(HWND window, UINT message, POINT at, bool chooseFirst = false);
