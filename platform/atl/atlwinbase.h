// CWindow: a window handle with one inline call of the matching Win32 function
// per method, and the small argument adapters the window classes take.
#pragma once

#include <windows.h>

#include "atlcore.h"
#include "atltypes.h"

namespace ATL {

// A rectangle argument that may be given as a pointer or a reference.
class _U_RECT {
public:
    // Only the pointer is kept, so the RECT must outlive the adapter. A null pointer is allowed
    // here; CWindow::Create reads it as "use rcDefault".
    _U_RECT(LPRECT lpRect) : m_lpRect(lpRect) {}
    _U_RECT(RECT& rc) : m_lpRect(&rc) {}
    LPRECT m_lpRect;
};

// A menu handle or, for a child window, its control id.
class _U_MENUorID {
public:
    _U_MENUorID(HMENU hMenu) : m_hMenu(hMenu) {}
    // Widening through UINT_PTR first makes the id pointer-sized without sign extension: id 1001
    // becomes the handle value 0x3E9. Windows reads it as a control id only when the new window
    // has WS_CHILD.
    _U_MENUorID(UINT nID) : m_hMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))) {}
    HMENU m_hMenu;
};

// A resource named by text or by number.
class _U_STRINGorID {
public:
    _U_STRINGorID(LPCWSTR lpString) : m_lpstr(lpString) {}
    // Packs the low 16 bits of the number into the pointer. Such a value must not be dereferenced
    // or measured as text.
    _U_STRINGorID(UINT nID) : m_lpstr(MAKEINTRESOURCEW(nID)) {}
    LPCWSTR m_lpstr;
};

// Holds the handle without owning the window: there is no destructor, and a copy is just a second
// name for the same window. The window ends only through DestroyWindow or from outside, and in the
// latter case m_hWnd keeps its old value.
class CWindow {
public:
    // CW_USEDEFAULT position and size, for windows the layout will place.
    static inline RECT rcDefault = { CW_USEDEFAULT, CW_USEDEFAULT, 0, 0 };
    HWND m_hWnd;

    CWindow(HWND hWnd = nullptr) noexcept : m_hWnd(hWnd) {}
    CWindow& operator=(HWND hWnd) noexcept { m_hWnd = hWnd; return *this; }
    // Lets a CWindow be passed wherever an HWND is expected, and compared with nullptr.
    operator HWND() const noexcept { return m_hWnd; }

    static LPCWSTR GetWndClassName() noexcept { return nullptr; }

    // Overwrites the old handle without destroying its window.
    void Attach(HWND hWndNew) noexcept { m_hWnd = hWndNew; }
    // The handle is saved before the member is cleared; the window itself lives on and is the
    // caller's to look after.
    HWND Detach() noexcept { HWND h = m_hWnd; m_hWnd = nullptr; return h; }

    // The 0U default matters: a plain 0 is an int, which converts equally well to UINT and to a
    // null HMENU, and so would be ambiguous.
    HWND Create(LPCWSTR lpstrWndClass, HWND hWndParent, _U_RECT rect = nullptr,
                LPCWSTR szWindowName = nullptr, DWORD dwStyle = 0, DWORD dwExStyle = 0,
                _U_MENUorID MenuOrID = 0U, LPVOID lpCreateParam = nullptr) noexcept {
        // Changes the by-value adapter only, so the caller's argument is untouched.
        if (rect.m_lpRect == nullptr) rect.m_lpRect = &rcDefault;
        // Win32 wants a size rather than far edges: {10, 20, 110, 70} gives position 10, 20 and
        // size 100 by 50. On failure m_hWnd becomes null, and any handle held before is lost
        // either way.
        m_hWnd = ::CreateWindowExW(dwExStyle, lpstrWndClass, szWindowName, dwStyle,
                                   rect.m_lpRect->left, rect.m_lpRect->top,
                                   rect.m_lpRect->right - rect.m_lpRect->left,
                                   rect.m_lpRect->bottom - rect.m_lpRect->top, hWndParent,
                                   MenuOrID.m_hMenu, _AtlBaseModule.GetModuleInstance(), lpCreateParam);
        return m_hWnd;
    }
    BOOL DestroyWindow() noexcept {
        // On failure, for example when another thread created the window, the handle is kept
        // because the window still exists.
        if (!::DestroyWindow(m_hWnd)) return FALSE;
        m_hWnd = nullptr;
        return TRUE;
    }

    BOOL IsWindow() const noexcept { return ::IsWindow(m_hWnd); }
    BOOL IsWindowVisible() const noexcept { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const noexcept { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const noexcept { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const noexcept { return ::IsZoomed(m_hWnd); }
    BOOL IsChild(HWND hWnd) const noexcept { return ::IsChild(m_hWnd, hWnd); }
    // As with ShowWindow below, the result tells the earlier state, not success: nonzero here
    // means that the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE) noexcept { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL ShowWindow(int nCmdShow) noexcept { return ::ShowWindow(m_hWnd, nCmdShow); }
    // Does not wait for the window's thread to act, so a busy thread cannot block the caller.
    BOOL ShowWindowAsync(int nCmdShow) noexcept { return ::ShowWindowAsync(m_hWnd, nCmdShow); }

    DWORD GetStyle() const noexcept { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const noexcept { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    // Returns FALSE when the style already had the wanted bits. Pass SWP_FRAMECHANGED in nFlags
    // when the change affects the frame, since Windows caches frame data.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0) noexcept {
        return ModifyLong(GWL_STYLE, dwRemove, dwAdd, nFlags);
    }
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0) noexcept {
        return ModifyLong(GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
    }
    LONG_PTR GetWindowLongPtr(int nIndex) const noexcept { return ::GetWindowLongPtrW(m_hWnd, nIndex); }
    // Returns the previous value, so 0 can mean either failure or an earlier value of 0.
    LONG_PTR SetWindowLongPtr(int nIndex, LONG_PTR value) noexcept { return ::SetWindowLongPtrW(m_hWnd, nIndex, value); }

    // Returns after the window procedure has handled the message, so pointers to the caller's
    // locals may be passed. PostMessage returns at once, and data it points to must live until the
    // message is handled.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    // Waits like SendMessage if the window belongs to the calling thread; otherwise it returns
    // without waiting.
    BOOL SendNotifyMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const noexcept {
        return ::SendNotifyMessageW(m_hWnd, message, wParam, lParam);
    }

    BOOL SetWindowText(LPCWSTR lpszString) noexcept { return ::SetWindowTextW(m_hWnd, lpszString); }
    // nMaxCount counts the terminating null, so a buffer for the full text needs
    // GetWindowTextLength() + 1 characters.
    int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const noexcept {
        return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
    }
    int GetWindowTextLength() const noexcept { return ::GetWindowTextLengthW(m_hWnd); }
    // The control uses the font without taking ownership: the caller must keep it alive while the
    // control has it.
    void SetFont(HFONT hFont, BOOL bRedraw = TRUE) noexcept {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), MAKELPARAM(bRedraw, 0));
    }
    HFONT GetFont() const noexcept { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    HMENU GetMenu() const noexcept { return ::GetMenu(m_hWnd); }
    BOOL SetMenu(HMENU hMenu) noexcept { return ::SetMenu(m_hWnd, hMenu); }
    // Returns the icon that was set before, which the window does not destroy.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon = TRUE) noexcept {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
    }
    HICON GetIcon(BOOL bBigIcon = TRUE) const noexcept {
        return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
    }
    // While redraw is off, changes are not drawn; after turning it on again, invalidate the window
    // to show them.
    void SetRedraw(BOOL bRedraw = TRUE) noexcept { SendMessage(WM_SETREDRAW, bRedraw); }

    BOOL GetClientRect(LPRECT lpRect) const noexcept { return ::GetClientRect(m_hWnd, lpRect); }
    BOOL GetWindowRect(LPRECT lpRect) const noexcept { return ::GetWindowRect(m_hWnd, lpRect); }
    BOOL ScreenToClient(LPPOINT lpPoint) const noexcept { return ::ScreenToClient(m_hWnd, lpPoint); }
    // A RECT has the layout of two POINTs, so both corners are mapped in one call. With the client
    // origin at screen 100, 50, {110, 70, 210, 120} becomes {10, 20, 110, 70}. Passing both points
    // together also lets Windows keep left and right in order for mirrored windows.
    BOOL ScreenToClient(LPRECT lpRect) const noexcept {
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
        return TRUE;
    }
    BOOL ClientToScreen(LPPOINT lpPoint) const noexcept { return ::ClientToScreen(m_hWnd, lpPoint); }
    BOOL ClientToScreen(LPRECT lpRect) const noexcept {
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
        return TRUE;
    }
    // The result packs the horizontal shift in the low word and the vertical shift in the high
    // word, so 0 can simply mean that nothing had to move.
    int MapWindowPoints(HWND hWndTo, LPPOINT lpPoint, UINT nCount) const noexcept {
        return ::MapWindowPoints(m_hWnd, hWndTo, lpPoint, nCount);
    }
    int MapWindowPoints(HWND hWndTo, LPRECT lpRect) const noexcept {
        return ::MapWindowPoints(m_hWnd, hWndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
    }
    BOOL MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) noexcept {
        return ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    BOOL MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) noexcept {
        return ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                            lpRect->bottom - lpRect->top, bRepaint);
    }
    BOOL SetWindowPos(HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) noexcept {
        return ::SetWindowPos(m_hWnd, hWndInsertAfter, x, y, cx, cy, nFlags);
    }
    // lpRect is read even when nFlags holds SWP_NOMOVE and SWP_NOSIZE, so it must not be null.
    BOOL SetWindowPos(HWND hWndInsertAfter, LPCRECT lpRect, UINT nFlags) noexcept {
        return ::SetWindowPos(m_hWnd, hWndInsertAfter, lpRect->left, lpRect->top,
                              lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, nFlags);
    }
    BOOL BringWindowToTop() noexcept { return ::BringWindowToTop(m_hWnd); }
    BOOL SetForegroundWindow() noexcept { return ::SetForegroundWindow(m_hWnd); }
    HWND SetActiveWindow() noexcept { return ::SetActiveWindow(m_hWnd); }

    BOOL Invalidate(BOOL bErase = TRUE) noexcept { return ::InvalidateRect(m_hWnd, nullptr, bErase); }
    BOOL InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) noexcept { return ::InvalidateRect(m_hWnd, lpRect, bErase); }
    BOOL ValidateRect(LPCRECT lpRect) noexcept { return ::ValidateRect(m_hWnd, lpRect); }
    // Paints at once, but only if some part of the window is already invalid.
    BOOL UpdateWindow() noexcept { return ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hRgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) noexcept {
        return ::RedrawWindow(m_hWnd, lpRectUpdate, hRgnUpdate, flags);
    }
    HDC GetDC() noexcept { return ::GetDC(m_hWnd); }
    HDC GetWindowDC() noexcept { return ::GetWindowDC(m_hWnd); }
    // Gives back a DC from GetDC or GetWindowDC, on the thread that got it. A DC from BeginPaint
    // goes back through EndPaint instead.
    int ReleaseDC(HDC hDC) noexcept { return ::ReleaseDC(m_hWnd, hDC); }
    HDC BeginPaint(LPPAINTSTRUCT lpPaint) noexcept { return ::BeginPaint(m_hWnd, lpPaint); }
    void EndPaint(LPPAINTSTRUCT lpPaint) noexcept { ::EndPaint(m_hWnd, lpPaint); }

    HWND SetFocus() noexcept { return ::SetFocus(m_hWnd); }
    static HWND GetFocus() noexcept { return ::GetFocus(); }
    HWND SetCapture() noexcept { return ::SetCapture(m_hWnd); }
    static HWND GetCapture() noexcept { return ::GetCapture(); }
    static BOOL ReleaseCapture() noexcept { return ::ReleaseCapture(); }
    // Without a callback the timer arrives as WM_TIMER in this window's procedure. Reusing an id
    // replaces the running timer.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) noexcept {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) noexcept { return ::KillTimer(m_hWnd, nIDEvent); }

    int SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) noexcept {
        return ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    }
    // The caller fills in cbSize and fMask first; they decide which fields are returned.
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo) const noexcept {
        return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
    }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) noexcept { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    int GetScrollPos(int nBar) const noexcept { return ::GetScrollPos(m_hWnd, nBar); }
    BOOL SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) noexcept {
        return ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
    }
    BOOL ShowScrollBar(UINT nBar, BOOL bShow = TRUE) noexcept { return ::ShowScrollBar(m_hWnd, nBar, bShow); }

    // For a popup this returns the owner, not a parent, which is why the walks below test WS_CHILD
    // first.
    HWND GetParent() const noexcept { return ::GetParent(m_hWnd); }
    HWND SetParent(HWND hWndNewParent) noexcept { return ::SetParent(m_hWnd, hWndNewParent); }
    HWND GetWindow(UINT nCmd) const noexcept { return ::GetWindow(m_hWnd, nCmd); }
    DWORD GetWindowThreadID() const noexcept { return ::GetWindowThreadProcessId(m_hWnd, nullptr); }
    HWND GetDlgItem(int nID) const noexcept { return ::GetDlgItem(m_hWnd, nID); }
    int GetDlgCtrlID() const noexcept { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int nID) noexcept { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID)); }
    UINT GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const noexcept {
        return ::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount);
    }
    BOOL SetDlgItemText(int nID, LPCWSTR lpszString) noexcept { return ::SetDlgItemTextW(m_hWnd, nID, lpszString); }
    // A result of 0 is ambiguous unless lpTrans is given to tell a real zero from text that is no
    // number.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const noexcept {
        return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
    }
    BOOL SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) noexcept {
        return ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
    }
    BOOL CheckDlgButton(int nIDButton, UINT nCheck) noexcept { return ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const noexcept { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) noexcept {
        return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
    }
    // With lParam 0, wParam is a direction: 0 for the next control, 1 for the previous.
    // GotoDlgCtrl passes lParam 1 so that wParam is read as a handle. The dialog then also updates
    // its default button, which a bare SetFocus would not do.
    void NextDlgCtrl() const noexcept { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const noexcept { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(HWND hWndCtrl) const noexcept { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hWndCtrl), 1); }

    // Follows the parents while the window is a child: the top-level window it sits in.
    HWND GetTopLevelParent() const noexcept {
        HWND hWnd = m_hWnd;
        // Stops at the first window without WS_CHILD; going on would make GetParent step to an
        // owner.
        while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)) {
            HWND parent = ::GetParent(hWnd);
            if (parent == nullptr) break;
            hWnd = parent;
        }
        return hWnd;
    }
    // Follows the parents and then the owners: the window at the top of the whole chain.
    HWND GetTopLevelWindow() const noexcept {
        HWND hWnd = m_hWnd;
        for (;;) {
            // A control in an owned dialog leads to the dialog, then to its owner, and ends where
            // neither link exists. A null m_hWnd yields null on the first pass.
            HWND next = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd)
                                                                     : ::GetWindow(hWnd, GW_OWNER);
            if (next == nullptr) return hWnd;
            hWnd = next;
        }
    }

    // Centres over hWndCenter; by default a child over its parent and a popup
    // over its owner, or in the work area when there is none to centre over.
    BOOL CenterWindow(HWND hWndCenter = nullptr) noexcept {
        const bool isChild = (GetStyle() & WS_CHILD) != 0;
        if (hWndCenter == nullptr) hWndCenter = isChild ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
        RECT rcDlg;
        ::GetWindowRect(m_hWnd, &rcDlg);
        RECT rcArea;
        RECT rcCenter;
        // A child is placed in its parent's client coordinates, other windows in screen
        // coordinates, so both rectangles are brought into the matching system here.
        if (isChild) {
            HWND parent = ::GetParent(m_hWnd);
            ::GetClientRect(parent, &rcArea);
            ::GetClientRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(hWndCenter, parent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
        } else {
            // A hidden or minimized window is no useful centre, so the work area takes its place.
            if (hWndCenter != nullptr && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
                hWndCenter = nullptr;
            // cbSize must be set before the call. The work area leaves out the taskbar.
            MONITORINFO mi = { sizeof(mi), {}, {}, 0 };
            ::GetMonitorInfoW(::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
            rcArea = mi.rcWork;
            if (hWndCenter != nullptr) ::GetWindowRect(hWndCenter, &rcCenter);
            else rcCenter = rcArea;
        }
        const int width = rcDlg.right - rcDlg.left;
        const int height = rcDlg.bottom - rcDlg.top;
        // For a centre area of 800 by 600 and a window of 200 by 100, x is 400 - 100 = 300 and y
        // is 300 - 50 = 250.
        int x = (rcCenter.left + rcCenter.right) / 2 - width / 2;
        int y = (rcCenter.top + rcCenter.bottom) / 2 - height / 2;
        // The left and top checks come last so that they win for an oversized window: with width
        // 1000 in an area from 0 to 800, x goes from -100 to -200 and then to 0.
        if (x + width > rcArea.right) x = rcArea.right - width;
        if (x < rcArea.left) x = rcArea.left;
        if (y + height > rcArea.bottom) y = rcArea.bottom - height;
        if (y < rcArea.top) y = rcArea.top;
        // The -1 sizes are ignored because of SWP_NOSIZE.
        return ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    BOOL ModifyLong(int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) noexcept {
        const DWORD old = static_cast<DWORD>(::GetWindowLongW(m_hWnd, index));
        // Removal comes first, so a bit in both masks ends up set: 0x5 with 0x1 removed and 0x2
        // added gives 0x6.
        const DWORD changed = (old & ~dwRemove) | dwAdd;
        if (changed == old) return FALSE;
        ::SetWindowLongW(m_hWnd, index, static_cast<LONG>(changed));
        // The zero position and size are ignored; this call exists to apply the caller's nFlags.
        if (nFlags != 0)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
        return TRUE;
    }
};

}  // namespace ATL
