// Frame windows (a rebar or toolbar on top, a status bar below, the client
// window between them), the update-UI map that keeps toolbar buttons and menu
// items in step with the program's state, and dialog control resizing.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include <atlwin.h>
#include "atlapp.h"
#include "atlctrls.h"

// Builds the frame around an application's client window and keeps layout and command states
// current. CFrameWindowImpl registers the window class and creates the window; UpdateLayout then
// takes the visible bars off the client area and gives the rest to m_hWndClient. CUpdateUI records
// command states first and applies them later, to toolbars and child windows on request and to
// menus as they open. CDialogResize needs DlgResize_Init to record a reference layout before it
// can move controls. These classes handle messages only if the derived class's message map chains
// to them.
#define ATL_IDW_TOOLBAR 0xE800
#define ATL_IDW_STATUS_BAR 0xE801
#define ATL_IDW_BAND_FIRST 0xEB00
#define ATL_IDS_IDLEMESSAGE 0xE001

#define ATL_SIMPLE_TOOLBAR_STYLE (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | TBSTYLE_TOOLTIPS)
// For a toolbar inside a rebar band: CCS_NORESIZE and CCS_NOPARENTALIGN stop the control from
// sizing and placing itself, which is the rebar's job there.
#define ATL_SIMPLE_TOOLBAR_PANE_STYLE                                                                  \
    (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | CCS_NODIVIDER | CCS_NORESIZE |       \
     CCS_NOPARENTALIGN | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT)
#define ATL_SIMPLE_REBAR_STYLE \
    (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_AUTOSIZE)
#define ATL_SIMPLE_REBAR_NOBORDER_STYLE \
    (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | RBS_VARHEIGHT | RBS_AUTOSIZE | CCS_NODIVIDER)
#define ATL_SIMPLE_STATUSBAR_STYLE (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | SBARS_SIZEGRIP)

namespace WTL {

// A frame's window class: its icons, and the title its CreateEx loads, come
// from the resources with the common id.
struct CFrameWndClassInfo : public ATL::CWndClassInfo {
    // Zero means no common resources: Register loads no icons, and CreateEx loads no menu or
    // accelerators.
    UINT m_uCommonResourceID;

    ATOM Register(WNDPROC* pProc) {
        // The icons must be in m_wc before the base class registers it, and are needed only while
        // m_atom is still 0. A class with m_lpszOrigName set is built on an existing window class,
        // and its icons are left alone.
        if (m_atom == 0 && m_uCommonResourceID != 0 && m_lpszOrigName == nullptr) {
            m_wc.hIcon = LoadCommonIcon(SM_CXICON, SM_CYICON);
            m_wc.hIconSm = LoadCommonIcon(SM_CXSMICON, SM_CYSMICON);
        }
        return ATL::CWndClassInfo::Register(pProc);
    }

private:
    // The common icon in the size of the two system metrics.
    HICON LoadCommonIcon(int cxMetric, int cyMetric) const {
        // LoadImageW takes the wanted size, so one resource id can serve for both the large and
        // the small icon. LoadIconW would give only the large size.
        return static_cast<HICON>(::LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(),
                                               MAKEINTRESOURCEW(m_uCommonResourceID), IMAGE_ICON,
                                               ::GetSystemMetrics(cxMetric), ::GetSystemMetrics(cyMetric),
                                               LR_DEFAULTCOLOR));
    }
};

// Defines the static function that Create and CreateEx call through T. The record is a local
// static, so all windows of the class share one registration and one common id.
#define DECLARE_FRAME_WND_CLASS_EX(WndClassName, uCommonResourceID, style, bkgnd)                           \
    static WTL::CFrameWndClassInfo& GetWndClassInfo() {                                                     \
        static WTL::CFrameWndClassInfo wc = { ATL_WND_CLASS_INFO_(WndClassName, style, bkgnd), uCommonResourceID }; \
        return wc;                                                                                          \
    }

#define DECLARE_FRAME_WND_CLASS(WndClassName, uCommonResourceID) \
    DECLARE_FRAME_WND_CLASS_EX(WndClassName, uCommonResourceID, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

// The part of a frame that never calls into the derived class. CFrameWindowImpl chains its message
// map to this one and adds the handlers that do.
template <class TBase = ATL::CWindow, class TWinTraits = ATL::CFrameWinTraits>
class CFrameWindowImplBase : public ATL::CWindowImplBaseT<TBase, TWinTraits> {
public:
    // Either a rebar or a lone toolbar. CreateSimpleReBar stores its window here, but
    // CreateSimpleToolBarCtrl only returns a handle, which the caller must store or put in a band.
    HWND m_hWndToolBar = nullptr;
    HWND m_hWndStatusBar = nullptr;
    // Set from outside this class. While it is null, the frame erases its own background and keeps
    // the focus.
    HWND m_hWndClient = nullptr;
    HACCEL m_hAccel = nullptr;

    BEGIN_MSG_MAP(CFrameWindowImplBase)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    END_MSG_MAP()

    // Creates a toolbar from a toolbar resource (a version, the button size,
    // the count and the command ids, 0 for a separator) and its bitmap.
    static HWND CreateSimpleToolBarCtrl(HWND hWndParent, UINT nResourceID, BOOL bInitialSeparator = FALSE,
                                        DWORD dwStyle = ATL_SIMPLE_TOOLBAR_STYLE, UINT nID = ATL_IDW_TOOLBAR) {
        HINSTANCE resources = ATL::_AtlBaseModule.GetResourceInstance();
        HRSRC found = ::FindResourceW(resources, MAKEINTRESOURCEW(nResourceID), MAKEINTRESOURCEW(241));  // RT_TOOLBAR
        if (found == nullptr) return nullptr;
        const WORD* data = static_cast<const WORD*>(::LockResource(::LoadResource(resources, found)));
        // The header takes four WORDs, so the ids begin at index 4. Any version but 1 is refused,
        // because the fields after it could not be relied on.
        if (data == nullptr || data[0] != 1) return nullptr;
        const int width = data[1];
        const int height = data[2];
        const int count = data[3];
        const WORD* ids = data + 4;

        std::vector<TBBUTTON> buttons;
        if (bInitialSeparator) buttons.push_back(Separator());
        // Images are counted apart from the entries, since a separator has no picture in the
        // bitmap. For the ids 100, 0, 101 the buttons get images 0 and 1, and image ends at 2, the
        // count passed with TB_ADDBITMAP.
        int image = 0;
        for (int i = 0; i < count; ++i) {
            if (ids[i] == 0) {
                buttons.push_back(Separator());
                continue;
            }
            TBBUTTON button = {};
            button.iBitmap = image++;
            button.idCommand = ids[i];
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
            buttons.push_back(button);
        }

        HWND hWnd = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, dwStyle, 0, 0, 100, 100, hWndParent,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                                      ATL::_AtlBaseModule.GetModuleInstance(), nullptr);
        if (hWnd == nullptr) return nullptr;
        CToolBarCtrl toolBar(hWnd);
        // The order matters: the control must know the size of TBBUTTON before bitmaps or buttons
        // are added, and the bitmap size before the bitmap.
        toolBar.SetButtonStructSize();
        toolBar.SetBitmapSize(width, height);
        if (image > 0) {
            // The control loads the bitmap itself from this module and id, so the bitmap resource
            // must have the same id as the toolbar resource.
            TBADDBITMAP bitmap = { resources, nResourceID };
            toolBar.SendMessage(TB_ADDBITMAP, image, reinterpret_cast<LPARAM>(&bitmap));
        }
        if (!buttons.empty()) toolBar.AddButtons(static_cast<int>(buttons.size()), buttons.data());
        // Leaves room for the button's edges around the image: 16 by 15 pixels give buttons of 23
        // by 22.
        toolBar.SetButtonSize(width + 7, height + 7);
        return hWnd;
    }

    static HWND CreateSimpleReBarCtrl(HWND hWndParent, DWORD dwStyle = ATL_SIMPLE_REBAR_STYLE,
                                      UINT nID = ATL_IDW_TOOLBAR) {
        HWND hWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW, REBARCLASSNAMEW, nullptr, dwStyle, 0, 0, 100, 100, hWndParent,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                                      ATL::_AtlBaseModule.GetModuleInstance(), nullptr);
        if (hWnd == nullptr) return nullptr;
        // A mask of 0 tells the rebar that it has no image list.
        REBARINFO info = { sizeof(REBARINFO), 0, nullptr };
        ::SendMessageW(hWnd, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
        return hWnd;
    }
    // The frame window must exist already, as it becomes the parent. Call this before
    // AddSimpleReBarBand, which adds its band to the handle stored here.
    BOOL CreateSimpleReBar(DWORD dwStyle = ATL_SIMPLE_REBAR_STYLE, UINT nID = ATL_IDW_TOOLBAR) {
        m_hWndToolBar = CreateSimpleReBarCtrl(this->m_hWnd, dwStyle, nID);
        return m_hWndToolBar != nullptr;
    }

    // Adds a band holding hWndBand. A toolbar band is as wide as its buttons
    // (or cxWidth) and can shrink to its first button, showing a chevron for
    // the buttons it hides.
    static BOOL AddSimpleReBarBandCtrl(HWND hWndReBar, HWND hWndBand, int nID = 0, LPCWSTR lpstrTitle = nullptr,
                                       BOOL bNewRow = FALSE, int cxWidth = 0, BOOL bFullWidthAlways = FALSE) {
        CReBarCtrl reBar(hWndReBar);
        REBARBANDINFOW band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_ID | RBBIM_SIZE | RBBIM_IDEALSIZE;
        if (lpstrTitle != nullptr) band.fMask |= RBBIM_TEXT;
        band.fStyle = RBBS_CHILDEDGE | RBBS_USECHEVRON;
        if (bNewRow) band.fStyle |= RBBS_BREAK;
        band.lpText = const_cast<LPWSTR>(lpstrTitle);
        band.hwndChild = hWndBand;
        // Without an id the band is numbered by the present count: in a rebar with two bands the
        // next one gets 0xEB00 + 2 = 0xEB02. Such numbers are distinct as long as no band has been
        // removed.
        band.wID = nID != 0 ? nID : ATL_IDW_BAND_FIRST + reBar.GetBandCount();

        WCHAR className[32] = {};
        ::GetClassNameW(hWndBand, className, 32);
        CToolBarCtrl toolBar(hWndBand);
        // Toolbar messages go only to a window whose class says it is a toolbar. Any other window,
        // and a toolbar still without buttons, counts as 0 and is measured by its window rectangle
        // below.
        const int buttons = ::lstrcmpiW(className, TOOLBARCLASSNAMEW) == 0 ? toolBar.GetButtonCount() : 0;
        RECT rc = {};
        if (buttons > 0) {
            // The last button's right edge is the width of the whole row, so the buttons must be
            // in place before the band is added. Five buttons of 23 pixels give 115.
            toolBar.GetItemRect(buttons - 1, &rc);
            band.cx = cxWidth != 0 ? cxWidth : rc.right;
            // The chevron shows only when the band is narrower than its buttons.
            band.cxIdeal = rc.right;
            band.cyMinChild = rc.bottom - rc.top;
            // With bFullWidthAlways the band cannot become narrower than cx, so no button gets
            // hidden. Otherwise an untitled band may shrink to its first button, and a titled one
            // keeps a minimum of 0.
            if (bFullWidthAlways) {
                band.cxMinChild = band.cx;
            } else if (lpstrTitle == nullptr) {
                toolBar.GetItemRect(0, &rc);
                band.cxMinChild = rc.right;
            }
        } else {
            ::GetWindowRect(hWndBand, &rc);
            band.cx = cxWidth != 0 ? cxWidth : rc.right - rc.left;
            band.cxMinChild = bFullWidthAlways ? band.cx : 0;
            band.cyMinChild = rc.bottom - rc.top;
            band.cxIdeal = band.cx;
        }
        // Index -1 appends the band after the existing ones.
        return reBar.InsertBand(-1, &band);
    }
    BOOL AddSimpleReBarBand(HWND hWndBand, LPCWSTR lpstrTitle = nullptr, BOOL bNewRow = FALSE, int cxWidth = 0,
                            BOOL bFullWidthAlways = FALSE) {
        return AddSimpleReBarBandCtrl(m_hWndToolBar, hWndBand, 0, lpstrTitle, bNewRow, cxWidth, bFullWidthAlways);
    }

    BOOL CreateSimpleStatusBar(LPCWSTR lpstrText, DWORD dwStyle = ATL_SIMPLE_STATUSBAR_STYLE,
                               UINT nID = ATL_IDW_STATUS_BAR) {
        m_hWndStatusBar = ::CreateStatusWindowW(dwStyle, lpstrText, this->m_hWnd, nID);
        return m_hWndStatusBar != nullptr;
    }
    BOOL CreateSimpleStatusBar(UINT nTextID = ATL_IDS_IDLEMESSAGE, DWORD dwStyle = ATL_SIMPLE_STATUSBAR_STYLE,
                               UINT nID = ATL_IDW_STATUS_BAR) {
        // The loaded string is a temporary that lives until this statement ends, by which time the
        // status bar has been created with it.
        return CreateSimpleStatusBar(ATL::AtlLoadString(nTextID).c_str(), dwStyle, nID);
    }

    // Places the visible bars and gives the client window what is left.
    void UpdateLayout(BOOL bResizeBars = TRUE) {
        RECT rect;
        this->GetClientRect(&rect);
        // The rectangle starts as the whole client area and is narrowed in place. With a height of
        // 400, a toolbar of 28 and a status bar of 22, the client window gets top 28 and height
        // 350.
        UpdateBarsPosition(rect, bResizeBars);
        if (m_hWndClient != nullptr)
            ::SetWindowPos(m_hWndClient, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Takes the height of each visible bar off rect; a hidden or absent bar costs nothing. With
    // bResizeBars the bars first get an empty WM_SIZE, on which these controls fit themselves to
    // the parent's width. Their heights are read only afterwards, since a rebar may wrap its bands
    // into more rows.
    void UpdateBarsPosition(RECT& rect, BOOL bResizeBars = TRUE) {
        if (m_hWndToolBar != nullptr && ::IsWindowVisible(m_hWndToolBar)) {
            if (bResizeBars) {
                ::SendMessageW(m_hWndToolBar, WM_SIZE, 0, 0);
                ::InvalidateRect(m_hWndToolBar, nullptr, TRUE);
            }
            RECT bar;
            ::GetWindowRect(m_hWndToolBar, &bar);
            rect.top += bar.bottom - bar.top;
        }
        if (m_hWndStatusBar != nullptr && ::IsWindowVisible(m_hWndStatusBar)) {
            if (bResizeBars) ::SendMessageW(m_hWndStatusBar, WM_SIZE, 0, 0);
            RECT bar;
            ::GetWindowRect(m_hWndStatusBar, &bar);
            rect.bottom -= bar.bottom - bar.top;
        }
    }

    // Meant for the message loop, before TranslateMessage. A nonzero result means the message was
    // an accelerator and has already been handled, so the loop must not dispatch it as well.
    BOOL PreTranslateMessage(MSG* pMsg) {
        return m_hAccel != nullptr && ::TranslateAcceleratorW(this->m_hWnd, m_hAccel, pMsg);
    }

    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        // The client window covers the background; erasing it only flickers.
        if (m_hWndClient != nullptr) return 1;
        // With no client window, the message goes on to default processing, which paints the class
        // background.
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        // Passes the focus on, so that keyboard input reaches the client window when the frame
        // itself is given the focus.
        if (m_hWndClient != nullptr && ::IsWindowVisible(m_hWndClient)) ::SetFocus(m_hWndClient);
        bHandled = FALSE;
        return 1;
    }

    // The hidden buttons of a toolbar band, offered as a menu below the chevron.
    void ShowChevronMenu(LPNMREBARCHEVRON chevron) {
        REBARBANDINFOW band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD;
        // The notification names only a band index, so the toolbar is found through the band's
        // child window.
        CReBarCtrl(chevron->hdr.hwndFrom).GetBandInfo(chevron->uBand, &band);
        CToolBarCtrl toolBar(band.hwndChild);
        if (toolBar.m_hWnd == nullptr) return;
        RECT visible;
        toolBar.GetClientRect(&visible);
        HMENU menu = ::CreatePopupMenu();
        const int count = toolBar.GetButtonCount();
        for (int i = 0; i < count; ++i) {
            TBBUTTON button = {};
            RECT rc = {};
            toolBar.GetButton(i, &button);
            toolBar.GetItemRect(i, &rc);
            // Lists the buttons that are cut off as well as those fully out of sight. With a
            // visible width of 100, a button from 92 to 115 is included and one that ends at
            // exactly 100 is not.
            if ((button.fsStyle & BTNS_SEP) || rc.right <= visible.right) continue;
            WCHAR text[128] = {};
            toolBar.GetButtonText(button.idCommand, text);
            UINT flags = MF_STRING | ((button.fsState & TBSTATE_ENABLED) ? 0 : MF_GRAYED) |
                         ((button.fsState & TBSTATE_CHECKED) ? MF_CHECKED : 0);
            ::AppendMenuW(menu, flags, button.idCommand, text);
        }
        // The chevron's rectangle is in the rebar's client coordinates, but the menu wants screen
        // coordinates. The count of 2 converts both corners.
        RECT at = chevron->rc;
        ::MapWindowPoints(chevron->hdr.hwndFrom, nullptr, reinterpret_cast<LPPOINT>(&at), 2);
        // Without TPM_RETURNCMD the choice reaches the frame as WM_COMMAND, just as a click on the
        // hidden button would. The call returns only once the menu has closed, so the menu can be
        // destroyed right after it.
        if (::GetMenuItemCount(menu) > 0)
            ::TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN, at.left, at.bottom, this->m_hWnd, nullptr);
        ::DestroyMenu(menu);
    }

private:
    static TBBUTTON Separator() {
        TBBUTTON button = {};
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_SEP;
        return button;
    }
};

// The derived class passes itself as T, so its own GetWndClassInfo, Create and UpdateLayout are
// used where it declares them, without virtual functions.
template <class T, class TBase = ATL::CWindow, class TWinTraits = ATL::CFrameWinTraits>
class CFrameWindowImpl : public CFrameWindowImplBase<TBase, TWinTraits> {
public:
    // The default has no common id. A frame with its own icons, menu and accelerators declares the
    // macro again with its id, and the lookup through T finds that one.
    DECLARE_FRAME_WND_CLASS(nullptr, 0)

    HWND Create(HWND hWndParent = nullptr, ATL::_U_RECT rect = nullptr, LPCWSTR szWindowName = nullptr,
                DWORD dwStyle = 0, DWORD dwExStyle = 0, HMENU hMenu = nullptr, LPVOID lpCreateParam = nullptr) {
        // Registration comes first because the base Create identifies the window class by this
        // atom.
        ATOM atom = T::GetWndClassInfo().Register(&this->m_pfnSuperWindowProc);
        // A style of 0 is replaced by the default of the window traits; any other value is taken
        // as given.
        dwStyle = T::GetWndStyle(dwStyle);
        dwExStyle = T::GetWndExStyle(dwExStyle);
        if (rect.m_lpRect == nullptr) rect.m_lpRect = &TBase::rcDefault;
        return CFrameWindowImplBase<TBase, TWinTraits>::Create(hWndParent, rect, szWindowName, dwStyle, dwExStyle,
                                                              hMenu, atom, lpCreateParam);
    }

    // Title, menu and accelerators from the class's common resource id.
    HWND CreateEx(HWND hWndParent = nullptr, ATL::_U_RECT rect = nullptr, DWORD dwStyle = 0, DWORD dwExStyle = 0,
                  LPVOID lpCreateParam = nullptr) {
        const UINT id = T::GetWndClassInfo().m_uCommonResourceID;
        HINSTANCE resources = ATL::_AtlBaseModule.GetResourceInstance();
        HMENU hMenu = id != 0 ? ::LoadMenuW(resources, MAKEINTRESOURCEW(id)) : nullptr;
        HWND hWnd = static_cast<T*>(this)->Create(hWndParent, rect, ATL::AtlLoadString(id).c_str(), dwStyle,
                                                  dwExStyle, hMenu, lpCreateParam);
        // Loaded only after Create has returned, so m_hAccel is not yet set while WM_CREATE is
        // being handled.
        if (hWnd != nullptr && id != 0) this->m_hAccel = ::LoadAcceleratorsW(resources, MAKEINTRESOURCEW(id));
        return hWnd;
    }

    // The alias is needed because the comma between the template arguments would split the name
    // into two arguments of CHAIN_MSG_MAP.
    typedef CFrameWindowImplBase<TBase, TWinTraits> _baseClass;

    BEGIN_MSG_MAP(CFrameWindowImpl)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        NOTIFY_CODE_HANDLER(RBN_AUTOSIZE, OnReBarAutoSize)
        NOTIFY_CODE_HANDLER(RBN_CHEVRONPUSHED, OnChevronPushed)
        CHAIN_MSG_MAP(_baseClass)
    END_MSG_MAP()

    LRESULT OnSize(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        // A minimized frame has an empty client area, and a layout for it would squeeze the client
        // window to nothing.
        if (wParam != SIZE_MINIMIZED) static_cast<T*>(this)->UpdateLayout();
        bHandled = FALSE;
        return 1;
    }
    // The rebar changed its own height: move the client, leave the bars alone.
    LRESULT OnReBarAutoSize(int, LPNMHDR, BOOL&) {
        // FALSE also keeps WM_SIZE from being sent to the rebar inside its own notification, which
        // could set off the next one.
        static_cast<T*>(this)->UpdateLayout(FALSE);
        return 0;
    }
    LRESULT OnChevronPushed(int, LPNMHDR pnmh, BOOL&) {
        this->ShowChevronMenu(reinterpret_cast<LPNMREBARCHEVRON>(pnmh));
        return 0;
    }
};

// Update-UI map: the element types each command id is shown in.
enum {
    // These bits serve twice: in m_wType they say where a command is shown, in m_wDirty which of
    // those places are still out of date.
    UPDUI_MENUPOPUP = 0x0001,
    UPDUI_MENUBAR = 0x0002,
    UPDUI_CHILDWINDOW = 0x0004,
    UPDUI_TOOLBAR = 0x0008,
    UPDUI_STATUSBAR = 0x0010,
};
// States of an entry.
enum {
    // Enabled is the absence of UPDUI_DISABLED and has no bit of its own, so only the latter can
    // be tested for.
    UPDUI_ENABLED = 0x0000,
    UPDUI_DISABLED = 0x0100,
    UPDUI_CHECKED = 0x0200,
    UPDUI_CHECKED2 = 0x0400,
    UPDUI_RADIO = 0x0800,
    UPDUI_DEFAULT = 0x1000,
};

struct _AtlUpdateUIMap {
    WORD m_nID;
    WORD m_wType;
};

#define BEGIN_UPDATE_UI_MAP(thisClass)                      \
    static const WTL::_AtlUpdateUIMap* GetUpdateUIMap() {   \
        static const WTL::_AtlUpdateUIMap theMap[] = {
#define UPDATE_ELEMENT(nID, wType) { static_cast<WORD>(nID), static_cast<WORD>(wType) },
// The closing row has the id 0xFFFF, at which the constructor's loop stops, so no command in the
// map may use that id.
#define END_UPDATE_UI_MAP()          \
    { static_cast<WORD>(-1), 0 } }; \
    return theMap;                   \
    }

// Keeps a state per command id of T's update-UI map. Toolbars are brought up
// to date by UIUpdateToolBar (typically from an idle handler); popup menus as
// they open.
template <class T>
class CUpdateUI {
public:
    // Copies the static map into entries of this object, all enabled, unchecked and not dirty.
    // Windows are thus taken to start in that state; one that does not needs an update with
    // bForceUpdate.
    CUpdateUI() {
        for (const _AtlUpdateUIMap* entry = T::GetUpdateUIMap(); entry->m_nID != static_cast<WORD>(-1); ++entry)
            m_entries.push_back({ entry->m_nID, entry->m_wType, UPDUI_ENABLED, 0 });
    }

    BEGIN_MSG_MAP(CUpdateUI<T>)
        MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopup)
    END_MSG_MAP()

    BOOL UIAddToolBar(HWND hWndToolBar) { return AddElement(hWndToolBar, UPDUI_TOOLBAR); }
    // Takes the parent of the controls, not a control: ApplyToChild looks up each command id
    // inside it.
    BOOL UIAddChildWindowContainer(HWND hWnd) { return AddElement(hWnd, UPDUI_CHILDWINDOW); }

    // Like the other setters, only records the state, which shows at the next update or, with
    // bForceUpdate, at once. An id that is not in the map gives FALSE.
    BOOL UIEnable(int nID, BOOL bEnable, BOOL bForceUpdate = FALSE) {
        return SetState(nID, UPDUI_DISABLED, bEnable ? 0 : UPDUI_DISABLED, bForceUpdate);
    }
    // 0 clears the check, 1 checks, 2 shows the indeterminate state.
    BOOL UISetCheck(int nID, int nCheck, BOOL bForceUpdate = FALSE) {
        const WORD state = nCheck == 1 ? UPDUI_CHECKED : nCheck == 2 ? UPDUI_CHECKED2 : 0;
        // The mask covers both check bits, so going from 2 to 1 also clears UPDUI_CHECKED2.
        return SetState(nID, UPDUI_CHECKED | UPDUI_CHECKED2, state, bForceUpdate);
    }
    BOOL UISetCheck(int nID, bool bCheck, BOOL bForceUpdate = FALSE) { return UISetCheck(nID, bCheck ? 1 : 0, bForceUpdate); }
    // Changes this id alone; clearing the previous choice of a radio group is up to the caller.
    BOOL UISetRadio(int nID, BOOL bRadio, BOOL bForceUpdate = FALSE) {
        return SetState(nID, UPDUI_RADIO, bRadio ? UPDUI_RADIO : 0, bForceUpdate);
    }
    BOOL UISetDefault(int nID, BOOL bDefault, BOOL bForceUpdate = FALSE) {
        return SetState(nID, UPDUI_DEFAULT, bDefault ? UPDUI_DEFAULT : 0, bForceUpdate);
    }
    // A result of 0 means either an enabled entry with no marks or an id that is not in the map.
    DWORD UIGetState(int nID) const {
        const Entry* entry = Find(nID);
        return entry ? entry->m_wState : 0;
    }

    // Without bForceUpdate only dirty entries are sent. A toolbar added after an earlier update
    // has cleared the dirty bits needs TRUE to receive the current states.
    BOOL UIUpdateToolBar(BOOL bForceUpdate = FALSE) { return UpdateElements(UPDUI_TOOLBAR, ApplyToToolBar, bForceUpdate); }
    BOOL UIUpdateChildWindows(BOOL bForceUpdate = FALSE) {
        return UpdateElements(UPDUI_CHILDWINDOW, ApplyToChild, bForceUpdate);
    }

    // Tries each popup entry on the opening menu, and ApplyToMenu skips the ids this menu lacks.
    // Dirty bits play no part, since a menu is brought up to date each time it opens. The message
    // stays unhandled so that others can still act on it.
    LRESULT OnInitMenuPopup(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        bHandled = FALSE;
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        for (Entry& entry : m_entries)
            if (entry.m_wType & UPDUI_MENUPOPUP) ApplyToMenu(menu, entry);
        return 0;
    }

private:
    struct Entry {
        WORD m_nID;
        WORD m_wType;
        WORD m_wState;
        // The element types whose windows do not show m_wState yet; UpdateElements clears them one
        // type at a time.
        WORD m_wDirty;
    };
    struct Element {
        HWND m_hWnd;
        WORD m_wType;
    };

    // Only stores the handle and does not bring the window up to date. A null handle, as from a
    // failed creation, is refused.
    BOOL AddElement(HWND hWnd, WORD type) {
        if (hWnd == nullptr) return FALSE;
        m_elements.push_back({ hWnd, type });
        return TRUE;
    }
    // The first row with the id wins, so a command shown in several places needs one row with its
    // types combined.
    const Entry* Find(int nID) const {
        for (const Entry& entry : m_entries)
            if (entry.m_nID == nID) return &entry;
        return nullptr;
    }
    BOOL SetState(int nID, WORD mask, WORD state, BOOL bForceUpdate) {
        Entry* entry = const_cast<Entry*>(Find(nID));
        if (entry == nullptr) return FALSE;
        // Replaces the bits under the mask and keeps the rest. Enabling an entry at 0x0300,
        // disabled and checked, has mask 0x0100 and state 0 and leaves 0x0200.
        const WORD changed = static_cast<WORD>((entry->m_wState & ~mask) | state);
        if (changed != entry->m_wState) {
            entry->m_wState = changed;
            entry->m_wDirty |= entry->m_wType;
        }
        // Shows everything still pending, not just this entry: both calls pass FALSE and so pick
        // up all dirty entries of their type.
        if (bForceUpdate) {
            UIUpdateToolBar(FALSE);
            UIUpdateChildWindows(FALSE);
        }
        return TRUE;
    }
    // Shows the changed entries (every one with bForceUpdate) in each element of the type.
    BOOL UpdateElements(WORD type, void (*apply)(HWND hWnd, const Entry& entry), BOOL bForceUpdate) {
        for (Entry& entry : m_entries) {
            if (!(entry.m_wType & type) || !(bForceUpdate || (entry.m_wDirty & type))) continue;
            for (const Element& element : m_elements)
                if (element.m_wType == type) apply(element.m_hWnd, entry);
            // Only this type's bit goes. A changed entry of type 0x000C keeps 0x0004 after a
            // toolbar update, until the child windows are updated too. The bit is cleared even if
            // no window of the type has been added.
            entry.m_wDirty &= ~type;
        }
        return TRUE;
    }
    static void ApplyToToolBar(HWND hWndToolBar, const Entry& entry) {
        CToolBarCtrl toolBar(hWndToolBar);
        int state = toolBar.GetState(entry.m_nID);
        // This toolbar has no button with the id, which is normal when several toolbars share one
        // map.
        if (state == -1) return;
        // Only the bits decided here are reset, so others, such as TBSTATE_HIDDEN and
        // TBSTATE_WRAP, survive.
        state &= ~(TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_INDETERMINATE | TBSTATE_PRESSED);
        if (!(entry.m_wState & UPDUI_DISABLED)) state |= TBSTATE_ENABLED;
        if (entry.m_wState & (UPDUI_CHECKED | UPDUI_RADIO)) state |= TBSTATE_CHECKED;
        if (entry.m_wState & UPDUI_CHECKED2) state |= TBSTATE_INDETERMINATE;
        toolBar.SetState(entry.m_nID, state);
    }
    static void ApplyToChild(HWND hWndContainer, const Entry& entry) {
        HWND child = ::GetDlgItem(hWndContainer, entry.m_nID);
        if (child == nullptr) return;
        ::EnableWindow(child, !(entry.m_wState & UPDUI_DISABLED));
        // A radio state is shown as checked and takes precedence over the indeterminate one if
        // both are set.
        const int check = (entry.m_wState & (UPDUI_CHECKED | UPDUI_RADIO)) ? BST_CHECKED
                          : (entry.m_wState & UPDUI_CHECKED2)               ? BST_INDETERMINATE
                                                                            : BST_UNCHECKED;
        ::SendMessageW(child, BM_SETCHECK, check, 0);
    }
    static void ApplyToMenu(HMENU menu, const Entry& entry) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_FTYPE;
        // The item is read, changed and written back, so that flags not decided here keep their
        // values. The read fails when the menu has no such id.
        if (!::GetMenuItemInfoW(menu, entry.m_nID, FALSE, &info)) return;
        info.fState &= ~(MFS_DISABLED | MFS_CHECKED | MFS_DEFAULT);
        if (entry.m_wState & UPDUI_DISABLED) info.fState |= MFS_DISABLED;
        // Menus have no indeterminate mark, so that state appears as a plain check. A radio entry
        // is checked as well, and MFT_RADIOCHECK turns its mark into a bullet.
        if (entry.m_wState & (UPDUI_CHECKED | UPDUI_CHECKED2 | UPDUI_RADIO)) info.fState |= MFS_CHECKED;
        if (entry.m_wState & UPDUI_DEFAULT) info.fState |= MFS_DEFAULT;
        if (entry.m_wState & UPDUI_RADIO) info.fType |= MFT_RADIOCHECK;
        else info.fType &= ~MFT_RADIOCHECK;
        ::SetMenuItemInfoW(menu, entry.m_nID, FALSE, &info);
    }

    std::vector<Entry> m_entries;
    std::vector<Element> m_elements;
};

// Dialog resize map: how each control follows the dialog's size.
enum {
    // The X and Y flags combine freely, but within one axis only one takes effect: Follow tests
    // size first, then move, then centre.
    DLSZ_SIZE_X = 0x00000001,
    DLSZ_SIZE_Y = 0x00000002,
    DLSZ_MOVE_X = 0x00000004,
    DLSZ_MOVE_Y = 0x00000008,
    DLSZ_REPAINT = 0x00000010,
    DLSZ_CENTER_X = 0x00000020,
    DLSZ_CENTER_Y = 0x00000040,
};

struct _AtlDlgResizeMap {
    int m_nCtlID;
    DWORD m_dwResizeFlags;
};

#define BEGIN_DLGRESIZE_MAP(thisClass)                       \
    static const WTL::_AtlDlgResizeMap* GetDlgResizeMap() {  \
        static const WTL::_AtlDlgResizeMap theMap[] = {
#define DLGRESIZE_CONTROL(id, flags) { id, flags },
// The list ends at the id -1, which is also the value of IDC_STATIC, so a control needs an id of
// its own to be listed.
#define END_DLGRESIZE_MAP() \
    { -1, 0 } };            \
    return theMap;          \
    }

template <class T>
class CDialogResize {
public:
    BEGIN_MSG_MAP(CDialogResize<T>)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
    END_MSG_MAP()

    // Takes the dialog's present size and control places as the reference
    // layout; with bUseMinTrackSize that size is also the smallest one.
    void DlgResize_Init(bool bAddGripper = true, bool bUseMinTrackSize = true, DWORD dwForceStyle = WS_CLIPCHILDREN) {
        T* pT = static_cast<T*>(this);
        // WS_CLIPCHILDREN keeps the dialog from painting over its controls while they move, which
        // reduces flicker.
        if (dwForceStyle != 0) pT->ModifyStyle(0, dwForceStyle);
        RECT client;
        pT->GetClientRect(&client);
        m_sizeDialog = ATL::CSize(client.right, client.bottom);
        if (bAddGripper) {
            const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
            const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
            m_hWndGripper = ::CreateWindowExW(0, WC_SCROLLBARW, nullptr,
                                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEBOX | SBS_SIZEGRIP |
                                                 SBS_SIZEBOXBOTTOMRIGHTALIGN,
                                             client.right - cx, client.bottom - cy, cx, cy, pT->m_hWnd, nullptr,
                                             ATL::_AtlBaseModule.GetModuleInstance(), nullptr);
        }
        if (bUseMinTrackSize) {
            // The two kinds are measured differently. A top-level dialog is limited through
            // WM_GETMINMAXINFO, which counts the whole window with caption and borders. A child is
            // limited in DlgResize_UpdateLayout, which works with client sizes.
            if (pT->GetStyle() & WS_CHILD) {
                m_ptMinTrackSize = ATL::CPoint(client.right, client.bottom);
            } else {
                RECT window;
                pT->GetWindowRect(&window);
                m_ptMinTrackSize = ATL::CPoint(window.right - window.left, window.bottom - window.top);
            }
        }
        m_controls.clear();
        for (const _AtlDlgResizeMap* entry = T::GetDlgResizeMap(); entry->m_nCtlID != -1; ++entry) {
            HWND control = pT->GetDlgItem(entry->m_nCtlID);
            // A listed control that the dialog lacks is left out, so the layout has no missing
            // window to place.
            if (control == nullptr) continue;
            RECT rc;
            ::GetWindowRect(control, &rc);
            ::MapWindowPoints(nullptr, pT->m_hWnd, reinterpret_cast<LPPOINT>(&rc), 2);
            // Kept in the dialog's client coordinates, the ones SetWindowPos expects for a child
            // window.
            m_controls.push_back({ entry->m_nCtlID, entry->m_dwResizeFlags, rc });
        }
    }

    // Smaller than the reference size, a child dialog keeps the reference layout.
    void DlgResize_UpdateLayout(int cxWidth, int cyHeight) {
        T* pT = static_cast<T*>(this);
        // An x of -1 means that no minimum was recorded. With one, a child dialog recorded at 300
        // wide and squeezed to 250 is still laid out for 300, and its right part is cut off.
        if (m_ptMinTrackSize.x != -1 && (pT->GetStyle() & WS_CHILD)) {
            if (cxWidth < m_ptMinTrackSize.x) cxWidth = m_ptMinTrackSize.x;
            if (cyHeight < m_ptMinTrackSize.y) cyHeight = m_ptMinTrackSize.y;
        }
        // The difference is taken from the reference size, not from the previous one. Rounding
        // therefore does not add up over many size changes, and going back to the reference size
        // restores the first layout exactly.
        const int dx = cxWidth - m_sizeDialog.cx;
        const int dy = cyHeight - m_sizeDialog.cy;
        for (const Control& control : m_controls) {
            RECT rc = control.m_rect;
            Follow(control.m_flags, DLSZ_SIZE_X, DLSZ_MOVE_X, DLSZ_CENTER_X, dx, rc.left, rc.right);
            Follow(control.m_flags, DLSZ_SIZE_Y, DLSZ_MOVE_Y, DLSZ_CENTER_Y, dy, rc.top, rc.bottom);
            HWND hWnd = pT->GetDlgItem(control.m_nCtlID);
            ::SetWindowPos(hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            if (control.m_flags & DLSZ_REPAINT) ::InvalidateRect(hWnd, nullptr, TRUE);
        }
        // The gripper is not in the map; it keeps its size and goes to the bottom right corner.
        if (m_hWndGripper != nullptr) {
            RECT grip;
            ::GetWindowRect(m_hWndGripper, &grip);
            ::SetWindowPos(m_hWndGripper, nullptr, cxWidth - (grip.right - grip.left),
                           cyHeight - (grip.bottom - grip.top), 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
        }
    }

    // The message counts as handled, so maps chained after this one do not see WM_SIZE. A derived
    // class that needs it too must handle it before chaining here and set bHandled to FALSE.
    LRESULT OnSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&) {
        if (wParam != SIZE_MINIMIZED)
            static_cast<T*>(this)->DlgResize_UpdateLayout(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    }
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
        // With no minimum recorded, the system's own limit applies.
        if (m_ptMinTrackSize.x == -1) {
            bHandled = FALSE;
            return 0;
        }
        reinterpret_cast<LPMINMAXINFO>(lParam)->ptMinTrackSize = m_ptMinTrackSize;
        return 0;
    }

    ATL::CSize m_sizeDialog;
    ATL::CPoint m_ptMinTrackSize{ -1, -1 };
    HWND m_hWndGripper = nullptr;

private:
    struct Control {
        int m_nCtlID;
        DWORD m_flags;
        RECT m_rect;
    };
    // Adjusts one axis, where low is the left or top edge and high the right or bottom one. From
    // 10 to 60 with a delta of 30, size gives 10 to 90, move 40 to 90 and centre 25 to 75. With
    // none of the three flags the edges stay. An odd delta is halved towards zero, so 31 shifts a
    // centred control by 15.
    static void Follow(DWORD flags, DWORD size, DWORD move, DWORD center, int delta, LONG& low, LONG& high) {
        if (flags & size) {
            high += delta;
        } else if (flags & move) {
            low += delta;
            high += delta;
        } else if (flags & center) {
            low += delta / 2;
            high += delta / 2;
        }
    }
    std::vector<Control> m_controls;
};

}  // namespace WTL
