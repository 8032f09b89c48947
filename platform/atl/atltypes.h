// Value types over the Win32 point, size and rectangle records: they convert
// to and from the records, so they can be handed to any API that takes them.
#pragma once

#include <windows.h>

namespace ATL {

// Has no fields beyond SIZE's, so it can stand wherever a SIZE is expected.
class CSize : public SIZE {
public:
    CSize() noexcept { cx = 0; cy = 0; }
    CSize(int x, int y) noexcept { cx = x; cy = y; }
    CSize(SIZE s) noexcept { cx = s.cx; cy = s.cy; }
    bool operator==(SIZE s) const noexcept { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const noexcept { return !(*this == s); }
    CSize operator+(SIZE s) const noexcept { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const noexcept { return CSize(cx - s.cx, cy - s.cy); }
};

// Has exactly POINT's layout, which CRect relies on when it views a corner as a CPoint.
class CPoint : public POINT {
public:
    CPoint() noexcept { x = 0; y = 0; }
    CPoint(int initX, int initY) noexcept { x = initX; y = initY; }
    CPoint(POINT p) noexcept { x = p.x; y = p.y; }
    // The packed coordinates of a mouse message's lParam; signed, for multiple monitors.
    explicit CPoint(LPARAM packed) noexcept {
        // The cast to short restores the sign: a low word of 0xFFF6 becomes -10, not 65526.
        x = static_cast<short>(LOWORD(packed));
        y = static_cast<short>(HIWORD(packed));
    }
    void Offset(int dx, int dy) noexcept { x += dx; y += dy; }
    bool operator==(POINT p) const noexcept { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const noexcept { return !(*this == p); }
    CPoint operator+(SIZE s) const noexcept { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const noexcept { return CPoint(x - s.cx, y - s.cy); }
    // The distance between two points is a size: (30, 20) - (10, 5) gives 20 by 15.
    CSize operator-(POINT p) const noexcept { return CSize(x - p.x, y - p.y); }
};

// Right and bottom lie just outside the area, so the size is a plain difference: (10, 10, 30, 20)
// is 20 wide and 10 high. Nothing keeps the edges in order; see NormalizeRect.
class CRect : public RECT {
public:
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) noexcept { ::CopyRect(this, &r); }
    CRect(const RECT* r) noexcept { ::CopyRect(this, r); }
    CRect(POINT topLeft, SIZE size) noexcept {
        left = topLeft.x; top = topLeft.y; right = left + size.cx; bottom = top + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) noexcept {
        left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
    }

    // Points at this object itself, so an API that fills a RECT writes straight into it.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // Relies on RECT storing left, top, right, bottom in that order. The result is a reference:
    // changing it moves this corner alone and so resizes the rectangle.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(this); }
    CPoint& BottomRight() noexcept { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const noexcept { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    // Integer division drops the half: edges 0 and 5 give 2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty means no positive width or height, null means all four edges are 0: (5, 5, 5, 5) is
    // empty but not null.
    bool IsRectEmpty() const noexcept { return ::IsRectEmpty(this) != FALSE; }
    bool IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The left and top edges count as inside, the right and bottom ones do not.
    bool PtInRect(POINT p) const noexcept { return ::PtInRect(this, p) != FALSE; }
    void SetRect(int l, int t, int r, int b) noexcept { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() noexcept { ::SetRectEmpty(this); }
    void OffsetRect(int dx, int dy) noexcept { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) noexcept { ::OffsetRect(this, p.x, p.y); }
    void InflateRect(int dx, int dy) noexcept { ::InflateRect(this, dx, dy); }
    // Each side moves in, so the width shrinks by twice dx: (0, 0, 100, 50) deflated by 5, 5
    // becomes (5, 5, 95, 45).
    void DeflateRect(int dx, int dy) noexcept { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) noexcept { left += l; top += t; right -= r; bottom -= b; }
    // Puts swapped edges in order, since a rectangle with reversed edges counts as empty and
    // contains no point.
    void NormalizeRect() noexcept {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    // Without an overlap this becomes the empty rectangle and the result is false.
    bool IntersectRect(LPCRECT a, LPCRECT b) noexcept { return ::IntersectRect(this, a, b) != FALSE; }
    bool UnionRect(LPCRECT a, LPCRECT b) noexcept { return ::UnionRect(this, a, b) != FALSE; }
    // Right and bottom move first because they need the old left and top. Moving (10, 10, 30, 20)
    // to 0, 0 gives (0, 0, 20, 10).
    void MoveToXY(int x, int y) noexcept { right += x - left; bottom += y - top; left = x; top = y; }

    bool operator==(const RECT& r) const noexcept { return ::EqualRect(this, &r) != FALSE; }
    bool operator!=(const RECT& r) const noexcept { return !(*this == r); }
    CRect& operator=(const RECT& r) noexcept { ::CopyRect(this, &r); return *this; }
};

}  // namespace ATL
