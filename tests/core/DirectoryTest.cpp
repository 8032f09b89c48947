/*
 * Tests the contact directory, and the allow list that rests on it, against a simulated Skype
 * client and a real store. The tests feed the client and the store first and then build a
 * SkypeInfo, which merges both; what is added afterwards is picked up by LoadNames. Failures are
 * planted in the client by the name of the operation, before or after the directory is built,
 * depending on which load should meet them. The allow list tests also write to the settings file
 * directly, to see when the list notices.
 */
#include "settings/AllowHistoryList.h"
#include "settings/IniFile.h"
#include "skype/ComUsers.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"
#include "util/Clock.h"

#include "SimulatedSkype.h"
#include "SkypeDriver.h"
#include "TestFiles.h"
#include "TestHistory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The simulated Skype client with a signed-in user, attached through a Skype
// object of the stand-in, and the real store on a fresh database.
class DirectoryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartSimulatedClient();
        LoadStoreAt(mFolder.file(L"history.db"));
    }
    void TearDown() override
    {
        // The reference to the client is dropped first, so that the fixture holds no Skype object
        // when the client is stopped.
        mSkype = nullptr;
        UnLoadConvologStore();
        StopSimulatedClient();
    }

    ISkypePtr Attach()
    {
        // Kept in the fixture so that the client object lives until TearDown, even when a test
        // uses only the returned copy.
        mSkype = AttachSimulatedSkype();
        return mSkype;
    }

    static void AddGroup(long type, const wchar_t* name, std::vector<const wchar_t*> handles)
    {
        SkypeDriver_AddGroup(type, name, handles.data(), static_cast<int>(handles.size()));
    }

    // A message of today in a chat of the user and one contact.
    static void StoreMessageWith(const std::wstring& handle)
    {
        // The store takes times as variant dates: whole days, with the time of day as the
        // fraction.
        SYSTEMTIME now;
        GetLocalTime(&now);
        double time = 0;
        SystemTimeToVariantTime(&now, &time);
        StoreFirstMessage(handle, time);
    }

    TempFolder mFolder;
    ISkypePtr mSkype;
};

}  // namespace

TEST_F(DirectoryFixture, UsersComeFromSkypeAndTheStoreSortedByName)
{
    // The third argument names a contact, failing that the second, failing that the handle: bob is
    // "bob d" and not "Robert", alice is "Alice Liddell" and zed is just "zed".
    SkypeDriver_AddContact(L"zed", L"", L"");
    SkypeDriver_AddContact(L"alice", L"Alice Liddell", L"");
    SkypeDriver_AddContact(L"anna2", L"", L"anna");
    SkypeDriver_AddContact(L"anna1", L"", L"Anna");
    SkypeDriver_AddContact(L"bob", L"Robert", L"bob d");
    // Known to the store only; alice is known to both and listed once.
    DBAddUsers(UserList{{L"carol", L"Carol", -1}, {L"alice", L"Alice", -1}});

    SkypeInfo directory(Attach());
    // Sorted by display name and not by handle, which would put anna1 first. Of two names that
    // differ only in case the lower-case one leads, so "anna" comes before "Anna", unlike in a
    // plain comparison of character codes.
    EXPECT_EQ((std::vector<std::wstring>{L"alice", L"anna2", L"anna1", L"bob", L"carol", L"zed"}),
              directory.GetUserHandles());
    std::vector<UserInfo> users = directory.GetUsers();
    // For a user known to both, the name from Skype wins over the "Alice" of the store.
    EXPECT_EQ(L"Alice Liddell", users[0].displayName);
    EXPECT_EQ(L"bob d", users[3].displayName);
    EXPECT_EQ(L"zed", users[5].displayName);
    EXPECT_EQ(L"me", directory.GetCurrentUserHandle());

    // The store now knows every contact and the signed-in user by display name.
    EXPECT_EQ(L"Carol", directory.GetUserName(L"carol"));
    EXPECT_EQ(L"Me", directory.GetUserName(L"me"));
    // An unknown handle comes back as its own name, but an unknown name gives an empty handle.
    EXPECT_EQ(L"somebody", directory.GetUserName(L"somebody"));
    EXPECT_EQ(L"bob", directory.GetUserHandle(L"bob d"));
    EXPECT_EQ(L"", directory.GetUserHandle(L"Nobody"));

    // The order does not matter. The second list has the right length but names zed twice and
    // carol not at all, so comparing sizes alone would not pass.
    EXPECT_TRUE(directory.HasSameUsers({L"zed", L"carol", L"bob", L"anna1", L"anna2", L"alice"}));
    EXPECT_FALSE(directory.HasSameUsers({L"zed", L"zed", L"bob", L"anna1", L"anna2", L"alice"}));
    EXPECT_FALSE(directory.HasSameUsers({L"alice"}));
}

TEST_F(DirectoryFixture, TheFirstStoredNameOfAHandleStays)
{
    SkypeDriver_AddContact(L"alice", L"", L"Alice");
    DBAddUsers(UserList{{L"dup1", L"Twin", -1}, {L"dup0", L"Twin", -1}});
    SkypeInfo directory(Attach());
    // Two handles share this name, and dup0 is given although dup1 stands first in the list.
    EXPECT_EQ(L"dup0", directory.GetUserHandle(L"Twin"));

    // Building the directory has already stored alice as "Alice", so this later name is ignored,
    // even after a new load.
    DBAddUsers(UserList{{L"alice", L"Alice Renamed", -1}});
    directory.LoadNames();
    EXPECT_EQ(L"Alice", directory.GetUserName(L"alice"));
}

TEST_F(DirectoryFixture, GroupsPairTheirKnownMembers)
{
    SkypeDriver_AddContact(L"alice", L"", L"Alice");
    SkypeDriver_AddContact(L"bob", L"", L"Bob");
    SkypeDriver_AddContact(L"zed", L"", L"Zed");
    // Groups of type 0 keep their names, type 2 becomes "All Contacts", type 11 becomes
    // "Ungrouped" and type 5 is left out. The stranger is no contact and so appears in no pair.
    AddGroup(0, L"Friends", {L"alice", L"bob", L"stranger"});
    AddGroup(2, L"Everybody", {L"alice", L"bob", L"zed"});
    AddGroup(5, L"Skipped", {L"alice"});
    AddGroup(0, L"Work", {L"alice"});
    AddGroup(11, L"No group", {L"zed"});

    SkypeInfo directory(Attach());
    EXPECT_EQ((std::vector<std::wstring>{L"Friends", L"Work"}), directory.GetCustomGroups());
    GroupUsers expected{{L"All Contacts", L"alice"}, {L"All Contacts", L"bob"}, {L"All Contacts", L"zed"},
                        {L"Friends", L"alice"},      {L"Friends", L"bob"},      {L"Ungrouped", L"zed"},
                        {L"Work", L"alice"}};
    EXPECT_EQ(expected, directory.GetGroupUsers());
}

TEST_F(DirectoryFixture, AFailingGroupCallPutsEverybodyIntoUsers)
{
    SkypeDriver_AddContact(L"alice", L"", L"Alice");
    SkypeDriver_AddContact(L"bob", L"", L"Bob");
    AddGroup(0, L"Friends", {L"alice"});
    // Only reading the members fails, so the names of the custom groups are still known, while all
    // contacts fall into the single group "Users".
    SkypeDriver_FailOperation(L"IGroup::get_Users", L"Groups are not available");

    SkypeInfo directory(Attach());
    EXPECT_EQ((GroupUsers{{L"Users", L"alice"}, {L"Users", L"bob"}}), directory.GetGroupUsers());
    EXPECT_EQ(std::vector<std::wstring>{L"Friends"}, directory.GetCustomGroups());
}

TEST_F(DirectoryFixture, AFailingContactListReachesTheCaller)
{
    SkypeDriver_AddContact(L"alice", L"", L"Alice");
    SkypeInfo directory(Attach());
    // Set after the directory has loaded once, so the failure meets one that already held alice.
    // Afterwards it has no handles at all, and the signed-in user is still known.
    SkypeDriver_FailOperation(L"ISkype::get_Friends", L"Skype went away");
    EXPECT_THROW(directory.LoadNames(), _com_error);
    // Readers still see a whole directory.
    EXPECT_TRUE(directory.GetUserHandles().empty());
    EXPECT_EQ(L"me", directory.GetCurrentUserHandle());
}

TEST_F(DirectoryFixture, ReadersOnAnotherThreadNeverSeeAHalfFilledDirectory)
{
    const size_t contacts = 150;
    for (size_t i = 0; i < contacts; ++i) {
        std::wstring handle = L"contact" + std::to_wstring(i);
        SkypeDriver_AddContact(handle.c_str(), L"", handle.c_str());
    }
    SkypeInfo directory(Attach());

    // The reader thread has no COM apartment: it must not need Skype.
    struct Reader {
        SkypeInfo* directory;
        size_t expected;
        // Written by the test thread while the reader polls it. The counters belong to the reader
        // until it has ended, so they need no lock.
        volatile LONG stop = 0;
        LONG reads = 0;
        LONG partialReads = 0;
        LONG wrongUser = 0;
    } reader{&directory, contacts};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* data) -> DWORD {
            Reader& r = *static_cast<Reader*>(data);
            while (!r.stop) {
                ++r.reads;
                // An empty list counts as partial too, so LoadNames must not clear the old
                // contents where a reader can see it.
                if (r.directory->GetUserHandles().size() != r.expected)
                    ++r.partialReads;
                if (r.directory->GetCurrentUserHandle() != L"me")
                    ++r.wrongUser;
            }
            return 0;
        },
        &reader, 0, nullptr);
    for (int load = 0; load < 10; ++load)
        directory.LoadNames();
    InterlockedExchange(&reader.stop, 1);
    // The thread works on reader and directory, both locals of this test, so it must end before
    // they go and before the counts are read.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    // Without at least one read the two zero counts would prove nothing.
    EXPECT_GT(reader.reads, 0);
    EXPECT_EQ(0, reader.partialReads);
    EXPECT_EQ(0, reader.wrongUser);
}

TEST_F(DirectoryFixture, TreeKeysPreferTheDateGroupThenTheFirstGroup)
{
    SkypeDriver_AddContact(L"alice", L"", L"Alice");
    SkypeDriver_AddContact(L"bob", L"", L"Bob");
    SkypeDriver_AddContact(L"zed", L"", L"Zed");
    // Bob is in two groups, and Work is added first. His key below still names Friends, so the
    // first group goes by name and not by the order of adding.
    AddGroup(0, L"Work", {L"bob"});
    AddGroup(0, L"Friends", {L"bob"});
    StoreMessageWith(L"alice");

    SkypeInfo directory(Attach());
    // Users without messages (bob and zed) are in no date group.
    RecentContacts recent;
    directory.LoadRecentUsers(recent);
    ASSERT_EQ(1u, recent.size());
    // Key 0 stands for today; the tree key for alice below shows it as "Today".
    EXPECT_EQ(0, recent.begin()->first);
    ASSERT_EQ(1u, recent[0].size());
    EXPECT_EQ(L"alice", recent[0][0].first);

    // A handle in no date group and no custom group gets an empty group before the colon, whether
    // it is a contact like zed or unknown like the stranger.
    EXPECT_EQ((std::vector<std::wstring>{L"Today:alice", L"Friends:bob", L":zed", L":stranger"}),
              directory.GetTreeKeys({L"alice", L"bob", L"zed", L"stranger"}));
}

TEST_F(DirectoryFixture, WithoutTheStoreOnlySkypeContactsAreKnown)
{
    // TearDown unloads again, so a second unload has to be harmless.
    UnLoadConvologStore();
    SkypeDriver_AddContact(L"alice", L"", L"Alice");
    SkypeInfo directory(Attach());
    EXPECT_EQ(std::vector<std::wstring>{L"alice"}, directory.GetUserHandles());
    EXPECT_EQ(L"alice", directory.GetUserName(L"alice"));
    EXPECT_EQ(std::vector<std::wstring>{L":alice"}, directory.GetTreeKeys({L"alice"}));
}

TEST_F(DirectoryFixture, UserTextsOfCollections)
{
    SkypeDriver_AddContact(L"alice", L"Alice Liddell", L"");
    SkypeDriver_AddContact(L"bob", L"Robert", L"Bobby");
    SkypeDriver_AddContact(L"zed", L"", L"");
    ISkypePtr skype = Attach();
    IUserCollectionPtr friends = skype->GetFriends();
    EXPECT_EQ((std::vector<std::wstring>{L"alice", L"bob", L"zed"}), SkypeInfo::CollectHandles(friends));
    ChatUserList pairs = CollectUserNamePairs(friends);
    // The same choice of names as in the directory: display name, full name, then handle.
    ASSERT_EQ(3u, pairs.size());
    EXPECT_EQ(L"Alice Liddell", pairs[0].displayName);
    EXPECT_EQ(L"Bobby", pairs[1].displayName);
    EXPECT_EQ(L"zed", pairs[2].displayName);
    EXPECT_THROW(CollectUserNamePairs(nullptr), _com_error);
    EXPECT_THROW(GetComUserDisplayName(nullptr), _com_error);
}

namespace {

// The allow list over a directory, with its settings file in the test's folder.
class AllowListFixture : public DirectoryFixture {
protected:
    void SetUp() override
    {
        DirectoryFixture::SetUp();
        // Points the application's settings at the test's folder, so that Store and Stored, which
        // give no folder, work on a file of this test.
        IniFile(PluginSettingsKind, mFolder.path()).WriteString(L"HistoryApplication", L"SettingsPath", mFolder.path());
        SkypeDriver_AddContact(L"alice", L"", L"Alice");
        SkypeDriver_AddContact(L"bob", L"", L"Bob");
    }
    void TearDown() override
    {
        // The object is made only for its effect: the folder given here replaces the test's own
        // before that folder goes.
        IniFile(PluginSettingsKind, ProgramFolder());  // the plugin settings file of a fresh process
        DirectoryFixture::TearDown();
    }

    static void Store(const std::wstring& handle, const std::wstring& value)
    {
        IniFile(ApplicationSettingsKind, L"").WriteString(L"AllowHistory", handle, value);
    }
    static std::wstring Stored(const std::wstring& handle)
    {
        std::wstring value;
        // The default "missing" lets a test tell an absent entry from a stored one.
        IniFile(ApplicationSettingsKind, L"").ReadString(value, L"AllowHistory", handle, L"missing");
        return value;
    }
};

}  // namespace

TEST_F(AllowListFixture, LoadsStoredValuesWithAllowedAsDefault)
{
    Store(L"bob", L"0");
    SkypeInfo directory(Attach());
    AllowHistoryList allowed(&directory);
    EXPECT_TRUE(allowed.IsAllowed(L"alice"));
    EXPECT_FALSE(allowed.IsAllowed(L"bob"));
    // Asking about an unknown handle answers with the default and leaves no entry behind in the
    // file.
    EXPECT_TRUE(allowed.IsAllowed(L"never-seen"));
    EXPECT_EQ(L"missing", Stored(L"never-seen"));

    allowed.SetAllowed(L"alice", false);
    // SetAllowed writes to the file at once, without a separate save.
    EXPECT_EQ(L"0", Stored(L"alice"));
    EXPECT_FALSE(allowed.IsAllowed(L"alice"));
    allowed.SetAllowed(L"alice", true);
    EXPECT_EQ(L"1", Stored(L"alice"));
    EXPECT_TRUE(allowed.IsAllowed(L"alice"));
}

TEST_F(AllowListFixture, ReloadReportsExactlyTheChangedEntries)
{
    SkypeInfo directory(Attach());
    AllowHistoryList allowed(&directory);
    // Written to the file behind the list's back, so the list learns of it only by reading again.
    // Any text but a proper yes is a refusal, and "yes" is not one: bob ends up refused.
    Store(L"alice", L"0");
    Store(L"bob", L"yes");
    Permissions changed{{L"bob", true}};
    allowed.Reload(changed);
    // An entry already in the report stays as it was.
    EXPECT_EQ((Permissions{{L"alice", false}, {L"bob", true}}), changed);
    EXPECT_FALSE(allowed.IsAllowed(L"bob"));

    // The first Reload has taken the new values over, so a second one finds no difference.
    Permissions again;
    allowed.Reload(again);
    EXPECT_TRUE(again.empty());
}

TEST_F(AllowListFixture, ARefusedHandleOutsideTheDirectoryStaysRefused)
{
    SkypeInfo directory(Attach());
    AllowHistoryList allowed(&directory);
    allowed.SetAllowed(L"stranger", false);
    EXPECT_FALSE(allowed.IsAllowed(L"stranger"));
    // Load starts again from the directory, which does not have the stranger; the refusal holds
    // because SetAllowed put it into the file.
    allowed.Load();
    EXPECT_FALSE(allowed.IsAllowed(L"stranger"));
    // No Load or Reload follows, so for a handle outside the directory the answer comes from the
    // file at the time of asking.
    Store(L"stranger", L"1");
    EXPECT_TRUE(allowed.IsAllowed(L"stranger"));
}
