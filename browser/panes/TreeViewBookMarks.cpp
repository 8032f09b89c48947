/*
 * Holds each bookmark as a root item of the tree and as an object owned by mBookmarks, tied
 * together by the item's handle. AddBookmark creates both and the delete methods remove both,
 * while Save rewrites the account's section from the vector. A click or key opens nothing here:
 * GoToBookmark sends the handle to the top-level window, and GetBookmarkData turns a handle into
 * user keys and message ids.
 */
#include "panes/TreeViewBookMarks.h"

#include "panes/BookmarkFormat.h"
#include "settings/IIniFile.h"
#include "common/CustomMessages.h"

#include <atluser.h>

#include <algorithm>

namespace {

const wchar_t kEndOfList[] = L"END";

}  // namespace

void TreeViewBookMarks::InitImageList()
{
    // The control takes over neither the icons nor the font, so members hold both.
    mIcons = CreateIconList({IDI_BOOKMARK});
    mFont.Attach(CreateTreeFont());
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(mFont.m_hObject), TRUE);
    SetImageList(mIcons.get(), TVSIL_NORMAL);
}

void TreeViewBookMarks::AddBookmark(const std::vector<std::wstring>& userKeys, const std::vector<int64_t>& messageIds,
                                    const std::wstring& title)
{
    const std::wstring shown = ShortenTitle(title);
    HTREEITEM item = InsertItem(shown.c_str(), 0, 0, TVI_ROOT, TVI_LAST);
    if (item == nullptr)
        return;
    auto bookmark = std::make_unique<Bookmark>();
    bookmark->messageIds = messageIds;
    bookmark->userKeys = userKeys;
    bookmark->index = mNextIndex++;
    // Save writes this shortened title, not the one passed in.
    bookmark->title = shown;
    bookmark->item = item;
    // The tree gets a bare pointer. It survives growth of the vector, which moves the unique_ptrs
    // but not the objects they own.
    SetItemData(item, reinterpret_cast<DWORD_PTR>(bookmark.get()));
    mBookmarks.push_back(std::move(bookmark));
}

void TreeViewBookMarks::Load(IIniFile* file)
{
    const std::wstring section = BookmarkSection(mAccount);
    std::wstring value;
    // Counts keys up from 0 until a read gives the end mark; a value that does not parse is passed
    // over and the count goes on.
    for (int n = 0; file->ReadFullString(value, section, BookmarkKey(n), kEndOfList) != kEndOfList; ++n) {
        std::vector<std::wstring> userKeys;
        std::vector<int64_t> messageIds;
        std::wstring title;
        if (ParseBookmark(value, userKeys, messageIds, title))
            AddBookmark(userKeys, messageIds, title);
    }
}

void TreeViewBookMarks::Save(IIniFile* file)
{
    const std::wstring section = BookmarkSection(mAccount);
    // Without this, keys of bookmarks deleted since the last save would stay in the file.
    file->DeleteSection(section);
    // DeleteEmptyBookmarks leaves the indexes as they were, so they are set to vector order before
    // they become key names.
    Renumber();
    for (const auto& bookmark : mBookmarks)
        if (!bookmark->messageIds.empty())
            file->WriteString(section, BookmarkKey(bookmark->index),
                              FormatBookmarkValue(bookmark->userKeys, bookmark->messageIds, bookmark->title));
}

Bookmark* TreeViewBookMarks::BookmarkOf(HTREEITEM item) const
{
    if (item == nullptr)
        return nullptr;
    // Searches the owned objects instead of following the item's data pointer, so an unknown
    // handle gives null.
    auto held = std::find_if(mBookmarks.begin(), mBookmarks.end(), [item](const auto& b) { return b->item == item; });
    return held == mBookmarks.end() ? nullptr : held->get();
}

void TreeViewBookMarks::GetBookmarkData(HTREEITEM item, std::vector<std::wstring>& userKeys,
                                        std::vector<int64_t>& messageIds) const
{
    // For an item without a bookmark both outputs keep what they held.
    if (const Bookmark* bookmark = BookmarkOf(item)) {
        userKeys = bookmark->userKeys;
        messageIds = bookmark->messageIds;
    }
}

void TreeViewBookMarks::Renumber()
{
    for (size_t i = 0; i < mBookmarks.size(); ++i)
        mBookmarks[i]->index = static_cast<int>(i);
}

void TreeViewBookMarks::DeleteBookmark(HTREEITEM item)
{
    Bookmark* bookmark = BookmarkOf(item);
    if (bookmark == nullptr)
        return;
    mBookmarks.erase(std::find_if(mBookmarks.begin(), mBookmarks.end(),
                                  [bookmark](const auto& b) { return b.get() == bookmark; }));
    DeleteItem(item);
    Renumber();
}

void TreeViewBookMarks::DeleteEmptyBookmarks()
{
    for (auto bookmark = mBookmarks.begin(); bookmark != mBookmarks.end();) {
        if ((*bookmark)->messageIds.empty()) {
            DeleteItem((*bookmark)->item);
            bookmark = mBookmarks.erase(bookmark);
        } else {
            ++bookmark;
        }
    }
}

void TreeViewBookMarks::RemoveMessage(int64_t messageId)
{
    for (const auto& bookmark : mBookmarks)
        bookmark->RemoveMessageId(messageId);
    // A bookmark that has just lost its last message disappears from the tree as well.
    DeleteEmptyBookmarks();
}

void TreeViewBookMarks::CollectTitlesHoldingAny(const std::vector<int64_t>& messageIds,
                                                std::vector<std::wstring>& titles) const
{
    for (const auto& bookmark : mBookmarks)
        bookmark->CollectNameIfContainsAny(messageIds, titles);
}

void TreeViewBookMarks::GoToBookmark(HTREEITEM item)
{
    if (HWND top = TopLevelWindowOf(m_hWnd))
        ::SendMessageW(top, UM_GO_TO_BOOKMARK, reinterpret_cast<WPARAM>(item), 0);
}

LRESULT TreeViewBookMarks::OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    // The coordinates are signed 16-bit values; the casts keep negative ones negative.
    const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (HTREEITEM item = HitTest(at, nullptr))
        GoToBookmark(item);
    // Leaves the click to the tree too, which still has to select the item.
    bHandled = FALSE;
    return 0;
}

LRESULT TreeViewBookMarks::OnRButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    HTREEITEM item = HitTest(at, nullptr);
    // The menu opens only on the item already selected, so the command acts on the highlighted
    // bookmark.
    if (item == nullptr || item != GetSelectedItem())
        return 0;
    WTL::CMenu menu;
    if (!menu.LoadMenu(IDR_BOOKMARK_MENU))
        return 0;
    ClientToScreen(&at);
    // TPM_RETURNCMD makes the call return the chosen command, or 0 if the menu is dismissed,
    // instead of posting WM_COMMAND.
    const UINT command = TrackPopupMenuEx(menu.GetSubMenu(0), TPM_VERTICAL | TPM_RETURNCMD, at.x, at.y, m_hWnd, nullptr);
    if (command == ID_DELETE_BOOKMARK) {
        DeleteBookmark(item);
        // Once the selected item is gone the tree may have selected a neighbour; the top-level
        // window is told to go there.
        if (HTREEITEM selected = GetSelectedItem())
            GoToBookmark(selected);
    }
    return 0;
}

LRESULT TreeViewBookMarks::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (wParam != VK_RETURN && wParam != VK_SPACE) {
        bHandled = FALSE;
        return 0;
    }
    if (HTREEITEM selected = GetSelectedItem())
        GoToBookmark(selected);
    return 0;
}
