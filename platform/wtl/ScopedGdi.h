// Scopes over a device context, beside the GDI classes: an object or a
// palette selected into a DC until the scope ends, a DC state saved until the scope ends, and
// an off-screen picture that owns its memory DC and bitmap. All restore and
// release on every path, so a DC never goes back to its owner with one of our
// fonts, pens, brushes or bitmaps still selected.
#pragma once

#include <windows.h>

namespace WTL {

// Selects obj into dc; the previous object of that kind comes back at the end.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ obj) : m_hDC(dc), m_hPrevious(::SelectObject(dc, obj)) {}
    ~ScopedSelectObject()
    {
        if (m_hPrevious != nullptr && m_hPrevious != HGDI_ERROR)
            ::SelectObject(m_hDC, m_hPrevious);
    }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

    // False when the object could not be selected.
    bool selected() const { return m_hPrevious != nullptr && m_hPrevious != HGDI_ERROR; }

private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
};

// Selects palette into dc and realizes it; the previous palette comes back at the end.
class ScopedSelectPalette {
public:
    ScopedSelectPalette(HDC dc, HPALETTE palette) : m_hDC(dc), m_hPrevious(::SelectPalette(dc, palette, FALSE))
    {
        if (m_hPrevious != nullptr)
            ::RealizePalette(dc);
    }
    ~ScopedSelectPalette()
    {
        if (m_hPrevious != nullptr)
            ::SelectPalette(m_hDC, m_hPrevious, FALSE);
    }
    ScopedSelectPalette(const ScopedSelectPalette&) = delete;
    ScopedSelectPalette& operator=(const ScopedSelectPalette&) = delete;

private:
    HDC m_hDC;
    HPALETTE m_hPrevious;
};

// Saves the whole state of dc (objects, colours, modes, clipping) and restores
// exactly that state at the end, whatever was changed in between.
class ScopedSaveDC {
public:
    explicit ScopedSaveDC(HDC dc) : m_hDC(dc), m_nSaved(::SaveDC(dc)) {}
    ~ScopedSaveDC()
    {
        if (m_nSaved != 0)
            ::RestoreDC(m_hDC, m_nSaved);
    }
    ScopedSaveDC(const ScopedSaveDC&) = delete;
    ScopedSaveDC& operator=(const ScopedSaveDC&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

// A memory DC compatible with another DC, with a bitmap of its own of the
// given size selected into it: an off-screen picture. The bitmap is
// deselected before both are deleted.
class MemoryBitmapDC {
public:
    MemoryBitmapDC(HDC compatibleWith, int width, int height)
        : m_hDC(::CreateCompatibleDC(compatibleWith)),
          m_hBitmap(::CreateCompatibleBitmap(compatibleWith, width, height)),
          m_hPrevious(m_hDC != nullptr && m_hBitmap != nullptr ? ::SelectObject(m_hDC, m_hBitmap) : nullptr)
    {
    }
    ~MemoryBitmapDC()
    {
        if (selected())
            ::SelectObject(m_hDC, m_hPrevious);
        if (m_hBitmap != nullptr)
            ::DeleteObject(m_hBitmap);
        if (m_hDC != nullptr)
            ::DeleteDC(m_hDC);
    }
    MemoryBitmapDC(const MemoryBitmapDC&) = delete;
    MemoryBitmapDC& operator=(const MemoryBitmapDC&) = delete;

    operator HDC() const { return m_hDC; }
    HBITMAP bitmap() const { return m_hBitmap; }
    // False when the DC or its bitmap could not be made.
    bool selected() const { return m_hPrevious != nullptr && m_hPrevious != HGDI_ERROR; }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hPrevious;
};

}  // namespace WTL
