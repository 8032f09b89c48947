// CBitmapButtonImpl: a push button painted from an image list, with hover
// tracking, a pressed state held under mouse capture, and the click reported
// to the parent as BN_CLICKED.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atlwin.h>
#include "atlctrls.h"
#include "atlgdi.h"

// Bits of the extended style, tested one at a time and freely combined. Hover mode changes the
// most: it decides who handles the click, whether the space bar works, and whether focus or the
// mouse position selects the highlighted image.
#define BMPBTN_HOVER 0x00000001
#define BMPBTN_AUTO3D_SINGLE 0x00000002
#define BMPBTN_AUTO3D_DOUBLE 0x00000004
#define BMPBTN_AUTOSIZE 0x00000008
#define BMPBTN_SHAREIMAGELISTS 0x00000010
#define BMPBTN_AUTOFIRE 0x00000020

namespace WTL {

// Input handlers only change the three state bits and repaint, and DoPaint derives the whole
// picture from those bits, the extended style and the enabled state. T is the deriving class, so
// OnPaint can reach a DoPaint that T declares without a virtual call.
template <class T, class TBase = CButton, class TWinTraits = ATL::CControlWinTraits>
class CBitmapButtonImpl : public ATL::CWindowImpl<T, TBase, TWinTraits> {
public:
    DECLARE_WND_SUPERCLASS(nullptr, TBase::GetWndClassName())

    enum { _nImageNormal = 0, _nImagePushed, _nImageFocusOrHover, _nImageDisabled, _nImageCount = 4 };

    // Read afresh by each handler, so a change takes effect at the next message, without any
    // repaint or resize of its own.
    DWORD m_dwExtendedStyle;
    CImageList m_ImageList;
    int m_nImage[_nImageCount] = { -1, -1, -1, -1 };
    CToolTipCtrl m_tip;
    LPWSTR m_lpstrToolTipText = nullptr;
    // One-bit unsigned fields hold exactly 0 or 1, which lets OnMouseMove compare m_fPressed
    // directly with its hit test result.
    unsigned m_fMouseOver : 1;
    unsigned m_fFocus : 1;
    unsigned m_fPressed : 1;

    explicit CBitmapButtonImpl(DWORD dwExtendedStyle = BMPBTN_AUTOSIZE, HIMAGELIST hImageList = nullptr)
        : m_dwExtendedStyle(dwExtendedStyle), m_ImageList(hImageList), m_fMouseOver(0), m_fFocus(0), m_fPressed(0) {}
    ~CBitmapButtonImpl() {
        // The style is read at destruction, so the share bit as it stands then decides who frees
        // the list. Without it the button owns the list and the caller must not destroy it too.
        if (!(m_dwExtendedStyle & BMPBTN_SHAREIMAGELISTS)) m_ImageList.Destroy();
        delete[] m_lpstrToolTipText;
    }

    DWORD GetBitmapButtonExtendedStyle() const { return m_dwExtendedStyle; }
    // A zero mask replaces the whole style; otherwise only the bits in the mask change. From 0x08,
    // passing style 0x01 with mask 0x01 gives 0x09, while passing 0x01 alone gives 0x01 and drops
    // autosizing. Returns the former style.
    DWORD SetBitmapButtonExtendedStyle(DWORD dwExtendedStyle, DWORD dwMask = 0) {
        const DWORD previous = m_dwExtendedStyle;
        m_dwExtendedStyle = dwMask == 0 ? dwExtendedStyle : (m_dwExtendedStyle & ~dwMask) | (dwExtendedStyle & dwMask);
        return previous;
    }
    HIMAGELIST GetImageList() const { return m_ImageList; }
    // The former list is handed back undestroyed, so releasing it falls to the caller. Before the
    // window exists no sizing happens here; Init does it later.
    HIMAGELIST SetImageList(HIMAGELIST hImageList) {
        HIMAGELIST previous = m_ImageList;
        m_ImageList = hImageList;
        if ((m_dwExtendedStyle & BMPBTN_AUTOSIZE) && this->m_hWnd != nullptr) SizeToImage();
        return previous;
    }
    // -1 leaves a state to the normal image.
    void SetImages(int nNormal, int nPushed = -1, int nFocusOrHover = -1, int nDisabled = -1) {
        if (nNormal != -1) m_nImage[_nImageNormal] = nNormal;
        if (nPushed != -1) m_nImage[_nImagePushed] = nPushed;
        if (nFocusOrHover != -1) m_nImage[_nImageFocusOrHover] = nFocusOrHover;
        if (nDisabled != -1) m_nImage[_nImageDisabled] = nDisabled;
    }
    BOOL SetToolTipText(LPCWSTR lpstrText) {
        delete[] m_lpstrToolTipText;
        m_lpstrToolTipText = nullptr;
        if (lpstrText == nullptr) return TRUE;
        // The count includes the terminator, as lstrcpynW expects: "Save" needs 5 characters.
        const int length = ::lstrlenW(lpstrText) + 1;
        m_lpstrToolTipText = new WCHAR[length];
        ::lstrcpynW(m_lpstrToolTipText, lpstrText, length);
        // Text set before the window exists is only stored, and Init registers it once the tip has
        // been created.
        if (m_tip.m_hWnd != nullptr) AddTool();
        return TRUE;
    }
    // Sizes the window to one image plus room for the edge on both sides. A 16x16 image becomes
    // 18x18 with the single edge and 20x20 with the double one, matching the border of 1 or 2 that
    // DoPaint leaves on each side. Returns false, leaving the size alone, when there is no list or
    // its icon size can't be read.
    bool SizeToImage() {
        int cx = 0;
        int cy = 0;
        if (m_ImageList.IsNull() || !m_ImageList.GetIconSize(cx, cy)) return false;
        if (m_dwExtendedStyle & BMPBTN_AUTO3D_SINGLE) { cx += 2; cy += 2; }
        if (m_dwExtendedStyle & BMPBTN_AUTO3D_DOUBLE) { cx += 4; cy += 4; }
        this->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        return true;
    }

    // An existing window has already had its WM_CREATE, so OnCreate will not run for it and Init
    // must be called here.
    BOOL SubclassWindow(HWND hWnd) {
        if (!ATL::CWindowImpl<T, TBase, TWinTraits>::SubclassWindow(hWnd)) return FALSE;
        Init();
        return TRUE;
    }

    // The standard painting: the image of the state, shifted while pressed,
    // and the 3D edges the extended style asks for.
    void DoPaint(CDCHandle dc) {
        const bool hover = IsHoverMode();
        // Pressed wins over focus or hover, which wins over disabled. A state whose image is -1
        // falls through to the next test, and finally to the normal image.
        int image = m_nImage[_nImageNormal];
        if (m_fPressed && m_nImage[_nImagePushed] != -1) image = m_nImage[_nImagePushed];
        else if ((hover ? m_fMouseOver : m_fFocus) && m_nImage[_nImageFocusOrHover] != -1) image = m_nImage[_nImageFocusOrHover];
        else if (!this->IsWindowEnabled() && m_nImage[_nImageDisabled] != -1) image = m_nImage[_nImageDisabled];
        // The image moves only when an edge is drawn. With the double edge it sits at 2,2 and goes
        // to 3,3 while pressed; without an edge, only a pushed image shows the press.
        const int offset = (m_fPressed && (m_dwExtendedStyle & (BMPBTN_AUTO3D_SINGLE | BMPBTN_AUTO3D_DOUBLE))) ? 1 : 0;
        const int border = (m_dwExtendedStyle & BMPBTN_AUTO3D_DOUBLE) ? 2 : (m_dwExtendedStyle & BMPBTN_AUTO3D_SINGLE) ? 1 : 0;
        if (image != -1 && !m_ImageList.IsNull())
            m_ImageList.Draw(dc, image, border + offset, border + offset, ILD_NORMAL);
        RECT rc;
        this->GetClientRect(&rc);
        if (m_dwExtendedStyle & (BMPBTN_AUTO3D_SINGLE | BMPBTN_AUTO3D_DOUBLE)) {
            const bool doubleEdge = (m_dwExtendedStyle & BMPBTN_AUTO3D_DOUBLE) != 0;
            if (m_fPressed) dc.DrawEdge(&rc, doubleEdge ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
            else if (!hover || m_fMouseOver) dc.DrawEdge(&rc, doubleEdge ? EDGE_RAISED : BDR_RAISEDINNER, BF_RECT);
        }
    }

    // Handlers that set bHandled to FALSE let the message travel on, so the tooltip relay sees a
    // mouse message first and the specific handler below still gets it.
    BEGIN_MSG_MAP(CBitmapButtonImpl)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_RANGE_HANDLER(WM_MOUSEFIRST, WM_MOUSELAST, OnMouseMessage)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_PRINTCLIENT, OnPaint)
        MESSAGE_HANDLER(WM_SETFOCUS, OnFocus)
        MESSAGE_HANDLER(WM_KILLFOCUS, OnFocus)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_KEYUP, OnKeyUp)
        MESSAGE_HANDLER(WM_ENABLE, OnEnable)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        Init();
        bHandled = FALSE;
        return 1;
    }
    // Clearing the handle makes later IsWindow and null tests treat the tip as gone. The text is
    // kept, so Init can register it again if the object gets a new window.
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        if (m_tip.IsWindow()) m_tip.DestroyWindow();
        m_tip.m_hWnd = nullptr;
        bHandled = FALSE;
        return 1;
    }
    LRESULT OnMouseMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
        if (m_tip.IsWindow()) {
            MSG msg = { this->m_hWnd, uMsg, wParam, lParam, 0, { 0, 0 } };
            m_tip.RelayEvent(&msg);
        }
        bHandled = FALSE;
        return 1;
    }
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }  // DoPaint covers the client area
    LRESULT OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&) {
        T* pT = static_cast<T*>(this);
        // A nonzero wParam is a device context supplied by the sender, as with WM_PRINTCLIENT, and
        // is drawn on directly. BeginPaint and EndPaint, wrapped by CPaintDC, belong only to the
        // ordinary WM_PAINT case.
        if (wParam != 0) {
            pT->DoPaint(CDCHandle(reinterpret_cast<HDC>(wParam)));
        } else {
            CPaintDC dc(this->m_hWnd);
            pT->DoPaint(CDCHandle(dc.m_hDC));
        }
        return 0;
    }
    LRESULT OnFocus(UINT uMsg, WPARAM, LPARAM, BOOL& bHandled) {
        m_fFocus = uMsg == WM_SETFOCUS ? 1 : 0;
        Repaint();
        bHandled = FALSE;
        return 1;
    }
    // In hover mode the button keeps the system button out of the click and
    // reports it itself when the mouse is released over it.
    LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&) {
        LRESULT result = 0;
        if (IsHoverMode()) this->SetCapture();
        else result = this->DefWindowProc(uMsg, wParam, lParam);
        // Outside hover mode it is the system button that takes the capture, so this test must
        // follow DefWindowProc. The pressed state is entered only if the capture was really
        // obtained.
        if (::GetCapture() == this->m_hWnd) {
            m_fPressed = 1;
            Repaint();
        }
        return result;
    }
    LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&) {
        LRESULT result = 0;
        const bool hover = IsHoverMode();
        if (!hover) result = this->DefWindowProc(uMsg, wParam, lParam);
        if (::GetCapture() == this->m_hWnd) {
            // The click is sent before ReleaseCapture because releasing raises WM_CAPTURECHANGED,
            // whose handler clears m_fPressed. Releasing outside the button sends nothing, as
            // OnMouseMove has already cleared the bit.
            if (hover && m_fPressed)
                ::SendMessageW(this->GetParent(), WM_COMMAND, MAKEWPARAM(this->GetDlgCtrlID(), BN_CLICKED),
                               reinterpret_cast<LPARAM>(this->m_hWnd));
            ::ReleaseCapture();
        }
        return result;
    }
    // The one place where a mouse press ends, whether through a normal release or because another
    // window took the capture.
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        if (m_fPressed) {
            m_fPressed = 0;
            Repaint();
        }
        bHandled = FALSE;
        return 1;
    }
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
        if (::GetCapture() == this->m_hWnd) {
            // Under capture the mouse can be left of or above the client area, so the coordinates
            // are signed: 0xFFFB means -5, not 65531.
            const POINT pt = { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
            RECT rc;
            this->GetClientRect(&rc);
            const unsigned inside = ::PtInRect(&rc, pt) ? 1 : 0;
            // Dragging out lifts the button and dragging back presses it again, with a repaint
            // only when the state flips.
            if (m_fPressed != inside) {
                m_fPressed = inside;
                Repaint();
            }
        } else if (IsHoverMode() && !m_fMouseOver) {
            // Tracking is requested once per entry, since Windows cancels it after delivering
            // WM_MOUSELEAVE. OnMouseLeave clears the bit, which lets the next move ask again.
            m_fMouseOver = 1;
            Repaint();
            TRACKMOUSEEVENT tme = { sizeof(tme), TME_LEAVE, this->m_hWnd, 0 };
            ::TrackMouseEvent(&tme);
        }
        bHandled = FALSE;
        return 1;
    }
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&) {
        if (m_fMouseOver) {
            m_fMouseOver = 0;
            Repaint();
        }
        return 0;
    }
    // The space bar presses the button like the mouse does, except in hover
    // mode, where only the mouse does.
    LRESULT OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        if (wParam == VK_SPACE && IsHoverMode()) return 0;
        // Auto-repeat sends further key-downs while the key is held; the test keeps them from
        // repainting.
        if (wParam == VK_SPACE && !m_fPressed) {
            m_fPressed = 1;
            Repaint();
        }
        bHandled = FALSE;
        return 1;
    }
    LRESULT OnKeyUp(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
        if (wParam == VK_SPACE && IsHoverMode()) return 0;
        if (wParam == VK_SPACE && m_fPressed) {
            m_fPressed = 0;
            Repaint();
        }
        bHandled = FALSE;
        return 1;
    }
    // DoPaint asks for the enabled state itself, so a repaint is all that is needed here.
    LRESULT OnEnable(UINT, WPARAM, LPARAM, BOOL& bHandled) {
        Repaint();
        bHandled = FALSE;
        return 1;
    }

    // Shared by creation and subclassing. The owner-draw style keeps the system button from
    // painting its own face, and the tip must exist before AddTool can register text with it.
    void Init() {
        this->ModifyStyle(0, BS_OWNERDRAW);
        m_tip.Create(this->m_hWnd);
        if (m_lpstrToolTipText != nullptr) AddTool();
        if (!m_ImageList.IsNull() && (m_dwExtendedStyle & BMPBTN_AUTOSIZE)) SizeToImage();
    }
    bool IsHoverMode() const { return (m_dwExtendedStyle & BMPBTN_HOVER) != 0; }

private:
    // UpdateWindow paints at once instead of waiting for the queue, so the state bits must be set
    // before this is called.
    void Repaint() {
        this->Invalidate();
        this->UpdateWindow();
    }
    void AddTool() {
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        // TTF_IDISHWND makes uId a window handle, so the whole button is the tool and no rectangle
        // has to follow its size.
        ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        ti.hwnd = this->m_hWnd;
        ti.uId = reinterpret_cast<UINT_PTR>(this->m_hWnd);
        ti.lpszText = m_lpstrToolTipText;
        m_tip.AddTool(&ti);
    }
};

// Ready-to-use button that adds no behaviour. Passing itself as T makes the cast in OnPaint
// resolve to this class.
class CBitmapButton : public CBitmapButtonImpl<CBitmapButton> {
public:
    DECLARE_WND_SUPERCLASS(L"WTL_BitmapButton", CButton::GetWndClassName())
    explicit CBitmapButton(DWORD dwExtendedStyle = BMPBTN_AUTOSIZE, HIMAGELIST hImageList = nullptr)
        : CBitmapButtonImpl<CBitmapButton>(dwExtendedStyle, hImageList) {}
};

}  // namespace WTL
