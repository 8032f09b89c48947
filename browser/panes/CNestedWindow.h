// The left-hand pane of the history window: the collapsible "Users",
// "Calendar" and "Bookmarks" panes with their trees. It turns the trees'
// notifications into the history window's actions (its Commander and
// custom messages), keeps the users selected in the contacts tree, and keeps
// the panes' sizes and states in the settings file.
//
// It belongs to the history window's thread; the event thread reaches it
// only through the Post... calls, which hand it a copy of their data.
#pragma once

#include "panes/CollapsiblePanel.h"
#include "panes/DatesTreeView.h"
#include "panes/GroupUserKey.h"
#include "panes/TreeViewBookMarks.h"
#include "panes/UserListTreeView.h"
#include "settings/IParam.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class AllowHistoryList;
class Commander;
class SkypeInfo;

class CNestedWindow : public CollapsiblePanel, public IParam {
public:
    BEGIN_MSG_MAP(CNestedWindow)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(UM_DELETE_USERS_MESSAGES, OnClearHistoryByUsers)
        MESSAGE_HANDLER(UM_DELETE_PERIOD_MESSAGES, OnClearHistoryByDate)
        MESSAGE_HANDLER(UM_DATE_CHANGED, OnRechangeDate)
        MESSAGE_HANDLER(UM_TREE_SELECTION_CHANGED, OnUserSelectionChanged)
        MESSAGE_HANDLER(kReloadUserListMessage, OnPostedReloadUserList)
        MESSAGE_HANDLER(kRecentUsersMessage, OnPostedRecentUsers)
        CHAIN_MSG_MAP(CollapsiblePanel)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    // Makes the panel as the history window's left pane: a child window named
    // "NestedWindow" with a client edge at `at`, its trees wired to the
    // window's Commander, the contact directory and the allow-history list
    // (the last two may be null). Then the frame registers FocusClients() and
    // calls Load; it calls Save when it is destroyed. Null when it failed.
    HWND CreateInFrame(HWND parent, const RECT& at, Commander* commander, SkypeInfo* skypeInfo,
                       AllowHistoryList* allowHistoryList);
    // The trees in the history window's Tab order: contacts, dates, bookmarks.
    std::array<IFocusClient*, 3> FocusClients();

    void Load(IIniFile* file) override;
    void Save(IIniFile* file) override;

    // Keys "group:handle"; a whole group's users in order select the group.
    void SelectUsers(const std::vector<std::wstring>& keys);
    // (group text, handle) of each selected user, in the contacts tree's item order.
    const std::vector<GroupUser>& SelectedUsers() const { return mSelectedUsers; }
    std::vector<std::wstring> SelectedHandles() const;
    std::vector<std::wstring> SelectedUserKeys() const;
    // Fills the contacts tree again and selects the same users.
    void ReloadUserList();
    // Each handle other than the signed-in user's goes under "Recent Users" / "Today".
    void UpdateRecentUsers(const std::vector<std::wstring>& handles);
    void RefreshUsers(const std::set<std::wstring>& handles);
    // From another thread: the work is done on the window's thread.
    void PostReloadUserList();
    void PostRecentUsers(const std::vector<std::wstring>& handles);
    // The caret on the first selected contact, scrolled into view.
    void FocusFirstSelectedUser();
    // The contacts tree opened for the recent contacts: "Recent Users" and the
    // groups after it closed, the first path down to a leaf open.
    void CollapseRecentUsers();
    // Only the "Recent Users" group shows as selected; nothing is sent.
    void MarkRecentUsersSelected();

    // The bookmarks tree's settings and the bookmarks the frame adds, opens
    // and keeps in step with deleted messages.
    void LoadBookmarks(IIniFile* file);
    void SaveBookmarks(IIniFile* file);
    void AddBookmark(const std::vector<std::wstring>& userKeys, const std::vector<int64_t>& messageIds,
                     const std::wstring& title);
    void GetBookmarkData(HTREEITEM item, std::vector<std::wstring>& userKeys, std::vector<int64_t>& messageIds) const;
    void RemoveMessageFromBookmarks(int64_t messageId);
    void CollectBookmarksWithMessages(const std::vector<int64_t>& messageIds, std::vector<std::wstring>& titles) const;

    // The parts of the panel, for those who look at it from outside.
    UserListTreeView& UsersTree() { return mUserListTreeView; }
    DatesTreeView& DatesTree() { return mDatesTree; }
    TreeViewBookMarks& BookmarksTree() { return mBookmarksTree; }
    Commander* GetCommander() const { return mCommander; }

    static const wchar_t kPeriodQuestion[];
    static const wchar_t kUsersQuestion[];

private:
    enum : UINT { kReloadUserListMessage = WM_APP + 1, kRecentUsersMessage = WM_APP + 2 };

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnClearHistoryByUsers(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnClearHistoryByDate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRechangeDate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnUserSelectionChanged(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPostedReloadUserList(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPostedRecentUsers(UINT, WPARAM, LPARAM, BOOL&);

    template <class Tree>
    void CreateTreePane(CollapsibleCtrl& pane, Tree& tree, UINT id);
    // The pane shows the body below its title and tells the panel of its toggles.
    void SetUpPane(CollapsibleCtrl& pane, const wchar_t* title, HWND body);
    void CreateBookmarksTree();
    void CreateDatesTree();
    void CreateUsersTree();
    void FillUserList();
    void CollectSelectedUsers();
    void ClearHistory(const HistoryPeriod& period, const std::wstring& question);

    std::vector<GroupUser> mSelectedUsers;
    Commander* mCommander = nullptr;
    SkypeInfo* mSkypeInfo = nullptr;
    AllowHistoryList* mAllowHistoryList = nullptr;

    DatesTreeView mDatesTree;
    UserListTreeView mUserListTreeView;
    TreeViewBookMarks mBookmarksTree;
};
