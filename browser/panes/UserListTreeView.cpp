/*
 * Builds and maintains a tree of contacts under named groups, filled from a contact directory that
 * may be absent. Groups are found again through mGroupItems, which maps a group's name to its
 * item; contact items carry no handle, so their text is turned back into one through the
 * directory. New contacts go below mCurrentGroup, which has to be set before they are inserted.
 * Fill needs an emptied tree and an emptied map; DeleteAllItems provides both and keeps the scroll
 * positions that Fill puts back. Expanded top-level groups are stored by name, so Load has an
 * effect only once the groups exist.
 */
#include "panes/UserListTreeView.h"

#include "panes/TerminatedList.h"
#include "settings/AllowHistoryList.h"
#include "settings/IIniFile.h"
#include "skype/SkypeInfo.h"
#include "util/ContextMenu.h"
#include "util/DateGroups.h"
#include "common/CustomMessages.h"

#include <algorithm>

namespace {

// These titles are also keys of mGroupItems, so a group from the directory with the same name
// shares the item instead of getting a second one.
const wchar_t kRecentUsers[] = L"Recent Users";
const wchar_t kAllContacts[] = L"All Contacts";
const wchar_t kUngrouped[] = L"Ungrouped";
const wchar_t kSettingsSection[] = L"UserListParam";
const wchar_t kExpandedGroups[] = L"ExpandedGroups";
const wchar_t kGroupMark = L'!';

// Images of the icon list.
enum { kGroupImage = 0, kRecordedImage = 1, kNotRecordedImage = 2, kDateGroupImage = 3, kRecentImage = 4,
       kAllContactsImage = 5 };

// The user's collation without case, by which the tree-view control sorts.
bool SortsBefore(const std::wstring& a, const std::wstring& b)
{
    // A failed comparison returns 0, which is not CSTR_LESS_THAN, so it counts as "not before".
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_LESS_THAN;
}

int GroupIconIndex(const std::wstring& name)
{
    if (name == kRecentUsers)
        return kRecentImage;
    if (name == kAllContacts)
        return kAllContactsImage;
    return kGroupImage;
}

}  // namespace

UserListTreeView::UserListTreeView()
{
    UISetCheck(ID_USERS_ALLOW_HISTORY, 1);
}

void UserListTreeView::InitTree()
{
    mIcons = CreateIconList({IDI_USERS_GROUP, IDI_USER_RECORDED, IDI_USER_NOT_RECORDED, IDI_DATE_CHAT,
                             IDI_USERS_RECENT, IDI_USERS_ALL});
    mFont.Attach(CreateTreeFont());
    SetUpTree(m_hWnd, mFont, mIcons.get());
}

void UserListTreeView::SetContacts(SkypeInfo* skypeInfo, AllowHistoryList* allowHistoryList)
{
    mSkypeInfo = skypeInfo;
    mAllowHistoryList = allowHistoryList;
}

bool UserListTreeView::IsRecorded(const std::wstring& handle) const
{
    // Without an allow-history list every contact counts as recorded.
    return mAllowHistoryList == nullptr || mAllowHistoryList->IsAllowed(handle);
}

int UserListTreeView::UserImage(const std::wstring& handle) const
{
    return IsRecorded(handle) ? kRecordedImage : kNotRecordedImage;
}

bool UserListTreeView::IsContactItem(HTREEITEM item) const
{
    // Only the item data tells the two kinds apart: InsertGroup stores kGroupData (1),
    // InsertUserItem stores 0. Any new insertion has to keep to this.
    return GetTreeItemData(m_hWnd, item) != kGroupData;
}

HTREEITEM UserListTreeView::InsertGroup(HTREEITEM after, const std::wstring& name, HTREEITEM parent)
{
    // Names are unique over the whole tree, not per parent. When the name is known, the existing
    // item comes back and both `after` and `parent` are ignored, so callers also use this method
    // as a lookup.
    auto found = mGroupItems.find(name);
    if (found != mGroupItems.end())
        return found->second;
    // A group below another group gets the date icon, whatever its name.
    const int image = parent == TVI_ROOT ? GroupIconIndex(name) : kDateGroupImage;
    HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, name.c_str(), image, image, 0,
                                0, kGroupData, parent, after);
    // A failed insertion is not remembered, so the next call for the name tries again.
    if (item != nullptr)
        mGroupItems.emplace(name, item);
    return item;
}

std::wstring UserListTreeView::UserName(const std::wstring& handle) const
{
    // Without a directory the handle itself serves as the display name, and RefreshItem relies on
    // that when it reads the text back.
    return mSkypeInfo != nullptr ? mSkypeInfo->GetUserName(handle) : handle;
}

HTREEITEM UserListTreeView::InsertUserItem(const std::wstring& handle, const std::wstring& name, HTREEITEM after)
{
    const int image = UserImage(handle);
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, name.c_str(), image, image, 0, 0, 0,
                      mCurrentGroup, after);
}

HTREEITEM UserListTreeView::InsertUser(const std::wstring& handle)
{
    return InsertUserItem(handle, UserName(handle), TVI_SORT);
}

void UserListTreeView::InsertUsers(const std::vector<std::wstring>& handles)
{
    // The control's own sorted insertion walks every sibling, which makes a
    // large group quadratic. Sorted first, each contact that sorts after the
    // group's last child goes straight after it; only names equal to it but
    // for case are left to the control, so the order is the control's.
    std::vector<GroupUser> named;  // (display name, handle)
    for (const std::wstring& handle : handles)
        named.emplace_back(UserName(handle), handle);
    // The stable sort keeps names that differ only in case in the order in which their handles
    // came.
    std::stable_sort(named.begin(), named.end(),
                     [](const GroupUser& a, const GroupUser& b) { return SortsBefore(a.first, b.first); });
    // The group may already have children, so the walk finds the last one once; from then on it is
    // tracked in the loop below.
    HTREEITEM last = nullptr;
    for (HTREEITEM child = GetChildItem(mCurrentGroup); child != nullptr; child = GetNextSiblingItem(child))
        last = child;
    std::wstring lastName = last != nullptr ? GetFullTreeItemText(m_hWnd, last) : std::wstring();
    for (const auto& [name, handle] : named) {
        // With "Bob" as last child, "Carl" sorts after it and is placed straight behind it, while
        // "bob" compares equal and goes through TVI_SORT. In an empty group the first contact is
        // inserted with TVI_LAST.
        const bool append = last == nullptr || SortsBefore(lastName, name);
        HTREEITEM item = InsertUserItem(handle, name, append ? (last != nullptr ? last : TVI_LAST) : TVI_SORT);
        // Only an item that really ended up at the end becomes the new anchor. One that the
        // control sorted in further up leaves `last` and `lastName` as they were.
        if (item != nullptr && GetNextSiblingItem(item) == nullptr) {
            last = item;
            lastName = name;
        }
    }
}

void UserListTreeView::InsertDefaultGroups()
{
    // The order of these calls is the order of the top-level groups. Later InsertGroup calls for
    // the same names return these items and do not move them.
    InsertGroup(TVI_LAST, kRecentUsers, TVI_ROOT);
    InsertGroup(TVI_LAST, kAllContacts, TVI_ROOT);
    if (mSkypeInfo != nullptr)
        for (const std::wstring& group : mSkypeInfo->GetCustomGroups())
            InsertGroup(TVI_LAST, group, TVI_ROOT);
    InsertGroup(TVI_LAST, kUngrouped, TVI_ROOT);
}

void UserListTreeView::Fill()
{
    InsertDefaultGroups();
    // Without a directory the tree keeps just its fixed groups.
    if (mSkypeInfo == nullptr)
        return;
    const GroupUsers pairs = mSkypeInfo->GetGroupUsers();
    // The pairs are ordered by group, so upper_bound gives the end of one group's run. With (A,
    // x), (A, y), (B, z) the first pass inserts x and y together and the second z, which lets
    // InsertUsers sort each group as a whole.
    for (auto first = pairs.begin(); first != pairs.end();) {
        auto end = pairs.upper_bound(first->first);
        mCurrentGroup = InsertGroup(TVI_LAST, first->first, TVI_ROOT);
        std::vector<std::wstring> handles;
        for (; first != end; ++first)
            handles.push_back(first->second);
        InsertUsers(handles);
    }
    RestoreScrollPositions();
    FillRecentUsers();
}

void UserListTreeView::FillRecentUsers()
{
    // Uses mSkypeInfo without a test; Fill returns earlier when it is null, and any other caller
    // has to ensure the same.
    RecentContacts recent;
    mSkypeInfo->LoadRecentUsers(recent);
    HTREEITEM recentItem = InsertGroup(TVI_LAST, kRecentUsers, TVI_ROOT);
    for (const auto& [days, contacts] : recent) {
        std::wstring name;
        GetDateGroupName(static_cast<uint32_t>(days), name);
        // Day counts that give the same name share one sub-group, because InsertGroup looks the
        // name up first.
        mCurrentGroup = InsertGroup(TVI_LAST, name, recentItem);
        std::vector<std::wstring> handles;
        for (const auto& contact : contacts)
            handles.push_back(contact.first);
        InsertUsers(handles);
    }
}

void UserListTreeView::DeleteAllItems()
{
    // The positions have to be read before the items go, since an empty tree has nothing to
    // scroll.
    mScrollV = GetScrollPos(SB_VERT);
    mScrollH = GetScrollPos(SB_HORZ);
    CMultiSelectTreeCtrl::DeleteAllItems();
    // The stored item handles are dead after the deletion. If they stayed in the map, InsertGroup
    // would hand them out instead of inserting new groups.
    mGroupItems.clear();
}

void UserListTreeView::RestoreScrollPositions()
{
    SetScrollPos(SB_VERT, mScrollV, TRUE);
    SetScrollPos(SB_HORZ, mScrollH, TRUE);
}

void UserListTreeView::CollapseRecentUsers()
{
    ExpandTreeBranch(InsertGroup(TVI_LAST, kRecentUsers, TVI_ROOT), m_hWnd, TVE_COLLAPSE);
    ExpandFirstTreePath(m_hWnd);
}

void UserListTreeView::SelectRecentUsersGroup()
{
    // SelectUser only adds to the selection, so the old one is cleared first.
    ClearSelection();
    SelectUser(kRecentUsers);
}

void UserListTreeView::SelectUser(const std::wstring& key)
{
    const GroupUser pair = SplitGroupUserKey(key);
    const std::wstring name = UserName(pair.second);
    // Items show display names, not handles, so the handle part of the key is replaced by the name
    // before the search. If that finds nothing, the key is tried as it stands, which is how the
    // plain group title from SelectRecentUsersGroup is found.
    HTREEITEM item = FindPath(pair.first + L":" + name);
    if (item == nullptr)
        item = FindPath(key);
    if (item == nullptr)
        return;
    SetItemSelected(item, true, ByProgram);
    Select(item, TVGN_CARET);
}

void UserListTreeView::SelectGroupOfKey(const std::wstring& key)
{
    const std::wstring group = SplitGroupUserKey(key).first;
    HTREEITEM item = FindPath(group);
    // A date group lies below "Recent Users", so when the path search misses it, mGroupItems still
    // finds it by its name alone.
    if (item == nullptr) {
        auto found = mGroupItems.find(group);
        item = found == mGroupItems.end() ? nullptr : found->second;
    }
    if (item == nullptr)
        return;
    SetItemSelected(item, true, ByProgram);
    Select(item, TVGN_CARET);
}

void UserListTreeView::CollectGroupUsers(HTREEITEM group, std::vector<GroupUser>& pairs) const
{
    const std::wstring groupText = GetFullTreeItemText(m_hWnd, group);
    for (HTREEITEM child = GetChildItem(group); child != nullptr; child = GetNextSiblingItem(child)) {
        // Sub-groups are walked in place, and their contacts are paired with the sub-group's own
        // text. Starting at "Recent Users", a contact below "Today" is therefore listed under
        // "Today".
        if (!IsContactItem(child)) {
            CollectGroupUsers(child, pairs);
            continue;
        }
        const std::wstring name = GetFullTreeItemText(m_hWnd, child);
        pairs.emplace_back(groupText, mSkypeInfo != nullptr ? mSkypeInfo->GetUserHandle(name) : std::wstring());
    }
}

bool UserListTreeView::IsWholeGroup(const std::vector<std::wstring>& keys) const
{
    if (keys.empty())
        return false;
    // Just the first key chooses the group; a key from another group then fails the comparison
    // below.
    auto group = mGroupItems.find(SplitGroupUserKey(keys.front()).first);
    std::vector<GroupUser> pairs;
    if (group != mGroupItems.end())
        CollectGroupUsers(group->second, pairs);
    // Equal sizes are needed before the loop, which uses one index for both lists. An unknown
    // group leaves the pairs empty and so ends here too.
    if (pairs.size() != keys.size())
        return false;
    for (size_t i = 0; i < keys.size(); ++i)
        if (MakeGroupUserKey(pairs[i]) != keys[i])
            return false;
    return true;
}

std::vector<HTREEITEM> UserListTreeView::FindUserItems(const std::wstring& name) const
{
    // Only contact items: a group whose name equals the contact's stays as it is.
    std::vector<HTREEITEM> items;
    // Looking at direct children is enough, because nested date groups have their own entries in
    // the map. A contact can appear in several groups, and the items are gathered first so that
    // the caller can replace them afterwards.
    for (const auto& group : mGroupItems)
        for (HTREEITEM child = GetChildItem(group.second); child != nullptr; child = GetNextSiblingItem(child))
            if (IsContactItem(child) && GetFullTreeItemText(m_hWnd, child) == name)
                items.push_back(child);
    return items;
}

void UserListTreeView::RefreshItem(HTREEITEM item)
{
    // The item is replaced by a new one, so its text, parent and neighbour have to be read before
    // DeleteItem makes the handle invalid.
    const std::wstring text = GetFullTreeItemText(m_hWnd, item);
    HTREEITEM parent = GetParentItem(item);
    HTREEITEM previous = GetPrevSiblingItem(item);
    const int image = UserImage(mSkypeInfo != nullptr ? mSkypeInfo->GetUserHandle(text) : text);
    DeleteItem(item);
    // The new item goes behind the former previous sibling, or to the front when there was none,
    // so the order of the group does not change.
    if (parent != nullptr)
        InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text.c_str(), image, image, 0, 0, 0,
                   parent, previous != nullptr ? previous : TVI_FIRST);
}

void UserListTreeView::RefreshUser(const std::wstring& handle)
{
    const std::wstring name = UserName(handle);
    for (HTREEITEM item : FindUserItems(name))
        RefreshItem(item);
}

void UserListTreeView::DeleteGroupItem(HTREEITEM group)
{
    // The entry has to leave the map together with the item, or InsertGroup would return a deleted
    // handle. The map is keyed by name, so the search runs over the values.
    for (auto entry = mGroupItems.begin(); entry != mGroupItems.end();)
        entry = entry->second == group ? mGroupItems.erase(entry) : std::next(entry);
    DeleteItem(group);
}

void UserListTreeView::MoveUserToRecentToday(const std::wstring& handle)
{
    const std::wstring name = UserName(handle);
    HTREEITEM recent = InsertGroup(TVI_LAST, kRecentUsers, TVI_ROOT);
    for (HTREEITEM group = GetChildItem(recent); group != nullptr;) {
        // The next sibling is read before the loop body, which may delete the current group; the
        // inner loop does the same for contacts.
        HTREEITEM nextGroup = GetNextSiblingItem(group);
        if (!IsContactItem(group)) {
            for (HTREEITEM child = GetChildItem(group); child != nullptr;) {
                HTREEITEM nextChild = GetNextSiblingItem(child);
                if (IsContactItem(child) && GetFullTreeItemText(m_hWnd, child) == name)
                    DeleteItem(child);
                child = nextChild;
            }
            // A date group that lost its last contact disappears. This may be today's group as
            // well, which is then inserted anew below.
            if (GetChildItem(group) == nullptr)
                DeleteGroupItem(group);
        }
        group = nextGroup;
    }
    recent = InsertGroup(TVI_LAST, kRecentUsers, TVI_ROOT);
    std::wstring today;
    GetDateGroupName(0, today);
    // A new group for today goes to the top, above the older ones; an existing one is returned
    // where it is.
    mCurrentGroup = InsertGroup(TVI_FIRST, today, recent);
    InsertUser(handle);
    Invalidate();
    UpdateWindow();
}

void UserListTreeView::Load(IIniFile* file)
{
    std::wstring value;
    file->ReadString(value, kSettingsSection, kExpandedGroups, std::wstring());
    for (const std::wstring& name : SplitTerminated(value, kGroupMark)) {
        // A stored group that no longer exists is skipped.
        auto group = mGroupItems.find(name);
        if (group != mGroupItems.end())
            Expand(group->second, TVE_EXPAND);
    }
}

void UserListTreeView::Save(IIniFile* file)
{
    std::vector<std::wstring> open;
    // Only top-level groups are kept; date sub-groups have a parent and are left out.
    for (const auto& [name, item] : mGroupItems)
        if (GetParentItem(item) == nullptr && IsTreeItemExpanded(m_hWnd, item))
            open.push_back(name);
    // With nothing open the section is removed, so the next Load reads its empty default and
    // expands nothing.
    if (open.empty())
        file->DeleteSection(kSettingsSection);
    else
        file->WriteString(kSettingsSection, kExpandedGroups, JoinTerminated(open, kGroupMark));
}

std::wstring UserListTreeView::SingleSelectedHandle() const
{
    HTREEITEM item = GetFirstSelectedItem();
    // The count is tested first, so IsContactItem is asked only when there is an item.
    if (GetSelectedCount() != 1 || !IsContactItem(item) || mSkypeInfo == nullptr)
        return std::wstring();
    return mSkypeInfo->GetUserHandle(GetFullTreeItemText(m_hWnd, item));
}

LRESULT UserListTreeView::OnRButtonDown(UINT, WPARAM, LPARAM, BOOL&)
{
    const std::wstring handle = SingleSelectedHandle();
    // The menu state has to be set before the menu opens. The message is not passed on to the base
    // class, so a right click leaves the selection as it is.
    UIEnable(ID_USERS_ALLOW_HISTORY, !handle.empty() && mAllowHistoryList != nullptr);
    if (!handle.empty())
        UISetCheck(ID_USERS_ALLOW_HISTORY, IsRecorded(handle));
    ShowContextMenuAtCursor(IDR_USERS_MENU, m_hWnd);
    return 0;
}

void UserListTreeView::SwitchAllowHistory()
{
    // Only one selected contact with a handle: nothing writes an empty key or another contact.
    const std::wstring handle = SingleSelectedHandle();
    if (handle.empty() || mAllowHistoryList == nullptr)
        return;
    const bool allowed = !mAllowHistoryList->IsAllowed(handle);
    UISetCheck(ID_USERS_ALLOW_HISTORY, allowed);
    // The list has to change before RefreshUser, which takes the new icon from it.
    mAllowHistoryList->SetAllowed(handle, allowed);
    RefreshUser(handle);
}

LRESULT UserListTreeView::OnCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    switch (LOWORD(wParam)) {
    case ID_USERS_ALLOW_HISTORY:
        SwitchAllowHistory();
        return 0;
    case ID_USERS_CLEAR_HISTORY:
        SendToNotifyWindow(UM_DELETE_USERS_MESSAGES);
        return 0;
    default:
        // The message counts as handled for the message map, so other commands are passed to the
        // default procedure here.
        return DefWindowProc(uMsg, wParam, lParam);
    }
}
