// Scopes over a device context, beside the GDI classes: an object selected
// into a DC until the scope ends, and a DC state saved until the scope ends.
// Both restore on every path, so a DC never goes back to its owner with one of
// our fonts, pens or brushes still selected.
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

}  // namespace WTL
