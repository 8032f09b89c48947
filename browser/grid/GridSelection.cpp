/*
 * Turns clicks, drags and key steps into marked rows and a focus row. The marks live in mRows and
 * travel with the rows, while the focus, the anchor, the drag ends and mCtrlRows are shown
 * indices. Those indices must therefore follow each change of the list, through RowsInserted,
 * RowsRemoved or ListChanged, before they are used again.
 */
#include "grid/GridSelection.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

void GridSelection::DeselectAll()
{
    mRows.SetAllSelected(false);
}

// Adds to the existing marks, so callers wanting just the range deselect first. The ends may come
// in either order: 5 and 2 mark rows 2 to 5. An empty list gives last = -1 and the loop does not
// run.
void GridSelection::SelectRange(int from, int to)
{
    int first = std::max(0, std::min(from, to));
    int last = std::min(static_cast<int>(mRows.Count()) - 1, std::max(from, to));
    for (int i = first; i <= last; ++i)
        mRows.SetSelected(static_cast<size_t>(i), true);
}

// The index is not checked here, so it must be that of a shown row. Other marks are left alone.
void GridSelection::SetFocus(int i)
{
    mRows.SetSelected(static_cast<size_t>(i), true);
    mFocusRow = i;
    mFocusPointer = true;
    mFocusColumn = 0;
}

void GridSelection::NoFocus()
{
    mFocusRow = -1;
    mFocusPointer = false;
}

// Gathers the focus row and the marked rows into mCtrlRows without duplicates; picked makes that
// test cheap. The indices already in mCtrlRows serve as subscripts, so they must be within the
// shown rows.
void GridSelection::CollectCtrlRows()
{
    std::vector<bool> picked(mRows.Count(), false);
    for (int row : mCtrlRows)
        picked[static_cast<size_t>(row)] = true;
    auto join = [&](int row) {
        if (!picked[static_cast<size_t>(row)]) {
            picked[static_cast<size_t>(row)] = true;
            mCtrlRows.push_back(row);
        }
    };
    if (mFocusPointer && IsRow(mFocusRow))
        join(mFocusRow);
    for (size_t i : mRows.SelectedIndices())
        join(static_cast<int>(i));
}

void GridSelection::ToggleCtrlRow(int i)
{
    auto found = std::find(mCtrlRows.begin(), mCtrlRows.end(), i);
    if (found != mCtrlRows.end()) {
        mRows.SetSelected(static_cast<size_t>(i), false);
        mCtrlRows.erase(found);
        if (mCtrlRows.empty()) {
            NoFocus();
            mFocusColumn = -1;
        } else {
            // The latest remaining pick takes the focus: with 2, 5 picked, toggling 5 off focuses
            // 2.
            SetFocus(mCtrlRows.back());
        }
    } else {
        mCtrlRows.push_back(i);
        SetFocus(i);
    }
    // Click may have cleared all the shown marks just before, so the picked rows are marked again.
    for (int row : mCtrlRows)
        mRows.SetSelected(static_cast<size_t>(row), true);
}

void GridSelection::Click(int i, bool ctrlHeld, bool shiftHeld)
{
    if (!IsRow(i))
        return;
    if (ctrlHeld) {
        mCtrlDown = true;
        // Must run before DeselectAll below, as it reads the marks that call wipes.
        CollectCtrlRows();
    } else {
        mCtrlDown = false;
        for (int row : mCtrlRows)
            mRows.SetSelected(static_cast<size_t>(row), false);
        mCtrlRows.clear();
    }
    if (shiftHeld)
        mShiftDown = true;
    else
        DeselectAll();

    if (mCtrlDown) {
        ToggleCtrlRow(i);
    } else if (mShiftDown) {
        // The anchor stays where it is, so repeated shift clicks pivot on it: from anchor 3, a
        // click on 6 marks 3 to 6 and a following one on 1 marks 1 to 3.
        int anchor = IsRow(mAnchor) ? mAnchor : i;
        DeselectAll();
        SelectRange(anchor, i);
        SetFocus(i);
    } else {
        SetFocus(i);
        mAnchor = i;
    }
}

void GridSelection::DragOver(int e)
{
    if (!IsRow(e))
        return;
    SetFocus(e);
    if (mDragActive) {
        mDragEnd = e;
    } else {
        mDragStart = e;
        mDragActive = true;
    }
    int64_t messageId = mRows.Row(static_cast<size_t>(e))->messageId;
    // Clearing the other rows before marking the range again lets a drag shrink: from 2 to 5 and
    // back to 3 leaves 2 to 3 marked.
    for (size_t i = 0; i < mRows.Count(); ++i) {
        if (mRows.Row(i)->messageId != messageId)
            mRows.SetSelected(i, false);
    }
    if (IsRow(mDragStart) && IsRow(mDragEnd))
        SelectRange(mDragStart, mDragEnd);
}

void GridSelection::EndDrag()
{
    mDragActive = false;
    mDragStart = mDragEnd = -1;
}

void GridSelection::SetCtrlKey(bool down)
{
    mCtrlDown = down;
    // Rows already selected become the starting picks, so later toggles add to them or take from
    // them.
    if (down)
        CollectCtrlRows();
}

void GridSelection::ForgetModifiers()
{
    mCtrlDown = false;
    mShiftDown = false;
}

bool GridSelection::MoveFocus(int step)
{
    if (mShiftDown) {
        int next = mFocusRow + step;
        if (!IsRow(mFocusRow) || !IsRow(next))
            return false;
        DeselectAll();
        // Without a valid anchor the range is just the new row.
        SelectRange(IsRow(mAnchor) ? mAnchor : next, next);
        SetFocus(next);
        return true;
    }
    if (SelectedCount() > 1) {
        DeselectAll();
        mCtrlRows.clear();
        mFocusPointer = false;
    }
    // With no focus row (-1) a step of 1 gives 0, the first row.
    int next = mFocusRow + step;
    bool moved = IsRow(next);
    if (moved) {
        if (IsRow(mFocusRow))
            mRows.SetSelected(static_cast<size_t>(mFocusRow), false);
        SetFocus(next);
    }
    mAnchor = mFocusRow;
    return moved;
}

void GridSelection::SelectOnly(int i)
{
    DeselectAll();
    if (IsRow(i))
        SetFocus(i);
}

void GridSelection::SelectAll()
{
    mRows.SetAllSelected(true);
}

void GridSelection::SelectMessages(const std::vector<int64_t>& messageIds)
{
    std::unordered_set<int64_t> wanted(messageIds.begin(), messageIds.end());
    std::unordered_map<int64_t, int> firstRow;
    // Stops once each wanted id has its first shown row; duplicate ids count once in the set.
    for (size_t i = 0; i < mRows.Count() && firstRow.size() < wanted.size(); ++i) {
        int64_t id = mRows.Row(i)->messageId;
        if (wanted.count(id) && firstRow.emplace(id, static_cast<int>(i)).second)
            mRows.SetSelected(i, true);
    }
    // The last listed id that is shown gets the focus: for 10, 20, 30 with 30 hidden it is 20. If
    // none is shown the focus stays.
    for (auto id = messageIds.rbegin(); id != messageIds.rend(); ++id) {
        auto found = firstRow.find(*id);
        if (found != firstRow.end()) {
            SetFocus(found->second);
            break;
        }
    }
}

void GridSelection::Clear()
{
    NoFocus();
    DeselectAll();
    mCtrlRows.clear();
}

void GridSelection::DropFocus()
{
    NoFocus();
    mFocusColumn = -1;
}

size_t GridSelection::SelectedCount() const
{
    return mRows.SelectedIndices().size();
}

std::vector<size_t> GridSelection::SelectedRows() const
{
    return mRows.SelectedIndices();
}

void GridSelection::RowsInserted(size_t at, size_t count)
{
    int first = static_cast<int>(at);
    int shift = static_cast<int>(count);
    // The row at the insertion point moves down too. With 3 rows put in at 0, index 4 becomes 7,
    // while -1 stays below first and remains void.
    auto move = [first, shift](int& index) {
        if (index >= first)
            index += shift;
    };
    move(mFocusRow);
    move(mAnchor);
    move(mDragStart);
    move(mDragEnd);
    for (int& row : mCtrlRows)
        move(row);
}

void GridSelection::RowsRemoved(const std::vector<size_t>& removedAscending)
{
    // Each index loses the number of removed rows above it; a removed one is void.
    auto remap = [&](int& index) {
        if (index < 0)
            return;
        // The binary search needs the removed indices ascending. With 1 and 4 removed, 5 becomes
        // 3, 4 becomes -1 and 0 stays.
        auto below = std::lower_bound(removedAscending.begin(), removedAscending.end(), static_cast<size_t>(index));
        bool gone = below != removedAscending.end() && *below == static_cast<size_t>(index);
        index = gone ? -1 : index - static_cast<int>(below - removedAscending.begin());
    };
    remap(mFocusRow);
    if (mFocusRow < 0)
        mFocusPointer = false;
    remap(mAnchor);
    remap(mDragStart);
    remap(mDragEnd);
    for (int& row : mCtrlRows)
        remap(row);
    // Void entries must go, as CollectCtrlRows would use them as subscripts.
    mCtrlRows.erase(std::remove(mCtrlRows.begin(), mCtrlRows.end(), -1), mCtrlRows.end());
}

int64_t GridSelection::FocusMessageId() const
{
    return IsRow(mFocusRow) ? mRows.Row(static_cast<size_t>(mFocusRow))->messageId : -1;
}

// Finds the focus again by message id, since old indices mean nothing in the new list. A message
// no longer shown leaves no focus, and picks and any drag are dropped.
void GridSelection::ListChanged(int64_t focusMessageId)
{
    mFocusRow = focusMessageId < 0 ? -1 : mRows.FindMessage(focusMessageId);
    mFocusPointer = mFocusPointer && mFocusRow >= 0;
    mAnchor = mFocusRow;
    mCtrlRows.clear();
    EndDrag();
}
