// The "Bookmarks" pane's tree: one item per bookmark under its title, kept
// per signed-in user in the application settings file. A click, Enter or
// Space asks the history window to show the bookmark (UM_GO_TO_BOOKMARK);
// the context menu of the selected item deletes it.
#pragma once

#include "PanesResources.h"
#include "panes/Bookmark.h"
#include "panes/TreeHelpers.h"
#include "settings/IParam.h"
#include "common/IFocusClient.h"

#include <atlwin.h>
#include <atlctrls.h>
#include <atlgdi.h>

#include <memory>
#include <string>
#include <vector>

class TreeViewBookMarks : public ATL::CWindowImpl<TreeViewBookMarks, WTL::CTreeViewCtrlT<ATL::CWindow>>,
                          public IParam,
                          public IFocusClient {
public:
    DECLARE_WND_SUPERCLASS(L"ConvologBookmarksTree", WC_TREEVIEWW)

    BEGIN_MSG_MAP(TreeViewBookMarks)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    END_MSG_MAP()

    void InitImageList();
    void SetAccount(const std::wstring& account) { mAccount = account; }

    void Load(IIniFile* file) override;
    void Save(IIniFile* file) override;

    void AddBookmark(const std::vector<std::wstring>& userKeys, const std::vector<int64_t>& messageIds,
                     const std::wstring& title);
    // Copies the item's lists; leaves them as they are when the item holds no bookmark.
    void GetBookmarkData(HTREEITEM item, std::vector<std::wstring>& userKeys, std::vector<int64_t>& messageIds) const;
    void DeleteBookmark(HTREEITEM item);
    void DeleteEmptyBookmarks();
    // The message leaves every bookmark; a bookmark left empty goes.
    void RemoveMessage(int64_t messageId);
    // Appends, in list order, the title of each bookmark holding any of the ids.
    void CollectTitlesHoldingAny(const std::vector<int64_t>& messageIds, std::vector<std::wstring>& titles) const;
    const std::vector<std::unique_ptr<Bookmark>>& Bookmarks() const { return mBookmarks; }

    bool IsVisible() override { return IsWindowVisible() != FALSE; }
    void SetFocus() override { ::SetFocus(m_hWnd); }
    int GetFocusOrder() override { return 2; }

private:
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL&);

    Bookmark* BookmarkOf(HTREEITEM item) const;
    void GoToBookmark(HTREEITEM item);
    void Renumber();

    int mNextIndex = 0;
    std::vector<std::unique_ptr<Bookmark>> mBookmarks;
    std::wstring mAccount;
    ImageListOwner mIcons;
    WTL::CFont mFont;
};
