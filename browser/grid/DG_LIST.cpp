#include "grid/DG_LIST.h"

#include "grid/RowStyles.h"

#include "util/LocalTime.h"
#include "common/Commander.h"
#include "common/CustomMessages.h"

#include <algorithm>
#include <cstdio>

namespace {

// The grid takes no live row beyond this many; the loader's rows have no limit.
constexpr size_t LiveRowLimit = 32000;

}  // namespace

_DG_LIST::_DG_LIST(HWND grid, HWND owner) : mGrid(grid), mOwner(owner)
{
    HDC windowDC = GetDC(grid);
    mMeasureDC = CreateCompatibleDC(windowDC);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(windowDC, &metrics))
        mLeading = metrics.tmInternalLeading;
    ReleaseDC(grid, windowDC);
}

_DG_LIST::~_DG_LIST()
{
    ResizePicture(0, 0);
    if (mMeasureDC != nullptr)
        DeleteDC(mMeasureDC);
}

bool _DG_LIST::OnGridThread() const
{
    return GetWindowThreadProcessId(mGrid, nullptr) == GetCurrentThreadId();
}

void _DG_LIST::PostDirty()
{
    PostMessageW(mGrid, UM_GRID_DIRTY, 0, 0);
}

void _DG_LIST::NotifyRowUnitChanged()
{
    // On the window's own thread it is handled at once; another thread must
    // not wait for the window while it holds the row lock.
    if (OnGridThread())
        SendMessageW(mGrid, UM_ROW_UNIT_CHANGED, 0, 0);
    else
        PostMessageW(mGrid, UM_ROW_UNIT_CHANGED, 0, 0);
}

int _DG_LIST::GetRowCount()
{
    CriticalSectionLock lock(mRowLock);
    return static_cast<int>(mRows.Count());
}

void _DG_LIST::InsertRows(const std::vector<RowPtr>& rows)
{
    CriticalSectionLock lock(mRowLock);
    size_t shown = mRows.InsertFront(rows);
    mSelection.RowsInserted(0, shown);
}

void _DG_LIST::AddRow(RowPtr row)
{
    CriticalSectionLock lock(mRowLock);
    if (mRows.FullCount() >= LiveRowLimit)
        return;
    int shown = mRows.AddAfterChat(std::move(row));
    if (shown >= 0)
        mSelection.RowsInserted(static_cast<size_t>(shown), 1);
}

bool _DG_LIST::ReplaceRow(int64_t messageId, RowPtr row)
{
    CriticalSectionLock lock(mRowLock);
    int64_t focus = mSelection.FocusMessageId();
    if (!mRows.Replace(messageId, std::move(row)))
        return false;
    // A filtered list may show the new row in another place, or not at all.
    if (mRows.Filtered())
        mSelection.ListChanged(focus);
    return true;
}

void _DG_LIST::TakeOutRemoved(const GridRowList::Removal& removal)
{
    for (int64_t messageId : removal.messageIds) {
        if (commander != nullptr)
            commander->RemoveMessageFromBookmarks(messageId);
    }
    mSelection.RowsRemoved(removal.shownIndices);
}

void _DG_LIST::RemoveRows(const std::vector<size_t>& shownIndices)
{
    CriticalSectionLock lock(mRowLock);
    TakeOutRemoved(mRows.Remove(shownIndices));
}

void _DG_LIST::RemoveChat(int64_t chatId)
{
    CriticalSectionLock lock(mRowLock);
    TakeOutRemoved(mRows.RemoveChat(chatId));
}

void _DG_LIST::ClearRows()
{
    CriticalSectionLock lock(mRowLock);
    mRows.Clear();
    mSelection.ListChanged(-1);
}

RowPtr _DG_LIST::RowAt(int i)
{
    CriticalSectionLock lock(mRowLock);
    if (i < 0 || static_cast<size_t>(i) >= mRows.Count())
        return nullptr;
    return mRows.Row(static_cast<size_t>(i));
}

unsigned _DG_LIST::RowChanges()
{
    CriticalSectionLock lock(mRowLock);
    return mRows.Changes();
}

void _DG_LIST::FreeCriticalSection()
{
    if (!TryEnterSection(mRowLock)) {
        std::fputs("\r\n ==================_DG_LIST::FreeCriticalSection()=================\r\n", stdout);
        std::fflush(stdout);
        return;
    }
    mRowLock.Unlock();
}

void _DG_LIST::RecalcItemsSizes(int i)
{
    CriticalSectionLock lock(mRowLock);
    if (i < 0 || static_cast<size_t>(i) >= mRows.Count())
        return;
    RowLayout& layout = mRows.Layout(static_cast<size_t>(i));
    if (layout.stamp == layoutStamp)
        return;
    layout.stamp = layoutStamp;
    if (colorAttributes == nullptr) {
        std::fputs("RecalcItemsSizes colorAttributes == NULL", stdout);
        std::fflush(stdout);
        return;
    }
    RECT rect{0, 0, columnWidth - (scrollBarShown ? 15 : 0), 0};
    mRows.Row(static_cast<size_t>(i))->Measure(mMeasureDC, rect, colorAttributes, layout);
    if (mScroll.RaiseRowUnit(GetRowHeight(i)))
        NotifyRowUnitChanged();
}

int _DG_LIST::GetRowHeight(int i)
{
    CriticalSectionLock lock(mRowLock);
    if (i < 0 || static_cast<size_t>(i) >= mRows.Count())
        return 0;
    return mRows.Layout(static_cast<size_t>(i)).height + mLeading;
}

GridScroll::HeightOf _DG_LIST::MeasuredHeight()
{
    return [this](size_t i) {
        RecalcItemsSizes(static_cast<int>(i));
        return GetRowHeight(static_cast<int>(i));
    };
}

int _DG_LIST::ClientHeight() const
{
    RECT client{};
    GetClientRect(mGrid, &client);
    return client.bottom;
}

int _DG_LIST::ScrollPosition() const
{
    SCROLLINFO info{sizeof(info), SIF_POS};
    GetScrollInfo(mGrid, SB_VERT, &info);
    return info.nPos;
}

void _DG_LIST::SetScrollPosition(int position)
{
    SetScrollPos(mGrid, SB_VERT, std::max(0, position), TRUE);
}

void _DG_LIST::ScrollToRow(int i)
{
    CriticalSectionLock lock(mRowLock);
    SetScrollPosition(mScroll.BottomAlignedPosition(i, mRows.Count(), ClientHeight(), MeasuredHeight()));
}

void _DG_LIST::EnsureRowVisible(int i)
{
    CriticalSectionLock lock(mRowLock);
    int position = ScrollPosition();
    int wanted = mScroll.EnsureVisiblePosition(i, position, mRows.Count(), ClientHeight(), MeasuredHeight());
    if (wanted != position)
        SetScrollPosition(wanted);
}

int _DG_LIST::GetRowTop(int i)
{
    CriticalSectionLock lock(mRowLock);
    return mScroll.RowTop(i, firstVisibleRow, ScrollPosition(), mRows.Count(), MeasuredHeight());
}

int _DG_LIST::HitTestRow(int x, int y)
{
    CriticalSectionLock lock(mRowLock);
    int row = mScroll.HitTest(y, firstVisibleRow, ScrollPosition(), mRows.Count(), ClientHeight(), MeasuredHeight());
    // Below the first row, a row's rectangle spans the column only.
    if (row > static_cast<int>(firstVisibleRow) && (x < 0 || x >= columnWidth))
        return -1;
    return row;
}

int _DG_LIST::FirstRowMeasuredHeight()
{
    CriticalSectionLock lock(mRowLock);
    if (firstVisibleRow >= mRows.Count())
        return 0;
    return mRows.Layout(firstVisibleRow).height;
}

void _DG_LIST::ResizePicture(int width, int height)
{
    if (mPicture != nullptr) {
        SelectObject(mPicture, mPreviousBitmap);
        DeleteDC(mPicture);
        DeleteObject(mBitmap);
        mPicture = nullptr;
        mBitmap = nullptr;
    }
    if (width <= 0 || height <= 0)
        return;
    HDC windowDC = GetDC(mGrid);
    mBitmap = CreateCompatibleBitmap(windowDC, width, height);
    mPicture = CreateCompatibleDC(windowDC);
    mPreviousBitmap = SelectObject(mPicture, mBitmap);
    ReleaseDC(mGrid, windowDC);
}

void _DG_LIST::DrawRows(size_t first, int firstTop, int width, int height)
{
    CriticalSectionLock lock(mRowLock);
    int y = firstTop;
    int reach = firstTop;
    for (size_t i = first; i < mRows.Count() && mPicture != nullptr; ++i) {
        bool last = reach > height;
        int index = static_cast<int>(i);
        RecalcItemsSizes(index);
        int rowHeight = GetRowHeight(index);
        RECT rect{-1, y, width + 1, y + rowHeight};
        reach += rowHeight;
        bool inside = rect.top >= 0 && rect.bottom <= height;
        bool crossesEdge = (rect.top < height && height < rect.bottom) || (rect.top < 0 && 0 < rect.bottom);
        if (inside || crossesEdge) {
            bool selected = mRows.IsSelected(i);
            mRows.Row(i)->Draw(mPicture, rect, colorAttributes, mRows.Layout(i), selected);
            if (selected) {
                RECT focus{rect.left + 1, rect.top - (i > 0 ? 1 : 0), rect.right - 1, rect.bottom - 1};
                DrawFocusRect(mPicture, &focus);
            }
        }
        y = rect.bottom - 1;
        if (last)
            break;
    }
}

void _DG_LIST::ClearSelection()
{
    CriticalSectionLock lock(mRowLock);
    mSelection.Clear();
}

void _DG_LIST::SelectOnlyRow(int i)
{
    CriticalSectionLock lock(mRowLock);
    mSelection.SelectOnly(i);
    PostDirty();
}

void _DG_LIST::SelectMessages(const std::vector<int64_t>& messageIds)
{
    CriticalSectionLock lock(mRowLock);
    mSelection.SelectMessages(messageIds);
    PostDirty();
}

std::vector<int64_t> _DG_LIST::GetSelectedMessageIds()
{
    CriticalSectionLock lock(mRowLock);
    std::vector<int64_t> ids;
    for (size_t i : mSelection.SelectedRows())
        ids.push_back(mRows.Row(i)->messageId);
    return ids;
}

std::vector<std::pair<int64_t, int64_t>> _DG_LIST::GetSelectedRowIds()
{
    CriticalSectionLock lock(mRowLock);
    std::vector<std::pair<int64_t, int64_t>> ids;
    for (size_t i : mSelection.SelectedRows())
        ids.emplace_back(mRows.Row(i)->chatId, mRows.Row(i)->messageId);
    return ids;
}

int _DG_LIST::FindMessage(int64_t messageId)
{
    CriticalSectionLock lock(mRowLock);
    return mRows.FindMessage(messageId);
}

bool _DG_LIST::HoldsMessage(int64_t messageId)
{
    CriticalSectionLock lock(mRowLock);
    return mRows.HoldsMessage(messageId);
}

void _DG_LIST::GetMessageSender(int64_t messageId, std::wstring& sender)
{
    CriticalSectionLock lock(mRowLock);
    int i = mRows.FindMessage(messageId);
    if (i >= 0)
        sender = mRows.Row(static_cast<size_t>(i))->names().displayName;
}

bool _DG_LIST::GetMessageText(int64_t messageId, std::wstring& text)
{
    CriticalSectionLock lock(mRowLock);
    int i = mRows.FindMessage(messageId);
    if (i < 0)
        return false;
    text = mRows.Row(static_cast<size_t>(i))->body;
    return true;
}

int _DG_LIST::FindRowByTime(const std::wstring& text)
{
    CriticalSectionLock lock(mRowLock);
    for (size_t i = 0; i < mRows.Count(); ++i) {
        if (FormatDateTime(mRows.Row(i)->time.seconds) == text)
            return static_cast<int>(i);
    }
    return -1;
}

void _DG_LIST::RestoreRows()
{
    CriticalSectionLock lock(mRowLock);
    int64_t focus = mSelection.FocusMessageId();
    mRows.ClearFilter();
    mSelection.ListChanged(focus);
}

void _DG_LIST::ApplyFilter(GridRowList::Matcher matcher, GridRowList::StartRowMaker makeStartRow)
{
    CriticalSectionLock lock(mRowLock);
    int64_t focus = mSelection.FocusMessageId();
    mRows.ApplyFilter(std::move(matcher), std::move(makeStartRow));
    mSelection.ListChanged(focus);
}

RECT _DG_LIST::GetOverlayRect(int f)
{
    CriticalSectionLock lock(mRowLock);
    if (f < 0 || static_cast<size_t>(f) >= mRows.Count())
        return RECT{};
    int top = GetRowTop(f);
    int titleHeight = mRows.Row(static_cast<size_t>(f))->GetTitleSize(mMeasureDC, colorAttributes).cy;
    int headerHeight = mRows.Layout(static_cast<size_t>(f)).headerHeight;
    return RECT{27, top + titleHeight + headerHeight + 7, columnWidth - 3, top + GetRowHeight(f) - 8};
}
