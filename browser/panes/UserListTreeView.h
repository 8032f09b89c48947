// The "Users" pane's tree: the signed-in user's contacts under "Recent
// Users" (one sub-group per age of the last contact), "All Contacts", the
// user's own Skype groups and "Ungrouped", each contact with the icon that
// says whether its history is recorded. Several contacts and groups can be
// selected (it is a CMultiSelectTreeCtrl). Its context menu switches the
// recording of one contact and asks the notify window to clear the history
// of the selection. It remembers which top-level groups were open.
#pragma once

#include "PanesResources.h"
#include "panes/CMultiSelectTreeCtrl.h"
#include "panes/GroupUserKey.h"
#include "panes/TreeHelpers.h"
#include "settings/IParam.h"
#include "common/IFocusClient.h"

#include <atlframe.h>
#include <atlgdi.h>

#include <map>
#include <string>
#include <vector>

class AllowHistoryList;
class SkypeInfo;

class UserListTreeView : public CMultiSelectTreeCtrl,
                         public WTL::CUpdateUI<UserListTreeView>,
                         public IParam,
                         public IFocusClient {
public:
    BEGIN_UPDATE_UI_MAP(UserListTreeView)
        UPDATE_ELEMENT(ID_USERS_ALLOW_HISTORY, WTL::UPDUI_MENUPOPUP)
    END_UPDATE_UI_MAP()

    BEGIN_MSG_MAP(UserListTreeView)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        CHAIN_MSG_MAP(CMultiSelectTreeCtrl)
        CHAIN_MSG_MAP(WTL::CUpdateUI<UserListTreeView>)
    END_MSG_MAP()

    // Item data of a group item; a contact's is 0.
    enum { kGroupData = 1 };

    UserListTreeView();

    void InitTree();
    // The contact directory and the allow-history list (either may be null), before Fill.
    void SetContacts(SkypeInfo* skypeInfo, AllowHistoryList* allowHistoryList);
    // Fills an empty tree from the contact directory.
    void Fill();
    // Remembers the scroll positions, then empties the tree.
    void DeleteAllItems();
    // The group of that name, at whatever level; a new one is inserted below parent after `after`.
    HTREEITEM InsertGroup(HTREEITEM after, const std::wstring& name, HTREEITEM parent);
    // A contact below the current group, sorted by display name.
    HTREEITEM InsertUser(const std::wstring& handle);

    // Selects the item of a key "group:handle", else the top-level group of
    // that whole text, and makes it the caret; sends no notification.
    void SelectUser(const std::wstring& key);
    void SelectGroupOfKey(const std::wstring& key);
    // Whether the keys are, in order, exactly the contacts below the first key's group.
    bool IsWholeGroup(const std::vector<std::wstring>& keys) const;
    void CollectGroupUsers(HTREEITEM group, std::vector<GroupUser>& pairs) const;

    // Shows the contact's items again with its current recording icon.
    void RefreshUser(const std::wstring& handle);
    void MoveUserToRecentToday(const std::wstring& handle);
    void RestoreScrollPositions();
    // "Recent Users" (inserted when missing) and the groups after it closed
    // with all below them; then the first path down to a leaf opened.
    void CollapseRecentUsers();
    // Only the "Recent Users" group selected, as the caret.
    void SelectRecentUsersGroup();

    void Load(IIniFile* file) override;
    void Save(IIniFile* file) override;

    bool IsVisible() override { return IsWindowVisible() != FALSE; }
    void SetFocus() override { ::SetFocus(m_hWnd); }
    int GetFocusOrder() override { return 0; }

private:
    LRESULT OnCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&);

    // The handle of the one selected contact, else empty.
    std::wstring SingleSelectedHandle() const;
    void SwitchAllowHistory();
    bool IsRecorded(const std::wstring& handle) const;
    int UserImage(const std::wstring& handle) const;
    bool IsContactItem(HTREEITEM item) const;
    std::vector<HTREEITEM> FindUserItems(const std::wstring& name) const;
    void RefreshItem(HTREEITEM item);
    void DeleteGroupItem(HTREEITEM group);
    void InsertDefaultGroups();
    void FillRecentUsers();
    std::wstring UserName(const std::wstring& handle) const;
    HTREEITEM InsertUserItem(const std::wstring& handle, const std::wstring& name, HTREEITEM after);
    // The contacts below the current group, in the order InsertUser gives them.
    void InsertUsers(const std::vector<std::wstring>& handles);

    SkypeInfo* mSkypeInfo = nullptr;
    AllowHistoryList* mAllowHistoryList = nullptr;
    std::map<std::wstring, HTREEITEM> mGroupItems;
    HTREEITEM mCurrentGroup = nullptr;
    int mScrollV = 0;
    int mScrollH = 0;
    ImageListOwner mIcons;
    WTL::CFont mFont;
};
