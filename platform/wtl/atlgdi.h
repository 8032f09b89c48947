// GDI wrappers. Each object class comes as an owner (deletes its object) and
// a handle (t_bManaged false, deletes nothing); the DC classes that belong to
// a window (paint, client, window DC) release what they got.
#pragma once

#include <windows.h>

#include <atlcore.h>
#include <atltypes.h>

namespace WTL {

// Wraps GDI objects and device contexts so that leaving scope frees what an owner holds. The
// object wrappers share one base that stores the handle; their creation methods make the new
// object and pass it to Attach, which in an owner deletes the one held before. The device context
// wrapper forwards drawing calls to its stored HDC, and its select calls return the former object
// so the caller can select it back before deleting its own. The paint, client and window variants
// obtain their DC in the constructor and give it back to the same window in the destructor.
template <bool t_bManaged, class THandle>
class CGdiObjectT {
public:
    THandle m_hObject;

    // Implicit on purpose of use: a raw handle converts to a wrapper. In an owner this takes over
    // the handle, which must then not be deleted elsewhere.
    CGdiObjectT(THandle hObject = nullptr) : m_hObject(hObject) {}
    ~CGdiObjectT() { if (t_bManaged) DeleteObject(); }
    // Only handles are copied; an owner has one object and one owner.
    CGdiObjectT(const CGdiObjectT& other) : m_hObject(other.m_hObject) { static_assert(!t_bManaged, "owners are not copied"); }
    CGdiObjectT& operator=(const CGdiObjectT&) = delete;
    // Goes through Attach, so an owner deletes its former object first.
    CGdiObjectT& operator=(THandle hObject) { Attach(hObject); return *this; }

    // Lets a wrapper be passed straight to Win32 calls. Ownership stays here, so the result is
    // valid only as long as the object is.
    operator THandle() const { return m_hObject; }
    bool IsNull() const { return m_hObject == nullptr; }
    void Attach(THandle hObject) {
        // Attaching the handle already held must not delete it, hence the comparison. Attaching
        // null to an owner deletes the object and leaves the wrapper empty.
        if (t_bManaged && m_hObject != nullptr && m_hObject != hObject) ::DeleteObject(m_hObject);
        m_hObject = hObject;
    }
    // Hands the object to the caller, who must delete it; the destructor then finds null and does
    // nothing.
    THandle Detach() { THandle h = m_hObject; m_hObject = nullptr; return h; }
    // Does not look at t_bManaged: an explicit call deletes the object even through a handle
    // class. Returns FALSE when empty.
    BOOL DeleteObject() {
        if (m_hObject == nullptr) return FALSE;
        BOOL ok = ::DeleteObject(m_hObject);
        // Cleared even if the deletion failed, so an owner's destructor does not try the same
        // handle again.
        m_hObject = nullptr;
        return ok;
    }
};

template <bool t_bManaged>
class CPenT : public CGdiObjectT<t_bManaged, HPEN> {
public:
    using CGdiObjectT<t_bManaged, HPEN>::CGdiObjectT;
    using CGdiObjectT<t_bManaged, HPEN>::operator=;
    HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
        // The new pen exists before Attach deletes the old one. If creation fails, null is
        // attached: the owner's old pen is gone and the method returns null. The other creation
        // methods behave the same way.
        this->Attach(::CreatePen(nPenStyle, nWidth, crColor));
        return this->m_hObject;
    }
};
typedef CPenT<false> CPenHandle;
typedef CPenT<true> CPen;

template <bool t_bManaged>
class CBrushT : public CGdiObjectT<t_bManaged, HBRUSH> {
public:
    using CGdiObjectT<t_bManaged, HBRUSH>::CGdiObjectT;
    using CGdiObjectT<t_bManaged, HBRUSH>::operator=;
    HBRUSH CreateSolidBrush(COLORREF crColor) { this->Attach(::CreateSolidBrush(crColor)); return this->m_hObject; }
    // The brush keeps its own copy of the pattern, so the caller still owns the bitmap and may
    // delete it afterwards.
    HBRUSH CreatePatternBrush(HBITMAP hBitmap) { this->Attach(::CreatePatternBrush(hBitmap)); return this->m_hObject; }
    // A system brush is never deleted: a handle refers to it, an owner gets a
    // solid brush of its own in the same colour.
    HBRUSH CreateSysColorBrush(int nIndex)
    {
        // The owner's solid brush keeps the colour read at this moment and does not follow a later
        // change of the system colours.
        this->Attach(t_bManaged ? ::CreateSolidBrush(::GetSysColor(nIndex)) : ::GetSysColorBrush(nIndex));
        return this->m_hObject;
    }
};
typedef CBrushT<false> CBrushHandle;
typedef CBrushT<true> CBrush;

template <bool t_bManaged>
class CFontT : public CGdiObjectT<t_bManaged, HFONT> {
public:
    using CGdiObjectT<t_bManaged, HFONT>::CGdiObjectT;
    using CGdiObjectT<t_bManaged, HFONT>::operator=;
    HFONT CreateFontIndirect(const LOGFONTW* lpLogFont) { this->Attach(::CreateFontIndirectW(lpLogFont)); return this->m_hObject; }
    // Returns the number of bytes copied, 0 on failure.
    int GetLogFont(LOGFONTW* pLogFont) const { return ::GetObjectW(this->m_hObject, sizeof(LOGFONTW), pLogFont); }
};
typedef CFontT<false> CFontHandle;
typedef CFontT<true> CFont;

template <bool t_bManaged>
class CBitmapT : public CGdiObjectT<t_bManaged, HBITMAP> {
public:
    using CGdiObjectT<t_bManaged, HBITMAP>::CGdiObjectT;
    using CGdiObjectT<t_bManaged, HBITMAP>::operator=;
    HBITMAP LoadBitmap(UINT nIDResource) {
        // The resource comes from ATL's resource module, which need not be the executable itself.
        this->Attach(::LoadBitmapW(ATL::_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(nIDResource)));
        return this->m_hObject;
    }
    // With null lpBits the bitmap's contents are undefined until something is drawn.
    HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitsPerPixel, const void* lpBits) {
        this->Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitsPerPixel, lpBits));
        return this->m_hObject;
    }
    // The colour format follows hDC. A fresh memory DC holds a monochrome bitmap, so pass the
    // window's or screen's DC to get a colour bitmap.
    HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) {
        this->Attach(::CreateCompatibleBitmap(hDC, nWidth, nHeight));
        return this->m_hObject;
    }
    BOOL GetSize(SIZE& size) const {
        BITMAP bm = {};
        // On failure, for instance with no bitmap, size is left untouched.
        if (!::GetObjectW(this->m_hObject, sizeof(bm), &bm)) return FALSE;
        size.cx = bm.bmWidth;
        size.cy = bm.bmHeight;
        return TRUE;
    }
};
typedef CBitmapT<false> CBitmapHandle;
typedef CBitmapT<true> CBitmap;

template <bool t_bManaged>
class CDCT {
public:
    HDC m_hDC;

    CDCT(HDC hDC = nullptr) : m_hDC(hDC) {}
    // DeleteDC suits DCs that were created. Those obtained from a window must be released instead,
    // which is why the window classes below derive from the handle version.
    ~CDCT() { if (t_bManaged && m_hDC != nullptr) ::DeleteDC(m_hDC); }
    CDCT(const CDCT& other) : m_hDC(other.m_hDC) { static_assert(!t_bManaged, "owners are not copied"); }
    CDCT& operator=(const CDCT&) = delete;
    operator HDC() const { return m_hDC; }
    bool IsNull() const { return m_hDC == nullptr; }
    void Attach(HDC hDC) { m_hDC = hDC; }
    HDC Detach() { HDC h = m_hDC; m_hDC = nullptr; return h; }

    // Null gives a memory DC compatible with the screen. It starts with a 1 by 1 monochrome
    // bitmap, so select a real one before drawing.
    HDC CreateCompatibleDC(HDC hDC = nullptr) { m_hDC = ::CreateCompatibleDC(hDC); return m_hDC; }

    // Returns the object that was selected before; keep it and select it back before deleting
    // hObject.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    HPEN SelectPen(HPEN hPen) { return static_cast<HPEN>(::SelectObject(m_hDC, hPen)); }
    HBRUSH SelectBrush(HBRUSH hBrush) { return static_cast<HBRUSH>(::SelectObject(m_hDC, hBrush)); }
    HFONT SelectFont(HFONT hFont) { return static_cast<HFONT>(::SelectObject(m_hDC, hFont)); }
    HBITMAP SelectBitmap(HBITMAP hBitmap) { return static_cast<HBITMAP>(::SelectObject(m_hDC, hBitmap)); }
    HGDIOBJ SelectStockObject(int nIndex) { return ::SelectObject(m_hDC, ::GetStockObject(nIndex)); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number SaveDC returned, or -1 for the most recent save.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }

    BOOL FillRect(LPCRECT lpRect, HBRUSH hBrush) { return ::FillRect(m_hDC, lpRect, hBrush); }
    // Uses the shared system brush for the index, so there is nothing to delete.
    BOOL FillRect(LPCRECT lpRect, int nColorIndex) { return ::FillRect(m_hDC, lpRect, ::GetSysColorBrush(nColorIndex)); }
    void FillSolidRect(LPCRECT lpRect, COLORREF clr) {
        // Opaque text output of no characters fills the rectangle with the background colour,
        // which needs no brush. The former colour is put back so later text is not affected.
        COLORREF old = ::SetBkColor(m_hDC, clr);
        ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
        ::SetBkColor(m_hDC, old);
    }
    BOOL FrameRect(LPCRECT lpRect, HBRUSH hBrush) { return ::FrameRect(m_hDC, lpRect, hBrush); }
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) { return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL RoundRect(LPCRECT lpRect, POINT pt) {
        return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, pt.x, pt.y);
    }
    BOOL MoveTo(int x, int y, LPPOINT lpPoint = nullptr) { return ::MoveToEx(m_hDC, x, y, lpPoint); }
    // The end point itself is not drawn.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    // Drawn by XOR, so a second call with the same rectangle removes it.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    BOOL DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur = 0, HBRUSH hbrFlickerFreeDraw = nullptr,
                    UINT uFlags = DI_NORMAL) {
        return ::DrawIconEx(m_hDC, x, y, hIcon, cx, cy, istepIfAniCur, hbrFlickerFreeDraw, uFlags);
    }
    // DST_ICON is added here; nFlags carries the state, such as DSS_DISABLED.
    BOOL DrawState(POINT pt, SIZE size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr) {
        return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                            nFlags | DST_ICON);
    }
    // An nTextLen of 0 makes DrawState measure a null-terminated string itself.
    BOOL DrawState(POINT pt, SIZE size, LPCWSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE, int nTextLen = 0,
                   HBRUSH hBrush = nullptr) {
        return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText), nTextLen, pt.x, pt.y, size.cx,
                            size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
    }
    int DrawText(LPCWSTR lpstrText, int cchText, LPRECT lpRect, UINT uFormat) {
        return ::DrawTextW(m_hDC, lpstrText, cchText, lpRect, uFormat);
    }
    BOOL TextOut(int x, int y, LPCWSTR lpszString, int nCount = -1) {
        // TextOutW needs a real count, so -1 is turned into the string's length here;
        // GetTextExtent does the same.
        return ::TextOutW(m_hDC, x, y, lpszString, nCount == -1 ? ::lstrlenW(lpszString) : nCount);
    }
    BOOL GetTextExtent(LPCWSTR lpszString, int nCount, LPSIZE lpSize) const {
        return ::GetTextExtentPoint32W(m_hDC, lpszString, nCount == -1 ? ::lstrlenW(lpszString) : nCount, lpSize);
    }
    BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, HDC hSrcDC, int xSrc, int ySrc, DWORD dwRop) {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, hSrcDC, xSrc, ySrc, dwRop);
    }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // Can only shrink the clip region; bracket it with SaveDC and RestoreDC to get the former one
    // back.
    int IntersectClipRect(LPCRECT lpRect) {
        return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int ExcludeClipRect(LPCRECT lpRect) { return ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL SetViewportOrg(int x, int y, LPPOINT lpPoint = nullptr) { return ::SetViewportOrgEx(m_hDC, x, y, lpPoint); }
};
typedef CDCT<false> CDCHandle;
typedef CDCT<true> CDC;

// BeginPaint and EndPaint around a WM_PAINT handler.
class CPaintDC : public CDCHandle {
public:
    HWND m_hWnd;
    // Filled by BeginPaint and needed unchanged by EndPaint, so it lives as long as the DC.
    PAINTSTRUCT m_ps;

    // BeginPaint also validates the update region, so this class belongs in a WM_PAINT handler and
    // nowhere else.
    explicit CPaintDC(HWND hWnd) : m_hWnd(hWnd) { m_hDC = ::BeginPaint(hWnd, &m_ps); }
    ~CPaintDC() {
        ::EndPaint(m_hWnd, &m_ps);
        // EndPaint has already released the DC, so the stale handle is dropped.
        Detach();
    }
};

// A DC for the client area outside WM_PAINT. The window is remembered because ReleaseDC needs the
// same one that GetDC was given.
class CClientDC : public CDCHandle {
public:
    HWND m_hWnd;

    explicit CClientDC(HWND hWnd) : m_hWnd(hWnd) { m_hDC = ::GetDC(hWnd); }
    ~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
};

// A DC for the whole window, frame included: its origin is the window's corner, not the client
// area's, so client coordinates must be shifted first, as DrawGhostBar in atlsplit.h does.
class CWindowDC : public CDCHandle {
public:
    HWND m_hWnd;

    explicit CWindowDC(HWND hWnd) : m_hWnd(hWnd) { m_hDC = ::GetWindowDC(hWnd); }
    ~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
};

}  // namespace WTL
