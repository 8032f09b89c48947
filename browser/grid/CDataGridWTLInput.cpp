// The grid window's mouse and keys: presses, drags, double-clicks and keys
// select rows through the record; a press in the header band selects none.
#include "grid/CDataGridWTL.h"

#include <windowsx.h>

#include <cstdlib>

namespace {

// The width of the band left and right of the column's edge where a press
// starts resizing it.
constexpr int DividerReach = 3;

}  // namespace

bool CDataGridWTL::InHeaderBand(int x, int y, bool inclusive) const
{
    if (x < 0 || y < 0 || !mList)
        return false;
    return inclusive ? y <= mHeaderBandHeight : (y < mHeaderBandHeight && x < mList->ColumnWidth());
}

bool CDataGridWTL::OnColumnDivider(int x, int y) const
{
    return std::abs(mList->ColumnWidth() - x) < DividerReach && InHeaderBand(x, y, true);
}

void CDataGridWTL::ClickSelection(int row, WPARAM keys)
{
    NoteUserAct();
    mList->SelectRowByClick(row, (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0);
    mDirty = true;
}

LRESULT CDataGridWTL::OnLButtonDown(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (!mList)
        return 0;
    if (mOverlay->IsOpen())
        mOverlay->Close();
    // The press lands on the rows as they are painted.
    FollowInsertedRows();
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    if (!mResizing && OnColumnDivider(x, y))
        mResizing = true;
    if (!mResizing)
        mPressed = InHeaderBand(x, y, false);
    if (!mPressed) {
        int row = mList->HitTestRow(x, y);
        if (row >= 0)
            ClickSelection(row, wParam);
    }
    Repaint(false);
    ::SetFocus(m_hWnd);
    SetCapture();
    return 0;
}

LRESULT CDataGridWTL::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (!mList)
        return 0;
    mResizing = false;
    mPressed = false;
    mDividerHover = OnColumnDivider(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    mList->EndDrag();
    Repaint(false);
    ReleaseCapture();
    return 0;
}

LRESULT CDataGridWTL::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // A drag runs with the left button alone.
    if (!mList || wParam != MK_LBUTTON)
        return 0;
    FollowInsertedRows();
    int row = mList->HitTestRow(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (row >= 0) {
        NoteUserAct();
        mList->DragOver(row);
        mDirty = true;
    }
    Repaint(true);
    return 0;
}

LRESULT CDataGridWTL::OnDoubleClick(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    int count = GetRowCount();
    if (count == 0 || mList->FocusRow() > count || mList->CtrlDown())
        return 0;
    FollowInsertedRows();
    int row = mList->HitTestRow(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (row >= 0) {
        ClickSelection(row, wParam & ~static_cast<WPARAM>(MK_CONTROL | MK_SHIFT));
        mOverlay->Open(row, mStyles);
    }
    return 0;
}

void CDataGridWTL::DoubleClickFocusRow(LPARAM keyData)
{
    // The focus row must be in view for the click to land on it.
    int focus = mList->FocusRow();
    if (mList->EnsureRowVisible(focus)) {
        mScrolled = true;
        Repaint(true);
    }
    SendMessageW(WM_LBUTTONDBLCLK, VK_RETURN, MAKELPARAM(LOWORD(keyData), mList->GetRowTop(focus) + 1));
}

LRESULT CDataGridWTL::OnKeyDown(UINT, WPARAM key, LPARAM keyData, BOOL&)
{
    if (!mList || !mList->HasFocusRow())
        return 0;
    FollowInsertedRows();
    switch (key) {
    case VK_RETURN:
        // Like a double-click on the focus row: it alone is selected, then
        // the overlay opens on it; with Ctrl down nothing happens.
        DoubleClickFocusRow(keyData);
        break;
    case VK_SHIFT:
        mList->SetShiftKey(true);
        break;
    case VK_CONTROL:
        mList->SetCtrlKey(true);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        NoteUserAct();
        mList->FocusFirstColumn();
        ScrollToRow(mList->FocusRow());
        break;
    case VK_UP:
    case VK_DOWN:
        NoteUserAct();
        mList->MoveFocus(key == VK_DOWN ? +1 : -1);
        mDirty = true;
        break;
    default:
        break;
    }
    Repaint(true);
    return 0;
}

LRESULT CDataGridWTL::OnKeyUp(UINT, WPARAM key, LPARAM, BOOL&)
{
    if (!mList)
        return 0;
    if (key == VK_SHIFT)
        mList->SetShiftKey(false);
    else if (key == VK_CONTROL)
        mList->SetCtrlKey(false);
    return 0;
}
