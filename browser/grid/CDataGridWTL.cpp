// The grid window's life, what it hands its record, its scroll bar, and the
// operations of the history window and the history cache.
#include "grid/CDataGridWTL.h"

#include <atlgdi.h>
#include <ScopedGdi.h>

namespace {

// The band at the top of the client area that the one column's header takes
// for the mouse: the column's title (" ") in Arial at 10 points, with leading.
int HeaderBandHeight(HWND owner)
{
    WTL::CClientDC ownerDC(owner);
    LOGFONTW font{};
    font.lfHeight = -MulDiv(10, GetDeviceCaps(ownerDC, LOGPIXELSY), 72);
    font.lfWeight = FW_NORMAL;
    lstrcpyW(font.lfFaceName, L"Arial");
    WTL::CFont headerFont;
    headerFont.CreateFontIndirect(&font);
    WTL::ScopedSelectObject selected(ownerDC, headerFont);
    SIZE title{};
    ownerDC.GetTextExtent(L" ", 1, &title);
    TEXTMETRICW metrics{};
    ownerDC.GetTextMetrics(&metrics);
    return title.cy + metrics.tmInternalLeading;
}

}  // namespace

CDataGridWTL::CDataGridWTL() = default;

CDataGridWTL::~CDataGridWTL() = default;

void CDataGridWTL::SetCommander(Commander* commander)
{
    mCommander = commander;
    if (mList)
        mList->SetCommander(commander);
}

void CDataGridWTL::SetColorAttributes(const ColorAttributes* styles)
{
    mStyles = styles;
    if (mList)
        mList->SetColorAttributes(styles);
}

LRESULT CDataGridWTL::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    mList = std::make_unique<_DG_LIST>(m_hWnd, mOwner);
    mList->SetCommander(mCommander);
    mList->SetColorAttributes(mStyles);
    mHeaderBandHeight = HeaderBandHeight(mOwner != nullptr ? mOwner : m_hWnd);

    mOverlay = std::make_unique<TextOverlay>(m_hWnd, *mList);

    RECT client{};
    GetClientRect(&client);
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
    if (!mList)
        return false;
    mList->SetColumnWidth(width);
    return true;
}

void CDataGridWTL::InvalidateRowSizes()
{
    ++mLayoutStamp;
    if (mList)
        mList->SetLayoutStamp(mLayoutStamp);
}

void CDataGridWTL::UpdateScrollBars()
{
    if (!mList)
        return;
    if (!OnOwnThread()) {
        PostMessageW(DeferredMessage, RowsChanged, 0);
        return;
    }
    mOverlay->Hide();
    FitScrollBar();
}

void CDataGridWTL::FitScrollBar()
{
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(SB_VERT, &info);
    // A view at the end stays there while rows come, go or change their
    // size, so that the newest row stays whole in view.
    bool atEnd = mList->ScrollBarShown() && info.nPos >= info.nMax - static_cast<int>(info.nPage) + 1;
    int kept = mList->TakeInInsertedRows(info.nPos);
    GridScroll::Bar bar = mList->ScrollBar();
    if (bar.shown) {
        int position = atEnd ? bar.LastPosition() : kept;
        info = SCROLLINFO{sizeof(info), SIF_ALL, 0, bar.maximum, static_cast<UINT>(bar.page), position, 0};
    } else {
        // Nothing to scroll: the view goes back to the top.
        info = SCROLLINFO{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    }
    mList->SetScrollBarShown(bar.shown);
    SetScrollInfo(SB_VERT, &info, TRUE);
    ShowScrollBar(SB_VERT, bar.shown);
    mDirty = true;
    // The rows in view moved (the bar's range holds the view no longer).
    if (mList->ScrollPosition() != kept)
        Invalidate(FALSE);
}

void CDataGridWTL::FollowInsertedRows()
{
    if (mList->RowsInsertedAbove())
        FitScrollBar();
}

void CDataGridWTL::ShowLoadedRows()
{
    if (!mList)
        return;
    FitScrollBar();
    int last = GetRowCount() - 1;
    if (mUserActed || last < 0)
        return;
    int shown = mList->ScrollPosition();
    mList->ScrollToRow(last);
    if (mList->ScrollPosition() != shown)
        Invalidate(FALSE);
}

void CDataGridWTL::AddRow(RowPtr row)
{
    if (!mList)
        return;
    mList->AddRow(std::move(row));
    if (OnOwnThread())
        FollowAppendedRow();
    else
        PostMessageW(DeferredMessage, RowAppended, 0);
}

void CDataGridWTL::FollowAppendedRow()
{
    // A view that showed every row keeps showing the newest one; a view at
    // the end stays there anyway.
    bool showedEveryRow = !mList->ScrollBarShown();
    UpdateScrollBars();
    if (showedEveryRow)
        ScrollToRow(GetRowCount() - 1);
    Repaint(true);
}

void CDataGridWTL::InsertRows(const std::vector<RowPtr>& rows)
{
    if (mList)
        mList->InsertRows(rows);
}

bool CDataGridWTL::ReplaceRow(int64_t messageId, RowPtr row)
{
    return mList && mList->ReplaceRow(messageId, std::move(row));
}

void CDataGridWTL::FreeCriticalSection()
{
    if (mList)
        mList->FreeCriticalSection();
}

void CDataGridWTL::Clear()
{
    if (!mList)
        return;
    mList->ClearSelection();
    mOverlay->Hide();
    mOverlay->MarkClosed();
    mList->ClearRows();
    mUserActed = false;
    SetScrollPos(SB_HORZ, 0, TRUE);
    SetScrollPos(SB_VERT, 0, TRUE);
    UpdateScrollBars();
    Repaint(true);
}

void CDataGridWTL::HideOverlay()
{
    if (mOverlay)
        mOverlay->Hide();
}

void CDataGridWTL::ScrollToRow(int i)
{
    if (!mList)
        return;
    if (!OnOwnThread()) {
        PostMessageW(DeferredMessage, ScrollTo, i);
        return;
    }
    FollowInsertedRows();
    mList->ScrollToRow(i);
    mDirty = true;
}

void CDataGridWTL::RemoveMessages(const std::vector<int64_t>& messageIds)
{
    if (mList)
        mList->RemoveMessages(messageIds);
}

void CDataGridWTL::RemoveChats(const std::vector<int64_t>& chatIds)
{
    if (mList)
        mList->RemoveChats(chatIds);
}

LRESULT CDataGridWTL::OnDeferred(UINT, WPARAM request, LPARAM argument, BOOL&)
{
    switch (request) {
    case RowsChanged:
        UpdateScrollBars();
        Repaint(true);
        break;
    case RowAppended:
        FollowAppendedRow();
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

// Selecting and reading rows for the history window and the history cache

int CDataGridWTL::FindRowByTime(const std::wstring& text)
{
    return mList ? mList->FindRowByTime(text) : -1;
}

void CDataGridWTL::SelectLastRowOfChatAt(int i)
{
    if (!mList)
        return;
    int last = mList->LastRowOfChatAt(i);
    if (last < 0)
        return;
    FollowInsertedRows();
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
    FollowInsertedRows();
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

void CDataGridWTL::GetMessageSender(int64_t messageId, std::wstring& sender)
{
    if (mList)
        mList->GetMessageSender(messageId, sender);
}

void CDataGridWTL::ClearSelection()
{
    if (mList)
        mList->ClearSelection();
}

std::vector<int64_t> CDataGridWTL::GetSelectedMessageIds()
{
    return mList ? mList->GetSelectedMessageIds() : std::vector<int64_t>();
}

