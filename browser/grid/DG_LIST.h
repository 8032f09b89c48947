// The state of one grid window: its rows and their selection under the row
// lock, the scroll model and the off-screen picture. The grid window, its
// overlay and the history cache reach the rows only through its operations.
// Every operation that reads or changes rows or marks takes the row lock,
// which the owning thread may enter again; no one outside takes it. In the
// lock order (README.md, "Lock order") it stands after the history cache's
// rows lock, which is never held with it, and before the cache's other
// locks, the directory's and the store lock, which a filtered list's
// chat-start rows take under it; nothing else is called under it.
#pragma once

#include "grid/GridRowList.h"
#include "grid/GridScroll.h"
#include "grid/GridSelection.h"

#include "util/CriticalSection.h"

#include <windows.h>

#include <atlgdi.h>
#include <ScopedGdi.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ColorAttributes;
class Commander;
class TextMatcher;
struct GridTestAccess;

class _DG_LIST {
public:
    _DG_LIST(HWND grid, HWND owner);
    ~_DG_LIST();
    _DG_LIST(const _DG_LIST&) = delete;
    _DG_LIST& operator=(const _DG_LIST&) = delete;

    HWND gridWindow() const { return mGrid; }
    HWND ownerWindow() const { return mOwner; }

    // What the grid window hands on to its record.
    void SetCommander(Commander* commander) { mCommander = commander; }
    void SetColorAttributes(const ColorAttributes* styles) { mStyles = styles; }
    // A row whose stamp differs is measured again before it is drawn.
    void SetLayoutStamp(int stamp) { mLayoutStamp = stamp; }
    // The one column spans the client width.
    void SetColumnWidth(int width) { mColumnWidth = width; }
    int ColumnWidth() const { return mColumnWidth; }
    void SetScrollBarShown(bool shown) { mScrollBarShown = shown; }
    bool ScrollBarShown() const { return mScrollBarShown; }

    // The row list.
    int GetRowCount();
    // The rows, in their order, before the first row (the loader's chats).
    void InsertRows(const std::vector<RowPtr>& rows);
    // After the first run of rows of its chat, or at the end.
    void AddRow(RowPtr row);
    // The first row with that message id gives its place to the new row.
    bool ReplaceRow(int64_t messageId, RowPtr row);
    // The same, with the first such row's body changed, unless the new body
    // differs from it only in the form of its line breaks.
    bool ReplaceBody(int64_t messageId, const std::wstring& body);
    // Takes the rows of these messages out, shown or hidden by the filter,
    // and their messages out of every bookmark, in one pass.
    void RemoveMessages(const std::vector<int64_t>& messageIds);
    // The same for every row of these chats.
    void RemoveChats(const std::vector<int64_t>& chatIds);
    // Forgets every row and the filter, keeps the row unit.
    void ClearRows();
    RowPtr RowAt(int i);
    // Whatever thread holds the row lock now: it is only reported.
    void FreeCriticalSection();

    // Measuring and the scroll model.
    void RecalcItemsSizes(int i);
    int GetRowHeight(int i);
    // The scroll bar the rows need in the client area, measuring the last page.
    GridScroll::Bar ScrollBar();
    // A line scroll from the first visible row; a page is two.
    int LineStep();
    int ClientHeight() const;
    int ScrollPosition() const;
    void SetScrollPosition(int position);
    void ScrollToRow(int i);
    // True when the view had to move.
    bool EnsureRowVisible(int i);
    // Rows the loader put above the view since the scroll bar last took the
    // rows in: until it does, the scroll position means the rows it showed.
    bool RowsInsertedAbove();
    // The position that shows, in the rows as they are now, what `position`
    // showed then.
    int PositionOverInsertedRows(int position);
    // The scroll bar takes the rows in as they are now: that position, and
    // the rows inserted are forgotten.
    int TakeInInsertedRows(int position);
    int GetRowTop(int i);
    int HitTestRow(int x, int y);
    // The topmost row of the last rendering.
    size_t FirstVisibleRow();

    // The off-screen picture, sized to the client area.
    void ResizePicture(int width, int height);
    HDC pictureDC() const { return mPicture ? static_cast<HDC>(*mPicture) : nullptr; }
    // Draws the rows in view at the scroll position into the picture.
    void RenderPicture(int width, int height);

    // Selection, as the mouse and the keys make it.
    // A press on row i with the physical modifier keys as they are.
    void SelectRowByClick(int i, bool ctrlHeld, bool shiftHeld);
    void DragOver(int i);
    void EndDrag();
    void SetCtrlKey(bool down);
    void SetShiftKey(bool down);
    // The menu opens: both modifiers are forgotten.
    void ForgetModifiers();
    // Left and Right keep the focus in the one column.
    void FocusFirstColumn();
    // Up (-1) or Down (+1), and the focus row brought into view.
    void MoveFocus(int step);
    // After a deletion: no focus and no focus column.
    void DropFocus();
    int FocusRow();
    // Keys work only while the focus row is held.
    bool HasFocusRow();
    bool CtrlDown();
    size_t SelectedCount();
    std::vector<size_t> SelectedRows();
    // What a copy takes: the selected rows when there are several, else the focus row.
    std::vector<RowPtr> RowsToCopy();

    // Selection and search, as the history window and the history cache ask.
    void ClearSelection();
    void SelectOnlyRow(int i);
    void SelectMessages(const std::vector<int64_t>& messageIds);
    std::vector<int64_t> GetSelectedMessageIds();
    std::vector<std::pair<int64_t, int64_t>> GetSelectedRowIds();
    void GetMessageSender(int64_t messageId, std::wstring& sender);
    bool GetMessageText(int64_t messageId, std::wstring& text);
    int FindMessage(int64_t messageId);
    bool HoldsMessage(int64_t messageId);
    int FindRowByTime(const std::wstring& text);
    // The last row of the first run of rows of row i's chat; -1 when i is no row.
    int LastRowOfChatAt(int i);
    // The first row from the focus row on, in the step's direction, whose body
    // matches; -1 when none.
    int FindBody(const TextMatcher& matcher, int step);
    // Filtering: the full row list always stays, so nothing needs saving.
    void SaveRows() {}
    void RestoreRows();
    void ApplyFilter(GridRowList::Matcher matcher, GridRowList::StartRowMaker makeStartRow);

    // The text overlay's place over row f's body, in client pixels.
    RECT GetOverlayRect(int f);

private:
    // Under the row lock.
    std::vector<int64_t> MessageIdsOf(const std::vector<size_t>& rows) const;
    friend struct GridTestAccess;

    // Tells the grid window that it must be painted again: posted, so that no
    // thread waits for the window's thread while it holds the row lock.
    void PostDirty();
    void NotifyRowUnitChanged();
    bool OnGridThread() const;
    // Takes out the rows whose id, as key reads it, is one of ids.
    void RemoveRowsWithIds(const std::vector<int64_t>& ids, int64_t (*key)(const DG_ROW& row));
    GridScroll::HeightOf MeasuredHeight();
    // The first visible row's measured height without leading (0 without one).
    int FirstRowMeasuredHeight();
    void DrawRows(size_t first, int firstTop, int width, int height);

    HWND mGrid;
    HWND mOwner;
    Commander* mCommander = nullptr;
    const ColorAttributes* mStyles = nullptr;
    int mLayoutStamp = 0;
    int mColumnWidth = 50;
    bool mScrollBarShown = false;
    size_t mFirstVisibleRow = 0;
    size_t mRowsInsertedAbove = 0;
    size_t mRowsTakenIn = 0;  // the row count when the scroll bar last took the rows in
    CriticalSection mRowLock;
    GridRowList mRows;
    GridSelection mSelection{mRows};
    GridScroll mScroll;
    WTL::CDC mMeasureDC;  // measuring only, under the row lock
    std::optional<WTL::MemoryBitmapDC> mPicture;
    int mLeading = 0;
};
