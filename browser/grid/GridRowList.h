// The grid's rows: the full list, the one truth, and while a filter is on
// the filtered list, a view of it. Every change goes to the full list and the
// view follows, so clearing the filter never brings back rows that are gone
// and never loses rows added meanwhile. Not locked: the grid's record holds
// its row lock around every call.
#pragma once

#include "grid/FrontGrowingVector.h"
#include "rows/DG_ROW.h"
#include "rows/RowLayout.h"
#include "util/DateTimeKey.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class GridRowList {
public:
    // Tells whether a body matches the filter.
    using Matcher = std::function<bool(const std::wstring& body)>;
    // Makes the chat-start row the filter shows for a row whose chat has no
    // earlier match.
    using StartRowMaker = std::function<RowPtr(const DG_ROW& row)>;

    // The shown rows: the filtered view while a filter is on.
    size_t Count() const { return mFiltered ? mView.size() : mAll.size(); }
    size_t FullCount() const { return mAll.size(); }
    const RowPtr& Row(size_t i) const;
    RowLayout& Layout(size_t i);
    bool IsSelected(size_t i) const { return Entry(i).selected; }
    void SetSelected(size_t i, bool selected) { Entry(i).selected = selected; }
    // Marks or unmarks every shown row, in one pass.
    void SetAllSelected(bool selected);
    // The shown indices of the selected rows, ascending.
    std::vector<size_t> SelectedIndices() const;
    // The first shown row with that message id, or -1.
    int FindMessage(int64_t messageId) const;
    // The first shown row whose time matches the key, or -1.
    int FindTime(const DateTimeKey& key) const;
    // Whether the full list holds the message, shown or hidden by the filter.
    bool HoldsMessage(int64_t messageId) const;

    // Forgets every row and the filter.
    void Clear();
    // Puts the rows, in their order, before the first row; gives the number of
    // shown rows that were added there.
    size_t InsertFront(const std::vector<RowPtr>& rows);
    // Puts the row after the first run of rows of its chat, or at the end;
    // gives its shown index, -1 when the filter hides it.
    int AddAfterChat(RowPtr row);
    // The first row with that message id gives its place to the new row;
    // false, and nothing changes, without one.
    bool Replace(int64_t messageId, RowPtr row);
    // What a removal took out: the shown indices it had (ascending) and the
    // message ids of every removed row, shown or not.
    struct Removal {
        std::vector<size_t> shownIndices;
        std::vector<int64_t> messageIds;
    };
    // Takes out every row that matches, shown or hidden by the filter.
    Removal RemoveWhere(const std::function<bool(const DG_ROW& row)>& matches);

    // Shows only the matching rows; a row that is not the first match of its
    // chat run is shown as a chat-start row made for it.
    void ApplyFilter(Matcher matcher, StartRowMaker makeStartRow);
    // Shows the full list again and frees the rows the filter made.
    void ClearFilter();
    bool Filtered() const { return mFiltered; }

private:
    // What the filter shows in a row's place; made only for the few rows that need it.
    struct StartOfRun {
        RowPtr row;
        RowLayout layout;
    };
    struct GridEntry {
        RowPtr row;
        RowLayout layout;
        bool selected = false;
        bool matches = false;
        std::unique_ptr<StartOfRun> start;
    };
    struct ShownRef {
        int64_t key;  // the entry's position is key + mKeyOffset
        bool start;
    };

    GridEntry& Entry(size_t i);
    const GridEntry& Entry(size_t i) const;
    size_t EntryIndex(size_t i) const;
    bool Matches(const DG_ROW& row) const { return mMatcher(row.body); }
    // Whether the match at entry index i is shown as a chat-start row, after
    // the match before it (null when none).
    bool NeedsStartRow(size_t i, const DG_ROW* previousMatch);
    ShownRef MakeRef(size_t i, const DG_ROW* previousMatch);
    void RebuildView();
    Removal RemoveMarked(const std::vector<bool>& removedEntries);

    FrontGrowingVector<GridEntry> mAll;
    bool mFiltered = false;
    Matcher mMatcher;
    StartRowMaker mMakeStartRow;
    std::deque<ShownRef> mView;
    int64_t mKeyOffset = 0;
};
