/*
 * Keeps the entries and their keys in two vectors that share one index, beside a map from each key
 * to its items. Add and Remove change all three together, so an index from IndexOf holds only
 * until the next Remove or Clear. Lookups scan the entries, helped by a remembered position that
 * also speeds the walk through FirstSelected and NextSelected.
 */
#include "panes/MultiSelection.h"

#include <algorithm>

void MultiSelection::Add(HTREEITEM item, const std::wstring& key)
{
    mEntries.push_back({item, false, CLR_INVALID, CLR_INVALID, nullptr});
    mKeys.push_back(key);
    mPaths[key].push_back(item);
}

void MultiSelection::Remove(HTREEITEM item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return;
    auto path = mPaths.find(mKeys[index]);
    std::vector<HTREEITEM>& items = path->second;
    items.erase(std::find(items.begin(), items.end(), item));
    // Find takes the front of this list without a check, so a key that loses its last item must
    // leave the map.
    if (items.empty())
        mPaths.erase(path);
    mEntries.erase(mEntries.begin() + index);
    mKeys.erase(mKeys.begin() + index);
    if (mAnchor == item)
        mAnchor = nullptr;
}

int MultiSelection::IndexOf(HTREEITEM item) const
{
    // Walks over the items (painting, the selected items one after another)
    // ask for the last one found or the next: those are looked at first.
    for (size_t i = mLastFound; i < mEntries.size() && i <= mLastFound + 1; ++i)
        if (mEntries[i].item == item)
            return static_cast<int>(mLastFound = i);
    // The remembered index may be out of date after a Remove; it is only a hint, and this scan
    // decides.
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].item == item)
            return static_cast<int>(mLastFound = i);
    return -1;
}

bool MultiSelection::IsSelected(HTREEITEM item) const
{
    const int index = IndexOf(item);
    return index >= 0 && mEntries[index].selected;
}

HTREEITEM MultiSelection::FirstSelectedFrom(size_t index) const
{
    for (; index < mEntries.size(); ++index)
        if (mEntries[index].selected) {
            // NextSelected looks this item up next and then finds it at the first comparison.
            mLastFound = index;
            return mEntries[index].item;
        }
    return nullptr;
}

HTREEITEM MultiSelection::FirstSelected() const
{
    return FirstSelectedFrom(0);
}

HTREEITEM MultiSelection::NextSelected(HTREEITEM item) const
{
    const int index = IndexOf(item);
    return index < 0 ? nullptr : FirstSelectedFrom(index + 1);
}

int MultiSelection::SelectedCount() const
{
    return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.selected; }));
}

HTREEITEM MultiSelection::Find(const std::wstring& key) const
{
    auto path = mPaths.find(key);
    return path == mPaths.end() ? nullptr : path->second.front();
}

void MultiSelection::Clear()
{
    mEntries.clear();
    mKeys.clear();
    mPaths.clear();
    mAnchor = nullptr;
}
