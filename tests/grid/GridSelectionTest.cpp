#include "TestRows.h"

#include "grid/GridSelection.h"

#include <gtest/gtest.h>

namespace {

class GridSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { Fill(8); }

    // Row i gets message id 100 + i, which tells the tests what an index means after the list has
    // changed.
    void Fill(int count)
    {
        std::vector<RowPtr> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(MakeRow(1, 100 + i, L"body"));
        mRows.InsertFront(rows);
    }

    std::vector<size_t> Selected() const { return mSelection.SelectedRows(); }

    // Has to be declared before mSelection, which is constructed from it.
    GridRowList mRows;
    GridSelection mSelection{mRows};
};

using Rows = std::vector<size_t>;

TEST_F(GridSelectionTest, ShiftPressAndShiftKeysExtendFromTheAnchor)
{
    // The arguments are the row, Ctrl and Shift.
    mSelection.Click(4, false, false);
    mSelection.Click(1, false, true);
    EXPECT_EQ(Selected(), (Rows{1, 2, 3, 4}));
    EXPECT_EQ(mSelection.FocusRow(), 1);
    EXPECT_EQ(mSelection.Anchor(), 4);

    // The Shift press above still counts here, so the focus goes from 1 to 3 while the anchor
    // stays at 4.
    EXPECT_TRUE(mSelection.MoveFocus(+1));
    EXPECT_TRUE(mSelection.MoveFocus(+1));
    EXPECT_EQ(Selected(), (Rows{3, 4}));
    EXPECT_EQ(mSelection.FocusRow(), 3);
}

TEST_F(GridSelectionTest, CtrlPressesToggleAndTheFocusReturnsToTheLastPick)
{
    mSelection.Click(2, true, false);
    mSelection.Click(5, true, false);
    EXPECT_EQ(Selected(), (Rows{2, 5}));
    // A second Ctrl press takes row 5 out again, and the focus goes back to row 2, the pick that
    // is left.
    mSelection.Click(5, true, false);
    EXPECT_EQ(Selected(), (Rows{2}));
    EXPECT_EQ(mSelection.FocusRow(), 2);
    mSelection.Click(2, true, false);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(mSelection.FocusRow(), -1);
    EXPECT_FALSE(mSelection.HasFocusPointer());
}

TEST_F(GridSelectionTest, PlainKeysMoveOneRowAndStopAtTheEnds)
{
    mSelection.Click(7, false, false);
    // At the last row a selection of one row stays as it is, unlike the wide one at the end of
    // this test.
    EXPECT_FALSE(mSelection.MoveFocus(+1));
    EXPECT_EQ(Selected(), (Rows{7}));
    EXPECT_TRUE(mSelection.MoveFocus(-1));
    EXPECT_EQ(Selected(), (Rows{6}));
    EXPECT_EQ(mSelection.Anchor(), 6);

    // Down from a wider selection first narrows it to the moved focus.
    mSelection.SelectAll();
    EXPECT_TRUE(mSelection.MoveFocus(+1));
    EXPECT_EQ(Selected(), (Rows{7}));
    // At the last row a wide selection is cleared and the focus pointer dropped.
    mSelection.SelectAll();
    EXPECT_FALSE(mSelection.MoveFocus(+1));
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(mSelection.HasFocusPointer());
}

TEST_F(GridSelectionTest, DragSelectsTheRowsBetweenStartAndEnd)
{
    mSelection.Click(6, false, false);
    // The drag starts at the row of the first DragOver, not at the press on row 6. EndDrag forgets
    // that start, so the later DragOver begins a new drag at row 5.
    mSelection.DragOver(2);
    EXPECT_EQ(Selected(), (Rows{2}));
    mSelection.DragOver(4);
    EXPECT_EQ(Selected(), (Rows{2, 3, 4}));
    EXPECT_EQ(mSelection.FocusRow(), 4);
    mSelection.EndDrag();
    mSelection.DragOver(5);
    EXPECT_EQ(Selected(), (Rows{5}));
}

TEST_F(GridSelectionTest, RemovalPurgesAndRenumbersEveryIndex)
{
    mSelection.Click(2, true, false);
    mSelection.Click(6, true, false);
    mSelection.Click(7, true, false);
    // Rows 2 and 4 go: the Ctrl rows 6 and 7 become 4 and 5, the focus 7 becomes 5.
    Rows removed{2, 4};
    RemoveShown(mRows, removed);
    mSelection.RowsRemoved(removed);
    EXPECT_EQ(mSelection.CtrlRows(), (std::vector<int>{4, 5}));
    EXPECT_EQ(mSelection.FocusRow(), 5);
    EXPECT_EQ(mRows.Row(5)->messageId, 107);

    // The focus row itself goes: no focus is left, and no anchor outside the list.
    mSelection.Click(5, false, false);
    RemoveShown(mRows, {5});
    mSelection.RowsRemoved({5});
    EXPECT_EQ(mSelection.FocusRow(), -1);
    EXPECT_FALSE(mSelection.HasFocusPointer());
    mSelection.SetShiftKey(true);
    mSelection.Click(3, false, true);
    EXPECT_EQ(Selected(), (Rows{3})) << "a Shift press without an anchor selects its own row only";
}

TEST_F(GridSelectionTest, FrontInsertionShiftsTheStoredRows)
{
    mSelection.Click(2, false, false);
    // The Ctrl press keeps the plainly pressed row 2 as a Ctrl row too, so rows 2 and 3 both shift
    // by the two inserted rows.
    mSelection.Click(3, true, false);
    std::vector<RowPtr> front{MakeRow(2, 1, L"a"), MakeRow(2, 2, L"b")};
    mRows.InsertFront(front);
    mSelection.RowsInserted(0, front.size());
    EXPECT_EQ(mSelection.FocusRow(), 5);
    EXPECT_EQ(mSelection.CtrlRows(), (std::vector<int>{4, 5}));
    mSelection.Click(7, false, false);
    mSelection.Click(5, false, true);
    EXPECT_EQ(Selected(), (Rows{5, 6, 7}));
    EXPECT_EQ(mRows.Row(5)->messageId, 103);
}

TEST_F(GridSelectionTest, SelectMessagesAddsToTheSelectionAndFocusesTheLastFound)
{
    mSelection.Click(0, false, false);
    // No row has the id 999, so it is skipped; 103 and 105 are rows 3 and 5.
    mSelection.SelectMessages({103, 999, 105});
    EXPECT_EQ(Selected(), (Rows{0, 3, 5}));
    EXPECT_EQ(mSelection.FocusRow(), 5);
    // 42 is neither a row index nor a message id here: the selection empties, but the focus stays.
    mSelection.SelectOnly(42);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(mSelection.FocusRow(), 5);
}

TEST_F(GridSelectionTest, AClearedListKeepsTheFocusOnlyOnItsMessage)
{
    mSelection.Click(3, false, false);
    int64_t focus = mSelection.FocusMessageId();
    RemoveShown(mRows, {0, 1});
    mSelection.ListChanged(focus);
    EXPECT_EQ(mSelection.FocusRow(), 1);
    mRows.Clear();
    mSelection.ListChanged(focus);
    EXPECT_EQ(mSelection.FocusRow(), -1);
    EXPECT_FALSE(mSelection.MoveFocus(+1));
}

}  // namespace
