/*
 * Draws a one-column list of messages through an off-screen picture and turns mouse, keys and menu
 * commands into selection, copying, deletion, searching and filtering. The rows, the selection and
 * the scroll arithmetic sit in mList, which exists from OnCreate to OnDestroy; outside that span
 * calls such as AddRow or Find return at once. Changes raise mDirty, mScrolled or the layout
 * stamp, and the next paint renders the rows only if one of them asks for it. Work on the window
 * requested from another thread is posted to OnDeferred, and the row lock guards rows and
 * selection.
 */
#include "grid/CDataGridWTL.h"

#include "grid/IRowFactory.h"
#include "grid/RowStyles.h"
#include "grid/TextMatcher.h"
#include "grid/TextOverlay.h"

#include "GridResources.h"
#include "grid/RemoveMessageDialog.h"
#include "storebinding/StoreWrappers.h"
#include "storebinding/StoreTransaction.h"
#include "util/Clipboard.h"
#include "util/IconBitmap.h"
#include "util/Logging.h"
#include "common/Commander.h"
#include "common/CustomMessages.h"

#include <windowsx.h>

#include <algorithm>

namespace {

// The width of the band left and right of the column's edge where a press
// starts resizing it.
constexpr int DividerReach = 3;

// Measures 10 point Arial on the owner's device. At 96 dots per inch MulDiv(10, 96, 72) gives 13,
// and the minus sign asks for that character height without the internal leading, which is added
// to the result at the end.
int HeaderBandHeight(HWND owner)
{
    HDC ownerDC = GetDC(owner);
    LOGFONTW font{};
    font.lfHeight = -MulDiv(10, GetDeviceCaps(ownerDC, LOGPIXELSY), 72);
    font.lfWeight = FW_NORMAL;
    lstrcpyW(font.lfFaceName, L"Arial");
    HFONT headerFont = CreateFontIndirectW(&font);
    HGDIOBJ previous = SelectObject(ownerDC, headerFont);
    SIZE title{};
    GetTextExtentPoint32W(ownerDC, L" ", 1, &title);
    TEXTMETRICW metrics{};
    GetTextMetricsW(ownerDC, &metrics);
    // A font still selected into a device context cannot be deleted properly, so the previous one
    // goes back first.
    SelectObject(ownerDC, previous);
    DeleteObject(headerFont);
    ReleaseDC(owner, ownerDC);
    return title.cy + metrics.tmInternalLeading;
}

}  // namespace

CDataGridWTL::CDataGridWTL() = default;

CDataGridWTL::~CDataGridWTL() = default;

// True for the thread that created the window. Methods that change scroll bars or repaint test
// this and post a request when called from elsewhere.
bool CDataGridWTL::OnOwnThread() const
{
    return GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId();
}

// UpdateWindow has the paint handled before it returns instead of leaving it in the queue, so
// flags such as mDirty have already been used up when the caller goes on.
void CDataGridWTL::Repaint(bool erase)
{
    Invalidate(erase);
    UpdateWindow();
}

// Kept here as well as in mList, because it may be set before the window exists; OnCreate then
// hands it over. SetColorAttributes works the same way.
void CDataGridWTL::SetCommander(Commander* commander)
{
    mCommander = commander;
    if (mList)
        mList->commander = commander;
}

void CDataGridWTL::SetColorAttributes(const ColorAttributes* styles)
{
    mStyles = styles;
    if (mList)
        mList->colorAttributes = styles;
}

LRESULT CDataGridWTL::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    mList = std::make_unique<_DG_LIST>(m_hWnd, mOwner);
    mList->commander = mCommander;
    mList->colorAttributes = mStyles;
    mHeaderBandHeight = HeaderBandHeight(mOwner != nullptr ? mOwner : m_hWnd);

    mOverlay = std::make_unique<TextOverlay>(m_hWnd, *mList);

    RECT client{};
    GetClientRect(&client);
    // No size message can have reached mList before it existed, so the picture gets its first size
    // here.
    mList->ResizePicture(client.right, client.bottom);
    ::SetFocus(m_hWnd);
    return 0;
}

LRESULT CDataGridWTL::OnDestroy(UINT, WPARAM, LPARAM, BOOL&)
{
    // The rows stay with whoever else holds them; the picture and the
    // measuring context go with the record.
    mOverlay.reset();
    // The overlay was built on *mList, so it has to be gone before the list is.
    mList.reset();
    return 0;
}

LRESULT CDataGridWTL::OnSize(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (!mList)
        return 0;
    mList->ResizePicture(LOWORD(lParam), HIWORD(lParam));
    // A new size always raises the stamp, so the next paint renders the rows again instead of
    // copying the picture of the old width.
    InvalidateRowSizes();
    SetColumnTitle(L"", LOWORD(lParam));
    UpdateScrollBars();
    return 0;
}

bool CDataGridWTL::SetColumnTitle(const std::wstring&, int width)
{
    // The one column has no visible header: only its width is kept.
    if (!mList)
        return false;
    mList->columnWidth = width;
    return true;
}

// Computes no heights itself. The raised stamp no longer equals mPaintedStamp, which makes
// RenderRows draw, and mList receives the same number. Without mList the stamp still rises.
void CDataGridWTL::InvalidateRowSizes()
{
    ++mLayoutStamp;
    if (mList)
        mList->layoutStamp = mLayoutStamp;
}

int CDataGridWTL::GetRowCount()
{
    return mList ? mList->GetRowCount() : 0;
}

void CDataGridWTL::UpdateScrollBars()
{
    if (!mList)
        return;
    if (!OnOwnThread()) {
        // OnDeferred calls this method again on the window's thread, where the test passes.
        PostMessageW(DeferredMessage, RowsChanged, 0);
        return;
    }
    mOverlay->Hide();
    GridScroll::Bar bar;
    {
        // The lock covers only the reading of row count and heights. It is released before the
        // scroll bar calls, which can resize the window and so lead back here through OnSize.
        CriticalSectionLock lock(mList->rowLock());
        bar = mList->scroll().BarFor(static_cast<size_t>(mList->GetRowCount()), mList->ClientHeight(),
                                     mList->MeasuredHeight());
    }
    SCROLLINFO info{sizeof(info), SIF_ALL};
    GetScrollInfo(SB_VERT, &info);
    if (bar.shown) {
        // The old position is passed on and SetScrollInfo fits it to the new range: with a maximum
        // of 299 and a page of 100, a position of 500 becomes 200.
        info = SCROLLINFO{sizeof(info), SIF_ALL, 0, bar.maximum, static_cast<UINT>(bar.page), info.nPos, 0};
    } else {
        // Nothing to scroll: the view goes back to the top.
        info = SCROLLINFO{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    }
    mList->scrollBarShown = bar.shown;
    SetScrollInfo(SB_VERT, &info, TRUE);
    ShowScrollBar(SB_VERT, bar.shown);
    mDirty = true;
}

void CDataGridWTL::AddRow(RowPtr row)
{
    if (!mList)
        return;
    // The row is added on the calling thread whichever it is; only the scroll bars and the repaint
    // have to wait for the window's thread.
    mList->AddRow(std::move(row));
    if (OnOwnThread()) {
        UpdateScrollBars();
        Repaint(true);
    } else {
        PostMessageW(DeferredMessage, RowsChanged, 0);
    }
}

void CDataGridWTL::Clear()
{
    if (!mList)
        return;
    // Selection and overlay refer to rows, so both are dropped before the rows go; hitRow then
    // returns to -1, meaning no row.
    mList->ClearSelection();
    mOverlay->Hide();
    mOverlay->MarkClosed();
    mList->ClearRows();
    mList->hitRow = -1;
    SetScrollPos(SB_HORZ, 0, TRUE);
    SetScrollPos(SB_VERT, 0, TRUE);
    UpdateScrollBars();
    Repaint(true);
}

void CDataGridWTL::ScrollToRow(int i)
{
    if (!mList)
        return;
    if (!OnOwnThread()) {
        PostMessageW(DeferredMessage, ScrollTo, i);
        return;
    }
    mList->ScrollToRow(i);
    // Only marks the picture as out of date. The caller asks for the repaint, as OnDeferred and
    // OnKeyDown do.
    mDirty = true;
}

void CDataGridWTL::RemoveChat(int64_t chatId)
{
    if (mList)
        mList->RemoveChat(chatId);
}

// Receives the requests posted from other threads. It runs on the window's thread, so the methods
// called here do their work now instead of posting again.
LRESULT CDataGridWTL::OnDeferred(UINT, WPARAM request, LPARAM argument, BOOL&)
{
    switch (request) {
    case RowsChanged:
        UpdateScrollBars();
        Repaint(true);
        break;
    case ScrollTo:
        ScrollToRow(static_cast<int>(argument));
        Repaint(true);
        break;
    case SelectLast:
        SelectLastRow();
        break;
    case SelectOne:
        SelectMessage(static_cast<int64_t>(argument));
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CDataGridWTL::OnRowUnitChanged(UINT, WPARAM, LPARAM, BOOL&)
{
    // This sets mDirty, so the queued paint renders afresh. If the message arrives during
    // RenderRows' first pass, mSecondPassPending also makes that call draw again before it
    // returns.
    UpdateScrollBars();
    mSecondPassPending = true;
    Invalidate(FALSE);
    return 0;
}

LRESULT CDataGridWTL::OnGridDirty(UINT, WPARAM, LPARAM, BOOL&)
{
    mDirty = true;
    // Only queues a paint; mDirty makes that paint render the rows rather than copy the old
    // picture.
    Invalidate(FALSE);
    return 1;
}

// Painting

LRESULT CDataGridWTL::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(&paint);
    DrawGrid(dc);
    EndPaint(&paint);
    return 0;
}

LRESULT CDataGridWTL::OnNcPaint(UINT, WPARAM, LPARAM, BOOL& handled)
{
    HDC dc = GetDC();
    DrawGrid(dc);
    ReleaseDC(dc);
    // Passes the message on, so the default handling still draws the border and the scroll bar.
    handled = FALSE;
    return 0;
}

void CDataGridWTL::DrawGrid(HDC dc)
{
    // While painting is suspended the window keeps what it shows, and the flags stay raised for
    // the first paint afterwards.
    if (mPaintSuspended || !mList || mList->pictureDC() == nullptr)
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
    // The stamp and flags are settled before the pass, not after it, so a change that arrives
    // while rows are being drawn still calls for another rendering.
    mPaintedStamp = mLayoutStamp;
    mScrolled = false;
    mDirty = false;
    RenderPass();
    // A row taller than the row unit, met in the first pass, changed the
    // scroll range: the rows are drawn again at their new places.
    if (mSecondPassPending) {
        mSecondPassPending = false;
        RenderPass();
    }
    mRendering = false;
}

void CDataGridWTL::RenderPass()
{
    RECT client{};
    GetClientRect(&client);
    HDC picture = mList->pictureDC();
    FillRect(picture, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int previousMode = SetBkMode(picture, TRANSPARENT);
    {
        // Held for the whole pass, so that the count, the first visible row and the rows drawn
        // belong together while another thread may be adding rows.
        CriticalSectionLock lock(mList->rowLock());
        size_t count = static_cast<size_t>(mList->GetRowCount());
        int position = mList->ScrollPosition();
        size_t first = mList->scroll().FirstVisible(position, count);
        mList->firstVisibleRow = first;
        if (first < count) {
            // Sizes are brought up to date from the first visible row on before its height is used
            // to place its top.
            mList->RecalcItemsSizes(static_cast<int>(first));
            int top = mList->scroll().FirstTop(position, count, first, mList->GetRowHeight(static_cast<int>(first)));
            mList->DrawRows(first, top, client.right, client.bottom);
        }
    }
    // The device context is asked for again instead of reusing picture, since a resize during the
    // pass goes through ResizePicture.
    SetBkMode(mList->pictureDC(), previousMode);
}

// Scrolling

LRESULT CDataGridWTL::OnVScroll(int code)
{
    if (!mList || GetRowCount() == 0)
        return 1;
    SCROLLINFO info{sizeof(info), SIF_ALL};
    GetScrollInfo(SB_VERT, &info);
    int step = mList->scroll().LineStep(static_cast<size_t>(GetRowCount()), mList->FirstRowMeasuredHeight());
    int height = mList->ClientHeight();
    int position = info.nPos;
    bool shown = mList->scrollBarShown;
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
        // The tracked position from GetScrollInfo has 32 bits, while the scroll message carries
        // only 16, too few for a long history.
        wanted = info.nTrackPos;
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
    // The Repaint above has already used the flag up. Raised again, it makes the next paint render
    // even where the position did not change.
    mScrolled = true;
    return 0;
}

LRESULT CDataGridWTL::OnMouseWheel(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // Only the direction of the turn counts: each wheel message moves one page step, whatever the
    // size of its delta.
    return OnVScroll(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_PAGEUP : SB_PAGEDOWN);
}

// Mouse and keys

bool CDataGridWTL::InHeaderBand(int x, int y, bool inclusive) const
{
    if (x < 0 || y < 0 || !mList)
        return false;
    // The inclusive form serves the divider and ignores the column's width. With a band of 18, y =
    // 18 belongs to it only in that form.
    return inclusive ? y <= mHeaderBandHeight : (y < mHeaderBandHeight && x < mList->columnWidth);
}

void CDataGridWTL::ClickSelection(int row, WPARAM keys)
{
    CriticalSectionLock lock(mList->rowLock());
    mList->selection().Click(row, (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0);
    mDirty = true;
}

LRESULT CDataGridWTL::OnLButtonDown(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (!mList)
        return 0;
    if (mOverlay->IsOpen())
        mOverlay->Close();
    int x = GET_X_LPARAM(lParam);
    int y = GET_Y_LPARAM(lParam);
    // With a column width of 200, a press from x = 198 to 202 takes hold of the divider; 197 and
    // 203 are already 3 away and do not.
    if (!mResizing && std::abs(mList->columnWidth - x) < DividerReach && InHeaderBand(x, y, true))
        mResizing = true;
    if (!mResizing)
        mPressed = InHeaderBand(x, y, false);
    // A press inside the header band leaves the selection as it is.
    if (!mPressed) {
        int row = mList->HitTestRow(x, y);
        if (row >= 0)
            ClickSelection(row, wParam);
    }
    Repaint(false);
    ::SetFocus(m_hWnd);
    // With the mouse captured, the release reaches OnLButtonUp even outside the window; without it
    // the drag and the resizing would not be ended there.
    SetCapture();
    return 0;
}

LRESULT CDataGridWTL::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (!mList)
        return 0;
    // Under capture the pointer may be left of or above the window. GET_X_LPARAM keeps the sign,
    // where LOWORD would turn -1 into 65535.
    int x = GET_X_LPARAM(lParam);
    mResizing = false;
    mPressed = false;
    mDividerHover = std::abs(mList->columnWidth - x) < DividerReach && InHeaderBand(x, GET_Y_LPARAM(lParam), true);
    {
        CriticalSectionLock lock(mList->rowLock());
        mList->selection().EndDrag();
    }
    Repaint(false);
    ReleaseCapture();
    return 0;
}

LRESULT CDataGridWTL::OnMouseMove(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // A drag runs with the left button alone.
    if (!mList || wParam != MK_LBUTTON)
        return 0;
    // The test above is for equality, so holding Ctrl or Shift also suspends the drag. A point
    // over no row leaves the selection alone.
    int row = mList->HitTestRow(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (row >= 0) {
        CriticalSectionLock lock(mList->rowLock());
        mList->selection().DragOver(row);
        mDirty = true;
    }
    Repaint(true);
    return 0;
}

LRESULT CDataGridWTL::OnDoubleClick(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    int count = GetRowCount();
    // The count is 0 when there is no mList, so testing it first keeps the rest of the condition
    // from using a null pointer.
    if (count == 0 || mList->selection().FocusRow() > count || mList->selection().CtrlDown())
        return 0;
    int row = mList->HitTestRow(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (row >= 0) {
        // Ctrl and Shift are masked out, so the row is selected as by a plain click before the
        // overlay opens on it.
        ClickSelection(row, wParam & ~static_cast<WPARAM>(MK_CONTROL | MK_SHIFT));
        mOverlay->Open(row, mStyles);
    }
    return 0;
}

LRESULT CDataGridWTL::OnKeyDown(UINT, WPARAM key, LPARAM, BOOL&)
{
    if (!mList)
        return 0;
    GridSelection& selection = mList->selection();
    // Without a focus pointer every key is ignored, including the page keys.
    if (!selection.HasFocusPointer())
        return 0;
    switch (key) {
    case VK_RETURN: {
        int focus = selection.FocusRow();
        // The focus row is checked against the present count, so the overlay opens only on a row
        // that exists.
        if (focus >= 0 && focus < GetRowCount())
            mOverlay->Open(focus, mStyles);
        break;
    }
    case VK_SHIFT:
        selection.SetShiftKey(true);
        break;
    case VK_CONTROL: {
        CriticalSectionLock lock(mList->rowLock());
        selection.SetCtrlKey(true);
        break;
    }
    case VK_PRIOR:
    case VK_NEXT:
        OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        selection.FocusFirstColumn();
        ScrollToRow(selection.FocusRow());
        break;
    case VK_UP:
    case VK_DOWN: {
        // One lock spans both calls, so rows added meanwhile cannot shift the focus row between
        // moving to it and bringing it into view.
        CriticalSectionLock lock(mList->rowLock());
        selection.MoveFocus(key == VK_DOWN ? +1 : -1);
        mList->EnsureRowVisible(selection.FocusRow());
        mDirty = true;
        break;
    }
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
        mList->selection().SetShiftKey(false);
    else if (key == VK_CONTROL)
        mList->selection().SetCtrlKey(false);
    return 0;
}

// The context menu and the commands

LRESULT CDataGridWTL::OnRButtonDown(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (mList)
        ShowContextMenu(wParam, lParam);
    return 0;
}

void CDataGridWTL::ShowContextMenu(WPARAM wParam, LPARAM lParam)
{
    HMENU menu = LoadMenuW(ATL::_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(IDR_GRID_MENU));
    if (menu == nullptr)
        return;
    HMENU popup = GetSubMenu(menu, 0);
    HDC dc = GetDC();
    auto icon = static_cast<HICON>(LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(),
                                              MAKEINTRESOURCEW(IDI_ADD_BOOKMARK), IMAGE_ICON, 16, 16, LR_SHARED));
    HBITMAP bookmark = icon != nullptr ? IconToBitmap12(dc, icon) : nullptr;
    ReleaseDC(dc);
    // The picture belongs to the menu's last item, found by position, so an item added after it in
    // the resource would take the picture over.
    SetMenuItemBitmaps(popup, GetMenuItemCount(popup) - 1, MF_BYPOSITION, bookmark, bookmark);

    POINT cursor{};
    GetCursorPos(&cursor);
    // With at most one row selected, the right click first acts as a left click and selects the
    // row under the pointer. A larger selection is kept, so that the command applies to all of it.
    if (mList->selection().SelectedCount() <= 1) {
        SendMessageW(WM_LBUTTONDOWN, wParam, lParam);
        SendMessageW(WM_LBUTTONUP, wParam, lParam);
    }
    mList->selection().ForgetModifiers();
    if (mList->selection().SelectedCount() >= 1) {
        // Null means the pointer lies on no monitor. Its x is then brought into the nearest work
        // area: for one from 0 to 1920, -5 becomes 0 and 2000 becomes 1919.
        if (MonitorFromPoint(cursor, MONITOR_DEFAULTTONULL) == nullptr) {
            MONITORINFO info{sizeof(info)};
            GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &info);
            cursor.x = std::max(info.rcWork.left, std::min(cursor.x, info.rcWork.right - 1));
        }
        // Without a flag asking for the choice as return value, it comes as WM_COMMAND and is
        // handled in OnCommand.
        TrackPopupMenuEx(popup, TPM_LEFTBUTTON, cursor.x, cursor.y, m_hWnd, nullptr);
    }
    DestroyMenu(menu);
    // The menu kept no copy of the picture.
    if (bookmark != nullptr)
        DeleteObject(bookmark);
}

LRESULT CDataGridWTL::OnCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    switch (LOWORD(wParam)) {
    case ID_GRID_COPY:
        CopyRows(false);
        break;
    case ID_GRID_COPY_TEXT:
        CopyRows(true);
        break;
    case ID_GRID_DELETE:
        DeleteSelectedRows();
        break;
    case ID_GRID_ADD_BOOKMARK:
        ::SendMessageW(mOwner, UM_ADD_BOOKMARK, 0, 0);
        break;
    default:
        // Commands that are not the grid's own go on to further handling.
        handled = FALSE;
        break;
    }
    return 0;
}

void CDataGridWTL::CopyRows(bool bodiesOnly)
{
    if (!mList)
        return;
    std::wstring text;
    auto append = [&](const DG_ROW& row) {
        if (bodiesOnly)
            text += row.body + L"\r\n";
        else
            row.AppendCopyText(text);
    };
    {
        CriticalSectionLock lock(mList->rowLock());
        GridSelection& selection = mList->selection();
        std::vector<size_t> selected = selection.SelectedRows();
        // Several selected rows are copied in the order SelectedRows gives them; otherwise the
        // focus row alone is copied. If RowAt finds none, the text stays empty.
        if (selected.size() > 1) {
            for (size_t i : selected)
                append(*mList->RowAt(static_cast<int>(i)));
        } else if (RowPtr focus = mList->RowAt(selection.FocusRow())) {
            append(*focus);
        }
    }
    // Done after the row lock is released, so other threads need not wait for the clipboard.
    CopyTextToClipboard(m_hWnd, text);
}

// Fills rows with positions and messages with the matching ids and flags. The change number is
// read under the same lock, so the caller can tell later whether the positions still hold.
unsigned CDataGridWTL::SelectedMessages(std::vector<size_t>& rows, std::vector<std::pair<int64_t, int>>& messages)
{
    CriticalSectionLock lock(mList->rowLock());
    rows = mList->selection().SelectedRows();
    messages.clear();
    for (size_t i : rows) {
        RowPtr row = mList->RowAt(static_cast<int>(i));
        messages.emplace_back(row->messageId, row->GetFlags());
    }
    return mList->RowChanges();
}

void CDataGridWTL::DeleteSelectedRows()
{
    if (!mList)
        return;
    std::vector<size_t> rows;
    std::vector<std::pair<int64_t, int>> messages;
    // Positions are valid only while RowChanges() still gives this number; message ids do not
    // shift when rows are added.
    unsigned changes = SelectedMessages(rows, messages);
    std::vector<int64_t> ids;
    for (const auto& message : messages)
        ids.push_back(message.first);
    // Without a commander the list stays empty and the question is asked with no bookmark titles.
    std::vector<std::wstring> titles;
    if (mCommander != nullptr)
        mCommander->CollectBookmarksWithMessages(ids, titles);
    if (AskDeleteConfirmation(&titles, L"All selected messages will be deleted from Convolog database.")) {
        ::SendMessageW(mOwner, UM_MESSAGES_DELETING, 0, 0);
        // The loader may have put rows in front while the question was open.
        if (mList->RowChanges() != changes)
            SelectedMessages(rows, messages);
        StoreTransaction transaction;
        // The store lock is taken outside the row lock, one message at a time.
        for (const auto& message : messages)
            DBDeleteMessage(message.first);
        // The rows go whether or not the store deleted their messages, all in one pass.
        mList->RemoveRows(rows);
        {
            CriticalSectionLock lock(mList->rowLock());
            mList->selection().DropFocus();
        }
        ::SendMessageW(mOwner, UM_HISTORY_CHANGED, 0, 0);
        mList->ClearSelection();
    }
    // Reached whether or not the user agreed: the new stamp and the invalidation have the grid
    // drawn again after the question closes.
    InvalidateRowSizes();
    UpdateScrollBars();
    Invalidate(TRUE);
    TRACE_METHOD("CDataGridWTL::OnCommand");
    ::SendMessageW(mOwner, UM_UPDATE_STATUS_TEXT, 0, 0);
}

// Operations of the history window and the history cache

int CDataGridWTL::FindRowByTime(const std::wstring& text)
{
    return mList ? mList->FindRowByTime(text) : -1;
}

// Looks from row 0 for the first row of the same chat, then runs to the end of that unbroken
// block. For chats 7, 9, 9, 9, 7 and i = 2, start is 1 and last is 3. The first loop needs no
// bound, since row i itself ends it.
void CDataGridWTL::SelectLastRowOfChatAt(int i)
{
    if (!mList)
        return;
    int last = -1;
    {
        CriticalSectionLock lock(mList->rowLock());
        RowPtr row = mList->RowAt(i);
        if (!row)
            return;
        int count = mList->GetRowCount();
        int start = 0;
        while (mList->RowAt(start)->chatId != row->chatId)
            ++start;
        last = start;
        while (last + 1 < count && mList->RowAt(last + 1)->chatId == row->chatId)
            ++last;
    }
    // Last is at least 0 here, because a missing row has already returned above.
    mList->SelectOnlyRow(last);
    mList->ScrollToRow(last);
    mDirty = true;
}

void CDataGridWTL::SelectMessage(int64_t messageId)
{
    if (!mList)
        return;
    if (!OnOwnThread()) {
        PostMessageW(DeferredMessage, SelectOne, static_cast<LPARAM>(messageId));
        return;
    }
    mList->ScrollToRow(mList->FindMessage(messageId));
    mDirty = true;
    UpdateScrollBars();
    Invalidate(TRUE);
}

void CDataGridWTL::SelectMessages(const std::vector<int64_t>& messageIds)
{
    if (!mList)
        return;
    mList->SelectMessages(messageIds);
    // The selection changes on the calling thread, but mDirty is raised only on the window's own.
    // No repaint is requested here.
    if (OnOwnThread())
        mDirty = true;
}

void CDataGridWTL::SelectLastRow()
{
    if (!mList)
        return;
    if (!OnOwnThread()) {
        PostMessageW(DeferredMessage, SelectLast, 0);
        return;
    }
    // The scroll range must cover newly added rows before the last one is scrolled to; the second
    // call below follows the new position.
    UpdateScrollBars();
    int last = GetRowCount() - 1;
    if (last >= 0) {
        mList->SelectOnlyRow(last);
        mList->ScrollToRow(last);
    }
    mDirty = true;
    UpdateScrollBars();
    Invalidate(TRUE);
}

bool CDataGridWTL::ContainsAllMessages(const std::vector<int64_t>& messageIds)
{
    if (!mList)
        return messageIds.empty();
    for (int64_t id : messageIds) {
        if (mList->FindMessage(id) < 0)
            return false;
    }
    return true;
}

bool CDataGridWTL::HoldsMessage(int64_t messageId)
{
    return mList && mList->HoldsMessage(messageId);
}

int CDataGridWTL::GetMessageText(int64_t messageId, std::wstring& text)
{
    return mList && mList->GetMessageText(messageId, text) ? 1 : 0;
}

// Looks from the row next to the focus row in the direction of step and stops at the end without
// wrapping round. From focus row 4, +1 tries 5, 6 and so on, -1 tries 3 down to 0. Without a focus
// row, +1 starts at row 0. When nothing matches, selection and position stay as they were.
void CDataGridWTL::Find(const std::wstring& text, bool useMask, int step)
{
    if (!mList)
        return;
    TextMatcher matcher(text, useMask);
    int found = -1;
    {
        CriticalSectionLock lock(mList->rowLock());
        int count = mList->GetRowCount();
        int focus = mList->selection().FocusRow();
        int from = focus < 0 ? 0 : focus + step;
        // Without a focus row, looking back tries row 0 only.
        int end = (focus < 0 && step < 0) ? 1 : (step > 0 ? count : -1);
        for (int i = from; i != end && i >= 0 && i < count; i += step) {
            if (matcher.Matches(mList->RowAt(i)->body)) {
                found = i;
                break;
            }
        }
    }
    if (found < 0)
        return;
    mList->SelectOnlyRow(found);
    mList->ScrollToRow(found);
    mDirty = true;
    UpdateScrollBars();
    Invalidate(TRUE);
}

void CDataGridWTL::FindNext(const std::wstring& text, bool useMask)
{
    Find(text, useMask, +1);
}

void CDataGridWTL::FindPrevious(const std::wstring& text, bool useMask)
{
    Find(text, useMask, -1);
}

void CDataGridWTL::Filter(const std::wstring& text, bool useMask, IRowFactory* rows)
{
    if (!mList)
        return;
    // The filter may leave far fewer rows, so the view goes back to the top before they change.
    SetScrollPos(SB_VERT, 0, TRUE);
    TextMatcher matcher(text, useMask);
    // The matcher is copied into the function and so does not depend on this call's local. The
    // factory is held by pointer only and must live for as long as the second function can be
    // called.
    mList->ApplyFilter([matcher](const std::wstring& body) { return matcher.Matches(body); },
                       [rows](const DG_ROW& row) { return rows->CreateStartRow(row); });
}
