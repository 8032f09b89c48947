// The contacts tree over the real contact directory (the simulated Skype
// client and the real store): its groups, order and icons, switching the
// recording of a contact, recent contacts, selecting by key and the open
// groups kept in the settings file.
#include "panes/UserListTreeView.h"
#include "settings/AllowHistoryList.h"
#include "settings/IniFile.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreWrappers.h"
#include "util/DateGroups.h"
#include "window/CustomMessages.h"

#include "PaneTestSupport.h"
#include "SkypeDriver.h"
#include "TestFiles.h"

#include <memory>

namespace {

// Contacts alice, bob, carol, zed and one whose display name is "Today";
// groups Friends (alice, bob) and Work (bob, carol); last contacts bob
// yesterday, alice three days ago, carol 9 and zed 20 days ago.
class ContactsTreeTest : public PaneTest {
protected:
    void SetUp() override
    {
        ForgetSettings();
        CoInitialize(nullptr);
        SkypeDriver_Reset();
        SkypeDriver_SetCurrentUser(L"me", L"Myself", L"Me");
        UnLoadConvologStore();
        SetDBLibPath(ProgramFolder() + L"ConvologStore.dll");
        SetSQLitePath(ProgramFolder());
        SetDBPath(mFolder.file(L"history.db"));
        LoadConvologStore();

        SkypeDriver_AddContact(L"alice", L"", L"Alice");
        SkypeDriver_AddContact(L"bob", L"", L"Bob");
        SkypeDriver_AddContact(L"carol", L"", L"Carol");
        SkypeDriver_AddContact(L"zed", L"", L"");
        SkypeDriver_AddContact(L"today", L"", L"Today");
        AddGroup(0, L"Friends", {L"alice", L"bob"});
        AddGroup(0, L"Work", {L"bob", L"carol"});
        AddGroup(2, L"All", {L"alice", L"bob", L"carol", L"zed", L"today"});
        AddGroup(11, L"None", {L"zed", L"today"});
        StoreMessageWith(L"bob", 1);
        StoreMessageWith(L"alice", 3);
        StoreMessageWith(L"carol", 9);
        StoreMessageWith(L"zed", 20);

        mDirectory = std::make_unique<SkypeInfo>(Attach());
        mAllowed = std::make_unique<AllowHistoryList>(mDirectory.get());
    }
    void TearDown() override
    {
        PaneTest::TearDown();
        mAllowed.reset();
        mDirectory.reset();
        mSkype = nullptr;
        UnLoadConvologStore();
        SkypeDriver_Reset();
        CoUninitialize();
        ForgetSettings();
    }
    static void ForgetSettings()
    {
        IniFile::ForgetRememberedPathForTesting();
        DeleteFileW((ProgramFolder() + L"PluginSettings.ini").c_str());
        DeleteFileW((ProgramFolder() + L"HistoryApplicationSettings.ini").c_str());
    }
    ISkypePtr Attach()
    {
        SkypeDriver_Start();
        using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
        auto getClassObject = reinterpret_cast<GetClassObject>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"SkypeAutomation.dll"), "DllGetClassObject")));
        IClassFactory* factory = nullptr;
        EXPECT_EQ(S_OK, getClassObject(CLSID_Skype, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
        ISkype* skype = nullptr;
        EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, __uuidof(ISkype), reinterpret_cast<void**>(&skype)));
        factory->Release();
        mSkype = ISkypePtr(skype, false);
        mSkype->Attach(8, false);
        SkypeDriver_WaitForEvents(2000);
        return mSkype;
    }
    static void AddGroup(long type, const wchar_t* name, std::vector<const wchar_t*> handles)
    {
        SkypeDriver_AddGroup(type, name, handles.data(), static_cast<int>(handles.size()));
    }
    // A message at noon, the given number of days ago, in a chat of the user and the contact.
    static void StoreMessageWith(const std::wstring& handle, int daysAgo)
    {
        SYSTEMTIME noon;
        GetLocalTime(&noon);
        noon.wHour = 12;
        noon.wMinute = noon.wSecond = noon.wMilliseconds = 0;
        MessageRecord message;
        message.chatName = L"#me/$" + handle + L";1";
        message.senderName = handle;
        message.body = L"hi";
        message.chatOwner = L"me";
        message.members = {{L"me", L"Me"}, {handle, handle}};
        message.skypeId = 1;
        SystemTimeToVariantTime(&noon, &message.time);
        message.time -= daysAgo;
        message.type = MessageTypeFirstMessage;
        ASSERT_GT(DBInsertMessage(&message), 0);
    }
    std::unique_ptr<UserListTreeView> MakeTree()
    {
        auto made = std::make_unique<UserListTreeView>();
        RECT area = {0, 0, 320, 480};
        made->Create(mHost, area, nullptr,
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_HASLINES | TVS_LINESATROOT |
                         TVS_SHOWSELALWAYS,
                     WS_EX_CLIENTEDGE, 115U);
        made->InitTree();
        made->mSkypeInfo = mDirectory.get();
        made->mAllowHistoryList = mAllowed.get();
        made->mNotifyWindow = mHost;
        made->Fill();
        return made;
    }
    HTREEITEM Path(HWND tree, std::initializer_list<std::wstring> texts)
    {
        HTREEITEM item = TVI_ROOT;
        for (const std::wstring& text : texts)
            item = item ? ChildByText(tree, item, text) : nullptr;
        return item;
    }
    static std::wstring DateGroup(uint32_t days)
    {
        std::wstring name;
        GetDateGroupName(days, name);
        return name;
    }
    std::wstring StoredPermission(const wchar_t* handle)
    {
        std::wstring value;
        return MakeApplicationSettingsFile()->ReadString(value, L"AllowHistory", handle, L"none");
    }

    TempFolder mFolder;
    ISkypePtr mSkype;
    std::unique_ptr<SkypeInfo> mDirectory;
    std::unique_ptr<AllowHistoryList> mAllowed;
};

}  // namespace

TEST_F(ContactsTreeTest, GroupsComeInTheirOrderWithTheirIcons)
{
    mAllowed->SetAllowed(L"carol", false);
    auto tree = MakeTree();
    HWND t = *tree;
    EXPECT_EQ((std::vector<std::wstring>{L"Recent Users", L"All Contacts", L"Friends", L"Work", L"Ungrouped"}),
              ChildTexts(t, TVI_ROOT));
    const int groupImages[] = {4, 5, 0, 0, 0};
    int n = 0;
    for (HTREEITEM group = TreeView_GetRoot(t); group != nullptr; group = TreeView_GetNextSibling(t, group))
        EXPECT_EQ(groupImages[n++], ItemImage(t, group)) << ItemText(t, group);

    // Recent contacts by age; 9 and 20 days share one sub-group.
    HTREEITEM recent = Path(t, {L"Recent Users"});
    EXPECT_EQ((std::vector<std::wstring>{L"Yesterday", DateGroup(3), L"Older than 1 week"}), ChildTexts(t, recent));
    EXPECT_EQ(3, ItemImage(t, Path(t, {L"Recent Users", L"Yesterday"})));
    EXPECT_EQ((std::vector<std::wstring>{L"Carol", L"zed"}), ChildTexts(t, Path(t, {L"Recent Users", L"Older than 1 week"})));

    // Sorted by display name; a contact in two groups is under both and under "All Contacts".
    EXPECT_EQ((std::vector<std::wstring>{L"Alice", L"Bob", L"Carol", L"Today", L"zed"}),
              ChildTexts(t, Path(t, {L"All Contacts"})));
    EXPECT_EQ((std::vector<std::wstring>{L"Bob", L"Carol"}), ChildTexts(t, Path(t, {L"Work"})));
    EXPECT_EQ((std::vector<std::wstring>{L"Today", L"zed"}), ChildTexts(t, Path(t, {L"Ungrouped"})));
    EXPECT_EQ(1, ItemImage(t, Path(t, {L"Work", L"Bob"})));
    EXPECT_EQ(2, ItemImage(t, Path(t, {L"Work", L"Carol"})));
    EXPECT_EQ(2, ItemImage(t, Path(t, {L"Recent Users", L"Older than 1 week", L"Carol"})));

    ExpandTreeBranch(TreeView_GetRoot(t), t, TVE_EXPAND);
    tree->SelectUser(L"Friends:bob");
    tree->SelectUser(L"Recent Users");
    KeepScreenshot(L"Panes.ContactsTree");
}

TEST_F(ContactsTreeTest, AllowHistorySwitchesOneSelectedContactEverywhere)
{
    auto tree = MakeTree();
    HWND t = *tree;
    ExpandTreeBranch(TreeView_GetRoot(t), t, TVE_EXPAND);
    HTREEITEM bob = Path(t, {L"Friends", L"Bob"});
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
    for (auto group : {L"Friends", L"Work", L"All Contacts"})
        EXPECT_EQ(2, ItemImage(t, Path(t, {group, L"Bob"}))) << group;
    EXPECT_EQ(2, ItemImage(t, Path(t, {L"Recent Users", L"Yesterday", L"Bob"})));
    EXPECT_EQ(1, ItemImage(t, Path(t, {L"Friends", L"Alice"})));

    // The refreshed item is no longer selected: the command then has no contact.
    tree->SendMessage(WM_COMMAND, ID_USERS_ALLOW_HISTORY);
    EXPECT_FALSE(mAllowed->IsAllowed(L"bob"));
    Click(t, ItemPoint(t, Path(t, {L"Work", L"Bob"})));
    menu = ShowAndCloseMenu(t, WM_RBUTTONDOWN, {5, 5});
    EXPECT_FALSE(menu[0].checked);
    tree->SendMessage(WM_COMMAND, ID_USERS_ALLOW_HISTORY);
    EXPECT_EQ(L"1", StoredPermission(L"bob"));
    EXPECT_EQ(1, ItemImage(t, Path(t, {L"Friends", L"Bob"})));
}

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
        tree->SendMessage(WM_COMMAND, ID_USERS_ALLOW_HISTORY);
    }
    for (const wchar_t* handle : {L"alice", L"carol", L"bob", L""})
        EXPECT_EQ(L"none", StoredPermission(handle)) << handle;

    tree->SendMessage(WM_COMMAND, ID_USERS_CLEAR_HISTORY);
    EXPECT_EQ(1, mHost.Count(UM_DELETE_USERS_MESSAGES));
}

TEST_F(ContactsTreeTest, RecentContactsMoveToTodayAndRefreshesLeaveGroupsAlone)
{
    auto tree = MakeTree();
    HWND t = *tree;
    tree->MoveUserToRecentToday(L"bob");
    tree->MoveUserToRecentToday(L"zed");
    HTREEITEM recent = Path(t, {L"Recent Users"});
    EXPECT_EQ((std::vector<std::wstring>{L"Today", DateGroup(3), L"Older than 1 week"}), ChildTexts(t, recent));
    EXPECT_EQ((std::vector<std::wstring>{L"Bob", L"zed"}), ChildTexts(t, Path(t, {L"Recent Users", L"Today"})));
    EXPECT_EQ((std::vector<std::wstring>{L"Carol"}), ChildTexts(t, Path(t, {L"Recent Users", L"Older than 1 week"})));

    // A contact named "Today" is refreshed; the "Today" sub-group is not.
    mAllowed->SetAllowed(L"today", false);
    tree->RefreshUser(L"today");
    HTREEITEM today = Path(t, {L"Recent Users", L"Today"});
    ASSERT_NE(nullptr, today);
    EXPECT_EQ(3, ItemImage(t, today));
    EXPECT_EQ((std::vector<std::wstring>{L"Bob", L"zed"}), ChildTexts(t, today));
    EXPECT_EQ(2, ItemImage(t, Path(t, {L"Ungrouped", L"Today"})));
    EXPECT_EQ((std::vector<std::wstring>{L"Today", L"zed"}), ChildTexts(t, Path(t, {L"Ungrouped"})));

    // The moved contacts are found by their keys under their new group.
    tree->SelectUser(L"Today:zed");
    EXPECT_EQ(Path(t, {L"Recent Users", L"Today", L"zed"}), tree->GetFirstSelectedItem());
}

TEST_F(ContactsTreeTest, KeysSelectContactsAndWholeGroups)
{
    auto tree = MakeTree();
    HWND t = *tree;
    tree->SelectUser(L"Work:carol");
    tree->SelectUser(L"Friends:bob");
    // Selected items come in insertion order; the last one selected is the caret.
    EXPECT_EQ(Path(t, {L"Friends", L"Bob"}), tree->GetFirstSelectedItem());
    EXPECT_EQ(Path(t, {L"Work", L"Carol"}), tree->GetNextSelectedItem(tree->GetFirstSelectedItem()));
    EXPECT_EQ(Path(t, {L"Friends", L"Bob"}), tree->GetSelectedItem());
    EXPECT_EQ(0, mHost.Count(UM_TREE_SELECTION_CHANGED));

    tree->ClearSelection();
    tree->SelectUser(L"Ungrouped");
    EXPECT_EQ(Path(t, {L"Ungrouped"}), tree->GetFirstSelectedItem());
    tree->SelectUser(L"Nowhere:nobody");
    EXPECT_EQ(1, tree->GetSelectedCount());

    EXPECT_TRUE(tree->IsWholeGroup({L"Friends:alice", L"Friends:bob"}));
    EXPECT_FALSE(tree->IsWholeGroup({L"Friends:bob", L"Friends:alice"}));
    EXPECT_FALSE(tree->IsWholeGroup({L"Friends:alice"}));
    EXPECT_FALSE(tree->IsWholeGroup({}));
    tree->ClearSelection();
    tree->SelectGroupOfKey(L"Work:bob");
    EXPECT_EQ(Path(t, {L"Work"}), tree->GetFirstSelectedItem());

    std::vector<GroupUser> pairs;
    tree->CollectGroupUsers(Path(t, {L"Recent Users"}), pairs);
    EXPECT_EQ((std::vector<GroupUser>{{L"Yesterday", L"bob"}, {DateGroup(3), L"alice"},
                                      {L"Older than 1 week", L"carol"}, {L"Older than 1 week", L"zed"}}),
              pairs);
}

TEST_F(ContactsTreeTest, OpenTopLevelGroupsAreKeptInTheSettingsFile)
{
    auto file = MakeApplicationSettingsFile();
    auto tree = MakeTree();
    HWND t = *tree;
    TreeView_Expand(t, Path(t, {L"Recent Users"}), TVE_EXPAND);
    TreeView_Expand(t, Path(t, {L"All Contacts"}), TVE_EXPAND);
    TreeView_Expand(t, Path(t, {L"Recent Users", L"Yesterday"}), TVE_EXPAND);
    tree->Save(file.get());
    std::wstring value;
    EXPECT_EQ(L"All Contacts!Recent Users!", file->ReadString(value, L"UserListParam", L"ExpandedGroups", L""));

    file->WriteString(L"UserListParam", L"ExpandedGroups", L"Work!Gone!Friends");
    auto again = MakeTree();
    again->Load(file.get());
    HWND a = *again;
    EXPECT_TRUE(TreeView_GetItemState(a, Path(a, {L"Work"}), TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_FALSE(TreeView_GetItemState(a, Path(a, {L"Friends"}), TVIS_EXPANDED) & TVIS_EXPANDED);

    TreeView_Expand(a, Path(a, {L"Work"}), TVE_COLLAPSE);
    again->Save(file.get());
    EXPECT_EQ(L"gone", file->ReadString(value, L"UserListParam", L"ExpandedGroups", L"gone"));
}
