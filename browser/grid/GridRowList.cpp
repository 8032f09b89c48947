#include "grid/GridRowList.h"

#include <algorithm>

// Keys may be negative while the sum is a valid position: after two rows go in front of a fresh
// view, an old key 0 gives 0 + 2 = 2 and a new key -2 gives 0.
size_t GridRowList::EntryIndex(size_t i) const
{
    return mFiltered ? static_cast<size_t>(mView[i].key + mKeyOffset) : i;
}

GridRowList::GridEntry& GridRowList::Entry(size_t i)
{
    return mAll[EntryIndex(i)];
}

const GridRowList::GridEntry& GridRowList::Entry(size_t i) const
{
    return mAll[EntryIndex(i)];
}

// The view's start flag decides, not entry.start: an entry may still hold a start row that the
// current view does not use.
const RowPtr& GridRowList::Row(size_t i) const
{
    const GridEntry& entry = Entry(i);
    return mFiltered && mView[i].start ? entry.start->row : entry.row;
}

RowLayout& GridRowList::Layout(size_t i)
{
    GridEntry& entry = Entry(i);
    return mFiltered && mView[i].start ? entry.start->layout : entry.layout;
}

// Under a filter only the shown rows are touched; a hidden row keeps its mark.
void GridRowList::SetAllSelected(bool selected)
{
    if (!mFiltered) {
        for (GridEntry& entry : mAll)
            entry.selected = selected;
        return;
    }
    for (size_t i = 0; i < mView.size(); ++i)
        Entry(i).selected = selected;
}

std::vector<size_t> GridRowList::SelectedIndices() const
{
    std::vector<size_t> indices;
    if (!mFiltered) {
        size_t i = 0;
        for (const GridEntry& entry : mAll) {
            if (entry.selected)
                indices.push_back(i);
            ++i;
        }
        return indices;
    }
    for (size_t i = 0; i < mView.size(); ++i) {
        if (Entry(i).selected)
            indices.push_back(i);
    }
    return indices;
}

int GridRowList::FindMessage(int64_t messageId) const
{
    for (size_t i = 0; i < Count(); ++i) {
        if (Row(i)->messageId == messageId)
            return static_cast<int>(i);
    }
    return -1;
}

int GridRowList::FindTime(const DateTimeKey& key) const
{
    for (size_t i = 0; i < Count(); ++i) {
        if (key.Matches(Row(i)->time.seconds))
            return static_cast<int>(i);
    }
    return -1;
}

bool GridRowList::HoldsMessage(int64_t messageId) const
{
    for (size_t i = 0; i < mAll.size(); ++i) {
        if (mAll[i].row->messageId == messageId)
            return true;
    }
    return false;
}

void GridRowList::Clear()
{
    mAll.clear();
    ClearFilter();
}

size_t GridRowList::InsertFront(const std::vector<RowPtr>& rows)
{
    std::vector<GridEntry> added(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        added[i].row = rows[i];
        added[i].matches = mFiltered && Matches(*rows[i]);
    }
    mAll.InsertFront(std::move(added));
    if (!mFiltered)
        return rows.size();

    // The old entries move down by the count; only the first old match may
    // change its look, as a new match of its chat may now stand before it.
    mKeyOffset += static_cast<int64_t>(rows.size());
    std::deque<ShownRef> front;
    const DG_ROW* previous = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!mAll[i].matches)
            continue;
        front.push_back(MakeRef(i, previous));
        previous = mAll[i].row.get();
    }
    if (!mView.empty()) {
        size_t firstOld = EntryIndex(0);
        mView.front() = MakeRef(firstOld, previous);
    }
    mView.insert(mView.begin(), front.begin(), front.end());
    return front.size();
}

int GridRowList::AddAfterChat(RowPtr row)
{
    auto chatStart = std::find_if(mAll.begin(), mAll.end(),
                                  [&](const GridEntry& entry) { return entry.row->chatId == row->chatId; });
    auto place = std::find_if(chatStart, mAll.end(),
                              [&](const GridEntry& entry) { return entry.row->chatId != row->chatId; });
    GridEntry entry;
    entry.matches = mFiltered && Matches(*row);
    entry.row = std::move(row);
    bool shown = !mFiltered || entry.matches;
    size_t index = static_cast<size_t>(mAll.insert(place, std::move(entry)) - mAll.begin());
    if (!mFiltered)
        return static_cast<int>(index);
    RebuildView();
    if (!shown)
        return -1;
    auto ref = std::find_if(mView.begin(), mView.end(),
                            [&](const ShownRef& shownRef) { return shownRef.key + mKeyOffset == static_cast<int64_t>(index); });
    return static_cast<int>(ref - mView.begin());
}

bool GridRowList::Replace(int64_t messageId, RowPtr row)
{
    auto found = std::find_if(mAll.begin(), mAll.end(),
                              [&](const GridEntry& entry) { return entry.row->messageId == messageId; });
    if (found == mAll.end())
        return false;
    bool selected = found->selected;
    *found = GridEntry();
    found->selected = selected;
    found->matches = mFiltered && Matches(*row);
    found->row = std::move(row);
    if (mFiltered)
        RebuildView();
    return true;
}

GridRowList::Removal GridRowList::RemoveWhere(const std::function<bool(const DG_ROW& row)>& matches)
{
    std::vector<bool> removed;
    removed.reserve(mAll.size());
    for (const GridEntry& entry : mAll)
        removed.push_back(matches(*entry.row));
    return RemoveMarked(removed);
}

GridRowList::Removal GridRowList::RemoveMarked(const std::vector<bool>& removedEntries)
{
    Removal removal;
    for (size_t shown = 0; shown < Count(); ++shown) {
        if (removedEntries[EntryIndex(shown)])
            removal.shownIndices.push_back(shown);
    }
    auto kept = mAll.begin();
    size_t i = 0;
    for (auto entry = mAll.begin(); entry != mAll.end(); ++entry, ++i) {
        if (removedEntries[i]) {
            removal.messageIds.push_back(entry->row->messageId);
            continue;
        }
        if (kept != entry)
            *kept = std::move(*entry);
        ++kept;
    }
    if (removal.messageIds.empty())
        return removal;
    mAll.erase(kept, mAll.end());
    if (mFiltered)
        RebuildView();
    return removal;
}

void GridRowList::ApplyFilter(Matcher matcher, StartRowMaker makeStartRow)
{
    mMatcher = std::move(matcher);
    mMakeStartRow = std::move(makeStartRow);
    mFiltered = true;
    for (GridEntry& entry : mAll)
        entry.matches = Matches(*entry.row);
    RebuildView();
}

void GridRowList::ClearFilter()
{
    if (mFiltered) {
        for (GridEntry& entry : mAll) {
            entry.start.reset();
        }
    }
    mFiltered = false;
    mMatcher = nullptr;
    mMakeStartRow = nullptr;
    mView.clear();
    mKeyOffset = 0;
}

// Compares with the previous match, not the previous row: for unflagged matches of chats 7, 7, 9
// the first 7 and the 9 need a start row, even if hidden rows stand between them.
bool GridRowList::NeedsStartRow(size_t i, const DG_ROW* previousMatch)
{
    const DG_ROW& row = *mAll[i].row;
    bool continuesChat = previousMatch != nullptr && previousMatch->chatId == row.chatId;
    return !continuesChat && !(row.GetFlags() & HistoryRowFirstOfChat);
}

GridRowList::ShownRef GridRowList::MakeRef(size_t i, const DG_ROW* previousMatch)
{
    bool start = NeedsStartRow(i, previousMatch);
    // A start row stands for the same message whatever the filter text, so
    // one made for an earlier filter is kept.
    if (start && !mAll[i].start)
        mAll[i].start = std::make_unique<StartOfRun>(StartOfRun{mMakeStartRow(*mAll[i].row), RowLayout()});
    return ShownRef{static_cast<int64_t>(i) - mKeyOffset, start};
}

// Relies on each entry's matches flag being current. The offset goes back to zero before MakeRef
// runs, so new keys equal positions.
void GridRowList::RebuildView()
{
    mView.clear();
    mKeyOffset = 0;
    const DG_ROW* previous = nullptr;
    for (size_t i = 0; i < mAll.size(); ++i) {
        if (!mAll[i].matches)
            continue;
        mView.push_back(MakeRef(i, previous));
        previous = mAll[i].row.get();
    }
}
