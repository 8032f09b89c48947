#include "grid/DG_LIST.h"

#include "rows/RowStyles.h"

#include "common/Commander.h"
#include "common/CustomMessages.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace {

// A line break of either form counts as one: the overlay's rich-edit window
// gives every paragraph back as "\r\n".
std::wstring WithCrLf(const std::wstring& text)
{
    std::wstring result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            continue;
        if (c == L'\r' || c == L'\n')
            result += L"\r\n";
        else
            result += c;
    }
    return result;
}

// A row spans one pixel beyond the client area on either side, and is
// measured across the same span it is drawn in.
RECT RowSpan(int width, int top, int bottom)
{
    return RECT{-1, top, width + 1, bottom};
}

}  // namespace

_DG_LIST::_DG_LIST(HWND grid, HWND owner) : mGrid(grid), mOwner(owner)
{
    WTL::CClientDC window(grid);
    mMeasureDC.CreateCompatibleDC(window);
    TEXTMETRICW metrics{};
    if (window.GetTextMetrics(&metrics))
        mLeading = metrics.tmInternalLeading;
}

_DG_LIST::~_DG_LIST() = default;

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
    // The rows in view stay the rows in view: the painted first row moves
    // down with them now, the scroll position when the scroll bar takes them in.
    if (mRowsTakenIn > 0) {
        mFirstVisibleRow += shown;
        mRowsInsertedAbove += shown;
    }
}

void _DG_LIST::AddRow(RowPtr row)
{
    CriticalSectionLock lock(mRowLock);
    int shown = mRows.AddAfterChat(std::move(row));
    if (shown >= 0)
        mSelection.RowsInserted(static_cast<size_t>(shown), 1);
}

bool _DG_LIST::ReplaceRow(int64_t messageId, RowPtr row)
{
    CriticalSectionLock lock(mRowLock);
    // Read before Replace, because under a filter the focus position may belong to another row
    // afterwards.
    int64_t focus = mSelection.FocusMessageId();
    if (!mRows.Replace(messageId, std::move(row)))
        return false;
    // A filtered list may show the new row in another place, or not at all.
    if (mRows.Filtered())
        mSelection.ListChanged(focus);
    return true;
}

bool _DG_LIST::ReplaceBody(int64_t messageId, const std::wstring& body)
{
    CriticalSectionLock lock(mRowLock);
    RowPtr row = RowAt(FindMessage(messageId));
    if (!row || WithCrLf(body) == WithCrLf(row->body))
        return false;
    return ReplaceRow(messageId, row->WithBody(body));
}

// The bookmarks are told once the row lock is left.
void _DG_LIST::RemoveRowsWithIds(const std::vector<int64_t>& ids, int64_t (*key)(const DG_ROW& row))
{
    if (ids.empty())
        return;
    const std::unordered_set<int64_t> removed(ids.begin(), ids.end());
    GridRowList::Removal removal;
    {
        CriticalSectionLock lock(mRowLock);
        removal = mRows.RemoveWhere([&](const DG_ROW& row) { return removed.count(key(row)) != 0; });
        mSelection.RowsRemoved(removal.shownIndices);
    }
    if (mCommander == nullptr)
        return;
    for (int64_t messageId : removal.messageIds)
        mCommander->RemoveMessageFromBookmarks(messageId);
}

void _DG_LIST::RemoveMessages(const std::vector<int64_t>& messageIds)
{
    RemoveRowsWithIds(messageIds, [](const DG_ROW& row) { return row.messageId; });
}

void _DG_LIST::RemoveChats(const std::vector<int64_t>& chatIds)
{
    RemoveRowsWithIds(chatIds, [](const DG_ROW& row) { return row.chatId; });
}

void _DG_LIST::ClearRows()
{
    CriticalSectionLock lock(mRowLock);
    mRows.Clear();
    mSelection.ListChanged(-1);
    mRowsInsertedAbove = 0;
    mRowsTakenIn = 0;
}

// Gives null for a position outside the list, -1 included. The shared pointer keeps the row alive
// after the lock is released, even if the list lets go of it.
RowPtr _DG_LIST::RowAt(int i)
{
    CriticalSectionLock lock(mRowLock);
    if (i < 0 || static_cast<size_t>(i) >= mRows.Count())
        return nullptr;
    return mRows.Row(static_cast<size_t>(i));
}

// Only a probe: a lock that can be entered is left again at once. A hold by the calling thread
// itself is not reported, since that thread may enter again.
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
    if (layout.stamp == mLayoutStamp)
        return;
    layout.stamp = mLayoutStamp;
    if (mStyles == nullptr) {
        std::fputs("RecalcItemsSizes colorAttributes == NULL", stdout);
        std::fflush(stdout);
        return;
    }
    RECT rect = RowSpan(mColumnWidth, 0, 0);
    mRows.Row(static_cast<size_t>(i))->Measure(mMeasureDC, rect, mStyles, layout);
    if (mScroll.RaiseRowUnit(GetRowHeight(i)))
        NotifyRowUnitChanged();
}

// Does not measure: call RecalcItemsSizes first, or the height is the one from an earlier layout.
// A measured 40 with a leading of 3 gives 43.
int _DG_LIST::GetRowHeight(int i)
{
    CriticalSectionLock lock(mRowLock);
    if (i < 0 || static_cast<size_t>(i) >= mRows.Count())
        return 0;
    return mRows.Layout(static_cast<size_t>(i)).height + mLeading;
}

GridScroll::Bar _DG_LIST::ScrollBar()
{
    CriticalSectionLock lock(mRowLock);
    return mScroll.BarFor(mRows.Count(), ClientHeight(), MeasuredHeight());
}

int _DG_LIST::LineStep()
{
    CriticalSectionLock lock(mRowLock);
    return mScroll.LineStep(mRows.Count(), FirstRowMeasuredHeight());
}

// The scroll model calls this for the rows it walks over, so only those are measured. The function
// keeps a pointer to this record and must not outlive it.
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
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(mGrid, SB_VERT, &info);
    return info.nPos;
}

// Moves the bar only; the picture follows at the next rendering. A line up of 30 from position 10
// asks for -20 and ends at 0.
void _DG_LIST::SetScrollPosition(int position)
{
    SetScrollPos(mGrid, SB_VERT, std::max(0, position), TRUE);
}

void _DG_LIST::ScrollToRow(int i)
{
    CriticalSectionLock lock(mRowLock);
    SetScrollPosition(mScroll.BottomAlignedPosition(i, mRows.Count(), ClientHeight(), MeasuredHeight()));
}

bool _DG_LIST::EnsureRowVisible(int i)
{
    CriticalSectionLock lock(mRowLock);
    int position = ScrollPosition();
    int wanted = mScroll.EnsureVisiblePosition(i, position, mRows.Count(), ClientHeight(), MeasuredHeight());
    if (wanted == position)
        return false;
    SetScrollPosition(wanted);
    return true;
}

bool _DG_LIST::RowsInsertedAbove()
{
    CriticalSectionLock lock(mRowLock);
    return mRowsInsertedAbove > 0;
}

int _DG_LIST::PositionOverInsertedRows(int position)
{
    CriticalSectionLock lock(mRowLock);
    return mScroll.PositionAfterRowsAbove(position, mRowsTakenIn, mRowsInsertedAbove, mRows.Count());
}

int _DG_LIST::TakeInInsertedRows(int position)
{
    CriticalSectionLock lock(mRowLock);
    int shifted = PositionOverInsertedRows(position);
    mRowsInsertedAbove = 0;
    mRowsTakenIn = mRows.Count();
    return shifted;
}

int _DG_LIST::GetRowTop(int i)
{
    CriticalSectionLock lock(mRowLock);
    return mScroll.RowTop(i, mFirstVisibleRow, ScrollPosition(), mRows.Count(), MeasuredHeight());
}

int _DG_LIST::HitTestRow(int x, int y)
{
    CriticalSectionLock lock(mRowLock);
    int row = mScroll.HitTest(y, mFirstVisibleRow, ScrollPosition(), mRows.Count(), ClientHeight(), MeasuredHeight());
    // Below the first row, a row's rectangle spans the column only.
    if (row > static_cast<int>(mFirstVisibleRow) && (x < 0 || x >= mColumnWidth))
        return -1;
    return row;
}

size_t _DG_LIST::FirstVisibleRow()
{
    CriticalSectionLock lock(mRowLock);
    return mFirstVisibleRow;
}

int _DG_LIST::FirstRowMeasuredHeight()
{
    CriticalSectionLock lock(mRowLock);
    if (mFirstVisibleRow >= mRows.Count())
        return 0;
    return mRows.Layout(mFirstVisibleRow).height;
}

void _DG_LIST::ResizePicture(int width, int height)
{
    // The old picture goes first, so an empty client area leaves none and pictureDC gives null.
    mPicture.reset();
    if (width <= 0 || height <= 0)
        return;
    WTL::CClientDC window(mGrid);
    mPicture.emplace(window, width, height);
}

void _DG_LIST::RenderPicture(int width, int height)
{
    RECT client{0, 0, width, height};
    FillRect(pictureDC(), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int previousMode = SetBkMode(pictureDC(), TRANSPARENT);
    {
        CriticalSectionLock lock(mRowLock);
        size_t count = mRows.Count();
        int position = ScrollPosition();
        size_t first = mScroll.FirstVisible(position, count);
        mFirstVisibleRow = first;
        if (first < count) {
            // The first row must be measured before FirstTop, which needs its height to place it.
            RecalcItemsSizes(static_cast<int>(first));
            int top = mScroll.FirstTop(position, count, first, GetRowHeight(static_cast<int>(first)));
            DrawRows(first, top, width, height);
        }
    }
    // Measuring may have shown the scroll bar, and the resized window a new picture.
    SetBkMode(pictureDC(), previousMode);
}

void _DG_LIST::DrawRows(size_t first, int firstTop, int width, int height)
{
    CriticalSectionLock lock(mRowLock);
    int y = firstTop;
    int reach = firstTop;
    for (size_t i = first; i < mRows.Count() && mPicture; ++i) {
        bool last = reach > height;
        int index = static_cast<int>(i);
        RecalcItemsSizes(index);
        int rowHeight = GetRowHeight(index);
        RECT rect = RowSpan(width, y, y + rowHeight);
        reach += rowHeight;
        bool inside = rect.top >= 0 && rect.bottom <= height;
        bool crossesEdge = (rect.top < height && height < rect.bottom) || (rect.top < 0 && 0 < rect.bottom);
        if ((inside || crossesEdge) && mPicture) {
            bool selected = mRows.IsSelected(i);
            mRows.Row(i)->Draw(pictureDC(), rect, mStyles, mRows.Layout(i), selected);
            if (selected) {
                RECT focus{rect.left + 1, rect.top - (i > 0 ? 1 : 0), rect.right - 1, rect.bottom - 1};
                DrawFocusRect(pictureDC(), &focus);
            }
        }
        y = rect.bottom - 1;
        if (last)
            break;
    }
}

RECT _DG_LIST::GetOverlayRect(int f)
{
    CriticalSectionLock lock(mRowLock);
    if (f < 0 || static_cast<size_t>(f) >= mRows.Count())
        return RECT{};
    int top = GetRowTop(f);
    int titleHeight = mRows.Row(static_cast<size_t>(f))->GetTitleSize(mMeasureDC, mStyles).cy;
    int headerHeight = mRows.Layout(static_cast<size_t>(f)).headerHeight;
    // With top 100, title 16, no header, height 60 and column 300, this is 27, 123, 297, 152.
    return RECT{27, top + titleHeight + headerHeight + 7, mColumnWidth - 3, top + GetRowHeight(f) - 8};
}
