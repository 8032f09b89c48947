#include "panes/DatesTreeView.h"

#include "panes/DateText.h"
#include "common/CustomMessages.h"
#include "util/ContextMenu.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>

void DatesTreeView::InitTree()
{
    // The order is fixed: an icon's place is its image index, and SeasonImage counts on summer at
    // 1 through to the day at 5.
    mIcons = CreateIconList({IDI_DATE_YEAR, IDI_DATE_SUMMER, IDI_DATE_WINTER, IDI_DATE_SPRING, IDI_DATE_AUTUMN,
                             IDI_DATE_DAY, IDI_DATE_CHAT});
    mFont.Attach(CreateTreeFont());
    SetUpTree(m_hWnd, mFont, mIcons.get());
}

void DatesTreeView::SetNotifyWindows(HWND dateWindow, HWND clearWindow)
{
    mDateWindow = dateWindow;
    mClearWindow = clearWindow;
}

HTREEITEM DatesTreeView::InsertItem(const std::wstring& text, int image, HTREEITEM parent, LPARAM data)
{
    return CTreeViewCtrlT::InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text.c_str(), image,
                                      image, 0, 0, data, parent, mInsertAtTop ? TVI_FIRST : TVI_LAST);
}

// Returns the node stored under the key or makes it. The key carries the parents' texts too, so
// "2010November" and "2011November" remain two nodes although both show "November".
HTREEITEM DatesTreeView::InsertDateNode(int image, HTREEITEM parent, NodeMap& map, const std::wstring& key,
                                        const std::wstring& text)
{
    auto found = map.find(key);
    if (found != map.end())
        return found->second;
    HTREEITEM item = InsertItem(text, image, parent, 0);
    // Expanding an open item changes nothing, yet costs as much as opening it.
    if (&map == &mMonths)
        for (const auto& year : mYears)
            if (!IsTreeItemExpanded(m_hWnd, year.second))
                Expand(year.second, TVE_EXPAND);
    // The first node of a level opens when a second one comes.
    if (map.size() == 1)
        Expand(map.begin()->second, TVE_EXPAND);
    // Entered only now because the size test above counts the nodes before this one: 1 there means
    // that the second has just come.
    map.emplace(key, item);
    return item;
}

HTREEITEM DatesTreeView::InsertDayNode(const std::wstring& date)
{
    const std::wstring year = GetDateYear(date);
    const std::wstring month = GetDateMonthName(date);
    const std::wstring day = GetDateDay(date);
    HTREEITEM yearItem = InsertDateNode(kYearImage, TVI_ROOT, mYears, year, year);
    HTREEITEM monthItem = InsertDateNode(SeasonImage(MonthNumber(month)), yearItem, mMonths, year + month, month);
    return InsertDateNode(kDayImage, monthItem, mDays, year + month + day, day);
}

void DatesTreeView::AddDate(const DateRecord& record)
{
    HTREEITEM day = InsertDayNode(record.date);
    // The chat is in no map; FindDateItem finds it by building this same text again, so the two
    // must stay alike.
    InsertItem(GetDateTime(record.date) + L" " + record.caption, kChatImage, day, static_cast<LPARAM>(record.chatId));
}

void DatesTreeView::AddDateAtTop(const DateRecord& record)
{
    // Stays set for the whole of AddDate, so a year, month or day made on the way also goes first
    // among its siblings.
    mInsertAtTop = true;
    AddDate(record);
    mInsertAtTop = false;
}

// Batches do not nest: a second BeginBatch does nothing, and the first EndBatch turns drawing on
// again.
void DatesTreeView::BeginBatch()
{
    if (mInBatch)
        return;
    SetRedraw(FALSE);
    mInBatch = true;
}

void DatesTreeView::EndBatch()
{
    if (!mInBatch)
        return;
    mInBatch = false;
    SetRedraw(TRUE);
    // Turning redraw on does not paint what was held back, so the whole tree is invalidated.
    Invalidate();
}

// The copy belongs to the message only if posting succeeded; otherwise the unique_ptr still holds
// it and frees it here.
void DatesTreeView::PostDate(const DateRecord& record, bool atTop)
{
    auto copy = std::make_unique<PostedDate>(PostedDate{record, atTop});
    if (PostMessage(kPostedDateMessage, 0, reinterpret_cast<LPARAM>(copy.get())))
        copy.release();  // the tree's thread frees it
}

LRESULT DatesTreeView::OnPostedDate(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // Takes the copy over at once, so it is freed however the handler ends.
    std::unique_ptr<PostedDate> posted(reinterpret_cast<PostedDate*>(lParam));
    if (posted->atTop)
        AddDateAtTop(posted->record);
    else
        AddDate(posted->record);
    ExpandFirstTreePath(m_hWnd);
    return 0;
}

// The map leads straight to the day and only its chats are compared. If two have the same time and
// caption, the first in the tree is returned.
HTREEITEM DatesTreeView::FindDateItem(const std::wstring& date, const std::wstring& caption) const
{
    auto day = mDays.find(GetDateYear(date) + GetDateMonthName(date) + GetDateDay(date));
    if (day == mDays.end())
        return nullptr;
    const std::wstring text = GetDateTime(date) + L" " + caption;
    for (HTREEITEM chat = GetChildItem(day->second); chat != nullptr; chat = GetNextSiblingItem(chat))
        if (GetFullTreeItemText(m_hWnd, chat) == text)
            return chat;
    return nullptr;
}

// Drops the map entries of an item and everything below it. It must run before DeleteItem, while
// the children can still be walked; a leftover entry would make InsertDateNode return a deleted
// item as a parent.
void DatesTreeView::ForgetNodesOf(HTREEITEM item)
{
    if (IsChatItem(item))
        return;  // chats are in no map
    std::set<HTREEITEM> gone;
    std::vector<HTREEITEM> pending = {item};
    while (!pending.empty()) {
        HTREEITEM next = pending.back();
        pending.pop_back();
        gone.insert(next);
        for (HTREEITEM child = GetChildItem(next); child != nullptr; child = GetNextSiblingItem(child))
            pending.push_back(child);
    }
    // The maps are searched by handle, not by key, and erase returns the next entry so the loop
    // can go on.
    for (NodeMap* map : {&mYears, &mMonths, &mDays})
        for (auto entry = map->begin(); entry != map->end();)
            entry = gone.count(entry->second) ? map->erase(entry) : std::next(entry);
}

// Deletes the item, then each parent it leaves empty. Siblings and parent are read first, as the
// handle is useless after DeleteItem. If the only chat of the 14th goes and November has other
// days, the 14th goes too and the loop stops at November.
void DatesTreeView::DeleteItemWithEmptyParents(HTREEITEM item)
{
    while (item != nullptr) {
        const bool hasSiblings = GetNextSiblingItem(item) != nullptr || GetPrevSiblingItem(item) != nullptr;
        HTREEITEM parent = GetParentItem(item);
        ForgetNodesOf(item);
        DeleteItem(item);
        item = hasSiblings ? nullptr : parent;
    }
}

void DatesTreeView::DeleteChatItems(const std::vector<int64_t>& chatIds)
{
    if (chatIds.empty())
        return;
    const std::unordered_set<int64_t> deleted(chatIds.begin(), chatIds.end());
    std::vector<HTREEITEM> chats;
    for (HTREEITEM year = GetRootItem(); year != nullptr; year = GetNextSiblingItem(year))
        CollectChatItems(year, chats);
    // A parent goes only once its last chat has gone, so no chat still to
    // look at goes with it.
    for (HTREEITEM chat : chats)
        if (IsChatItem(chat) && deleted.count(static_cast<int64_t>(GetTreeItemData(m_hWnd, chat))) != 0)
            DeleteItemWithEmptyParents(chat);
}

void DatesTreeView::Clear()
{
    DeleteAllItems();
    mYears.clear();
    mMonths.clear();
    mDays.clear();
}

// A chat is known by its depth alone: it has a day, a month and a year above it, while a day has
// just two ancestors.
bool DatesTreeView::IsChatItem(HTREEITEM item) const
{
    HTREEITEM day = GetParentItem(item);
    HTREEITEM month = day ? GetParentItem(day) : nullptr;
    return month != nullptr && GetParentItem(month) != nullptr;
}

std::wstring DatesTreeView::GetDateKey(HTREEITEM item) const
{
    if (item == nullptr || !IsChatItem(item))
        return std::wstring();
    HTREEITEM day = GetParentItem(item);
    HTREEITEM month = GetParentItem(day);
    HTREEITEM year = GetParentItem(month);
    return MakeDateKey(GetFullTreeItemText(m_hWnd, year), GetFullTreeItemText(m_hWnd, month),
                       GetFullTreeItemText(m_hWnd, day), GetFullTreeItemText(m_hWnd, item));
}

// Gathers the leaves below the item in tree order. An item without children is its own leaf, so
// callers can pass a single chat or a whole year; those that need real chats test with IsChatItem.
void DatesTreeView::CollectChatItems(HTREEITEM item, std::vector<HTREEITEM>& chats) const
{
    HTREEITEM child = GetChildItem(item);
    if (child == nullptr)
        chats.push_back(item);
    for (; child != nullptr; child = GetNextSiblingItem(child))
        CollectChatItems(child, chats);
}

HistoryPeriod DatesTreeView::GetPeriod(HTREEITEM item) const
{
    if (IsChatItem(item))
        return HistoryPeriod{std::wstring(), static_cast<int64_t>(GetTreeItemData(m_hWnd, item))};
    // The texts from the year down to the item.
    std::vector<std::wstring> texts;
    for (HTREEITEM node = item; node != nullptr; node = GetParentItem(node))
        texts.insert(texts.begin(), GetFullTreeItemText(m_hWnd, node));
    texts.resize(3);
    return HistoryPeriod{MakeDatePrefix(texts[0], texts[1], texts[2]), 0};
}

void DatesTreeView::CollectChatIds(HTREEITEM item, std::vector<int64_t>& chatIds) const
{
    std::vector<HTREEITEM> chats;
    CollectChatItems(item, chats);
    for (HTREEITEM chat : chats)
        if (IsChatItem(chat))
            chatIds.push_back(static_cast<int64_t>(GetTreeItemData(m_hWnd, chat)));
}

// Sent, not posted, so the receiver has dealt with the item before this returns; without a caret
// or a window nothing is sent.
void DatesTreeView::SendDateChanged()
{
    HTREEITEM caret = GetSelectedItem();
    if (caret != nullptr && mDateWindow != nullptr)
        ::SendMessageW(mDateWindow, UM_DATE_CHANGED, reinterpret_cast<WPARAM>(caret), 0);
}

LRESULT DatesTreeView::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // Enter and Space choose the caret item and stop here; other keys keep their usual work in the
    // tree.
    if (wParam != VK_RETURN && wParam != VK_SPACE) {
        bHandled = FALSE;
        return 0;
    }
    SendDateChanged();
    return 1;
}

LRESULT DatesTreeView::OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // The control handles the click first, because that moves the caret; sending before it would
    // report the item chosen earlier.
    DefWindowProc(uMsg, wParam, lParam);
    SendDateChanged();
    return 1;
}

// The menu is for the caret item, not the one under the mouse, and needs a caret to appear.
LRESULT DatesTreeView::OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&)
{
    if (GetSelectedItem() != nullptr)
        ShowContextMenuAtCursor(IDR_DATES_MENU, m_hWnd);
    return 0;
}

LRESULT DatesTreeView::OnClearHistory(WORD, WORD, HWND, BOOL&)
{
    if (mClearWindow != nullptr) {
        // The handler gets the command already split up, so the original parameters are taken from
        // the current message and passed on unchanged.
        const MSG* message = GetCurrentMessage();
        ::SendMessageW(mClearWindow, UM_DELETE_PERIOD_MESSAGES, message->wParam, message->lParam);
    }
    return 0;
}

LRESULT DatesTreeView::OnExpandAll(WORD, WORD, HWND, BOOL&)
{
    HTREEITEM caret = GetSelectedItem();
    if (caret == nullptr)
        return 0;
    // The caret item is opened by itself and the branch call starts at its first child; a chat has
    // no child, so nothing more happens for it.
    Expand(caret, TVE_EXPAND);
    if (HTREEITEM child = GetChildItem(caret))
        ExpandTreeBranch(child, m_hWnd, TVE_EXPAND);
    return 0;
}
