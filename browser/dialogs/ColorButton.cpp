#include "dialogs/ColorButton.h"

#include "dialogs/ColorPicker.h"

#include <ScopedGdi.h>
#include <atlgdi.h>

CColorButton::CColorButton() : mDefaultColor(GetSysColor(COLOR_APPWORKSPACE))
{
}

BOOL CColorButton::SubclassWindow(HWND hWnd)
{
    if (!ATL::CWindowImpl<CColorButton, WTL::CButton>::SubclassWindow(hWnd))
        return FALSE;
    // The button type is a number in the masked bits, not a set of flags, so the old one is
    // cleared first: 0x04 | 0x0B would give 0x0F, another type.
    SetButtonStyle((GetButtonStyle() & ~BS_TYPEMASK) | BS_OWNERDRAW);
    return TRUE;
}

void CColorButton::SetColor(COLORREF color)
{
    mColor = color;
    if (IsWindow())
        Invalidate();
}

// The message is sent, so the record on the stack lives until the parent has handled it.
void CColorButton::Notify(UINT code)
{
    ColorButtonNotification record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = code;
    record.colorValid = TRUE;
    record.color = mColor;
    ::SendMessageW(GetParent(), WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

LRESULT CColorButton::OnClicked(WORD, WORD, HWND, BOOL&)
{
    mPickerOpen = true;
    Invalidate();
    // Paints the pressed look now, before the parent is told and the picker opens.
    UpdateWindow();
    Notify(kPickerOpening);
    const COLORREF before = mColor;

    COLORREF color = mColor;
    ColorPicker picker(mDefaultText, mCustomText);
    const bool chosen = picker.Pick(m_hWnd, color);
    mPickerOpen = false;

    // The colour is stored before the parent hears of it, so GetColor already gives the new one in
    // its handler. Choosing the current colour again sends kPickerClosed and kPickerChose without
    // kColorChanged.
    if (chosen) {
        mColor = color;
        if (mColor != before)
            Notify(kColorChanged);
        Notify(kPickerClosed);
        Notify(kPickerChose);
    } else {
        Notify(kPickerClosed);
        Notify(kPickerCancelled);
    }
    Invalidate();
    return 0;
}

LRESULT CColorButton::OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    WTL::CDCHandle dc(item->hDC);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    const bool focused = (item->itemState & ODS_FOCUS) != 0;
    const int cxEdge = GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = GetSystemMetrics(SM_CYEDGE);
    RECT r = item->rcItem;

    UINT frame = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
    if (selected)
        frame |= DFCS_PUSHED;
    if (disabled)
        frame |= DFCS_INACTIVE;
    DrawFrameControl(dc, &r, DFC_BUTTON, frame);

    if (selected || mPickerOpen)
        OffsetRect(&r, 1, 1);
    if (focused || mPickerOpen) {
        RECT focus = r;
        focus.right -= 1;
        dc.DrawFocusRect(&focus);
    }
    InflateRect(&r, -cxEdge, -cyEdge);

    // The drop-down arrow: a small triangle pointing down at the right.
    const int middle = (r.top + r.bottom) / 2;
    const RECT arrow = { r.right - cxEdge / 2 - 4, middle - 1, r.right - cxEdge / 2, middle + 1 };
    const POINT corners[3] = { { arrow.left, arrow.top }, { arrow.right, arrow.top },
                               { (arrow.left + arrow.right) / 2, arrow.bottom } };
    const COLORREF arrowColor = disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
    {
        WTL::CBrush brush;
        brush.CreateSolidBrush(arrowColor);
        WTL::CPen pen;
        pen.CreatePen(PS_SOLID, 1, arrowColor);
        WTL::ScopedSelectObject brushInDc(dc, brush);
        WTL::ScopedSelectObject penInDc(dc, pen);
        Polygon(dc, corners, 3);
    }

    r.right = arrow.left - cxEdge / 2;
    dc.DrawEdge(&r, EDGE_ETCHED, BF_RIGHT);
    r.right -= 2 * cxEdge + 1;

    if (!disabled) {
        dc.FillSolidRect(&r, mColor == kAutomaticColor ? mDefaultColor : mColor);
        dc.FrameRect(&r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    return TRUE;
}
