// The grid window's painting through its record's off-screen picture, and
// its scrolling.
#include "grid/CDataGridWTL.h"

#include <atlgdi.h>

LRESULT CDataGridWTL::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    WTL::CPaintDC dc(m_hWnd);
    DrawGrid(dc);
    return 0;
}

LRESULT CDataGridWTL::OnNcPaint(UINT, WPARAM, LPARAM, BOOL& handled)
{
    {
        WTL::CClientDC dc(m_hWnd);
        DrawGrid(dc);
    }
    handled = FALSE;
    return 0;
}

void CDataGridWTL::DrawGrid(HDC dc)
{
    if (mPaintSuspended || !mList)
        return;
    FollowInsertedRows();
    if (mList->pictureDC() == nullptr)
        return;
    RenderRows();
    RECT client{};
    GetClientRect(&client);
    BitBlt(dc, 0, 0, client.right, client.bottom, mList->pictureDC(), 0, 0, SRCCOPY);
}

void CDataGridWTL::RenderRows()
{
    // A scroll bar that appears during a pass resizes the window, which
    // paints its frame again: that paint only copies the picture.
    if (mRendering || (mPaintedStamp == mLayoutStamp && !mScrolled && !mDirty))
        return;
    mRendering = true;
    mPaintedStamp = mLayoutStamp;
    mScrolled = false;
    mDirty = false;
    RECT client{};
    GetClientRect(&client);
    mList->RenderPicture(client.right, client.bottom);
    // A row taller than the row unit, met in the first pass, changed the
    // scroll range: the rows are drawn again at their new places.
    if (mSecondPassPending) {
        mSecondPassPending = false;
        GetClientRect(&client);
        mList->RenderPicture(client.right, client.bottom);
    }
    mRendering = false;
}

LRESULT CDataGridWTL::OnVScroll(int code)
{
    if (!mList || GetRowCount() == 0)
        return 1;
    NoteUserAct();
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(SB_VERT, &info);
    // The thumb was dragged along the bar as it was before rows went in above the view.
    int thumb = mList->PositionOverInsertedRows(info.nTrackPos);
    FollowInsertedRows();
    GetScrollInfo(SB_VERT, &info);
    int step = mList->LineStep();
    int height = mList->ClientHeight();
    int position = info.nPos;
    bool shown = mList->ScrollBarShown();
    int wanted = position;
    switch (code) {
    case SB_LINEUP:
        if (position > 0)
            wanted = position - step;
        break;
    case SB_LINEDOWN:
        if (position + height < info.nMax)
            wanted = position + step;
        break;
    case SB_PAGEUP:
        if (shown && position > 0)
            wanted = position - 2 * step;
        break;
    case SB_PAGEDOWN:
        if (shown && position + height < info.nMax)
            wanted = position + 2 * step;
        break;
    case SB_THUMBTRACK:
        wanted = thumb;
        break;
    default:
        break;
    }
    if (wanted != position) {
        mList->SetScrollPosition(wanted);
        mScrolled = true;
        Repaint(true);
    }
    mOverlay->Follow();
    mScrolled = true;
    return 0;
}

LRESULT CDataGridWTL::OnVScrollMessage(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    return OnVScroll(LOWORD(wParam));
}

LRESULT CDataGridWTL::OnMouseWheel(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    return OnVScroll(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_PAGEUP : SB_PAGEDOWN);
}
