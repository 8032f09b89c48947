/*
 * Drives the binding between the program and the store library: paths are set, the library is
 * loaded, the DB wrappers are called, and the library is unloaded again. The fixture gives each
 * test its own folder and database path, and records message boxes and load notifications instead
 * of showing or acting on them. Much of what is checked concerns the time without a usable store,
 * when the wrappers must return fixed fallback values. The last test covers the notification hooks
 * alone, without the fixture or a store.
 */
#include "storebinding/DBEvents.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreLock.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreTransaction.h"
#include "storebinding/StoreWrappers.h"
#include "util/LogFiles.h"
#include "util/Logging.h"
#include "util/MessageBoxes.h"

#include "RawDatabase.h"
#include "TestFiles.h"
#include "TestHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// One message box the binding asked for, together with the state of StoreLock at the moment it
// would have been on screen.
struct ShownMessage {
    std::wstring text;
    std::wstring caption;
    UINT type;
    bool storeLockWasFree;
};

// True when another thread can take StoreLock right now.
bool StoreLockIsFree()
{
    // The probe needs a thread of its own, because asking from the calling thread could not tell
    // whether others are kept out. Its body takes the lock and leaves it at once, so the thread
    // ending within two seconds means the lock was free.
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void*) -> DWORD {
            StoreLock lock;
            return 0;
        },
        nullptr, 0, nullptr);
    bool free = WaitForSingleObject(thread, 2000) == WAIT_OBJECT_0;
    if (!free)
        WaitForSingleObject(thread, INFINITE);  // it gets the lock once the holder leaves it
    CloseHandle(thread);
    return free;
}

// The first message of a chat of alice and bob.
MessageRecord AliceToBob(const wchar_t* body, int32_t skypeId)
{
    return MessageIn(L"#alice/$bob;1" L"20240101", {{L"alice", L"Alice"}, {L"bob", L"Bob"}}, L"alice", body, 45292.5,
                     MessageTypeFirstMessage, skypeId);
}

// Writes its id into a list that several counters can share, so a test sees both how often and in
// which order hooks were called. The list is not owned and must outlive the counter.
struct LoadCounter {
    explicit LoadCounter(std::vector<int>* calls, int id) : calls(calls), id(id) {}
    void OnDBLoaded() { calls->push_back(id); }
    std::vector<int>* calls;
    int id;
};

// A binding pointed at the real store library next to the test program and
// a database path in a fresh folder; message boxes are recorded.
class StoreBindingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        PointStoreAt(mDbPath);
        mEvents.HookDBLoaded(&mCounter);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the store is unloaded while
        // the folder and the hooked counter still exist.
        UnLoadConvologStore();
        mLogs.Close();
        SetLoggingOn(false);
    }

    // What the code printed between StartCapture and the call.
    void StartCapture() { mLogs.Open(mFolder.path()); }
    std::string Captured()
    {
        // The log is closed before it is read, so text printed after this call is not captured
        // unless StartCapture is called again. Carriage returns are then dropped, which lets the
        // tests search for plain \n.
        mLogs.Close();
        std::string text = ReadWholeFile(mFolder.file(L"plugin.log"));
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    }

    // The answers expected of the wrappers while no store can serve them. Most ids are -1, but the
    // message date and the chat id for a call event are 0, so callers cannot test all of them
    // alike. The calls without a result only have to return.
    void ExpectFallbacks()
    {
        std::wstring chat = L"#alice/$bob;1234" L"20240101";
        std::wstring id = L"1";
        MessageRecord message;
        NewChatRecord newChat;
        ChatUserList participants{{L"alice", L"Alice"}};
        EXPECT_EQ(-1, DBInsertMessage(&message));
        EXPECT_EQ(-1, DBCreateNewChat(&newChat));
        EXPECT_EQ(-1, DBGetChatIdByName(&chat));
        EXPECT_FALSE(DBConversationExists(&chat));
        EXPECT_EQ(0, DBGetMessageDate(&id));
        EXPECT_EQ(0, DBGetChatIdForCallEvent(&participants));
        DBAddUsers(UserList{{L"alice", L"Alice", -1}});
        DBBeginTransaction();
        DBCommit();
        EXPECT_TRUE(DBGetUsersNames().empty());
        // The optional holds a value, and it is false: without a store the base is not reported as
        // empty.
        EXPECT_EQ(std::optional<bool>(false), DBIsBaseEmpty());
    }

    // Members are initialised in the order they are declared, and later ones use earlier ones:
    // mDbPath needs mFolder, the handler fills mMessages, and mCounter points at mLoads. Keep that
    // order when adding fields.
    TempFolder mFolder;
    std::wstring mDbPath = mFolder.file(L"history.db");
    std::vector<ShownMessage> mMessages;
    ScopedMessageBoxHandler mAnswer{[this](HWND, const std::wstring& text, const std::wstring& caption, UINT type) {
        // The lock is probed inside the handler, while the binding is still waiting for the box's
        // answer; a probe after the load had returned would prove nothing.
        mMessages.push_back({text, caption, type, StoreLockIsFree()});
        return IDOK;
    }};
    DBEvents mEvents;
    std::vector<int> mLoads;
    LoadCounter mCounter{&mLoads, 1};
    LogFiles mLogs;
};

}  // namespace

TEST_F(StoreBindingFixture, PathsAreKeptOnlyWhenTheFilesExist)
{
    StartCapture();
    SetDBLibPath(mFolder.file(L"missing.dll"));
    // The folder itself exists but holds no SQLite library, and that is enough for a refusal. Both
    // getters below must still return what was set before.
    SetSQLitePath(mFolder.path());
    std::string printed = Captured();
    EXPECT_EQ(ProgramFolder() + L"ConvologStore.dll", GetDBLibPath());
    EXPECT_EQ(ProgramFolder(), GetSQLitePath());
    EXPECT_NE(std::string::npos, printed.find("\nSetDBLibPath Function. File not found: "));
    EXPECT_NE(std::string::npos, printed.find("missing.dll\n"));
    EXPECT_NE(std::string::npos, printed.find("\nSetSQLitePath Function. File not found: "));

    // The database path is taken as it is, even in a folder that does not exist.
    SetDBPath(L"Q:\\no such folder\\history.db");
    EXPECT_EQ(L"Q:\\no such folder\\history.db", GetDBPath());
}

TEST_F(StoreBindingFixture, AMissingDatabaseIsCreatedAndTheWrappersReachTheStore)
{
    LoadConvologStore();
    EXPECT_TRUE(mMessages.empty());
    EXPECT_TRUE(FileExists(mDbPath));
    EXPECT_EQ(std::vector<int>{1}, mLoads);

    MessageRecord message = AliceToBob(L"hello", 7);
    message.senderDisplayName = L"Alice";
    DBBeginTransaction();
    int64_t messageId = DBInsertMessage(&message);
    DBCommit();
    ASSERT_GT(messageId, 0);
    EXPECT_TRUE(DBConversationExists(&message.chatName));
    EXPECT_GT(DBGetChatIdByName(&message.chatName), 0);
    std::wstring idText = std::to_wstring(messageId);
    EXPECT_NE(0, DBGetMessageDate(&idText));

    DBAddUsers(UserList{{L"carol", L"Carol", -1}});
    UserList users = DBGetUsersNames();
    EXPECT_TRUE(std::any_of(users.begin(), users.end(), [](const UserInfo& u) { return u.name == L"carol"; }));

    // After unloading, every wrapper falls back.
    UnLoadConvologStore();
    // The wrappers worked a moment ago, so this also shows that unloading leaves no earlier
    // function of the library in use.
    ExpectFallbacks();

    // Opening the same file again keeps what it holds.
    LoadConvologStore();
    EXPECT_TRUE(mMessages.empty());
    EXPECT_TRUE(DBConversationExists(&message.chatName));
    // Each load raises one notification and the unload between them raises none.
    EXPECT_EQ((std::vector<int>{1, 1}), mLoads);
}

TEST_F(StoreBindingFixture, ATransactionCommitsWhenItsScopeEndsAnExceptionIncluded)
{
    LoadConvologStore();
    MessageRecord message = AliceToBob(L"hello", 1);
    // A second connection to the same file sees committed rows only, so its count tells when the
    // commit happens and not merely that the insert worked.
    RawDatabase reader(mDbPath);
    const char count[] = "select count(*) from messages";

    {
        StoreTransaction transaction;
        ASSERT_GT(DBInsertMessage(&message), 0);
        // Another connection sees nothing before the commit.
        EXPECT_EQ(0, reader.Int(count));
    }
    EXPECT_EQ(1, reader.Int(count));

    try {
        StoreTransaction transaction;
        message.skypeId = 2;
        ASSERT_GT(DBInsertMessage(&message), 0);
        // Unwinding destroys the transaction, and its destructor commits instead of rolling back:
        // the row inserted just before the throw stays, and the count below goes from 1 to 2.
        throw std::runtime_error("leaves the scope early");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(2, reader.Int(count));
    // No transaction is left open: a new one begins and commits as usual.
    {
        StoreTransaction transaction;
        message.skypeId = 3;
        ASSERT_GT(DBInsertMessage(&message), 0);
    }
    EXPECT_EQ(3, reader.Int(count));
}

TEST_F(StoreBindingFixture, TheTypedCallsPassIdsAsTextAndHandBackCopies)
{
    LoadConvologStore();
    MessageRecord message = AliceToBob(L"first", 1);
    ASSERT_GT(DBInsertMessage(&message), 0);
    message.body = L"second";
    message.skypeId = 2;
    message.type = MessageTypeMessage;
    int64_t secondId = DBInsertMessage(&message);
    int64_t chatId = DBGetChatIdByName(&message.chatName);
    ASSERT_GT(chatId, 0);

    EXPECT_EQ(message.chatName, DBGetChatNameById(chatId));
    TextList members = DBGetChatUsers(chatId);
    // Asks for a chat that does not exist between fetching members and checking them. If members
    // still referred to the store's own container, this empty answer would have wiped it.
    EXPECT_TRUE(DBGetChatUsers(chatId + 100).empty());
    // The copy outlives the store's next fill of the same container.
    EXPECT_EQ((TextList{L"alice", L"bob"}), members);
    HistoryRows rows = DBGetHistoryByChatsId(chatId);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(L"first", rows[0].body);
    // kind is a set of flags, so the one of interest is masked out and other bits may be set as
    // well.
    EXPECT_EQ(HistoryRowFirstOfChat, rows[0].kind & HistoryRowFirstOfChat);
    EXPECT_EQ(2, DBGetChatMessagesCountById(chatId));
    EXPECT_EQ(1u, DBGetAllChatDates().count(chatId));
    EXPECT_EQ((ChatIdList{chatId}), DBGetChatsId(TextList{L"bob"}));
    EXPECT_EQ(L"Bob", DBGetUserInfo(L"bob").displayName);
    EXPECT_EQ(std::optional<bool>(false), DBIsBaseEmpty());

    DBDeleteMessage(secondId);
    EXPECT_EQ(1, DBGetChatMessagesCountById(chatId));
    DBDeleteChat(chatId);
    // Deleting the chat took its remaining message with it; only now does the loaded store answer
    // true.
    EXPECT_EQ(std::optional<bool>(true), DBIsBaseEmpty());
    EXPECT_TRUE(IsStoreLoaded());

    UnLoadConvologStore();
    EXPECT_FALSE(IsStoreLoaded());
    EXPECT_TRUE(DBGetHistoryByChatsId(chatId).empty());
    EXPECT_EQ(-1, DBGetUserInfo(L"bob").id);
    EXPECT_EQ(-1, DBDeleteChat(chatId));
    EXPECT_EQ(std::optional<bool>(false), DBIsBaseEmpty()) << "only a store can tell that it holds no message";
}

TEST_F(StoreBindingFixture, AMissingLibraryIsReportedOnceAndEverythingFallsBack)
{
    // A file is there, but it is no library.
    std::wstring broken = mFolder.file(L"ConvologStore.dll");
    // The file has to exist, since SetDBLibPath keeps its old value for a missing one. That way
    // the failure comes from loading the library and not from setting the path.
    WriteWholeFile(broken, "not a library");
    SetDBLibPath(broken);
    LoadConvologStore();

    ASSERT_EQ(1u, mMessages.size());
    EXPECT_EQ(L"Load DB Function. File not found: " + broken, mMessages[0].text);
    EXPECT_EQ(L"Convolog", mMessages[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), mMessages[0].type);
    EXPECT_TRUE(mMessages[0].storeLockWasFree);
    EXPECT_TRUE(mLoads.empty());
    EXPECT_FALSE(FileExists(mDbPath));
    ExpectFallbacks();

    StartCapture();
    std::wstring chat = L"chat";
    // With no library loaded the wrapper returns -1 before the null list matters, and leaves a
    // line in the log.
    EXPECT_EQ(-1, DBAddChatUsers(&chat, nullptr));
    EXPECT_NE(std::string::npos, Captured().find("\n hinstLib == NULL \n"));
}

TEST_F(StoreBindingFixture, AFailedLoadAfterAnUnloadTouchesNoDatabase)
{
    // A successful load comes first, so that anything it left behind could wrongly serve the
    // failed load below. A new database path is set for that load, because history.db exists by
    // then and could not show whether a database was touched.
    LoadConvologStore();
    UnLoadConvologStore();
    std::wstring broken = mFolder.file(L"broken.dll");
    WriteWholeFile(broken, "MZ");
    SetDBLibPath(broken);
    std::wstring otherDatabase = mFolder.file(L"other.db");
    SetDBPath(otherDatabase);
    LoadConvologStore();
    EXPECT_FALSE(FileExists(otherDatabase));
    EXPECT_EQ(1u, mMessages.size());
    ExpectFallbacks();
}

TEST_F(StoreBindingFixture, DatabaseFailuresAreShownAfterTheLockIsLeft)
{
    struct Case {
        std::wstring databasePath;
        const char* contents;  // null: no file
        const wchar_t* message;
    };
    // The two rows fail at different steps. In the first no file exists and none can be created,
    // as its folder is missing; in the second a file is there, so creation is not what fails, but
    // its text is no database and initialising it does.
    const Case cases[] = {
        {mFolder.file(L"no such folder\\history.db"), nullptr, L"Create DB function failed."},
        {mFolder.file(L"garbage.db"), "this is not a database, only some text of a file", L"Init DB function failed."},
    };
    for (const Case& c : cases) {
        // Both lists belong to the fixture and would otherwise carry the first case's box and
        // notification into the second.
        mMessages.clear();
        mLoads.clear();
        if (c.contents)
            WriteWholeFile(c.databasePath, c.contents);
        SetDBPath(c.databasePath);
        LoadConvologStore();
        ASSERT_EQ(1u, mMessages.size());
        EXPECT_EQ(c.message, mMessages[0].text);
        EXPECT_EQ(L"Convolog", mMessages[0].caption);
        EXPECT_TRUE(mMessages[0].storeLockWasFree);
        // The library stays loaded and the notification is raised.
        EXPECT_TRUE(IsStoreLoaded());
        EXPECT_EQ(std::vector<int>{1}, mLoads);
        UnLoadConvologStore();
    }
}

TEST_F(StoreBindingFixture, ALibraryWithoutTheExportsGivesFallbacks)
{
    // SQLite's library is a library, but not the store.
    SetDBLibPath(ProgramFolder() + L"sqlite3.dll");
    StartCapture();
    LoadConvologStore();
    std::wstring chat = L"chat";
    EXPECT_EQ(-1, DBAddChatUsers(&chat, nullptr));
    std::string printed = Captured();

    EXPECT_TRUE(mMessages.empty());
    // The notification is raised even though no database was opened, so a hook must not take it as
    // proof of a working store.
    EXPECT_EQ(std::vector<int>{1}, mLoads);
    EXPECT_FALSE(FileExists(mDbPath));
    EXPECT_NE(std::string::npos, printed.find("\n AddChatUsersFunc == NULL \n"));
    // Missing exports are not reported one by one.
    EXPECT_EQ(std::string::npos, printed.find("InsertMessage"));
    ExpectFallbacks();
}

TEST(DBEvents, HooksAreCalledNewestFirstAndUnhookedOneByOne)
{
    std::vector<int> calls;
    LoadCounter older(&calls, 1);
    LoadCounter newer(&calls, 2);
    LoadCounter stranger(&calls, 3);
    {
        // The counters and their list are declared outside this block and so outlive the events
        // object, which holds bare pointers to them. Current gives this object while it lives and
        // null once the block has ended.
        DBEvents events;
        EXPECT_EQ(&events, DBEvents::Current());
        EXPECT_EQ(0, events.HookDBLoaded(&older));
        EXPECT_EQ(0, events.HookDBLoaded(&newer));
        events.DBLoaded();
        EXPECT_EQ((std::vector<int>{2, 1}), calls);

        // Unhooking returns 0 when the hook was found and 1 when it was not. A stranger leaves the
        // others in place and in order, and removing the same hook twice gives 0 and then 1.
        EXPECT_EQ(1, events.UnhookDBLoaded(&stranger));
        calls.clear();
        events.DBLoaded();
        EXPECT_EQ((std::vector<int>{2, 1}), calls);

        EXPECT_EQ(0, events.UnhookDBLoaded(&older));
        calls.clear();
        events.DBLoaded();
        EXPECT_EQ(std::vector<int>{2}, calls);

        EXPECT_EQ(0, events.UnhookDBLoaded(&newer));
        EXPECT_EQ(1, events.UnhookDBLoaded(&newer));
        calls.clear();
        events.DBLoaded();
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(nullptr, DBEvents::Current());
}
