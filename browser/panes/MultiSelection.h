// The selection of a multi-select tree, apart from the control: one entry per
// live item in insertion order with its selected flag, a lookup from a text
// key to the item, and the anchor of Shift ranges. An item the tree deletes
// leaves all three, so none of them ever hands out an item that is gone.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <unordered_map>
#include <vector>

class MultiSelection {
public:
    struct Entry {
        HTREEITEM item;
        bool selected;
        COLORREF text;  // CLR_INVALID: the tree's own
        COLORREF back;
        HFONT font;     // null: the tree's own
    };

    // Items come in insertion order; a key shared by several items finds the
    // first of them that is still there.
    void Add(HTREEITEM item, const std::wstring& key);
    void Remove(HTREEITEM item);

    // -1 when the item is not there.
    int IndexOf(HTREEITEM item) const;
    int Count() const { return static_cast<int>(mEntries.size()); }
    const Entry& At(int index) const { return mEntries[index]; }
    void SetSelected(int index, bool selected) { mEntries[index].selected = selected; }
    bool IsSelected(HTREEITEM item) const;

    // In insertion order; null when there is none (or the item is not there).
    HTREEITEM FirstSelected() const;
    HTREEITEM NextSelected(HTREEITEM item) const;
    int SelectedCount() const;

    HTREEITEM Find(const std::wstring& key) const;

    HTREEITEM Anchor() const { return mAnchor; }
    void SetAnchor(HTREEITEM item) { mAnchor = item; }

    void Clear();

private:
    HTREEITEM FirstSelectedFrom(size_t index) const;

    std::vector<Entry> mEntries;
    std::vector<std::wstring> mKeys;  // parallel to mEntries
    std::unordered_map<std::wstring, std::vector<HTREEITEM>> mPaths;
    HTREEITEM mAnchor = nullptr;
    mutable size_t mLastFound = 0;
};
