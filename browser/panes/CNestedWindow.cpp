#include "panes/CNestedWindow.h"

#include "panes/PanelLayout.h"
#include "settings/IIniFile.h"
#include "skype/SkypeInfo.h"
#include "util/Logging.h"
#include "util/TextConversions.h"
#include "common/ChildWindowStyle.h"
#include "common/Commander.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const wchar_t kSection[] = L"NestedWindowParam";
const wchar_t kTopPartSize[] = L"TopPartSize";
const wchar_t kMiddlePartSize[] = L"MiddlePartSize";
const wchar_t kBottomPartSize[] = L"BottomPartSize";
const wchar_t kPanesState[] = L"PanesState";

const DWORD kTreeStyle = kChildWindowStyle | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

// A share of the panel's height, kept within 0..1: the layout cannot place
// more than the whole (texts that hold no number, "nan" and "inf" among them,
// read as 0).
double ReadPartSize(IIniFile* file, const wchar_t* key, double defaultValue)
{
    std::wstring value;
    file->ReadString(value, kSection, key, ToWString(defaultValue));
    // "1.7" gives 1.0 and "-0.2" gives 0.0.
    return std::clamp(FromWString<double>(value), 0.0, 1.0);
}

// Log readers match these two trace lines by their numbers, which stay the
// same whatever moves in this file.
const int kSelectUsersTraceLine = 252;
const int kRechangeDateTraceLine = 99;

void PrintStep(const char* step)
{
    std::printf("\n CNestedWindow::ReloadUserList %s", step);
    // Flushed at once, so that the last step reached can be read even if the process ends during
    // it.
    std::fflush(stdout);
}

}  // namespace

const wchar_t CNestedWindow::kPeriodQuestion[] =
    L"All messages from selected time period will be deleted from Convolog database.";
const wchar_t CNestedWindow::kUsersQuestion[] =
    L"All messages from selected Contacs/Groups will be deleted from Convolog database.";

void CNestedWindow::SetUpPane(CollapsibleCtrl& pane, const wchar_t* title, HWND body)
{
    pane.SetTitleText(title);
    pane.SetNotifyWindow(m_hWnd);
    // Takes the body's window, so the tree must have been created before this method is called.
    pane.SetBody(body);
}

// A pane of the inner splitter and its tree, at first as large as the panel.
template <class Tree>
void CNestedWindow::CreateTreePane(CollapsibleCtrl& pane, Tree& tree, UINT id)
{
    pane.Create(mInnerSplitter, nullptr, nullptr, kChildWindowStyle);
    RECT client;
    GetClientRect(&client);
    tree.Create(pane, client, nullptr, kTreeStyle, WS_EX_CLIENTEDGE, id);
}

void CNestedWindow::CreateBookmarksTree()
{
    mBookmarksPane.Create(mOuterSplitter, nullptr, nullptr, kChildWindowStyle);
    mBookmarksTree.Create(mBookmarksPane, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TVS_FULLROWSELECT,
                          WS_EX_CLIENTEDGE, 111U);
    mBookmarksTree.InitImageList();
    mBookmarksTree.SetAccount(mSkypeInfo != nullptr ? mSkypeInfo->GetCurrentUserHandle() : std::wstring());
    SetUpPane(mBookmarksPane, L"Bookmarks", mBookmarksTree);
}

void CNestedWindow::CreateDatesTree()
{
    CreateTreePane(mCalendarPane, mDatesTree, 116U);
    mDatesTree.InitTree();
    mDatesTree.SetNotifyWindows(m_hWnd, m_hWnd);
    SetUpPane(mCalendarPane, L"Calendar", mDatesTree);
}

void CNestedWindow::CreateUsersTree()
{
    CreateTreePane(mUsersPane, mUserListTreeView, 115U);
    mUserListTreeView.InitTree();
    // Comes before FillUserList, which takes no arguments and has to find the contacts in the tree
    // already.
    mUserListTreeView.SetContacts(mSkypeInfo, mAllowHistoryList);
    mUserListTreeView.SetNotifyWindow(m_hWnd);
    FillUserList();
    SetUpPane(mUsersPane, L"Users", mUserListTreeView);
}

LRESULT CNestedWindow::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    mOuterSplitter.Create(m_hWnd, nullptr, nullptr, kChildWindowStyle);
    mInnerSplitter.Create(mOuterSplitter, nullptr, nullptr, kChildWindowStyle);
    CreateBookmarksTree();
    CreateDatesTree();
    CreateUsersTree();
    mInnerSplitter.SetSplitterPanes(mUsersPane, mCalendarPane);
    mOuterSplitter.SetSplitterPanes(mInnerSplitter, mBookmarksPane);
    mBookmarksPane.SetRatio(0.2);
    mCalendarPane.SetRatio(0.5);
    mUsersPane.SetRatio(0.5);
    InitLayout();
    return 1;
}

HWND CNestedWindow::CreateInFrame(HWND parent, const RECT& at, Commander* commander, SkypeInfo* skypeInfo,
                                  AllowHistoryList* allowHistoryList)
{
    mCommander = commander;
    mSkypeInfo = skypeInfo;
    mAllowHistoryList = allowHistoryList;
    RECT area = at;
    return Create(parent, area, L"NestedWindow", kChildWindowStyle, WS_EX_CLIENTEDGE);
}

std::array<IFocusClient*, 3> CNestedWindow::FocusClients()
{
    // Points into this object, so the pointers are valid only as long as the panel is.
    return {&mUserListTreeView, &mDatesTree, &mBookmarksTree};
}

void CNestedWindow::FillUserList()
{
    mUserListTreeView.Fill();
}

void CNestedWindow::Load(IIniFile* file)
{
    mUsersPane.SetRatio(ReadPartSize(file, kTopPartSize, 0.6));
    mCalendarPane.SetRatio(ReadPartSize(file, kMiddlePartSize, 0.4));
    mBookmarksPane.SetRatio(ReadPartSize(file, kBottomPartSize, 0.1));
    // The sizes are laid out first and the collapsed state is applied on top of them.
    InitLayout();
    std::wstring state;
    file->ReadString(state, kSection, kPanesState, L"0");
    // The mask drops bits outside kAllCollapsed, so a stray number in the file cannot set any
    // others.
    ApplyPanesState(static_cast<int>(FromWString<long>(state)) & PanelLayout::kAllCollapsed);
    mUserListTreeView.Load(file);
}

void CNestedWindow::Save(IIniFile* file)
{
    const std::pair<const wchar_t*, CollapsibleCtrl*> panes[] = {
        {kTopPartSize, &mUsersPane}, {kMiddlePartSize, &mCalendarPane}, {kBottomPartSize, &mBookmarksPane}};
    for (const auto& [key, pane] : panes) {
        // The ratio is brought up to date before it is read. The keys must stay paired with the
        // same panes as in Load, or the sizes change places at the next start.
        pane->UpdateRatio();
        file->WriteString(kSection, key, ToWString(pane->Ratio()));
    }
    file->WriteString(kSection, kPanesState, ToWString<long>(CurrentState()));
    mUserListTreeView.Save(file);
}

void CNestedWindow::CollectSelectedUsers()
{
    // The list is built anew from the tree, in the order of its selected items. A selected group
    // stands for its users; a single user is kept as a pair of group text and handle, with an
    // empty group text at the top level.
    mSelectedUsers.clear();
    for (HTREEITEM item = mUserListTreeView.GetFirstSelectedItem(); item != nullptr;
         item = mUserListTreeView.GetNextSelectedItem(item)) {
        if (GetTreeItemData(mUserListTreeView, item) == UserListTreeView::kGroupData) {
            mUserListTreeView.CollectGroupUsers(item, mSelectedUsers);
            continue;
        }
        const std::wstring handle =
            mSkypeInfo != nullptr ? mSkypeInfo->GetUserHandle(GetFullTreeItemText(mUserListTreeView, item))
                                  : std::wstring();
        HTREEITEM parent = mUserListTreeView.GetParentItem(item);
        // A name for which no handle is found is left out; without mSkypeInfo this holds for every
        // user selected singly.
        if (!handle.empty())
            mSelectedUsers.emplace_back(parent ? GetFullTreeItemText(mUserListTreeView, parent) : std::wstring(),
                                        handle);
    }
}

LRESULT CNestedWindow::OnUserSelectionChanged(UINT, WPARAM, LPARAM, BOOL&)
{
    const std::vector<GroupUser> before = mSelectedUsers;
    CollectSelectedUsers();
    // The tree reports after each mouse or key action, changed or not, and a click reports on both
    // press and release. The comparison keeps this down to one update per real change; a different
    // order of the same users counts as a change.
    if (mSelectedUsers != before)
        ::SendMessageW(TopLevelWindowOf(m_hWnd), UM_UPDATE_HISTORY, 0, 0);
    return 1;
}

void CNestedWindow::SelectUsers(const std::vector<std::wstring>& keys)
{
    TRACE_METHOD_AT("CNestedWindow::SelectUsers", kSelectUsersTraceLine);
    mUserListTreeView.ClearSelection();
    // Keys that make up a whole group select the group's item instead of its users. A single key
    // is always selected as a user, even if the group has no other.
    if (keys.size() > 1 && mUserListTreeView.IsWholeGroup(keys)) {
        mUserListTreeView.SelectGroupOfKey(keys.front());
    } else {
        for (const std::wstring& key : keys)
            mUserListTreeView.SelectUser(key);
    }
    BOOL handled = TRUE;
    // Called directly, because selecting by program sends no UM_TREE_SELECTION_CHANGED. The
    // history is updated only if the users differ from those collected before.
    OnUserSelectionChanged(UM_TREE_SELECTION_CHANGED, 0, 0, handled);
}

std::vector<std::wstring> CNestedWindow::SelectedHandles() const
{
    std::vector<std::wstring> handles;
    for (const GroupUser& pair : mSelectedUsers)
        handles.push_back(pair.second);
    return handles;
}

std::vector<std::wstring> CNestedWindow::SelectedUserKeys() const
{
    std::vector<std::wstring> keys;
    for (const GroupUser& pair : mSelectedUsers)
        keys.push_back(MakeGroupUserKey(pair));
    return keys;
}

void CNestedWindow::ReloadUserList()
{
    PrintStep("begin");
    // The selection is saved as keys, because the item handles die with DeleteAllItems.
    // mSelectedUsers still holds the old users at this point.
    const std::vector<std::wstring> keys = SelectedUserKeys();
    PrintStep("mUserListTreeView.DeleteAllItems");
    mUserListTreeView.DeleteAllItems();
    FillUserList();
    PrintStep("mUserListTreeView.TransformUserGroupToVector");
    // If the same users are found again in the same order, SelectUsers sends no history update; a
    // user who has gone from the tree causes one.
    if (!keys.empty()) {
        PrintStep("SelectUsers");
        SelectUsers(keys);
    }
    PrintStep("mUserListTreeView.RestoreScrollPositionons");
    // Has to wait until the items are back, as an empty tree has nothing to scroll.
    mUserListTreeView.RestoreScrollPositions();
}

void CNestedWindow::UpdateRecentUsers(const std::vector<std::wstring>& handles)
{
    // The signed-in user's own handle is passed over, so this call does not move it among the
    // recent users.
    const std::wstring own = mSkypeInfo != nullptr ? mSkypeInfo->GetCurrentUserHandle() : std::wstring();
    for (const std::wstring& handle : handles)
        if (handle != own)
            mUserListTreeView.MoveUserToRecentToday(handle);
}

void CNestedWindow::RefreshUsers(const std::set<std::wstring>& handles)
{
    for (const std::wstring& handle : handles)
        mUserListTreeView.RefreshUser(handle);
}

void CNestedWindow::FocusFirstSelectedUser()
{
    mUserListTreeView.FocusFirstSelected();
}

void CNestedWindow::CollapseRecentUsers()
{
    mUserListTreeView.CollapseRecentUsers();
}

void CNestedWindow::MarkRecentUsersSelected()
{
    mUserListTreeView.SelectRecentUsersGroup();
}

void CNestedWindow::PostReloadUserList()
{
    // Returns at once and may be called from another thread; the tree is rebuilt when the window's
    // thread handles the message.
    PostMessage(kReloadUserListMessage);
}

void CNestedWindow::PostRecentUsers(const std::vector<std::wstring>& handles)
{
    // The message is handled after this call has returned, so it needs a copy of its own. If
    // posting fails, the pointer is not released and the copy is freed here.
    auto copy = std::make_unique<std::vector<std::wstring>>(handles);
    if (PostMessage(kRecentUsersMessage, 0, reinterpret_cast<LPARAM>(copy.get())))
        copy.release();  // the window's thread frees it
}

LRESULT CNestedWindow::OnPostedReloadUserList(UINT, WPARAM, LPARAM, BOOL&)
{
    ReloadUserList();
    return 0;
}

LRESULT CNestedWindow::OnPostedRecentUsers(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // Takes over the copy made by PostRecentUsers before using it, so it is freed on every way
    // out. The message must carry such a pointer, as it is used without a check.
    std::unique_ptr<std::vector<std::wstring>> handles(reinterpret_cast<std::vector<std::wstring>*>(lParam));
    UpdateRecentUsers(*handles);
    return 0;
}

LRESULT CNestedWindow::OnRechangeDate(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    TRACE_METHOD_AT("CNestedWindow::OnRechangeDate", kRechangeDateTraceLine);
    auto item = reinterpret_cast<HTREEITEM>(wParam);
    if (mCommander != nullptr)
        mCommander->GoToChat(item, mDatesTree.GetDateKey(item));
    return 1;
}

// The period, not the items the tree lists: a load may not have listed
// every chat yet. The window's deletion takes the deleted chats' items out.
void CNestedWindow::ClearHistory(const HistoryPeriod& period, const std::wstring& question)
{
    if (mCommander != nullptr)
        mCommander->DeleteChats(period, question);
}

LRESULT CNestedWindow::OnClearHistoryByDate(UINT, WPARAM, LPARAM, BOOL&)
{
    if (HTREEITEM caret = mDatesTree.GetSelectedItem())
        ClearHistory(mDatesTree.GetPeriod(caret), kPeriodQuestion);
    return 1;
}

LRESULT CNestedWindow::OnClearHistoryByUsers(UINT, WPARAM, LPARAM, BOOL&)
{
    ClearHistory(HistoryPeriod{}, kUsersQuestion);
    return 1;
}

void CNestedWindow::LoadBookmarks(IIniFile* file)
{
    // Load does not do this: it restores only the size of the bookmarks pane, so the bookmarks
    // need this call of their own. The same holds for Save and SaveBookmarks.
    mBookmarksTree.Load(file);
}

void CNestedWindow::SaveBookmarks(IIniFile* file)
{
    mBookmarksTree.Save(file);
}

void CNestedWindow::AddBookmark(const std::vector<std::wstring>& userKeys, const std::vector<int64_t>& messageIds,
                                const std::wstring& title)
{
    // The title goes on as given; it is not shortened here.
    mBookmarksTree.AddBookmark(userKeys, messageIds, title);
}

void CNestedWindow::GetBookmarkData(HTREEITEM item, std::vector<std::wstring>& userKeys,
                                    std::vector<int64_t>& messageIds) const
{
    mBookmarksTree.GetBookmarkData(item, userKeys, messageIds);
}

void CNestedWindow::RemoveMessageFromBookmarks(int64_t messageId)
{
    mBookmarksTree.RemoveMessage(messageId);
}

void CNestedWindow::CollectBookmarksWithMessages(const std::vector<int64_t>& messageIds,
                                                 std::vector<std::wstring>& titles) const
{
    mBookmarksTree.CollectTitlesHoldingAny(messageIds, titles);
}
