#include "PaneTestSupport.h"

#include "settings/IniFile.h"
#include "settings/SettingNames.h"

#include "ModalAnswer.h"
#include "PostedInput.h"
#include "Screenshot.h"
#include "TestFiles.h"

#include <algorithm>

namespace {

// Common Controls 6 classes must be registered before the first control is made.
const bool kControlsReady = [] {
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
}();

// Made at the first call, so the window is created when a test needs it and not during static
// initialization.
PaneHost& SharedPaneHost()
{
    static PaneHost host;
    return host;
}

}  // namespace

std::unique_ptr<IniFile> UseSettingsFolder(const TempFolder& folder)
{
    IniFile(PluginSettingsKind, ProgramFolder());  // the plugin settings file of a fresh process
    IniFile plugin(PluginSettingsKind, folder.path());
    // The path has to be stored before the application file is opened below, which is given no
    // folder itself.
    plugin.WriteString(SettingNames::HistoryApplication, SettingNames::SettingsPath, folder.path());
    return std::make_unique<IniFile>(ApplicationSettingsKind, std::wstring());
}

void ForgetSettingsFolder()
{
    IniFile(PluginSettingsKind, ProgramFolder());  // the plugin settings file of a fresh process
}

PaneHost::PaneHost()
{
    RECT at = {40, 40, 40 + 320, 40 + 480};
    Create(nullptr, at, L"Pane test", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE);
    PumpPaneMessages();
}

PaneHost::~PaneHost()
{
    if (IsWindow())
        DestroyWindow();
}

LRESULT PaneHost::OnCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    mSent.push_back({message, wParam, lParam});
    return 1;
}

int PaneHost::Count(UINT message) const
{
    return static_cast<int>(
        std::count_if(mSent.begin(), mSent.end(), [message](const Sent& s) { return s.message == message; }));
}

WPARAM PaneHost::LastWParam(UINT message) const
{
    // Searches from the newest message back. A message whose wParam is 0 gives the same result as
    // none, so use Count to tell them apart.
    for (auto sent = mSent.rbegin(); sent != mSent.rend(); ++sent)
        if (sent->message == message)
            return sent->wParam;
    return 0;
}

PaneTest::PaneTest() : mHost(SharedPaneHost())
{
    mHost.mSent.clear();
    HoldShift(false);
}

void PaneTest::KeepScreenshot(const wchar_t* name)
{
    PumpPaneMessages();
    mHost.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Wine copies what was painted to the screen a moment later, while the
    // thread waits for messages: the picture is taken after that.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 150, QS_ALLINPUT);
    PumpPaneMessages();
    SaveWindowScreenshot(mHost, ScreenshotPath(name));
}

void PaneTest::TearDown()
{
    // The picture comes first, since the loop below destroys what it shows.
    if (HasFailure()) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".failed";
        KeepScreenshot(std::wstring(name.begin(), name.end()).c_str());
    }
    HoldShift(false);
    while (HWND child = ::GetWindow(mHost, GW_CHILD))
        ::DestroyWindow(child);
    // Messages still queued are delivered now and not during the next test.
    PumpPaneMessages();
}

void PumpPaneMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Click(HWND window, POINT at, WPARAM keys)
{
    PostClick(window, at, keys);
    PumpPaneMessages();
}

void ClickItem(HWND tree, HTREEITEM item, WPARAM keys)
{
    // Scrolling moves the item, so its point is taken afterwards.
    TreeView_EnsureVisible(tree, item);
    Click(tree, ItemPoint(tree, item), keys);
}

void Drag(HWND window, POINT from, const std::vector<POINT>& through)
{
    // DragDetect looks at the button's state, which posted messages do not set.
    SetKeyDown(VK_LBUTTON, true);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    // With no points to pass through, the button goes up where it went down.
    POINT last = from;
    for (POINT at : through) {
        PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        last = at;
    }
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
    PumpPaneMessages();
    // Released only after the pump, because the handlers look at the key state while they run.
    SetKeyDown(VK_LBUTTON, false);
}

void PressKey(HWND window, UINT key)
{
    PostKeyPress(window, static_cast<WORD>(key));
    PumpPaneMessages();
}

POINT ItemPoint(HWND tree, HTREEITEM item)
{
    RECT label = {};
    TreeView_GetItemRect(tree, item, &label, TRUE);
    return {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
}

int ItemImage(HWND tree, HTREEITEM item)
{
    TVITEMW data = {};
    data.mask = TVIF_IMAGE;
    data.hItem = item;
    TreeView_GetItem(tree, &data);
    return data.iImage;
}

std::vector<std::wstring> ChildTexts(HWND tree, HTREEITEM item)
{
    std::vector<std::wstring> texts;
    // TVI_ROOT is a marker and not an item with children, so the walk starts at the first
    // top-level item.
    HTREEITEM child = item == TVI_ROOT ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, item);
    for (; child != nullptr; child = TreeView_GetNextSibling(tree, child))
        texts.push_back(ItemText(tree, child));
    return texts;
}

HTREEITEM ItemAt(HWND tree, std::initializer_list<std::wstring> texts)
{
    HTREEITEM item = TVI_ROOT;
    // Once a text is missing the item stays null through the remaining texts; an empty list gives
    // TVI_ROOT.
    for (const std::wstring& text : texts)
        item = item ? ChildByText(tree, item, text) : nullptr;
    return item;
}

namespace {

std::vector<MenuItemState> ItemStates(HMENU menu)
{
    std::vector<MenuItemState> states;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE;
        GetMenuItemInfoW(menu, i, TRUE, &info);
        if (!(info.fType & MFT_SEPARATOR))
            states.push_back({info.wID, !(info.fState & MFS_DISABLED), (info.fState & MFS_CHECKED) != 0});
    }
    return states;
}

}  // namespace

std::vector<MenuItemState> ShowAndCloseMenu(HWND window, UINT message, POINT at, bool chooseFirst)
{
    std::vector<MenuItemState> states;
    POINT screen = at;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    ModalAnswer answer(
        [&](HWND menu) {
            states = ItemStates(ModalAnswer::MenuOf(menu));
            if (chooseFirst)
                PostKeyDowns(menu, {VK_DOWN, VK_RETURN});
            else
                EndMenu();
        },
        ModalWindow::Menu());
    PostMessageW(window, message, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    PumpPaneMessages();
    return states;
}
