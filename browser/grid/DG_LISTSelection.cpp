// The record's selection and search: what the mouse and the keys select, and
// what the history window and the history cache select, find and read.
#include "grid/DG_LIST.h"

#include "grid/TextMatcher.h"


// Changes the marks only. Like the other plain mouse and key operations here, it posts no repaint,
// so the caller has to see to that.
void _DG_LIST::SelectRowByClick(int i, bool ctrlHeld, bool shiftHeld)
{
    CriticalSectionLock lock(mRowLock);
    mSelection.Click(i, ctrlHeld, shiftHeld);
}

void _DG_LIST::DragOver(int i)
{
    CriticalSectionLock lock(mRowLock);
    mSelection.DragOver(i);
}

void _DG_LIST::EndDrag()
{
    CriticalSectionLock lock(mRowLock);
    mSelection.EndDrag();
}

void _DG_LIST::SetCtrlKey(bool down)
{
    CriticalSectionLock lock(mRowLock);
    mSelection.SetCtrlKey(down);
}

void _DG_LIST::SetShiftKey(bool down)
{
    CriticalSectionLock lock(mRowLock);
    mSelection.SetShiftKey(down);
}

void _DG_LIST::ForgetModifiers()
{
    CriticalSectionLock lock(mRowLock);
    mSelection.ForgetModifiers();
}

void _DG_LIST::FocusFirstColumn()
{
    CriticalSectionLock lock(mRowLock);
    mSelection.FocusFirstColumn();
}

// One hold of the lock covers both steps, so no other thread can change the list between moving
// the focus and scrolling to it. Only the scroll bar moves; the picture is not drawn here.
void _DG_LIST::MoveFocus(int step)
{
    CriticalSectionLock lock(mRowLock);
    mSelection.MoveFocus(step);
    EnsureRowVisible(mSelection.FocusRow());
}

void _DG_LIST::DropFocus()
{
    CriticalSectionLock lock(mRowLock);
    mSelection.DropFocus();
}

int _DG_LIST::FocusRow()
{
    CriticalSectionLock lock(mRowLock);
    return mSelection.FocusRow();
}

bool _DG_LIST::HasFocusRow()
{
    CriticalSectionLock lock(mRowLock);
    return mSelection.HasFocusPointer();
}

bool _DG_LIST::CtrlDown()
{
    CriticalSectionLock lock(mRowLock);
    return mSelection.CtrlDown();
}

size_t _DG_LIST::SelectedCount()
{
    CriticalSectionLock lock(mRowLock);
    return mSelection.SelectedCount();
}

std::vector<size_t> _DG_LIST::SelectedRows()
{
    CriticalSectionLock lock(mRowLock);
    return mSelection.SelectedRows();
}

// With exactly one row selected, the focus row is taken and not the selected one; with no focus
// row either, the result is empty. The shared pointers let the caller work on after the lock is
// released.
std::vector<RowPtr> _DG_LIST::RowsToCopy()
{
    CriticalSectionLock lock(mRowLock);
    std::vector<RowPtr> rows;
    std::vector<size_t> selected = mSelection.SelectedRows();
    if (selected.size() > 1) {
        rows.reserve(selected.size());
        for (size_t i : selected)
            rows.push_back(mRows.Row(i));
    } else if (RowPtr focus = RowAt(mSelection.FocusRow())) {
        rows.push_back(std::move(focus));
    }
    return rows;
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
    return MessageIdsOf(mSelection.SelectedRows());
}

// Takes no lock itself: the positions must come from the same hold of the row lock, as an older
// one may lie past the end of the list.
std::vector<int64_t> _DG_LIST::MessageIdsOf(const std::vector<size_t>& rows) const
{
    std::vector<int64_t> ids;
    ids.reserve(rows.size());
    for (size_t i : rows)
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

// When no row has the message, sender keeps what the caller put in it, and nothing is returned to
// tell the difference.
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
    const DateTimeKey key(text);
    CriticalSectionLock lock(mRowLock);
    return mRows.FindTime(key);
}

void _DG_LIST::RestoreRows()
{
    CriticalSectionLock lock(mRowLock);
    int64_t focus = mSelection.FocusMessageId();
    mRows.ClearFilter();
    mSelection.ListChanged(focus);
    // The view shows other rows from their top: nothing of it is kept.
    mRowsInsertedAbove = 0;
}

void _DG_LIST::ApplyFilter(GridRowList::Matcher matcher, GridRowList::StartRowMaker makeStartRow)
{
    CriticalSectionLock lock(mRowLock);
    int64_t focus = mSelection.FocusMessageId();
    mRows.ApplyFilter(std::move(matcher), std::move(makeStartRow));
    mSelection.ListChanged(focus);
    // The view shows other rows from their top: nothing of it is kept.
    mRowsInsertedAbove = 0;
}

int _DG_LIST::LastRowOfChatAt(int i)
{
    CriticalSectionLock lock(mRowLock);
    RowPtr row = RowAt(i);
    if (!row)
        return -1;
    size_t count = mRows.Count();
    size_t last = 0;
    // Needs no bound, since row i itself has the chat id and stops the search. For chats 7, 7, 9,
    // 7 and i = 3 the run found is the first one, and the result is 1.
    while (mRows.Row(last)->chatId != row->chatId)
        ++last;
    while (last + 1 < count && mRows.Row(last + 1)->chatId == row->chatId)
        ++last;
    return static_cast<int>(last);
}

// The step must not be 0, since the loop advances by it. With five rows and the focus on 2, a step
// of 1 tries 3 and 4, and a step of -1 tries 1 and 0; the focus row itself is not tried. The focus
// stays where it is.
int _DG_LIST::FindBody(const TextMatcher& matcher, int step)
{
    CriticalSectionLock lock(mRowLock);
    int count = static_cast<int>(mRows.Count());
    int focus = mSelection.FocusRow();
    int from = focus < 0 ? 0 : focus + step;
    // Without a focus row, looking back tries row 0 only.
    int end = (focus < 0 && step < 0) ? 1 : (step > 0 ? count : -1);
    // The range test covers an empty list, where the search would otherwise read row 0.
    for (int i = from; i != end && i >= 0 && i < count; i += step) {
        if (matcher.Matches(mRows.Row(static_cast<size_t>(i))->body))
            return i;
    }
    return -1;
}
