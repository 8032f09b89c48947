// The state of one grid window: its rows and their selection under the row
// lock, the scroll model and the off-screen picture. The grid window and the history cache reach the rows only through
// it. Every operation that reads or changes rows or marks takes the row
// lock, which the owning thread may enter again.
#pragma once

#include "grid/GridRowList.h"
#include "grid/GridScroll.h"
#include "grid/GridSelection.h"

#include "util/CriticalSection.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ColorAttributes;
class Commander;

class _DG_LIST {
public:
    _DG_LIST(HWND grid, HWND owner);
    ~_DG_LIST();
    _DG_LIST(const _DG_LIST&) = delete;
    _DG_LIST& operator=(const _DG_LIST&) = delete;

    HWND gridWindow() const { return mGrid; }
    HWND ownerWindow() const { return mOwner; }
    CriticalSection& rowLock() { return mRowLock; }

    // Set up by the grid window.
    Commander* commander = nullptr;
    const ColorAttributes* colorAttributes = nullptr;
    int layoutStamp = 0;
    int columnWidth = 50;
    bool scrollBarShown = false;
    size_t firstVisibleRow = 0;
    int hitRow = -1;

    // The row list.
    int GetRowCount();
    // The rows, in their order, before the first row (the loader's chats).
    void InsertRows(const std::vector<RowPtr>& rows);
    // After the first run of rows of its chat, or at the end.
    void AddRow(RowPtr row);
    // The first row with that message id gives its place to the new row.
    bool ReplaceRow(int64_t messageId, RowPtr row);
    // Takes the shown rows out, and their messages out of every bookmark.
    void RemoveRows(const std::vector<size_t>& shownIndices);
    void RemoveChat(int64_t chatId);
    // Forgets every row and the filter, keeps the row unit.
    void ClearRows();
    RowPtr RowAt(int i);
    unsigned RowChanges();
    // Whatever thread holds the row lock now: it is only reported.
    void FreeCriticalSection();

    // Measuring and the scroll model.
    void RecalcItemsSizes(int i);
    int GetRowHeight(int i);
    int Leading() const { return mLeading; }
    GridScroll& scroll() { return mScroll; }
    GridScroll::HeightOf MeasuredHeight();
    int ClientHeight() const;
    int ScrollPosition() const;
    void SetScrollPosition(int position);
    void ScrollToRow(int i);
    void EnsureRowVisible(int i);
    int GetRowTop(int i);
    int HitTestRow(int x, int y);
    // The first visible row's measured height without leading (0 without one).
    int FirstRowMeasuredHeight();

    // Painting into the off-screen picture, sized to the client area.
    void ResizePicture(int width, int height);
    HDC pictureDC() const { return mPicture; }
    void DrawRows(size_t first, int firstTop, int width, int height);

    // Selection.
    GridSelection& selection() { return mSelection; }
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
    // Filtering: the full row list always stays, so nothing needs saving.
    void SaveRows() {}
    void RestoreRows();
    void ApplyFilter(GridRowList::Matcher matcher, GridRowList::StartRowMaker makeStartRow);

    // The text overlay's place over row f's body, in client pixels.
    RECT GetOverlayRect(int f);

private:
    // Tells the grid window that it must be painted again: posted, so that no
    // thread waits for the window's thread while it holds the row lock.
    void PostDirty();
    void NotifyRowUnitChanged();
    bool OnGridThread() const;
    void TakeOutRemoved(const GridRowList::Removal& removal);

    HWND mGrid;
    HWND mOwner;
    CriticalSection mRowLock;
    GridRowList mRows;
    GridSelection mSelection{mRows};
    GridScroll mScroll;
    HDC mMeasureDC = nullptr;   // measuring only, under the row lock
    HDC mPicture = nullptr;     // the off-screen picture
    HBITMAP mBitmap = nullptr;
    HGDIOBJ mPreviousBitmap = nullptr;
    int mLeading = 0;
};
