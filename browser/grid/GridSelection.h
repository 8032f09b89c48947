// The grid's selection: the selected marks of the rows, the focus row, the
// anchor of a Shift range, the rows picked with Ctrl and a running drag. It
// keeps every index it holds in step with the row list: removals purge them,
// insertions at the front shift them, and no index outside the list is ever
// used. Not locked: the grid's record holds its row lock around every call.
#pragma once

#include "grid/GridRowList.h"

#include <cstdint>
#include <vector>

class GridSelection {
public:
    explicit GridSelection(GridRowList& rows) : mRows(rows) {}

    int FocusRow() const { return mFocusRow; }
    // Keys work only while the focus row is held; a Down or Up that clears a
    // wider selection drops it and keeps the index.
    bool HasFocusPointer() const { return mFocusPointer; }
    int FocusColumn() const { return mFocusColumn; }
    int Anchor() const { return mAnchor; }
    bool CtrlDown() const { return mCtrlDown; }
    bool ShiftDown() const { return mShiftDown; }
    const std::vector<int>& CtrlRows() const { return mCtrlRows; }

    // A press on row i with the physical modifier keys as they are.
    void Click(int i, bool ctrlHeld, bool shiftHeld);
    // The mouse moved over row e with only the left button down.
    void DragOver(int e);
    void EndDrag();
    // The Ctrl and Shift keys as the grid sees them go down and up.
    void SetCtrlKey(bool down);
    void SetShiftKey(bool down) { mShiftDown = down; }
    // The menu opens: both modifiers are forgotten.
    void ForgetModifiers();
    // Up (-1) or Down (+1); true when the focus moved.
    bool MoveFocus(int step);
    // Left and Right move within the one column: the focus column becomes 0.
    void FocusFirstColumn() { mFocusColumn = 0; }

    void SelectOnly(int i);
    void SelectAll();
    // Selects the first row of each id and makes the last one found the focus;
    // other selected rows stay selected.
    void SelectMessages(const std::vector<int64_t>& messageIds);
    // No focus, nothing selected, no Ctrl rows.
    void Clear();
    // After a deletion: no focus and no focus column.
    void DropFocus();

    size_t SelectedCount() const;
    std::vector<size_t> SelectedRows() const;

    // Keeping in step with the row list.
    // count rows were inserted at shown index `at`.
    void RowsInserted(size_t at, size_t count);
    void RowsRemoved(const std::vector<size_t>& removedAscending);
    // The list was emptied or shows other rows (a filter): indices are void;
    // the focus follows its message when it is still shown.
    void ListChanged(int64_t focusMessageId);
    int64_t FocusMessageId() const;

private:
    bool IsRow(int i) const { return i >= 0 && static_cast<size_t>(i) < mRows.Count(); }
    void DeselectAll();
    void SelectRange(int from, int to);
    void SetFocus(int i);
    void NoFocus();
    void CollectCtrlRows();
    void ToggleCtrlRow(int i);

    GridRowList& mRows;
    int mFocusRow = -1;
    bool mFocusPointer = false;
    int mFocusColumn = -1;
    int mAnchor = -1;
    std::vector<int> mCtrlRows;  // in the order they were picked
    bool mCtrlDown = false;
    bool mShiftDown = false;
    int mDragStart = -1;
    int mDragEnd = -1;
    bool mDragActive = false;
};
