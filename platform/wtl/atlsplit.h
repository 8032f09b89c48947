// Splitter windows: two panes side by side (t_bVertical) or one above the
// other, with a bar between them that the user drags or double-clicks.
#pragma once

#include <windows.h>

#include <atlwin.h>
#include "atlgdi.h"

// Lays out two panes around a movable bar. The splitter rectangle and the bar's offset in it are
// the shared state: the bar and pane rectangles are computed from them, and layout, hit testing
// and painting use those rectangles. Sizing refreshes the rectangle, recomputes the offset from
// the remembered fraction or far pane size, then moves the pane windows. A drag runs from button
// down through mouse moves to the loss of capture. The bar stays unplaced, and two-pane layout and
// painting do nothing, until SetSplitterPos is first called.
#define SPLIT_PANE_LEFT 0
#define SPLIT_PANE_RIGHT 1
#define SPLIT_PANE_TOP SPLIT_PANE_LEFT
#define SPLIT_PANE_BOTTOM SPLIT_PANE_RIGHT
#define SPLIT_PANE_NONE -1

// Extended styles. Proportional keeps the bar at the same fraction of the
// width as the splitter is resized; right-aligned keeps the right (bottom)
// pane's size; non-interactive ignores the mouse.
#define SPLIT_PROPORTIONAL 0x00000001
#define SPLIT_NONINTERACTIVE 0x00000002
#define SPLIT_RIGHTALIGNED 0x00000004
#define SPLIT_BOTTOMALIGNED SPLIT_RIGHTALIGNED

namespace WTL {

template <class T, bool t_bVertical = true>
class CSplitterImpl {
public:
    // m_nPropMax is the scale of the stored fraction: 10000 stands for the whole usable width, so
    // 2500 is a quarter.
    enum { m_nPanesCount = 2, m_nPropMax = 10000 };

    HWND m_hWndPane[m_nPanesCount] = { nullptr, nullptr };
    RECT m_rcSplitter = { 0, 0, 0, 0 };
    // Offset of the bar's near edge from the left (top) of m_rcSplitter, not a client coordinate.
    int m_xySplitterPos = -1;  // -1: not placed yet
    // The pane that OnSetFocus passes the focus to; SetActivePane updates it too.
    int m_nDefActivePane = SPLIT_PANE_NONE;
    int m_cxySplitBar = 0;
    int m_cxyMin = 0;
    int m_cxyBarEdge = 0;
    bool m_bFullDrag = true;
    // Distance from the bar's near edge to the point where the mouse grabbed it.
    int m_cxyDragOffset = 0;
    // Holds one of two things depending on the style: a fraction in ten-thousandths when
    // proportional, or the size of the right (bottom) pane in pixels when right-aligned.
    // SetSplitterExtendedStyle recomputes it for that reason.
    int m_nProportionalPos = 0;
    // Cleared for one SetSplitterPos call when the position is derived from m_nProportionalPos, so
    // that the derived value is not stored back over its source.
    bool m_bUpdateProportionalPos = true;
    DWORD m_dwExtendedStyle = SPLIT_PROPORTIONAL;
    int m_nSinglePane = SPLIT_PANE_NONE;
    HCURSOR m_hCursor = nullptr;

    BEGIN_MSG_MAP(CSplitterImpl)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_PRINTCLIENT, OnPaint)
        if (IsInteractive()) {
            // The style is tested for every message, so switching SPLIT_NONINTERACTIVE takes
            // effect at once. Without interaction these messages pass on as if the splitter had no
            // handlers for them.
            MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
            MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
            MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
            MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
            MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDoubleClick)
            MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
        }
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_SETTINGCHANGE, OnSettingChange)
    END_MSG_MAP()

    void SetSplitterRect(LPRECT lpRect = nullptr, bool bUpdate = true) {
        if (lpRect == nullptr) Window().GetClientRect(&m_rcSplitter);
        else m_rcSplitter = *lpRect;
        // The position must be adapted to the new rectangle before the layout below uses it. Both
        // calls suppress their own layout, so the panes move once. With neither style the offset
        // stays as it was, so the left (top) pane keeps its size.
        if (IsProportional()) UpdateProportionalPos();
        else if (IsRightAligned()) UpdateRightAlignPos();
        if (bUpdate) UpdateSplitterLayout();
    }
    void GetSplitterRect(LPRECT lpRect) const { *lpRect = m_rcSplitter; }

    // -1 puts the bar in the middle. The position is kept so that each pane
    // is at least m_cxyMin wide; returns whether it changed.
    bool SetSplitterPos(int xyPos = -1, bool bUpdate = true) {
        const int extent = Extent();
        // With an extent of 404, a bar of 4 and no edge, the middle is (404 - 4) / 2 = 200.
        if (xyPos == -1) xyPos = (extent - m_cxySplitBar - m_cxyBarEdge) / 2;
        // The far limit leaves room for the bar and the second pane's minimum: 404 - 4 - 50 = 350
        // for a minimum of 50, so positions run from 50 to 350.
        const int xyMax = extent - m_cxySplitBar - m_cxyBarEdge - m_cxyMin;
        if (xyPos < m_cxyMin) xyPos = m_cxyMin;
        else if (xyPos > xyMax) xyPos = xyMax;
        const bool changed = m_xySplitterPos != xyPos;
        m_xySplitterPos = xyPos;
        // A position chosen by the user or the program becomes the new reference for later
        // resizing.
        if (m_bUpdateProportionalPos) {
            if (IsProportional()) StoreProportionalPos();
            else if (IsRightAligned()) StoreRightAlignPos();
        } else {
            // The suppression lasts for one call; the next position set from outside is stored
            // again.
            m_bUpdateProportionalPos = true;
        }
        if (bUpdate && changed) UpdateSplitterLayout();
        return changed;
    }
    int GetSplitterPos() const { return m_xySplitterPos; }
    void SetSplitterPosPct(int nPct, bool bUpdate = true) {
        if (nPct < 0 || nPct > 100) return;
        // 25 percent becomes 2500. Values outside 0 to 100 are ignored above.
        m_nProportionalPos = ::MulDiv(nPct, m_nPropMax, 100);
        UpdateProportionalPos();
        if (bUpdate) UpdateSplitterLayout();
    }

    void SetSplitterPanes(HWND hWndLeftTop, HWND hWndRightBottom, bool bUpdate = true) {
        // The handles are only stored: the former panes are neither hidden nor destroyed. Null is
        // allowed and leaves an area that the splitter paints itself.
        m_hWndPane[SPLIT_PANE_LEFT] = hWndLeftTop;
        m_hWndPane[SPLIT_PANE_RIGHT] = hWndRightBottom;
        if (bUpdate) UpdateSplitterLayout();
    }
    bool SetSplitterPane(int nPane, HWND hWnd, bool bUpdate = true) {
        if (nPane != SPLIT_PANE_LEFT && nPane != SPLIT_PANE_RIGHT) return false;
        m_hWndPane[nPane] = hWnd;
        if (bUpdate) UpdateSplitterLayout();
        return true;
    }
    HWND GetSplitterPane(int nPane) const {
        return (nPane == SPLIT_PANE_LEFT || nPane == SPLIT_PANE_RIGHT) ? m_hWndPane[nPane] : nullptr;
    }

    // One pane fills the splitter and the other window is hidden;
    // SPLIT_PANE_NONE shows both again.
    bool SetSinglePaneMode(int nPane = SPLIT_PANE_NONE) {
        // Checked first because nPane is used as an array index below.
        if (nPane != SPLIT_PANE_NONE && nPane != SPLIT_PANE_LEFT && nPane != SPLIT_PANE_RIGHT) return false;
        if (nPane != SPLIT_PANE_NONE) {
            if (m_hWndPane[nPane] != nullptr && !::IsWindowVisible(m_hWndPane[nPane]))
                ::ShowWindow(m_hWndPane[nPane], SW_SHOW);
            const int other = nPane == SPLIT_PANE_LEFT ? SPLIT_PANE_RIGHT : SPLIT_PANE_LEFT;
            if (m_hWndPane[other] != nullptr) ::ShowWindow(m_hWndPane[other], SW_HIDE);
        } else {
            for (HWND pane : m_hWndPane)
                if (pane != nullptr) ::ShowWindow(pane, SW_SHOW);
        }
        // Set before the layout, which reads it to decide whether one pane gets the whole
        // rectangle or both share it.
        m_nSinglePane = nPane;
        UpdateSplitterLayout();
        return true;
    }
    int GetSinglePaneMode() const { return m_nSinglePane; }

    DWORD GetSplitterExtendedStyle() const { return m_dwExtendedStyle; }
    DWORD SetSplitterExtendedStyle(DWORD dwExtendedStyle, DWORD dwMask = 0) {
        const DWORD previous = m_dwExtendedStyle;
        // A mask of 0 replaces all styles; otherwise only the masked bits change. From 0x1, a
        // style of 0x4 with mask 0x5 gives (0x1 & ~0x5) | 0x4 = 0x4, turning proportional into
        // right-aligned.
        m_dwExtendedStyle = dwMask == 0 ? dwExtendedStyle : (m_dwExtendedStyle & ~dwMask) | (dwExtendedStyle & dwMask);
        // Translates the current position into the form the new style keeps, so the next resize
        // starts from where the bar is now.
        if (IsProportional()) StoreProportionalPos();
        else if (IsRightAligned()) StoreRightAlignPos();
        return previous;
    }

    bool SetActivePane(int nPane) {
        if (nPane != SPLIT_PANE_LEFT && nPane != SPLIT_PANE_RIGHT) return false;
        // The other pane is hidden in single-pane mode and cannot take the focus.
        if (m_nSinglePane != SPLIT_PANE_NONE && nPane != m_nSinglePane) return false;
        ::SetFocus(m_hWndPane[nPane]);
        m_nDefActivePane = nPane;
        return true;
    }
    int GetActivePane() const {
        HWND focus = ::GetFocus();
        // The focus may be on a control deep inside a pane, so descendants count as well as the
        // pane itself.
        for (int pane = 0; pane < m_nPanesCount; ++pane)
            if (m_hWndPane[pane] != nullptr && (focus == m_hWndPane[pane] || ::IsChild(m_hWndPane[pane], focus)))
                return pane;
        return SPLIT_PANE_NONE;
    }
    bool SetDefaultActivePane(int nPane) {
        if (nPane != SPLIT_PANE_LEFT && nPane != SPLIT_PANE_RIGHT) return false;
        // Moves no focus now; the value is used when the splitter itself next receives it.
        m_nDefActivePane = nPane;
        return true;
    }

    void UpdateSplitterLayout() {
        // Two panes cannot be laid out before the bar has a position. A single pane does not need
        // one.
        if (m_nSinglePane == SPLIT_PANE_NONE && m_xySplitterPos == -1) return;
        for (int pane = 0; pane < m_nPanesCount; ++pane) {
            // Skips empty panes and, in single-pane mode, the hidden one, which keeps its old
            // rectangle until both are shown again.
            if (m_hWndPane[pane] == nullptr || (m_nSinglePane != SPLIT_PANE_NONE && pane != m_nSinglePane)) continue;
            RECT rc;
            GetSplitterPaneRect(pane, &rc);
            ::SetWindowPos(m_hWndPane[pane], nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                           SWP_NOZORDER);
        }
        RECT bar;
        if (GetSplitterBarRect(&bar)) ::InvalidateRect(Window(), &bar, TRUE);
    }

    bool GetSplitterBarRect(LPRECT lpRect) const {
        // There is no bar in single-pane mode or before placement. Callers must test the result,
        // since lpRect is not filled in then.
        if (m_nSinglePane != SPLIT_PANE_NONE || m_xySplitterPos == -1) return false;
        *lpRect = m_rcSplitter;
        if (t_bVertical) {
            lpRect->left = m_rcSplitter.left + m_xySplitterPos;
            // The bar's thickness includes its edge; the pane rectangles and position limits count
            // the same sum and must stay in step.
            lpRect->right = lpRect->left + m_cxySplitBar + m_cxyBarEdge;
        } else {
            lpRect->top = m_rcSplitter.top + m_xySplitterPos;
            lpRect->bottom = lpRect->top + m_cxySplitBar + m_cxyBarEdge;
        }
        return true;
    }
    bool GetSplitterPaneRect(int nPane, LPRECT lpRect) const {
        *lpRect = m_rcSplitter;
        // The single pane gets the full rectangle; for the hidden pane the result is false.
        if (m_nSinglePane != SPLIT_PANE_NONE) return nPane == m_nSinglePane;
        const int split = m_xySplitterPos;
        if (t_bVertical) {
            // In a rectangle from 0 to 404 with the bar at 200 and 4 wide, the left pane spans 0
            // to 200 and the right one 204 to 404.
            if (nPane == SPLIT_PANE_LEFT) lpRect->right = m_rcSplitter.left + split;
            else lpRect->left = m_rcSplitter.left + split + m_cxySplitBar + m_cxyBarEdge;
        } else {
            if (nPane == SPLIT_PANE_TOP) lpRect->bottom = m_rcSplitter.top + split;
            else lpRect->top = m_rcSplitter.top + split + m_cxySplitBar + m_cxyBarEdge;
        }
        return true;
    }
    bool IsOverSplitterBar(int x, int y) const {
        RECT bar;
        if (!GetSplitterBarRect(&bar)) return false;
        const POINT pt = { x, y };
        return ::PtInRect(&bar, pt) != FALSE;
    }

    // The bar's outline while it is dragged: an inverted halftone, so drawing
    // it twice takes it away.
    void DrawGhostBar() {
        RECT bar;
        if (!GetSplitterBarRect(&bar)) return;
        RECT window;
        ::GetWindowRect(Window(), &window);
        // The bar is in client coordinates, but a window DC starts at the window's outer corner.
        // With the window at (100, 100) and its client area at (105, 130) on screen, the bar
        // shifts by (5, 30).
        POINT origin = { 0, 0 };
        ::ClientToScreen(Window(), &origin);
        ::OffsetRect(&bar, origin.x - window.left, origin.y - window.top);
        // Alternating bits, shifted by one in every other row, make a checkerboard. Each row is
        // one WORD because CreateBitmap expects word-aligned rows.
        const WORD pattern[8] = { 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA };
        CBitmap bitmap;
        bitmap.CreateBitmap(8, 8, 1, 1, pattern);
        CBrush brush;
        brush.CreatePatternBrush(bitmap);
        CWindowDC dc(Window());
        HBRUSH previous = dc.SelectBrush(brush);
        // PATINVERT XORs the brush with what is on screen, which is what makes a second drawing at
        // the same place undo the first.
        dc.PatBlt(bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, PATINVERT);
        // The brush must be out of the DC before its destructor deletes it.
        dc.SelectBrush(previous);
    }

    // The bar's width and edge follow the system's sizing frame and the
    // splitter's own client edge.
    void GetSystemSettings(bool bUpdate) {
        m_cxySplitBar = ::GetSystemMetrics(t_bVertical ? SM_CXSIZEFRAME : SM_CYSIZEFRAME);
        // Counted twice, once for each side of the bar: a system edge of 2 adds 4. Without the
        // client edge style the bar is flat.
        m_cxyBarEdge = (Window().GetExStyle() & WS_EX_CLIENTEDGE) ? 2 * ::GetSystemMetrics(t_bVertical ? SM_CXEDGE : SM_CYEDGE) : 0;
        // The starting value stands if the query fails, so dragging then moves the panes live.
        BOOL fullDrag = TRUE;
        ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
        m_bFullDrag = fullDrag != FALSE;
        if (bUpdate) UpdateSplitterLayout();
    }

    bool IsProportional() const { return (m_dwExtendedStyle & SPLIT_PROPORTIONAL) != 0; }
    // Where both styles are set, proportional wins, because callers test IsProportional first.
    bool IsRightAligned() const { return (m_dwExtendedStyle & SPLIT_RIGHTALIGNED) != 0; }
    bool IsInteractive() const { return (m_dwExtendedStyle & SPLIT_NONINTERACTIVE) == 0; }

    void StoreProportionalPos() {
        const int total = Extent() - m_cxySplitBar - m_cxyBarEdge;
        // With a usable width of 400 and the bar at 100 this stores 2500. The test keeps a zero
        // width out of the division.
        m_nProportionalPos = total > 0 ? ::MulDiv(m_xySplitterPos, m_nPropMax, total) : 0;
    }
    void UpdateProportionalPos() {
        const int total = Extent() - m_cxySplitBar - m_cxyBarEdge;
        // An empty splitter or an unplaced bar is left alone, so the stored fraction survives
        // until there is room again.
        if (total <= 0 || m_xySplitterPos == -1) return;
        // Rounding and the minimum pane size could change the result; storing it back would make
        // the bar drift over repeated resizes. For 2500 and a new width of 800 the bar goes to
        // 200.
        m_bUpdateProportionalPos = false;
        // Called through T so that a derived class can supply its own SetSplitterPos; that version
        // must still reach this class's one, which sets the flag back.
        static_cast<T*>(this)->SetSplitterPos(::MulDiv(m_nProportionalPos, total, m_nPropMax), false);
    }
    void StoreRightAlignPos() {
        const int total = Extent() - m_cxySplitBar - m_cxyBarEdge;
        // Stores the far pane's size: with 400 usable and the bar at 100, 300.
        m_nProportionalPos = total > 0 ? total - m_xySplitterPos : 0;
    }
    void UpdateRightAlignPos() {
        const int total = Extent() - m_cxySplitBar - m_cxyBarEdge;
        if (total <= 0 || m_xySplitterPos == -1) return;
        m_bUpdateProportionalPos = false;
        // With 300 stored and a new width of 800 the bar moves to 500, so the right pane stays at
        // 300.
        static_cast<T*>(this)->SetSplitterPos(total - m_nProportionalPos, false);
    }

    // Overridables.
    void DrawSplitterBar(CDCHandle dc) {
        RECT bar;
        if (!GetSplitterBarRect(&bar)) return;
        dc.FillRect(&bar, COLOR_3DFACE);
        // Only the two long sides that face the panes are raised.
        if (m_cxyBarEdge > 0) dc.DrawEdge(&bar, EDGE_RAISED, t_bVertical ? (BF_LEFT | BF_RIGHT) : (BF_TOP | BF_BOTTOM));
    }
    // A pane without a window shows the application workspace colour.
    void DrawSplitterPane(CDCHandle dc, int nPane) {
        RECT rc;
        if (GetSplitterPaneRect(nPane, &rc)) dc.FillRect(&rc, COLOR_APPWORKSPACE);
    }

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        // Reads the bar's measures before any position is computed; no layout yet, as there is
        // nothing to arrange.
        GetSystemSettings(false);
        m_hCursor = ::LoadCursorW(nullptr, t_bVertical ? IDC_SIZEWE : IDC_SIZENS);
        // Leaves the message unhandled so that a derived class's other handlers and default
        // processing still see it. Most handlers here do so.
        bHandled = FALSE;
        return 1;
    }
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM, BOOL&) {
        T* pT = static_cast<T*>(this);
        // WM_PRINTCLIENT brings its target DC in wParam, and drawing must go there without
        // BeginPaint. An ordinary WM_PAINT has 0 here.
        if (wParam != 0) {
            DrawSplitter(pT, reinterpret_cast<HDC>(wParam));
        } else {
            CPaintDC dc(Window());
            DrawSplitter(pT, dc.m_hDC);
        }
        return 0;
    }
    LRESULT OnSetCursor(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
        // Child windows pass this message up to their parent, so the window under the cursor is
        // checked, along with the hit being in the client area.
        if (reinterpret_cast<HWND>(wParam) == Window().m_hWnd && LOWORD(lParam) == HTCLIENT) {
            POINT pt;
            ::GetCursorPos(&pt);
            ::ScreenToClient(Window(), &pt);
            if (IsOverSplitterBar(pt.x, pt.y)) {
                ::SetCursor(m_hCursor);
                // Handled: default processing would set the class cursor again.
                return 1;
            }
        }
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
        // Signed, because captured mouse positions can lie left of or above the client area:
        // 0xFFFB must read as -5, not 65531.
        const int x = static_cast<short>(LOWORD(lParam));
        const int y = static_cast<short>(HIWORD(lParam));
        if (::GetCapture() == Window().m_hWnd && m_bDragging) {
            // Subtracting the grab distance keeps the bar under the same point of the mouse.
            int xyNew = (t_bVertical ? x - m_rcSplitter.left : y - m_rcSplitter.top) - m_cxyDragOffset;
            if (xyNew == -1) xyNew = -2;  // -1 would mean "the middle"
            if (xyNew != m_xySplitterPos) {
                if (m_bFullDrag) {
                    // Repainting at once keeps the bar in step with the mouse instead of waiting
                    // for the queue to empty.
                    if (static_cast<T*>(this)->SetSplitterPos(xyNew, true)) ::UpdateWindow(Window());
                } else {
                    // The first call erases the outline at the old position and the second draws
                    // it at the new one, so the position must change exactly between them. The
                    // panes stay where they are until the drag ends.
                    DrawGhostBar();
                    static_cast<T*>(this)->SetSplitterPos(xyNew, false);
                    DrawGhostBar();
                }
            }
        } else if (IsOverSplitterBar(x, y)) {
            ::SetCursor(m_hCursor);
        }
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
        const int x = static_cast<short>(LOWORD(lParam));
        const int y = static_cast<short>(HIWORD(lParam));
        if (IsOverSplitterBar(x, y)) {
            m_bDragging = true;
            ::SetCapture(Window());
            // Grabbing a bar at 200 with the mouse at 203 gives 3; moving the mouse to 253 then
            // puts the bar at 250.
            m_cxyDragOffset = (t_bVertical ? x - m_rcSplitter.left : y - m_rcSplitter.top) - m_xySplitterPos;
            ::SetCursor(m_hCursor);
            // Draws the first outline; each later pair of calls, and the final one in
            // OnCaptureChanged, relies on it being there.
            if (!m_bFullDrag) DrawGhostBar();
        }
        bHandled = FALSE;
        return 1;
    }
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        if (m_bDragging && ::GetCapture() == Window().m_hWnd) ::ReleaseCapture();  // ends in OnCaptureChanged
        bHandled = FALSE;
        return 1;
    }
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        // Ending the drag here covers both releasing the button and another window taking the
        // capture. The bar stays at its last position in either case.
        if (m_bDragging) {
            m_bDragging = false;
            if (!m_bFullDrag) {
                // Erases the last outline before the panes are moved to the position the drag
                // reached.
                DrawGhostBar();
                UpdateSplitterLayout();
                ::UpdateWindow(Window());
            }
        }
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnLButtonDoubleClick(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
        if (IsOverSplitterBar(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))))
            static_cast<T*>(this)->SetSplitterPos();
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        // In single-pane mode the default pane may be the hidden one, so the visible pane is used.
        const int pane = m_nSinglePane != SPLIT_PANE_NONE ? m_nSinglePane : m_nDefActivePane;
        if (pane != SPLIT_PANE_NONE && m_hWndPane[pane] != nullptr) ::SetFocus(m_hWndPane[pane]);
        else bHandled = FALSE;
        return 1;
    }
    LRESULT OnSettingChange(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        // Bar thickness and the full-drag setting can both have changed, so the layout is redone.
        GetSystemSettings(true);
        bHandled = FALSE;
        return 0;
    }

protected:
    // Tells a bar drag from a capture the window holds for some other reason.
    bool m_bDragging = false;

private:
    // A temporary wrapper around the derived class's m_hWnd, so T must have that member.
    ATL::CWindow Window() const { return ATL::CWindow(static_cast<const T*>(this)->m_hWnd); }
    int Extent() const {
        return t_bVertical ? m_rcSplitter.right - m_rcSplitter.left : m_rcSplitter.bottom - m_rcSplitter.top;
    }
    // Draws through pT, so a derived class replaces DrawSplitterBar or DrawSplitterPane by
    // declaring its own, without virtual functions. Panes that have a window paint themselves and
    // are skipped.
    void DrawSplitter(T* pT, HDC hDC) {
        CDCHandle dc(hDC);
        if (m_nSinglePane == SPLIT_PANE_NONE && m_xySplitterPos == -1) return;
        if (m_nSinglePane == SPLIT_PANE_NONE) {
            pT->DrawSplitterBar(dc);
            for (int pane = 0; pane < m_nPanesCount; ++pane)
                if (m_hWndPane[pane] == nullptr) pT->DrawSplitterPane(dc, pane);
        } else if (m_hWndPane[m_nSinglePane] == nullptr) {
            pT->DrawSplitterPane(dc, m_nSinglePane);
        }
    }
};

// Joins the splitter logic to a real window. It feeds WM_SIZE into SetSplitterRect and chains the
// remaining messages to the splitter's map.
template <class T, bool t_bVertical = true>
class CSplitterWindowImpl : public ATL::CWindowImpl<T, ATL::CWindow, ATL::CControlWinTraits>,
                            public CSplitterImpl<T, t_bVertical> {
public:
    // Without CS_DBLCLKS the window gets no double-click messages, and centring the bar by
    // double-click would not work.
    DECLARE_WND_CLASS_EX(nullptr, CS_DBLCLKS, COLOR_WINDOW)

    typedef CSplitterImpl<T, t_bVertical> _baseClass;

    // Notifications from the panes are forwarded to the splitter's parent, so the parent can
    // handle them as if it held the controls directly.
    BEGIN_MSG_MAP(CSplitterWindowImpl)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        CHAIN_MSG_MAP(_baseClass)
        FORWARD_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }  // the panes and the bar cover it
    LRESULT OnSize(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        // A minimized window has an empty client area; keeping the old rectangle avoids squeezing
        // the panes into nothing.
        if (wParam != SIZE_MINIMIZED) this->SetSplitterRect();
        bHandled = FALSE;
        return 1;
    }
};

// The ready-made splitter. Each orientation has its own window class name.
template <bool t_bVertical = true>
class CSplitterWindowT : public CSplitterWindowImpl<CSplitterWindowT<t_bVertical>, t_bVertical> {
public:
    DECLARE_WND_CLASS_EX(t_bVertical ? L"WTL_SplitterWindow" : L"WTL_HorSplitterWindow", CS_DBLCLKS, COLOR_WINDOW)
};

typedef CSplitterWindowT<true> CSplitterWindow;
typedef CSplitterWindowT<false> CHorSplitterWindow;

}  // namespace WTL
