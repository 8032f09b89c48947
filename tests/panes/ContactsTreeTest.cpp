// The contacts tree over the real contact directory: its groups, order and
// icons, switching the recording of a contact, recent contacts, selecting by
// key and the open groups kept in the settings file.
#include "panes/UserListTreeView.h"
#include "settings/IniFile.h"
#include "common/CustomMessages.h"

#include "DirectoryPaneTest.h"
#include "SkypeDriver.h"

namespace {

// The tree is not made in SetUp, so a test can first change the permissions or replace the
// directory.
class ContactsTreeTest : public DirectoryPaneTest {
protected:
    // The tree gets plain pointers to the fixture's directory and permissions. They stay valid
    // because each test holds its tree in a local variable, which is gone before TearDown resets
    // both. Everything is set before Fill, which builds the items.
    std::unique_ptr<UserListTreeView> MakeTree()
    {
        auto made = std::make_unique<UserListTreeView>();
        RECT area = {0, 0, 320, 480};
        made->Create(mHost, area, nullptr,
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_HASLINES | TVS_LINESATROOT |
                         TVS_SHOWSELALWAYS,
                     WS_EX_CLIENTEDGE, 115U);
        made->InitTree();
        made->SetContacts(mDirectory.get(), mAllowed.get());
        made->SetNotifyWindow(mHost);
        made->Fill();
        return made;
    }
};

}  // namespace

TEST_F(ContactsTreeTest, GroupsComeInTheirOrderWithTheirIcons)
{
    // Done before the tree is made, so Carol has icon 2, not recorded, from the first fill.
    mAllowed->SetAllowed(L"carol", false);
    auto tree = MakeTree();
    HWND t = *tree;
    EXPECT_EQ((std::vector<std::wstring>{L"Recent Users", L"All Contacts", L"Friends", L"Work", L"Ungrouped"}),
              ChildTexts(t, TVI_ROOT));
    // Same order as the names above: 4 for the recent contacts, 5 for all contacts and 0 for the
    // other groups.
    const int groupImages[] = {4, 5, 0, 0, 0};
    int n = 0;
    for (HTREEITEM group = TreeView_GetRoot(t); group != nullptr; group = TreeView_GetNextSibling(t, group))
        EXPECT_EQ(groupImages[n++], ItemImage(t, group)) << ItemText(t, group);

    // Recent contacts by age; 9 and 20 days share one sub-group.
    HTREEITEM recent = ItemAt(t, {L"Recent Users"});
    // The fixture stores a message 1 day back for bob, 3 for alice, 9 for carol and 20 for zed.
    // The contact "today" has none and so is missing here.
    EXPECT_EQ((std::vector<std::wstring>{L"Yesterday", DateGroup(3), L"Older than 1 week"}), ChildTexts(t, recent));
    EXPECT_EQ(3, ItemImage(t, ItemAt(t, {L"Recent Users", L"Yesterday"})));
    EXPECT_EQ((std::vector<std::wstring>{L"Carol", L"zed"}), ChildTexts(t, ItemAt(t, {L"Recent Users", L"Older than 1 week"})));

    // Sorted by display name; a contact in two groups is under both and under "All Contacts".
    EXPECT_EQ((std::vector<std::wstring>{L"Alice", L"Bob", L"Carol", L"Today", L"zed"}),
              ChildTexts(t, ItemAt(t, {L"All Contacts"})));
    EXPECT_EQ((std::vector<std::wstring>{L"Bob", L"Carol"}), ChildTexts(t, ItemAt(t, {L"Work"})));
    // Zed has an empty display name and is shown by its handle. The two members of the fixture's
    // group "None" appear under "Ungrouped".
    EXPECT_EQ((std::vector<std::wstring>{L"Today", L"zed"}), ChildTexts(t, ItemAt(t, {L"Ungrouped"})));
    EXPECT_EQ(1, ItemImage(t, ItemAt(t, {L"Work", L"Bob"})));
    EXPECT_EQ(2, ItemImage(t, ItemAt(t, {L"Work", L"Carol"})));
    EXPECT_EQ(2, ItemImage(t, ItemAt(t, {L"Recent Users", L"Older than 1 week", L"Carol"})));

    ExpandTreeBranch(TreeView_GetRoot(t), t, TVE_EXPAND);
    // A key with a colon names a contact within one group; a key without one names the group
    // itself.
    tree->SelectUser(L"Friends:bob");
    tree->SelectUser(L"Recent Users");
    KeepScreenshot(L"Panes.ContactsTree");
}

TEST_F(ContactsTreeTest, AllowHistorySwitchesOneSelectedContactEverywhere)
{
    auto tree = MakeTree();
    HWND t = *tree;
    ExpandTreeBranch(TreeView_GetRoot(t), t, TVE_EXPAND);
    HTREEITEM bob = ItemAt(t, {L"Friends", L"Bob"});
    Click(t, ItemPoint(t, bob));
    std::vector<MenuItemState> menu = ShowAndCloseMenu(t, WM_RBUTTONDOWN, ItemPoint(t, bob));
    ASSERT_EQ(2u, menu.size());
    EXPECT_EQ(ID_USERS_ALLOW_HISTORY, menu[0].id);
    EXPECT_TRUE(menu[0].enabled);
    EXPECT_TRUE(menu[0].checked);
    EXPECT_EQ(1, tree->GetSelectedCount());  // the right click leaves the selection

    tree->SendMessage(WM_COMMAND, ID_USERS_ALLOW_HISTORY);
    EXPECT_FALSE(mAllowed->IsAllowed(L"bob"));
    EXPECT_EQ(L"0", StoredPermission(L"bob"));
    // One contact is several items, one per group plus one under the recent contacts, and all of
    // Bob's must change their icon. Alice, next to him in "Friends", keeps hers.
    for (auto group : {L"Friends", L"Work", L"All Contacts"})
        EXPECT_EQ(2, ItemImage(t, ItemAt(t, {group, L"Bob"}))) << group;
    EXPECT_EQ(2, ItemImage(t, ItemAt(t, {L"Recent Users", L"Yesterday", L"Bob"})));
    EXPECT_EQ(1, ItemImage(t, ItemAt(t, {L"Friends", L"Alice"})));

    // The refreshed item is no longer selected: the command then has no contact.
    tree->SendMessage(WM_COMMAND, ID_USERS_ALLOW_HISTORY);
    // Had the second command still found Bob, it would have switched him back on.
    EXPECT_FALSE(mAllowed->IsAllowed(L"bob"));
    Click(t, ItemPoint(t, ItemAt(t, {L"Work", L"Bob"})));
    menu = ShowAndCloseMenu(t, WM_RBUTTONDOWN, {5, 5});
    EXPECT_FALSE(menu[0].checked);
    tree->SendMessage(WM_COMMAND, ID_USERS_ALLOW_HISTORY);
    EXPECT_EQ(L"1", StoredPermission(L"bob"));
    EXPECT_EQ(1, ItemImage(t, ItemAt(t, {L"Friends", L"Bob"})));
}

// The switch needs exactly one selected contact. Two contacts, a group and an empty selection must
// all leave the menu item grey.
TEST_F(ContactsTreeTest, AllowHistoryIsOffForGroupsAndSeveralContacts)
{
    auto tree = MakeTree();
    HWND t = *tree;
    ExpandTreeBranch(TreeView_GetRoot(t), t, TVE_EXPAND);
    struct Case {
        std::vector<std::vector<std::wstring>> selected;
    };
    const Case cases[] = {
        {{{L"Friends", L"Alice"}, {L"Work", L"Carol"}}},
        {{{L"Work"}}},
        {{}},
    };
    for (const Case& c : cases) {
        // SetItemSelected adds to what is selected, so the items of the previous case must go
        // first.
        tree->ClearSelection();
        for (const auto& path : c.selected) {
            HTREEITEM item = TVI_ROOT;
            for (const std::wstring& text : path)
                item = ChildByText(t, item, text);
            tree->SetItemSelected(item, true, CMultiSelectTreeCtrl::ByProgram);
        }
        std::vector<MenuItemState> menu = ShowAndCloseMenu(t, WM_RBUTTONDOWN, {5, 5});
        ASSERT_EQ(2u, menu.size());
        EXPECT_FALSE(menu[0].enabled) << c.selected.size();
        EXPECT_TRUE(menu[1].enabled);
        // A grey menu item does not stop a WM_COMMAND sent directly, so the command has to check
        // the selection itself. The loop below then finds no stored permission, neither 0 nor 1.
        tree->SendMessage(WM_COMMAND, ID_USERS_ALLOW_HISTORY);
    }
    for (const wchar_t* handle : {L"alice", L"carol", L"bob", L""})
        EXPECT_EQ(L"none", StoredPermission(handle)) << handle;

    tree->SendMessage(WM_COMMAND, ID_USERS_CLEAR_HISTORY);
    EXPECT_EQ(1, mHost.Count(UM_DELETE_USERS_MESSAGES));
}

// Bob was alone in "Yesterday", so that sub-group disappears with him. Zed leaves "Older than 1
// week", which stays because Carol is still in it.
TEST_F(ContactsTreeTest, RecentContactsMoveToTodayAndRefreshesLeaveGroupsAlone)
{
    auto tree = MakeTree();
    HWND t = *tree;
    tree->MoveUserToRecentToday(L"bob");
    tree->MoveUserToRecentToday(L"zed");
    HTREEITEM recent = ItemAt(t, {L"Recent Users"});
    EXPECT_EQ((std::vector<std::wstring>{L"Today", DateGroup(3), L"Older than 1 week"}), ChildTexts(t, recent));
    EXPECT_EQ((std::vector<std::wstring>{L"Bob", L"zed"}), ChildTexts(t, ItemAt(t, {L"Recent Users", L"Today"})));
    EXPECT_EQ((std::vector<std::wstring>{L"Carol"}), ChildTexts(t, ItemAt(t, {L"Recent Users", L"Older than 1 week"})));

    // A contact named "Today" is refreshed; the "Today" sub-group is not.
    mAllowed->SetAllowed(L"today", false);
    // The sub-group keeps icon 3 and its two contacts, while the contact "Today" gets icon 2 and
    // its old place before zed.
    tree->RefreshUser(L"today");
    HTREEITEM today = ItemAt(t, {L"Recent Users", L"Today"});
    ASSERT_NE(nullptr, today);
    EXPECT_EQ(3, ItemImage(t, today));
    EXPECT_EQ((std::vector<std::wstring>{L"Bob", L"zed"}), ChildTexts(t, today));
    EXPECT_EQ(2, ItemImage(t, ItemAt(t, {L"Ungrouped", L"Today"})));
    EXPECT_EQ((std::vector<std::wstring>{L"Today", L"zed"}), ChildTexts(t, ItemAt(t, {L"Ungrouped"})));

    // The moved contacts are found by their keys under their new group.
    tree->SelectUser(L"Today:zed");
    EXPECT_EQ(ItemAt(t, {L"Recent Users", L"Today", L"zed"}), tree->GetFirstSelectedItem());
}

TEST_F(ContactsTreeTest, KeysSelectContactsAndWholeGroups)
{
    auto tree = MakeTree();
    HWND t = *tree;
    // SelectUser adds to the selection instead of replacing it. Selecting by program is also not
    // reported: the host counts no UM_TREE_SELECTION_CHANGED.
    tree->SelectUser(L"Work:carol");
    tree->SelectUser(L"Friends:bob");
    // Selected items come in insertion order; the last one selected is the caret.
    EXPECT_EQ(ItemAt(t, {L"Friends", L"Bob"}), tree->GetFirstSelectedItem());
    EXPECT_EQ(ItemAt(t, {L"Work", L"Carol"}), tree->GetNextSelectedItem(tree->GetFirstSelectedItem()));
    EXPECT_EQ(ItemAt(t, {L"Friends", L"Bob"}), tree->GetSelectedItem());
    EXPECT_EQ(0, mHost.Count(UM_TREE_SELECTION_CHANGED));

    tree->ClearSelection();
    tree->SelectUser(L"Ungrouped");
    EXPECT_EQ(ItemAt(t, {L"Ungrouped"}), tree->GetFirstSelectedItem());
    tree->SelectUser(L"Nowhere:nobody");
    EXPECT_EQ(1, tree->GetSelectedCount());

    // The keys must be all contacts of one group in the order the tree shows them. The same two
    // reversed, a part of them or an empty list do not count.
    EXPECT_TRUE(tree->IsWholeGroup({L"Friends:alice", L"Friends:bob"}));
    EXPECT_FALSE(tree->IsWholeGroup({L"Friends:bob", L"Friends:alice"}));
    EXPECT_FALSE(tree->IsWholeGroup({L"Friends:alice"}));
    EXPECT_FALSE(tree->IsWholeGroup({}));
    tree->ClearSelection();
    tree->SelectGroupOfKey(L"Work:bob");
    EXPECT_EQ(ItemAt(t, {L"Work"}), tree->GetFirstSelectedItem());

    std::vector<GroupUser> pairs;
    // The walk goes down through the sub-groups, and each pair names the sub-group directly above
    // the contact, not "Recent Users". The second part is the handle, not the display name.
    tree->CollectGroupUsers(ItemAt(t, {L"Recent Users"}), pairs);
    EXPECT_EQ((std::vector<GroupUser>{{L"Yesterday", L"bob"}, {DateGroup(3), L"alice"},
                                      {L"Older than 1 week", L"carol"}, {L"Older than 1 week", L"zed"}}),
              pairs);
}

TEST_F(ContactsTreeTest, OpenTopLevelGroupsAreKeptInTheSettingsFile)
{
    IniFile* file = mSettingsFile.get();
    auto tree = MakeTree();
    HWND t = *tree;
    TreeView_Expand(t, ItemAt(t, {L"Recent Users"}), TVE_EXPAND);
    TreeView_Expand(t, ItemAt(t, {L"All Contacts"}), TVE_EXPAND);
    TreeView_Expand(t, ItemAt(t, {L"Recent Users", L"Yesterday"}), TVE_EXPAND);
    tree->Save(file);
    std::wstring value;
    // The names come in alphabetical order, although "Recent Users" stands first in the tree, and
    // each is closed by "!". "Yesterday" was opened too but is not a top-level group, so it is
    // left out.
    EXPECT_EQ(L"All Contacts!Recent Users!", file->ReadString(value, L"UserListParam", L"ExpandedGroups", L""));

    // "Gone" matches no group and is passed over. "Friends" has no closing "!", so it is not taken
    // as a name and stays shut.
    file->WriteString(L"UserListParam", L"ExpandedGroups", L"Work!Gone!Friends");
    auto again = MakeTree();
    again->Load(file);
    HWND a = *again;
    EXPECT_TRUE(TreeView_GetItemState(a, ItemAt(a, {L"Work"}), TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_FALSE(TreeView_GetItemState(a, ItemAt(a, {L"Friends"}), TVIS_EXPANDED) & TVIS_EXPANDED);

    TreeView_Expand(a, ItemAt(a, {L"Work"}), TVE_COLLAPSE);
    again->Save(file);
    // With no group open the default comes back, so the earlier list does not linger in the file.
    EXPECT_EQ(L"gone", file->ReadString(value, L"UserListParam", L"ExpandedGroups", L"gone"));
}

TEST_F(ContactsTreeTest, ContactsOfAGroupComeInTheControlsOwnSortedOrder)
{
    // Names equal but for case, accents, digits and blanks, in no order: the
    // filled group must read exactly as the control's own sorted insertion
    // of the same names in the directory's order.
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> contacts = {
        {L"m1", L"bob"},  {L"m2", L"Anna"}, {L"m3", L"anna"},  {L"m4", L"Bob"},  {L"m5", L"\u00c9mile"},
        {L"m6", L"emil"}, {L"m7", L"z 10"}, {L"m8", L"z 9"},   {L"m9", L"ANNA"}, {L"m10", L"Zed"},
        {L"m11", L"Al"},  {L"m12", L"al"},  {L"m13", L"b\u00f6b"}};
    std::vector<const wchar_t*> handles;
    for (const auto& [handle, name] : contacts) {
        SkypeDriver_AddContact(handle, L"", name);
        handles.push_back(handle);
    }
    SkypeDriver_AddGroup(0, L"Many", handles.data(), static_cast<int>(handles.size()));
    // The fixture's directory was made before these contacts were added, so it is built anew. The
    // permission list was made from a pointer to the old one and has to go first.
    mAllowed.reset();
    mDirectory = std::make_unique<SkypeInfo>(mSkype);
    mAllowed = std::make_unique<AllowHistoryList>(mDirectory.get());

    HWND plain = CreateWindowExW(0, WC_TREEVIEWW, nullptr, WS_CHILD, 0, 0, 10, 10, mHost, nullptr, nullptr, nullptr);
    const auto pairs = mDirectory->GetGroupUsers();
    for (auto [pair, end] = pairs.equal_range(L"Many"); pair != end; ++pair) {
        const std::wstring name = mDirectory->GetUserName(pair->second);
        TVINSERTSTRUCTW insert = {};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_SORT;
        insert.item.mask = TVIF_TEXT;
        // The field is not const because the structure also serves for reading items. Insertion
        // copies the text, so name may end with each pass of the loop.
        insert.item.pszText = const_cast<wchar_t*>(name.c_str());
        TreeView_InsertItem(plain, &insert);
    }
    const std::vector<std::wstring> expected = ChildTexts(plain, TVI_ROOT);
    DestroyWindow(plain);
    // Two empty lists would also compare equal, so the reference must first hold all 13 names.
    ASSERT_EQ(contacts.size(), expected.size());

    auto tree = MakeTree();
    EXPECT_EQ(expected, ChildTexts(*tree, ItemAt(*tree, {L"Many"})));
}
